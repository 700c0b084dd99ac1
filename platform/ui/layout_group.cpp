/*
 * Gathers the children that take part in a layout, keeps the totals the group reports, and turns
 * positions measured from the top-left into RectTransform insets. The horizontal input step
 * refreshes the stored child list, so it has to run before code that reads that list. Changed
 * settings bump a version that LayoutRebuilder hashes to notice that a rebuild is due.
 */
#include "platform/ui/layout_group.h"

#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(node()); }

void LayoutGroup::SetPadding(const RectOffset& p) {
    // An equal value leaves the version alone, so setting the same padding every frame causes no
    // rebuild.
    if (p == padding_) return;
    padding_ = p;
    Touch();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    Touch();
}

std::vector<RectTransform*> LayoutGroup::CollectChildren() const {
    std::vector<RectTransform*> out;
    if (!node()) return out;
    for (int i = 0; i < node()->childCount(); ++i) {
        const Node* child = node()->GetChild(i);
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        bool ignored = false;
        // One enabled element that ignores layout is enough, even if the child carries several.
        for (auto* e : child->GetComponents<LayoutElement>()) ignored = ignored || (e->enabled() && e->ignoreLayout());
        if (!ignored) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::CalculateLayoutInputHorizontal() { children_ = CollectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(alignment_) : VerticalFractionFromTop(alignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
    // With width 200, padding 10 on both sides and content 100, the surplus is 80; an alignment
    // fraction of 0.5 starts the content at 10 + 40 = 50.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    // The delta serves as the full size because placing collapses the anchors on this axis.
    const float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::Describe(Fields& f) {
    f.Field("padding", padding_);
    f.Field("childAlignment", alignment_);
    // Reading writes the fields without the setters, so the version is bumped here.
    if (f.reading()) Touch();
}

}  // namespace platform
