#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/data/enum_names.h"

// The animation kind a registered tween is listed under.
enum class TweenAnimationType : int32_t {
    Move = 0,
    Rotation = 1,
    Scale = 2,
    Fade = 3,
    SpriteAnim = 4,
    Color = 5,
};

QLLBY_ENUM_NAMES(TweenAnimationType, {"Move", 0}, {"Rotation", 1}, {"Scale", 2}, {"Fade", 3}, {"SpriteAnim", 4},
                 {"Color", 5});

// A description of one registered tween group, read at the moment it is asked for; keep Refs,
// not these pointers, across frames.
struct CTweenInfo {
    std::string tweenId;
    TweenAnimationType tweenType = TweenAnimationType::Color;
    std::vector<platform::Node*> tweenObject;
    bool tweenIsPlaying = false;
};
