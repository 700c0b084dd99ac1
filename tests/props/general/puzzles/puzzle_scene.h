#pragma once
// Bits of authored JSON shared by the lock tests: a chest whose lid is door 0, and leaf tweens.
#include <string>

#include "tests/props/general/props_scene.h"

namespace puzzle_testing {

// A tween of the node's scale to `scale` over `seconds`, under `id`.
inline std::string ScaleTween(const std::string& id, float scale, float seconds) {
    const std::string s = std::to_string(scale), t = std::to_string(seconds);
    return R"({"type": "TweenScale", "m_tweenData": {"m_id": ")" + id +
           R"("}, "m_type": "Transform", "m_scaleData": [{"m_scale": [)" + s + ", " + s +
           R"(], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": )" + t +
           ", \"m_max\": " + t + "}}}}]}";
}

// A play object `name` with one door whose lid opens over half a second; `more` adds components
// and `children` nodes after the lid (each with a leading comma).
inline std::string Chest(const std::string& name, bool open, const std::string& more = "",
                         const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"},
        {"type": "ZovDoor", "m_isControlledViaOtherScript": true, "m_openSfx": "door_open", "m_closeSfx": "door_close",
         "m_doorDatas": [{"m_doorObject": [{"ref": "Lid"}], "m_isOpen": )" +
           (open ? "true" : "false") + "}]}" + more + R"(], "children": [{"name": "Lid", "components": [)" +
           ScaleTween("tw_open", 0.2f, 0.5f) + "," + ScaleTween("tw_close", 1, 0.5f) + "]}" + children + "]}";
}

}  // namespace puzzle_testing
