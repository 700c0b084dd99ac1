/*
 * Declares a bag with two linked sides: its own open or closed look, and the sleep of the
 * character it lies on. The collider callbacks drive both, and the update hook exists for the
 * shrink animation. The open flag and the two tap area sizes are saved; sprites, services and the
 * running animation are not, and are set up again at run time.
 */
#pragma once
#include <memory>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "tween/easing/interpolation_vec2.h"

class SfxManager;
class ZovCharacter;
class ZovObject;

struct ZovSleepingBagSaveModel {
    // 1 for open, 0 for closed; loading treats only 1 as open.
    int m_isOpen = 0;
    // Each Vector2 size is split into two doubles here and joined again, as floats, on load.
    double m_defaultTapAreaSizeX = 0;
    double m_defaultTapAreaSizeY = 0;
    double m_openTapAreaSizeX = 0;
    double m_openTapAreaSizeY = 0;
    void Describe(platform::Fields& f);
};

// A sleeping bag: put on a character's body it wraps it and puts it to sleep; a kid's bag
// shrinks to fit.
class ZovSleepingBag : public ZovSavedState<ZovSleepingBagSaveModel>,
                       public IUpdateableComponent,
                       public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovSleepingBag)

public:
    // Both timings are passed to the interpolation, which UpdateComponent advances by dt.
    static constexpr float kShrinkTime = 0.25f;
    static constexpr float kShrinkDelay = 0.125f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    void SetOpen(bool value, bool playSfx);
    void SetSleepingBag(ZovCharacter* character, bool toggle, bool playParticle);
    // Shorthand for callers holding only the object; it always asks for the puff.
    void SetSleepingBag(ZovObject* characterObject, bool toggle);
    void InterpolateScale(const Timing& timing, platform::Vector2 from, platform::Vector2 to);
    void PlayParticle(bool play);
    bool IsOpen() const { return m_isOpen; }

    platform::Ref<platform::SpriteRenderer> m_mainRenderer;
    // Also acts as the switch for the feature: SetOpen does nothing while it is null.
    std::shared_ptr<platform::Sprite> m_openSprite;
    platform::Vector2 m_defaultTapAreaSize{1, 1};
    platform::Vector2 m_openTapAreaSize{1, 1};
    // A target local scale, not a factor: a bag at 0.5 ends at 0.7, not at 0.35.
    platform::Vector2 m_scaleDown{0.7f, 0.7f};

protected:
    ZovSleepingBagSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovSleepingBagSaveModel& model) override;

private:
    bool m_isOpen = false;
    std::shared_ptr<platform::Sprite> m_defaultSprite;
    // Null whenever no shrink is running.
    std::unique_ptr<InterpolationVec2> m_scaleInterpolation;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<platform::BoxCollider2D> m_tapAreaBoxCollider;
};
