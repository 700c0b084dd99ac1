/*
 * Passes the layout overrides to the field visitor by name and registers the component; sizes go
 * through unchecked, so a negative one keeps meaning that the element has no opinion.
 */
#include "platform/ui/layout_element.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace platform {

void LayoutElement::Describe(Fields& f) {
    f.Field("ignoreLayout", ignoreLayout_);
    f.Field("minWidth", minWidth_);
    f.Field("minHeight", minHeight_);
    f.Field("preferredWidth", preferredWidth_);
    f.Field("preferredHeight", preferredHeight_);
    f.Field("flexibleWidth", flexibleWidth_);
    f.Field("flexibleHeight", flexibleHeight_);
    f.Field("layoutPriority", priority_);
}

QLLBY_REGISTER_COMPONENT(LayoutElement);

}  // namespace platform
