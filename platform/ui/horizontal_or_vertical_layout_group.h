#pragma once
#include "platform/ui/layout_group.h"

namespace platform {

// Children in one row or column with spacing. With childControl the group sets the children's
// sizes from their min, preferred and flexible sizes (spare room goes to the flexible ones);
// without it a child keeps its size and only moves. childForceExpand treats every child as
// flexible, so spare room is shared out among them (their cells grow, and the child sits in its
// cell by the child alignment).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool childForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool v);
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool v);
    bool childControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool v);
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool v);

    void Describe(Fields& f) override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
};

}  // namespace platform
