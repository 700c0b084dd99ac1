#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/render/sprite_renderer.h"

class ZovCharacter;

// Tints the character's body sprites with one skin colour.
class CharacterSkinController : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterSkinController)

public:
    void Describe(platform::Fields& f) override;

    void InitSkinController(ZovCharacter* character);
    void InitSkinController(ZovCharacter* character, const platform::Color& color);
    // The skin's alpha never changes a sprite's own transparency. A builder view keeps its skin.
    void SetSkinColor(const platform::Color& color);
    std::vector<uint8_t> GetColorBytes() const;

    platform::Color m_skinColor = platform::Color::white();
    std::vector<platform::Ref<platform::SpriteRenderer>> m_skinSpritesByColor;
    platform::Ref<ZovCharacter> m_controller;
};
