/*
 * Reduces the mask to one worn flag, saved as 0 or 1 and restored through SetInEyes so that the
 * sprite follows the flag.
 */
#pragma once
#include <memory>

#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

struct ZovEyeMaskSaveModel {
    int m_isInEyes = 0;
    void Describe(platform::Fields& f);
};

// A sleep mask that shows its worn look while it sits on the eyes.
class ZovEyeMask : public ZovSavedState<ZovEyeMaskSaveModel>, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovEyeMask)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    void SetInEyes(bool value);
    // Reports the flag SetInEyes last set, not a fresh check of the colliders.
    bool IsInEyes() const { return m_isUse; }

    platform::Ref<platform::SpriteRenderer> m_mainRenderer;
    // Required for the mask to work: while it is empty, SetInEyes ignores both putting on and
    // taking off.
    std::shared_ptr<platform::Sprite> m_useSprite;

protected:
    ZovEyeMaskSaveModel SaveState(ObjectData*, bool) override { return {m_isUse ? 1 : 0}; }
    void LoadState(const ZovEyeMaskSaveModel& model) override {
        // Acts on 1 alone. A saved 0 changes nothing, which suits a fresh mask because m_isUse
        // already starts as false.
        if (model.m_isInEyes == 1) SetInEyes(true);
    }

private:
    bool m_isUse = false;
    std::shared_ptr<platform::Sprite> m_defaultSprite;
};
