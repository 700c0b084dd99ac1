#pragma once
#include "platform/data/enum_names.h"

// Which soils a seed bag pours into: every soil, beds only, pots only, or none.
enum class PlantablePlace { Any = 0, GroundOnly = 1, PotOnly = 2, None = 3 };

QLLBY_ENUM_NAMES(PlantablePlace, {"Any", 0}, {"GroundOnly", 1}, {"PotOnly", 2}, {"None", 3});
