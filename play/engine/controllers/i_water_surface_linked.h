#pragma once

class IComponentController;

// A controller that works with the scene's water-area controller once both exist.
class IWaterSurfaceLinked {
public:
    virtual ~IWaterSurfaceLinked() = default;
    virtual void SetWaterSurfaceController(IComponentController* waterSurfaceController) = 0;
};
