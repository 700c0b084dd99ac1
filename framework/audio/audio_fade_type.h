#pragma once
#include "platform/data/enum_names.h"

// Where a sound's volume is heading.
enum class AudioFadeType { IN = 0, OUT = 1, NONE = 2 };

QLLBY_ENUM_NAMES(AudioFadeType, {"IN", 0}, {"OUT", 1}, {"NONE", 2});
