/*
 * Gives fixed key strings one compile-time spelling each, with no state behind them. A constant
 * can be renamed freely, but changing its text means records written with the old key no longer
 * match.
 */
#pragma once
#include <string_view>

// Key strings kept for save records; the play engine's own records use their field names.
struct SaveKeys {
    static constexpr std::string_view Record = "rec";
    // Ends in the text of Record, "rec", so keys have to be compared whole.
    static constexpr std::string_view ProcessedRecord = "processed_rec";
    static constexpr std::string_view Temp = "temporary";
    static constexpr std::string_view PosX = "x";
    static constexpr std::string_view PosY = "y";
    static constexpr std::string_view IsActive = "active";
    static constexpr std::string_view Parent = "parent";
    static constexpr std::string_view ColliderArea = "collider_area";
    static constexpr std::string_view StickToOther = "stick_to_other";
    static constexpr std::string_view ArrayableKey = "array_key";
    static constexpr std::string_view ArrayableValue = "array_value";
    static constexpr std::string_view ArrayableSelectKey = "select_key";
    static constexpr std::string_view LastPlayedTween = "last_tween";
    static constexpr std::string_view PoolableRelease = "pool_release";
    // The stored text is the shortened "tap_idx", not the constant's name.
    static constexpr std::string_view TappableIndex = "tap_idx";
};
