/*
 * Describes one juice's button, colour and drink id as fields.
 */
#include "props/food/juice_machine_prop.h"

#include "platform/core/node.h"
#include "platform/data/fields.h"

void JuiceMachineProp::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_button, m_color, m_drinkID); }
