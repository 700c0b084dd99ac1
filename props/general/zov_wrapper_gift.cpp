/*
 * Registers the component and describes its one field, the box object path.
 */
#include "props/general/zov_wrapper_gift.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovWrapperGift);

void ZovWrapperGift::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_wrapIntoBoxObjectPath); }
