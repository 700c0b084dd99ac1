#pragma once

class IRadioMusicController;

// A radio of the scene as the music controller drives it: every radio shows on or off together.
class IRadio {
public:
    virtual ~IRadio() = default;
    virtual void SetOn() = 0;
    virtual void SetOff() = 0;
    virtual void SetMusicController(IRadioMusicController* controller) = 0;
};
