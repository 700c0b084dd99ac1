/*
 * Measures and places children in a single row or column, for both directions with the same code.
 * CalcAlongAxis stores the total minimum, preferred and flexible size of an axis, and
 * SetChildrenAlongAxis later shares out the real size using those totals, so the calculation must
 * come first. Both get each child's figures from GetChildSizes with the same control and expand
 * flags, which keeps the totals and the placement in agreement. Padding is part of the stored
 * totals.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    if (s != spacing_) {
        spacing_ = s;
        Touch();
    }
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
    if (v != expandWidth_) {
        expandWidth_ = v;
        Touch();
    }
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
    if (v != expandHeight_) {
        expandHeight_ = v;
        Touch();
    }
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
    if (v != controlWidth_) {
        controlWidth_ = v;
        Touch();
    }
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
    if (v != controlHeight_) {
        controlHeight_ = v;
        Touch();
    }
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        // A child that keeps its own size reports it as both minimum and preferred, so squeezing
        // the group never changes the room set aside for it.
        min = preferred = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the share to at least 1 without lowering a larger one: 0 becomes 1, while 3 stays 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when this axis runs across the line of children: the vertical axis of a row, or the
    // horizontal axis of a column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the line the children sit side by side with the padding around each, so the
            // largest one sets the size. Along the line, sizes and gaps add up instead.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, so the last one is removed. An empty group had none
    // added and must keep its bare padding.
    if (!alongOtherAxis && !children_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may prefer less than its minimum, and the interpolation in SetChildrenAlongAxis
    // needs a preferred total that is not below the minimum total.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float size = axis == 0 ? rt->rect().width : rt->rect().height;
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children_) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // The cell takes the inner room, but not less than the child's minimum, nor more than
            // its preferred size unless it is flexible. With 80 inside, a minimum of 20 and a
            // preferred size of 50, the cell is 50, or 80 when flexible.
            const float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float childSize = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is shifted inside its cell: a child of 50 in a cell
                // of 80 at alignment 0.5 moves by 15.
                SetChildAlongAxis(child, axis, start + (required - childSize) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexibleMultiplier = 0;
    // Spare room beyond the preferred total either moves the whole line by the alignment, when
    // nothing is flexible, or is split by flexible share: 300 of room, 200 preferred and a
    // flexible total of 2 give 50 per unit.
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - padding);
        else if (totalFlexible_[axis] > 0)
            flexibleMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // How far the children grow from minimum to preferred: totals of 100 and 200 in a size of 150
    // give 0.5. Below the minimum total it stays 0, so the line runs past the rectangle. Equal
    // totals are left out to avoid dividing by zero.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the cell, not by the child's own size, so a child smaller than its cell does
        // not pull the next one closer.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Describe(Fields& f) {
    LayoutGroup::Describe(f);
    f.Field("spacing", spacing_);
    f.Field("childForceExpandWidth", expandWidth_);
    f.Field("childForceExpandHeight", expandHeight_);
    f.Field("childControlWidth", controlWidth_);
    f.Field("childControlHeight", controlHeight_);
}

}  // namespace platform
