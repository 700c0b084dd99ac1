#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector2.h"
#include "platform/data/fields.h"
#include "platform/text/text_anchor.h"
#include "platform/ui/i_layout_controller.h"
#include "platform/ui/i_layout_element.h"

namespace platform {

class RectTransform;

// Padding inside a layout group's rectangle, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    void Describe(Fields& f) {
        f.Field("left", left);
        f.Field("right", right);
        f.Field("top", top);
        f.Field("bottom", bottom);
    }
};

// Base of the groups that place their children: the children that take part (active, with a
// RectTransform, not ignoring layout), the totals the group reports as its own layout sizes, and
// the placing helpers. Children are placed from the parent's top-left corner: a placed child is
// anchored to the left and top edges. Layouts rebuild at the end of a frame in which something
// they depend on changed, or at once through LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a);

    RectTransform* rectTransform() const;
    // The children laid out, as collected by the last input calculation.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    // The children that take part, now.
    std::vector<RectTransform*> CollectChildren() const;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    uint64_t layoutVersion() const override { return version_; }

    void Describe(Fields& f) override;

protected:
    void Touch() { ++version_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child on one axis at `pos` from the top-left, keeping its size, or with `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    uint64_t version_ = 1;
};

}  // namespace platform
