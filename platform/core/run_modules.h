#pragma once
#include <functional>
#include <vector>

#include "platform/core/run_options.h"

namespace platform {

class App;

// Engine modules of the executable (window and renderer, audio output) that the runner sets up
// once the App exists and tears down after the last frame. Each registers itself at start-up
// from its own folder, so the runner, which sits above every folder, names none of them.
class RunModules {
public:
    using Setup = std::function<void(App&, const RunOptions&)>;
    using Teardown = std::function<void(App&, const RunOptions&)>;
    struct Module {
        int order;
        Setup setup;
        Teardown teardown;
    };

    static bool Add(int order, Setup setup, Teardown teardown = nullptr);
    // By `order`, then by add order; teardowns run in reverse.
    static std::vector<Module> Ordered();
};

}  // namespace platform
