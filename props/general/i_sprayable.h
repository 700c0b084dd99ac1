#pragma once

// A spray-paintable object, as props that install or repaint it see it.
class ISprayable {
public:
    virtual ~ISprayable() = default;
    // Back to the default picture variant.
    virtual void ResetColor() = 0;
    // Shows or hides the object, with a puff when asked.
    virtual void SetActive(bool statement, bool withParticle) = 0;
};
