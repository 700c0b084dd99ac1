#pragma once
#include <optional>

#include "platform/core/run_options.h"

namespace platform {

// Runs the app: options, engine services, the first scene, the frame loop. Engine modules
// (window and renderer, input, audio) plug in through RunModules.
class Runner {
public:
    // Parses argv; nullopt (with a message on stderr) for bad arguments.
    static std::optional<RunOptions> Parse(int argc, char** argv);
    static int Run(const RunOptions& options);
};

}  // namespace platform
