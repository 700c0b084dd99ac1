#pragma once
#include <memory>
#include <optional>

#include "framework/values/timer.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "tween/chain/c_tween_chainer.h"

class SfxManager;

// What the tap-to-start theme-park rides share: an indicator blinking 0.7 s on and 0.7 s off
// while the ride waits, a tap that plays the whole ride on the ride's own tween player, and the
// ride's colliders and those of everything on it disabled for the trip so riders stay seated.
class ZovTapRide : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap, public IUnmoveColliderDisabler {
public:
    static constexpr float m_timerInterval = 0.7f;

    ZovTapRide();
    ~ZovTapRide() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive() && !m_moving; }
    void DisableObjCol(bool isDisable);

    bool IsMoving() const { return m_moving; }
    CTweenChainer* Tweener() const { return m_tweener.get(); }

    platform::Ref<platform::Node> m_indicator;

protected:
    // The ride's tweens, added once at initialisation.
    virtual void AddRideTweens(CTweenChainer& tweener) = 0;
    // The two start sounds.
    virtual const char* FirstSfx() const = 0;
    virtual const char* SecondSfx() const = 0;
    platform::Node* Root() const;

private:
    void OnRideDone();

    bool m_moving = false;
    std::unique_ptr<CTweenChainer> m_tweener;
    std::optional<Timer> m_timer;
    platform::Ref<SfxManager> m_sfxManager;
};
