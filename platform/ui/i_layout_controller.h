#pragma once
#include <cstdint>

namespace platform {

// Something that sets rectangle sizes and positions during a layout rebuild: layout groups
// (their children) and size fitters (their own rectangle, before any group on the same node).
// Horizontal runs before vertical, parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Sets its own rectangle (runs before the node's other controllers).
    virtual bool controlsSelf() const { return false; }
    // Changes with every setting that affects the layout.
    virtual uint64_t layoutVersion() const = 0;

    // What the rebuilder saw at the last rebuild: an unchanged signature skips the rebuild.
    uint64_t lastLayoutSignature = 0;
};

}  // namespace platform
