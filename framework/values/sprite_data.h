/*
 * Pairs an id with a sprite and describes both as fields; copies of the record share one sprite
 * object.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/data/fields.h"
#include "platform/render/sprite.h"

// A sprite filed under an id.
struct SpriteData {
    std::string m_id;
    // Null in a default record; a sprite set here lives at least as long as the record holds it.
    std::shared_ptr<platform::Sprite> m_sprite;

    SpriteData() = default;
    SpriteData(std::string id, std::shared_ptr<platform::Sprite> sprite)
        : m_id(std::move(id)), m_sprite(std::move(sprite)) {}

    void Describe(platform::Fields& f) {
        f.Field("m_id", m_id);
        f.Field("m_sprite", m_sprite);
    }
};
