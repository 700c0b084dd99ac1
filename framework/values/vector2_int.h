#pragma once
#include <cstdint>
#include <ostream>

// Integer 2D vector. The engine core has none yet; this stands in until it does (then this
// header becomes an alias of the core type).
struct Vector2Int {
    int32_t x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& os, Vector2Int v) { return os << '(' << v.x << ", " << v.y << ')'; }
};
