#pragma once
#include <string>

#include "platform/core/vector2.h"
#include "platform/data/fields.h"

// A placed image: which sprite, where, how large and how turned.
struct ImageData {
    std::string m_spriteName;
    platform::Vector2 m_pos;
    platform::Vector2 m_size;
    float m_rotation = 0;

    ImageData() = default;
    ImageData(std::string spriteName, platform::Vector2 pos, platform::Vector2 size, float rot)
        : m_spriteName(std::move(spriteName)), m_pos(pos), m_size(size), m_rotation(rot) {}
    // The name given; position, size and rotation from `other`.
    ImageData(std::string spriteName, const ImageData& other)
        : m_spriteName(std::move(spriteName)), m_pos(other.m_pos), m_size(other.m_size), m_rotation(other.m_rotation) {}

    void Describe(platform::Fields& f) {
        f.Field("m_spriteName", m_spriteName);
        f.Field("m_pos", m_pos);
        f.Field("m_size", m_size);
        f.Field("m_rotation", m_rotation);
    }
};
