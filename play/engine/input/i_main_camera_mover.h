#pragma once

// Marks the drag handler that scrolls the scene's camera: a drag begun on an object without a
// drag handler of its own becomes a drag of this handler's object.
class IMainCameraMover {
public:
    virtual ~IMainCameraMover() = default;
};
