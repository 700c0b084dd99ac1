/*
 * Declares a component whose whole lasting state is one flag, saved as an int and shown through
 * the alpha of m_sandOnShovel. Start, load and drag all set the flag through SetFillWithSand, so
 * the picture follows it.
 */
#pragma once
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

struct ZovSandCastleShovelSaveModel {
    int m_isFilledWithSand = 0;
    void Describe(platform::Fields& f);
};

// A small shovel that scoops a sand pile and tips the sand into an empty bucket.
class ZovSandCastleShovel : public ZovSavedState<ZovSandCastleShovelSaveModel>, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovSandCastleShovel)

public:
    void Describe(platform::Fields& f) override;
    // Passing the flag back to its own setter changes no state; it only brings the sprite's alpha
    // into line with it.
    void OnStartGame() override { SetFillWithSand(m_isFilledWithSand); }

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;

    void PlayParticle();
    bool FillWithSand() const { return m_isFilledWithSand; }
    void SetFillWithSand(bool filled);

    platform::Ref<platform::SpriteRenderer> m_sandOnShovel;

protected:
    ZovSandCastleShovelSaveModel SaveState(ObjectData*, bool) override { return {m_isFilledWithSand ? 1 : 0}; }
    // Exactly 1 means filled; a model holding another number loads as empty.
    void LoadState(const ZovSandCastleShovelSaveModel& model) override { SetFillWithSand(model.m_isFilledWithSand == 1); }

private:
    bool m_isFilledWithSand = false;
};
