#pragma once
#include <string_view>

#include "platform/core/json_fwd.h"
#include "platform/data/fields.h"

// A JSON value carried through a record exactly as it was read. Declared here and defined out of
// line, so that records holding JSON need not pull the whole library into their includers.
template <>
struct platform::FieldCodec<platform::Json> {
    static void Encode(Fields&, const Json& value, Json& out);
    static bool Decode(Fields&, const Json& j, Json& value, std::string_view);
};
