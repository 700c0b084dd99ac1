#pragma once
#include <cstdint>

#include "platform/data/enum_names.h"

// The kind of heat a cooker hands to food; stored and compared as integers.
enum class CookerType : int32_t {
    Grill = 0,
    Pot = 1,
    Pan = 2,
    Toaster = 3,
    Oven = 4,
    FoodConveyer = 5,
};
QLLBY_ENUM_NAMES(CookerType, {"Grill", 0}, {"Pot", 1}, {"Pan", 2}, {"Toaster", 3}, {"Oven", 4},
                 {"FoodConveyer", 5});

// The cut a utensil makes.
enum class CookingUtensil : int32_t {
    Knife = 0,
    Grater = 1,
};
QLLBY_ENUM_NAMES(CookingUtensil, {"Knife", 0}, {"Grater", 1});
