/*
 * Declares the gallery's state beside the scene nodes it works on. A drag keeps its starting point
 * and gun angle, and later drag events are measured from those two. Bullets exist in two lists
 * that must not be mixed up: the templates set in the scene and the clones in flight.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/input/i_user_input_drag.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/rides/zov_game_machine.h"

class ZovGunGameBullet;
class ZovGunGameTarget;

// The shooting gallery: with a coin in, flip-up targets show in random sets; dragging swings
// the gun, a tap or a lifted finger fires, and a bullet close to a shown target knocks it down.
class ZovGunGameMachine : public ZovGameMachine, public IUserInputTap, public IUserInputDrag, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovGunGameMachine)

public:
    // A horizontal drag of this length turns the gun by kMaxAngleThreshold, which is also its
    // limit to either side of upright.
    static constexpr float kMaxDistanceThreshold = 256;
    static constexpr float kMaxAngleThreshold = 75;
    static constexpr float kBulletSpeed = 8;

    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    void TurnMachine(bool value) override;

    void OnTap(platform::Collider2D*) override { Shoot(); }
    bool BlockBGMovement() override { return true; }
    void OnStartSDrag(const SwipeEventData& ev) override;
    void OnDrag(const SwipeEventData& ev) override;
    // Every finished drag fires, even one that did not move the gun.
    void OnEndDrag(const SwipeEventData&) override { Shoot(); }
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void Shuffle(bool instant);
    const std::vector<platform::Ref<ZovGunGameTarget>>& Targets() const { return m_targets; }
    const std::vector<platform::Ref<ZovGunGameBullet>>& Bullets() const { return m_spawnedBullet; }
    float ReshuffleIn() const { return m_reshuffleCtr; }

    platform::Ref<platform::Node> m_gunAnchor;
    platform::Ref<platform::Node> m_bulletArea;
    platform::Ref<platform::Node> m_bulletSpawnPosition;
    // Templates to clone from, described as fields; Shoot picks one at random and never moves the
    // template itself.
    std::vector<platform::Ref<ZovGunGameBullet>> m_bullets;

private:
    void Shoot();
    void HideAll(bool instant);

    platform::Vector2 m_holdPos{0, 0};
    float m_holdAngle = 0;
    // Seconds left for the current set; at 0 or below the next update of a running machine
    // reshuffles.
    float m_reshuffleCtr = 0;
    // Live clones only, each dropped when its life counter runs out or its object is gone.
    std::vector<platform::Ref<ZovGunGameBullet>> m_spawnedBullet;
    std::vector<platform::Ref<ZovGunGameTarget>> m_targets;
};
