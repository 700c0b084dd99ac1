#pragma once

// What the radio needs of the scene's music controller.
class IRadioMusicController {
public:
    virtual ~IRadioMusicController() = default;
    // True while the music is changing tracks.
    virtual bool Transition() const = 0;
    // True when the tap switched the music off.
    virtual bool OnTap() = 0;
};
