#pragma once

namespace platform {

class App;

// The drawing surface's size in pixels: the window's, or the headless target's (settable, never 0).
// Reads the current App; 1280 x 720 until something sets it.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Sizes below 1 become 1. The renderer follows before it draws the next frame (headless target
    // or window).
    static void SetResolution(int width, int height);
    static int width(App& app);
    static int height(App& app);
    static void SetResolution(App& app, int width, int height);
};

}  // namespace platform
