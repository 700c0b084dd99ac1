/*
 * Describes the tub's two node references as fields, leaving m_inPool out.
 */
#include "props/food/ice_cream_tray_item.h"

#include "platform/core/node.h"
#include "platform/data/fields.h"

void IceCreamTrayItem::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_scoopArea, m_pool); }
