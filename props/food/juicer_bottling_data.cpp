/*
 * Describes one label's juice id and template path as fields.
 */
#include "props/food/juicer_bottling_data.h"

#include "platform/data/fields.h"

void JuicerBottlingData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_drinkID, m_templatePath); }
