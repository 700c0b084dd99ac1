/*
 * Builds changed copies of integer vectors and converts them to float ones; the argument is taken
 * by value, so the caller's vector stays as it was.
 */
#pragma once
#include "framework/values/vector2_int.h"
#include "platform/core/vector2.h"

class Vector2IntExt {
public:
    // Floats hold every int only up to 2^24, so 16777217 becomes 16777216.
    static platform::Vector2 ToVector2(Vector2Int v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
    static Vector2Int SetX(Vector2Int v, int x) { return {x, v.y}; }
    static Vector2Int SetY(Vector2Int v, int y) { return {v.x, y}; }
    static Vector2Int AddX(Vector2Int v, int x) { return {v.x + x, v.y}; }
    static Vector2Int AddY(Vector2Int v, int y) { return {v.x, v.y + y}; }
    // x and y exchanged.
    static Vector2Int Flip(Vector2Int v) { return {v.y, v.x}; }
};
