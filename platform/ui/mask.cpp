/*
 * Ties masking to a Graphic on the same node: without one, or while the component is disabled,
 * MaskEnabled is false.
 */
#include "platform/ui/mask.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/graphic.h"

namespace platform {

bool Mask::MaskEnabled() const { return enabled() && node() && node()->GetComponent<Graphic>() != nullptr; }

void Mask::Describe(Fields& f) { f.Field("showMaskGraphic", showGraphic_); }

QLLBY_REGISTER_COMPONENT(Mask);

}  // namespace platform
