#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/render/sprite_renderer.h"

// One sprite of a sprite part, on the sprite's own node.
class CharacterComponentUnit : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterComponentUnit)

public:
    void Describe(platform::Fields& f) override;

    // The renderer on this node, looked up once.
    platform::SpriteRenderer* Renderer();
    // Entry t - 1 for variant t (entry 0 for 0) when the list covers t; else the place is kept.
    void ApplyCustomPosition(int type);

    std::string m_filenameSuffix;
    bool m_canChangeColor = true;
    std::vector<platform::Vector2> m_customPositions;

private:
    platform::Ref<platform::SpriteRenderer> m_renderer;
};
