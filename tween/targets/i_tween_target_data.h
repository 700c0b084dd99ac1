#pragma once
#include <cstdint>
#include <vector>

// The values a tween exchanges with its target: a position or scale is [x, y], a rotation,
// alpha or number is [value], a colour is [r, g, b, a]. CurIdx is the current segment.
struct ITweenTargetData {
    std::vector<float> TargetData;
    int32_t CurIdx = 0;
};

// The kinds add nothing; each selects which target interface applies.
struct TweenMoveData : ITweenTargetData {};
struct TweenRotationData : ITweenTargetData {};
struct TweenScaleData : ITweenTargetData {};
struct TweenFadeData : ITweenTargetData {};
struct TweenColorData : ITweenTargetData {};
struct TweenNumberData : ITweenTargetData {};
struct TweenAnimData : ITweenTargetData {};
