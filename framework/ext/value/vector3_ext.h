/*
 * Builds copies of 3D vectors with one component replaced or shifted, and reduces them to 2D or to
 * a list of floats. The caller's vector is not altered, so a result that is not used is lost.
 */
#pragma once
#include <vector>

#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

class Vector3Ext {
public:
    /* Drops z without any projection: (1, 2, 3) gives (1, 2). */
    static platform::Vector2 ToVector2(const platform::Vector3& v) { return {v.x, v.y}; }
    static platform::Vector3 SetX(platform::Vector3 v, float x) { return {x, v.y, v.z}; }
    static platform::Vector3 SetY(platform::Vector3 v, float y) { return {v.x, y, v.z}; }
    static platform::Vector3 SetZ(platform::Vector3 v, float z) { return {v.x, v.y, z}; }
    static platform::Vector3 AddX(platform::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static platform::Vector3 AddY(platform::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static platform::Vector3 AddZ(platform::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    static std::vector<float> ToFloats(const platform::Vector3& v) { return {v.x, v.y, v.z}; }
};
