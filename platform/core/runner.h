#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class App;

// Command-line options of the executable.
struct RunOptions {
    bool headless = false;
    int frames = -1;  // -1: until quit
    std::string dataDir;
    std::string scene;
    std::string screenshot;
    std::string resources;
    bool failOnError = false;
    float fixedDt = 1.0f / 60.0f;
};

// Runs the app: options, engine services, the first scene, the frame loop. Engine modules
// (window and renderer, input, audio) plug in through setup and teardown callbacks.
class Runner {
public:
    // Parses argv; nullopt (with a message on stderr) for bad arguments.
    static std::optional<RunOptions> Parse(int argc, char** argv);
    static int Run(const RunOptions& options);

    using Setup = std::function<void(App&, const RunOptions&)>;
    using Teardown = std::function<void(App&, const RunOptions&)>;
    // Setups run in `order`, then add order, once the App exists; teardowns in reverse.
    static bool AddModule(int order, Setup setup, Teardown teardown = nullptr);
};

}  // namespace platform
