/*
 * Registers the static surface collider as a component and adds no behaviour of its own.
 */
#include "play/physics/colliders/zov_surface.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovSurface);
