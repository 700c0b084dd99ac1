/*
 * Lists the sorting fields for Fields and checks the layer name when they are read.
 */
#include "platform/render/sorting_group.h"

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/project_settings.h"

namespace platform {

void SortingGroup::Describe(Fields& f) {
    f.Field("sortingLayer", sortingLayer_);
    f.Field("order", order_);
    // Tested after the field is filled. An unknown name is only logged; sortingLayer_ keeps it as
    // read.
    if (f.mode() == Fields::Mode::Read && !ProjectSettings::HasSortingLayer(sortingLayer_))
        Log::Warning(f.context().file, ": ", f.context().nodePath, " SortingGroup: unknown sorting layer \"",
                     sortingLayer_, "\", sorted in Default");
}

QLLBY_REGISTER_COMPONENT(SortingGroup);

}  // namespace platform
