#pragma once

class ScreenUtils {
public:
    // The smaller and the larger of the screen's width and height, in pixels.
    static float MinResolution();
    static float MaxResolution();
};
