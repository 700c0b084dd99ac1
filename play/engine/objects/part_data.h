#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/vector2.h"
#include "platform/render/sprite_renderer.h"

class ZovObjectTransform;

// The measured extent of a play object's part sprites: the four edge sprites and the size in
// world units at unit scale and zero rotation. The world borders are read live from the edge
// sprites.
class PartData {
public:
    // Measures under the object's "Parts" node.
    PartData(ZovObjectTransform& ownerTrans, const std::vector<platform::SpriteRenderer*>& sprites);
    PartData(ZovObjectTransform& ownerTrans, platform::Node* partTrans,
             const std::vector<platform::SpriteRenderer*>& sprites);

    // A border of a destroyed edge sprite reads 0.
    float WorldLeftBorder() const;
    float WorldRightBorder() const;
    float WorldTopBorder() const;
    float WorldBottomBorder() const;
    platform::Vector2 WorldMidPos() const;

    platform::Ref<platform::SpriteRenderer> m_spriteLeft;
    platform::Ref<platform::SpriteRenderer> m_spriteRight;
    platform::Ref<platform::SpriteRenderer> m_spriteTop;
    platform::Ref<platform::SpriteRenderer> m_spriteBottom;
    platform::Vector2 m_size{0, 0};
    platform::Vector2 m_halfSize{0, 0};
    platform::Vector2 m_partMidToObjectGap{0, 0};

private:
    void InitZovObjectPart(ZovObjectTransform& ownerTrans, platform::Node* partTrans,
                           const std::vector<platform::SpriteRenderer*>& sprites);
};
