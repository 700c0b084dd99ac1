/*
 * Runs the gallery round: dragging sets the gun's angle, Shoot clones a bullet at the muzzle, and
 * UpdateComponent moves the bullets, tests them against the targets and removes the spent ones.
 * While the machine is on, the same update counts down to the next Shuffle, which picks the
 * targets to show. TurnMachine starts or ends a round with flips, while OnStartGame puts the
 * targets in place at once.
 */
#include "props/rides/zov_gun_game_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/objects/zov_object.h"
#include "props/rides/zov_gun_game_bullet.h"
#include "props/rides/zov_gun_game_target.h"

QLLBY_REGISTER_COMPONENT(ZovGunGameMachine);

namespace {
// Degrees in [0, 360) brought into (-180, 180].
float Signed(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    return a > 180 ? a - 360 : a;
}
}  // namespace

void ZovGunGameMachine::Describe(platform::Fields& f) {
    ZovGameMachine::Describe(f);
    QLLBY_FIELDS(f, m_gunAnchor, m_bulletArea, m_bulletSpawnPosition, m_bullets);
}

void ZovGunGameMachine::AfterInitComponent() {
    ZovGameMachine::AfterInitComponent();
    m_targets.clear();
    if (ZovObject* owner = Owner())
        for (ZovGunGameTarget* target : owner->ComponentSystem().GetComponents<ZovGunGameTarget>())
            m_targets.emplace_back(target);
}

void ZovGunGameMachine::OnStartGame() {
    // The base call reaches this class's TurnMachine, which starts animated flips. The instant
    // call after it stops them and sets the final rotations, so the scene opens settled.
    ZovGameMachine::OnStartGame();
    if (m_isOn)
        Shuffle(true);
    else
        HideAll(true);
}

void ZovGunGameMachine::TurnMachine(bool value) {
    ZovGameMachine::TurnMachine(value);
    if (value)
        Shuffle(false);
    else
        HideAll(false);
}

void ZovGunGameMachine::OnStartSDrag(const SwipeEventData& ev) {
    m_holdPos = ev.Pos;
    // A gun leaning to -30 reads back as 330. Without the signed form the first drag would clamp
    // it to +75.
    if (platform::Node* gun = m_gunAnchor.Get()) m_holdAngle = Signed(gun->localEulerAngles().z);
}

void ZovGunGameMachine::OnDrag(const SwipeEventData& ev) {
    platform::Node* gun = m_gunAnchor.Get();
    if (!gun) return;
    // Measured from the start of the drag, not from the last event. Moving 128 units adds 37.5
    // degrees; starting at 50 that gives 87.5, which the clamp holds at 75.
    const float angle = m_holdAngle + (ev.Pos.x - m_holdPos.x) / kMaxDistanceThreshold * kMaxAngleThreshold;
    gun->SetLocalRotationZ(std::clamp(angle, -kMaxAngleThreshold, kMaxAngleThreshold));
}

void ZovGunGameMachine::Shoot() {
    platform::Node* area = m_bulletArea.Get();
    platform::Node* muzzle = m_bulletSpawnPosition.Get();
    ZovGameController* game = m_gameController.Get();
    IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr;
    // Shots need a coin in, and at least one template in m_bullets to copy from.
    if (!m_isOn || !area || !muzzle || m_bullets.empty() || !creator) return;
    ZovGunGameBullet* source = m_bullets[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(m_bullets.size())))].Get();
    if (!source) return;
    platform::Node* clone = creator->CloneObject(source->node(), area, source->node()->name(), -1, true);
    auto* bullet = clone ? clone->GetComponent<ZovGunGameBullet>() : nullptr;
    if (!bullet) return;
    clone->SetActive(true);
    const platform::Vector3 local = area->InverseTransformPoint(muzzle->position());
    clone->SetLocalPosition({local.x, local.y, 0});
    clone->SetRotation(muzzle->rotation());
    bullet->Init();
    // Read after SetRotation, and in local space, because SimulateMoving changes the local
    // position: the heading has to be relative to the bullet area, not to the world.
    float a = std::fmod(clone->localEulerAngles().z, 360.0f);
    if (a < 0) a += 360;
    bullet->SetAngle(a);
    bullet->SetSpeed(kBulletSpeed);
    m_spawnedBullet.emplace_back(bullet);
    PlaySfx("canon", true);
}

