/*
 * Converts colours between RGB and hue, saturation and value, with hue as a fraction of a turn cut
 * into six sectors, and prints both colour types.
 */
#include "platform/core/color.h"

#include <ostream>

namespace platform {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float mx = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    const float mn = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = mx - mn;
    v = mx;
    s = mx > 0.0f ? delta / mx : 0.0f;
    // Leaving here for greys also keeps the divisions by delta below from dividing by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    if (mx == rgb.r)
        hue = (rgb.g - rgb.b) / delta;
    else if (mx == rgb.g)
        hue = 2.0f + (rgb.b - rgb.r) / delta;
    else
        hue = 4.0f + (rgb.r - rgb.g) / delta;
    // Turns sixths into a fraction: red 1, green 0, blue 0.5 gives -0.5, then -0.083, then 0.917
    // after the wrap.
    hue /= 6.0f;
    if (hue < 0.0f) hue += 1.0f;
    // Adding 1 to a tiny negative hue can round to exactly 1, which is the same hue as 0.
    h = hue >= 1.0f ? 0.0f : hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c{v, v, v, 1.0f};
    if (s > 0.0f) {
        // Taking off the floor wraps the hue: -0.25 acts as 0.75, so hw is 4.5, sector 4 and f
        // 0.5.
        const float hw = (h - std::floor(h)) * 6.0f;
        const int sector = static_cast<int>(std::floor(hw)) % 6;
        const float f = hw - std::floor(hw);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0:
                c = {v, t, p, 1.0f};
                break;
            case 1:
                c = {q, v, p, 1.0f};
                break;
            case 2:
                c = {p, v, t, 1.0f};
                break;
            case 3:
                c = {p, q, v, 1.0f};
                break;
            case 4:
                c = {t, p, v, 1.0f};
                break;
            default:
                c = {v, p, q, 1.0f};
                break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& os, const Color32& c) {
    // The casts make the bytes print as numbers instead of characters.
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

}  // namespace platform
