#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/core/vector3.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/part_data.h"

class ZovObject;

// The object's "Parts" node, its measured sprites and its tap area.
class ZovObjectParts {
public:
    using Dispose = std::function<void(const std::shared_ptr<platform::Material>&)>;

    ZovObjectParts() = default;
    ZovObjectParts(platform::Node* partsTrans, ZovObject* owner);

    // Re-measures; without sprites (or with only specially tagged ones) the last measurement stays.
    void ReInit();

    // All sprites share the one material passed in.
    void SetOnSurfaceWater(const std::shared_ptr<platform::Material>& material, const platform::Color& colour,
                           const platform::Vector3& wavePosition);
    void SetDeepWater(const std::shared_ptr<platform::Material>& material, const platform::Color& colour);
    // Back to the default material; each distinct material the sprites showed goes to `dispose`
    // once, however many sprites shared it.
    void SetOutOffSurfaceWater(const std::shared_ptr<platform::Material>& defaultMaterial, const Dispose& dispose);
    void SetOutOffDeepWater(const std::shared_ptr<platform::Material>& defaultMaterial, const Dispose& dispose);

    platform::Node* Trans() const { return m_trans.Get(); }
    ZovObject* Owner() const;
    // Empty until measured.
    std::vector<platform::SpriteRenderer*> Sprites() const;
    platform::Collider2D* TapArea() const { return m_tapArea.Get(); }

    std::unique_ptr<PartData> Data;

private:
    void SetWater(const std::shared_ptr<platform::Material>& material, const platform::Color& colour,
                  const platform::Vector3* wavePosition);
    void SetOutOff(const std::shared_ptr<platform::Material>& defaultMaterial, const Dispose& dispose);

    platform::Ref<platform::Node> m_trans;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_sprites;
    bool m_measured = false;
    platform::Ref<platform::Collider2D> m_tapArea;
    platform::Ref<ZovObject> m_owner;
};
