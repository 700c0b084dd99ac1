#pragma once

// A tool rubbed onto cleanable marks; its particle shows it working.
class ICleaningTool {
public:
    virtual ~ICleaningTool() = default;
    virtual void SetParticleActive(bool statement, bool isPlaySfx) = 0;
};
