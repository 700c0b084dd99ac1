#pragma once
#include "platform/core/component.h"

namespace platform {

class Fields;

// Clips the node's children to its own RectTransform, no graphic needed (scroll viewports).
class RectMask2D : public Component {
    QLLBY_COMPONENT(RectMask2D)

public:
    void Describe(Fields&) override {}
};

}  // namespace platform
