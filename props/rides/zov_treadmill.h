/*
 * Declares a treadmill that joins two kinds of input: place events, which start and stop the belt,
 * and taps, which change its level while an item is on it. Both work through m_canTapSpeed and
 * m_calIndex, and the belt's motion comes from a tween chainer advanced in UpdateComponent.
 */
#pragma once
#include <memory>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

namespace platform {
class Node;
class SpriteRenderer;
}  // namespace platform
class CTweenChainer;
class SfxManager;
class ZovTapArea;

// A belt that runs while something stands on it, at a level chosen with two buttons and shown on
// a display.
class ZovTreadmill : public ZovComponentActive, public IUpdateableComponent, public IPlaceColliderTrigger, public IUserInputTap {
    QLLBY_COMPONENT(ZovTreadmill)

public:
    ZovTreadmill();
    // Defined in the source file, because destroying the unique_ptr needs the full CTweenChainer
    // type, which is only declared here.
    ~ZovTreadmill() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void PlayTreadMill(int level);
    void StopTreadmill();
    void ShowCal(int level);

    // Keeps the last level after the belt stops; the next placement sets it back to 0.
    int Level() const { return m_calIndex; }
    bool CanTapSpeed() const { return m_canTapSpeed; }
    // Null until InitComponent has run; the component keeps ownership.
    CTweenChainer* Belt() const { return m_tweener.get(); }

    platform::Ref<platform::Node> m_treadmillSpriteGroup;
    platform::Ref<ZovTapArea> m_upSpeed;
    platform::Ref<ZovTapArea> m_downSpeed;
    // The order matters: the index of a display is the level it stands for, and the count limits
    // how high the level can go.
    std::vector<platform::Ref<platform::SpriteRenderer>> m_cals;
    SfxData m_tapSfx{"button", ""};

private:
    void Stop();

    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<CTweenChainer> m_tweener;
    bool m_canTapSpeed = false;
    int m_calIndex = 0;
};
