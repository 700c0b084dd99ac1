/*
 * Lists a flavour's button and template path for the field system.
 */
#include "props/food/ice_cream_machine_property.h"

#include "platform/core/node.h"
#include "platform/data/fields.h"

void IceCreamMachineProperty::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_button, m_templatePath); }
