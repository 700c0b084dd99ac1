/*
 * Base for pests, with overridable steps for appearing, leaving and dying. A subclass adds
 * movement by calling Fly and then the base version, which plays the tween and arranges what
 * follows its end.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/core/system_random.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "tween/easing/bazier_movement.h"

class SfxManager;

// A critter that comes to a plant; the pest spray knocks it over and it disappears.
class ZovPest : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovPest)

public:
    static constexpr float m_afterKillDelay = 1.2f;
    static constexpr const char* kKillSfx = "boing";

    ZovPest();

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    virtual void Spawn();
    virtual void Dismiss();
    // Hook called when the spawn tween ends; the base has nothing to do there.
    virtual void EndSpawn() {}
    // An override that doesn't call this version has to remove the pest itself.
    virtual void EndDismiss();
    virtual void Kill();

    bool IsDead() const { return m_isDead; }
    const BazierMovement* Curve() const { return m_bazier.get(); }
    platform::Vector2 DropPos() const { return m_dropPos; }

    std::string m_spawnTween = "tw_spawn";
    std::string m_dismissTween = "tw_dismiss";
    std::string m_diedTween = "tw_died";
    // Raised at most once per pest, at the start of the kill, while its object still exists.
    platform::Event<ZovPest*> OnKilled;

protected:
    // Moves the pest's local position along the curve; onDone (optional) runs at its end.
    void Fly(platform::Vector2 from, platform::Vector2 to, const std::vector<platform::Vector2>& through, float seconds,
             std::function<void()> onDone = {});
    platform::SystemRandom m_rand;

private:
    platform::Routine AfterKill();
    platform::Routine TrashNextFrame();

    // Stays at (0, 0) until Kill picks the landing point.
    platform::Vector2 m_dropPos{0, 0};
    // Null before the first flight and after a finished one, so Curve() may return null.
    std::unique_ptr<BazierMovement> m_bazier;
    bool m_isDead = false;
    platform::Ref<SfxManager> m_sfxManager;
};
