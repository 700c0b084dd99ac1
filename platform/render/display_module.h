#pragma once

namespace platform {

class App;
struct RunOptions;

// The executable's display: registered as a run module at start-up. Setup opens a window (SDL's
// accelerated renderer) or, with --headless or when no window can open, the offscreen software
// target, and attaches the SDL event pump to Input in a window. Teardown writes --screenshot PATH
// from the last frame, which is drawn in its own frame.
class DisplayModule {
public:
    static void Setup(App& app, const RunOptions& options);
    static void Teardown(App& app, const RunOptions& options);
};

}  // namespace platform
