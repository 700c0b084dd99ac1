/*
 * Registers the rectangle mask as a component that can be created.
 */
#include "platform/ui/rect_mask_2d.h"

#include "platform/data/component_registry.h"

namespace platform {

QLLBY_REGISTER_COMPONENT(RectMask2D);

}  // namespace platform
