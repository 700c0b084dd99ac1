/*
 * Carries JSON values through records by plain copy in both directions; decoding accepts any
 * value, so it always succeeds.
 */
#include "play/persistence/json_field_codec.h"

#include <nlohmann/json.hpp>

void platform::FieldCodec<platform::Json>::Encode(Fields&, const Json& value, Json& out) { out = value; }

bool platform::FieldCodec<platform::Json>::Decode(Fields&, const Json& j, Json& value, std::string_view) {
    value = j;
    return true;
}
