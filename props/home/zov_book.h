/*
 * Keeps a book's open state, its two sprites and the hooks for placing and saving. Placement
 * events and loading both end in SetOpen, so m_isOpen and the picture change by one route.
 */
#pragma once
#include <memory>

#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class SfxManager;

// The state as saved: 1 for open, 0 for closed.
struct ZovBookSaveModel {
    int m_isOpen = 0;
    void Describe(platform::Fields& f);
};

// A book that opens while a character holds it.
class ZovBook : public ZovSavedState<ZovBookSaveModel>, public IUpdateableComponent, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovBook)

public:
    // Local y of the sprite's node while open; closed, it is 0.
    static constexpr float kOpenDrop = -0.3f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    void SetOpen(bool value, bool playSfx);
    bool IsOpen() const { return m_isOpen; }

    platform::Ref<platform::SpriteRenderer> m_mainRenderer;
    std::shared_ptr<platform::Sprite> m_openSprite;

protected:
    ZovBookSaveModel SaveState(ObjectData*, bool) override { return {m_isOpen ? 1 : 0}; }
    // A book starts closed, so just the value 1 needs action. The sound is off because restoring a
    // state is not an opening the player made.
    void LoadState(const ZovBookSaveModel& model) override {
        if (model.m_isOpen == 1) SetOpen(true, false);
    }

private:
    bool m_isOpen = false;
    // Taken from the renderer in InitComponent and put back on closing.
    std::shared_ptr<platform::Sprite> m_defaultSprite;
    platform::Ref<SfxManager> m_sfxManager;
};
