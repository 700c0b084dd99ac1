/*
 * Declares a can that carries two forms of paint: a variant index for objects that swap sprites,
 * and a colour for objects that are tinted. The drag callbacks use the particle system and the
 * sound manager, and both may be absent.
 */
#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class SfxManager;

// A spray can: it hisses while carried and paints the sprayables of its target id, and the
// plane, that it is dragged onto.
class ZovSprayPaint : public ZovComponentActive,
                      public IMoveColliderTrigger,
                      public IStartDragListener,
                      public IEndDragListener {
    QLLBY_COMPONENT(ZovSprayPaint)

public:
    static constexpr const char* kSprayPlace = "SprayPaintColliderPart";
    // Compared as a prefix, whereas kSprayPlace has to match the whole part name.
    static constexpr const char* kPlanePlacePrefix = "AirplaneColliderPart";
    static constexpr platform::Vector2 kPlaneEffectPosition{0.7f, 0.6f};

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnStartDrag() override;
    void OnEndDrag() override;

    // Appended to a sprite path by ZovSprayable, so index 3 selects the sprite whose path ends in
    // 3.
    int m_sprayIndex = 0;
    // Must equal the m_sprayableObjectId of an object for the paint to take.
    std::string m_sprayObjectTarget;
    platform::Ref<platform::ParticleSystem> m_particleSpray;
    // Tints the puff and the plane; the sprite of a sprayable depends on m_sprayIndex instead.
    platform::Color m_sprayColor = platform::Color::white();

private:
    platform::Ref<SfxManager> m_sfxManager;
};
