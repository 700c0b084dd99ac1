#pragma once
#include <cstdint>

#include "platform/data/enum_names.h"

// Which part of a scene object a typed tween drives.
enum class TargetType : int32_t {
    Image = 0,
    SpriteRenderer = 1,
    CanvasGroup = 2,
    RectTransform = 3,
    Transform = 4,
    Text = 5,
};

QLLBY_ENUM_NAMES(TargetType, {"Image", 0}, {"SpriteRenderer", 1}, {"CanvasGroup", 2}, {"RectTransform", 3},
                 {"Transform", 4}, {"Text", 5});
