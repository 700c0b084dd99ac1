#pragma once
// The JSON value type by declaration only: headers that pass JSON around need not pull in the
// whole library.
#include <nlohmann/json_fwd.hpp>

namespace platform {
using Json = nlohmann::ordered_json;
}  // namespace platform
