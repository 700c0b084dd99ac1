#pragma once
#include <cstdint>

#include "platform/ui/rect_transform.h"

// One item of a row that a CArrangeable reorders.
class IArrangeable {
public:
    virtual ~IArrangeable() = default;

    // Its slot in the row.
    virtual int32_t ArrangeIndex() const = 0;
    virtual void SetArrangeIndex(int32_t index) = 0;
    // Sliding into its slot.
    virtual bool IsArranging() const = 0;
    virtual void SetIsArranging(bool arranging) = 0;
    // Its UI rectangle; null when it has none.
    virtual platform::RectTransform* ArrangeTransform() const = 0;
    // Slide progress, 0 to 1.
    virtual float DeltaArrange() const = 0;
    virtual void SetDeltaArrange(float delta) = 0;
};
