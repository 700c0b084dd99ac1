#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/fields.h"

namespace platform {

// A set of collision layers as a bit mask. Names and indices come from ProjectSettings, so the
// fixed slots of resources/ProjectSettings.json ("Ignore Raycast" 2, "CameraMover" 3,
// "Surface" 6, "Collider" 7, "UserInput" 8) hold wherever a mask is built.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return value; }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
    }

    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unused slot.
    static const std::string& LayerToName(int layer);
};

// Authored masks read as a number or as a list of layer names; they are written as a number.
template <>
struct FieldCodec<LayerMask> {
    static void Encode(Fields& f, const LayerMask& m, Json& out);
    static bool Decode(Fields& f, const Json& j, LayerMask& m, std::string_view key);
};

}  // namespace platform
