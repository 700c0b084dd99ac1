#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

class SfxManager;
class ZovBilliardBall;

// A side-on toy table: a tap sends a resting ball rolling, and meetings between rolling balls
// hand their speeds on, once per pair, after every ball has moved.
class ZovBilliardTable : public ZovComponentActive,
                         public IUserInputTap,
                         public ISurfaceColliderTrigger,
                         public ISurfaceColliderRemoved,
                         public IUpdateableComponent {
    QLLBY_COMPONENT(ZovBilliardTable)

public:
    using BallPair = std::array<platform::Ref<ZovBilliardBall>, 2>;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removed) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float dt) override;

    void AddBall(ZovBilliardBall* ball);
    void RemoveBall(ZovBilliardBall* ball);
    // Records a meeting unless it is already recorded either way round.
    void AddCollision(ZovBilliardBall* first, ZovBilliardBall* second);
    void PlaySfx(bool hitTable);

    std::vector<ZovBilliardBall*> Balls() const;
    size_t PendingCollisions() const { return m_collisionBall.size(); }

    std::string m_hitBallSfx = "ballHit";
    std::string m_hitBorderSfx = "tableHit";

private:
    static void Resolve(ZovBilliardBall* first, ZovBilliardBall* second);

    platform::Ref<SfxManager> m_sfxManager;
    std::vector<platform::Ref<ZovBilliardBall>> m_balls;
    std::vector<BallPair> m_collisionBall;
};
