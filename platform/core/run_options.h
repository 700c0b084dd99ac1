#pragma once
#include <string>

namespace platform {

// Command-line options of the executable.
struct RunOptions {
    bool headless = false;
    int frames = -1;  // -1: until quit
    std::string dataDir;
    std::string scene;
    // The place a play scene opened first builds; read by the game, meaningless to the engine.
    std::string location;
    std::string screenshot;
    std::string resources;
    bool failOnError = false;
    float fixedDt = 1.0f / 60.0f;
};

}  // namespace platform
