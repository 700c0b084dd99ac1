/*
 * Holds a picture and its path for other code to read; its own collider callbacks do nothing.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

// A carving tool: it carries the picture that a carvable thing takes when the tool touches it.
class ZovScluptor : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovScluptor)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    // Empty until InitComponent has built it, just as GetSprite returns null until then.
    const std::string& GetPath() const { return m_path; }
    std::shared_ptr<platform::Sprite> GetSprite() const { return m_sprite; }

    // Authored, and relative to "Sprites/"; the two fields after it are derived from it and are
    // not described as data.
    std::string m_scluptingImagePath;
    std::string m_path;
    std::shared_ptr<platform::Sprite> m_sprite;
};
