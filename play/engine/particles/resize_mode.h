/*
 * Names the ways a width and height become an effect's scale, with matching data names.
 */
#pragma once
#include "platform/data/enum_names.h"

enum class ResizeMode { ByDefault = 0, ByWidth = 1, ByHeight = 2, ChooseHigher = 3, ChooseLower = 4 };

QLLBY_ENUM_NAMES(ResizeMode, {"ByDefault", 0}, {"ByWidth", 1}, {"ByHeight", 2}, {"ChooseHigher", 3},
                 {"ChooseLower", 4});
