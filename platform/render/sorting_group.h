#pragma once
#include <string>

#include "platform/core/component.h"

namespace platform {

class Fields;

// Sorts its node's whole subtree as one unit at its own sorting layer and order (and its node's
// depth), and orders the renderers inside it among themselves. Sprite masks inside a group clip
// only the renderers of that group (nested groups included).
class SortingGroup : public Component {
    QLLBY_COMPONENT(SortingGroup)

public:
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    void Describe(Fields& f) override;

private:
    std::string sortingLayer_ = "Default";
    int order_ = 0;
};

}  // namespace platform
