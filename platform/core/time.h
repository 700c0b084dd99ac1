#pragma once
#include <cstdint>

namespace platform {

// Game clock of the running App. All values are read-only to the game except timeScale.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace platform
