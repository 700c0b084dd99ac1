#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/render/sprite_renderer.h"

// One sprite of the special costume; it takes no tint.
class CharacterComponentSpecialCostumeUnit : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterComponentSpecialCostumeUnit)

public:
    void Describe(platform::Fields& f) override;

    platform::SpriteRenderer* Renderer();
    // As a sprite part's unit: entry t - 1 for costume t when the list covers it.
    void ApplyCustomPosition(int type);

    std::string m_filenameSuffix;
    std::vector<platform::Vector2> m_customPositions;

private:
    platform::Ref<platform::SpriteRenderer> m_renderer;
};
