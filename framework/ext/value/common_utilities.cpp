/*
 * Compares screen proportions and reads the UTC clock.
 */
#include "framework/ext/value/common_utilities.h"

#include "platform/device/clock.h"
#include "platform/render/screen.h"

float CommonUtilities::AspectRatioScaler(platform::Vector2 referenceResolution) {
    // Converted to float first so the fraction survives. A 1920x1080 reference on a 2400x1080
    // screen gives about 1.78 / 2.22 = 0.8.
    const float screen = static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
    return (referenceResolution.x / referenceResolution.y) / screen;
}

int64_t CommonUtilities::GetCurrentSecond() { return platform::Clock::UtcNowWholeSeconds(); }
