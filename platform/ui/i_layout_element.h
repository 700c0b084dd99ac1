#pragma once

namespace platform {

// What a component tells layout groups and size fitters about the size it would like. A value
// below 0 means "no opinion" for LayoutElement overrides; flexible sizes share out spare room.
// Inputs are calculated bottom-up (children before parents), horizontal before vertical, so a
// text knows its width before it is asked for its height.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

}  // namespace platform