void ZovGunGameMachine::UpdateComponent(float dt) {
    for (const auto& ref : m_spawnedBullet) {
        ZovGunGameBullet* bullet = ref.Get();
        if (!bullet) continue;
        bullet->SimulateMoving(dt);
        const platform::Vector3 b = bullet->node()->position();
        bool hit = false;
        for (const auto& t : m_targets) {
            ZovGunGameTarget* target = t.Get();
            platform::Node* centre = target ? target->m_hitArea.Get() : nullptr;
            // A target already hit is skipped, unless a normal flip is still turning it; one being
            // put away by Shuffle can thus still be shot. KnockDown clears m_inTransition, so the
            // same target is not hit twice in one fall.
            if (!centre || (target->m_isHit && !target->m_inTransition)) continue;
            const platform::Vector3 c = centre->position();
            // Both centres are world positions and depth is ignored. The loop does not stop at the
            // first hit, so one bullet can knock down several overlapping targets.
            if (std::hypot(c.x - b.x, c.y - b.y) < target->GetRadius()) {
                target->KnockDown();
                hit = true;
            }
        }
        if (hit) {
            bullet->SetHit();
            PlaySfx("arcade_correct", true);
        }
    }
    ZovGameController* game = m_gameController.Get();
    IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr;
    // Removes bullets that have hit, run out of life or been destroyed elsewhere. This follows the
    // hit loop so that the list does not change while it is being walked.
    for (auto it = m_spawnedBullet.begin(); it != m_spawnedBullet.end();) {
        ZovGunGameBullet* bullet = it->Get();
        if (bullet && !bullet->IsObsolate()) {
            ++it;
            continue;
        }
        if (bullet && creator) creator->DestroyObject(bullet->node(), true);
        it = m_spawnedBullet.erase(it);
    }
    // Bullets already in the air finish their flight after the coin is taken out; only the
    // reshuffling stops.
    if (!m_isOn) return;
    // A new set comes when the time is up, or early once every target is down.
    const bool anyShown = std::any_of(m_targets.begin(), m_targets.end(), [](const auto& t) { return t && !t->m_isHit; });
    if (anyShown && m_reshuffleCtr > 0)
        m_reshuffleCtr -= dt;
    else
        Shuffle(false);
}

void ZovGunGameMachine::Shuffle(bool instant) {
    const int n = static_cast<int>(m_targets.size());
    int k = 0;
    // Picks how many targets to show, at most n. With four targets and even draws, the count goes
    // on from 1 with chance 0.75, from 2 with 0.5 and from 3 with 0.25, so all four come up about
    // 9% of the time.
    while (k < n) {
        const float r = platform::Random::Value();
        if (r * 100 > static_cast<float>(k) / n * 100)
            ++k;
        else
            break;
    }
    // Waits for falling targets to land. The counter is left as it is, so UpdateComponent tries
    // again on its next call.
    if (std::any_of(m_targets.begin(), m_targets.end(), [](const auto& t) { return t && t->m_inHitAnimation; })) return;
    std::vector<ZovGunGameTarget*> pool;
    for (const auto& t : m_targets)
        if (t) pool.push_back(t.Get());
    std::vector<ZovGunGameTarget*> shown;
    // Drawing from a shrinking pool keeps a target from being chosen twice; whatever remains in
    // the pool is put down.
    for (int i = 0; i < k && !pool.empty(); ++i) {
        const size_t at = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(pool.size())));
        shown.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (ZovGunGameTarget* t : shown) t->SetAsTarget(true, instant);
    for (ZovGunGameTarget* t : pool) t->SetAsTarget(false, instant);
    // More targets get more time: 6 s for one, 9 s for two.
    m_reshuffleCtr = 3.0f * k + 3.0f;
}

void ZovGunGameMachine::HideAll(bool instant) {
    for (const auto& t : m_targets) {
        ZovGunGameTarget* target = t.Get();
        if (!target) continue;
        // ForceDown also breaks off a hit fall under way, which SetAsTarget does not do.
        if (instant)
            target->SetAsTarget(false, true);
        else
            target->ForceDown();
    }
}
