/*
 * Reads the screen size anew on each call, so 1920x1080 and 1080x1920 give the same pair.
 */
#include "framework/ext/render/screen_utils.h"

#include <algorithm>

#include "platform/render/screen.h"

float ScreenUtils::MinResolution() {
    return static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
}

float ScreenUtils::MaxResolution() {
    return static_cast<float>(std::max(platform::Screen::width(), platform::Screen::height()));
}
