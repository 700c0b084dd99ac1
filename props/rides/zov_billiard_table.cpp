/*
 * Keeps the list of balls on the table, starts them on a tap and settles their collisions. Balls
 * join as children at init or by landing, and leave when removed; either way SetTable keeps the
 * ball's own link in step with the list. During their updates the balls call AddCollision, which
 * only queues the pair. LateUpdateComponent then empties the queue and has Resolve swap the
 * speeds, so no ball changes speed halfway through the others' updates.
 */
#include "props/rides/zov_billiard_table.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"
#include "props/rides/zov_billiard_ball.h"

QLLBY_REGISTER_COMPONENT(ZovBilliardTable);

namespace {
ZovBilliardBall* BallOf(IGravityable* g) {
    ZovObject* obj = g ? g->Owner() : nullptr;
    return obj ? obj->node()->GetComponent<ZovBilliardBall>() : nullptr;
}
}  // namespace

void ZovBilliardTable::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_hitBallSfx, m_hitBorderSfx);
}

void ZovBilliardTable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Starting from empty lists keeps a repeated init from entering a ball twice.
    m_balls.clear();
    m_collisionBall.clear();
    for (ZovBilliardBall* ball : node()->GetComponentsInChildren<ZovBilliardBall>()) {
        m_balls.emplace_back(ball);
        ball->SetTable(this);
    }
}

// Returns a fresh list without references that no longer lead to a ball, so callers needn't check
// for null.
std::vector<ZovBilliardBall*> ZovBilliardTable::Balls() const {
    std::vector<ZovBilliardBall*> balls;
    for (const auto& b : m_balls)
        if (ZovBilliardBall* ball = b.Get()) balls.push_back(ball);
    return balls;
}

void ZovBilliardTable::OnTap(platform::Collider2D*) {
    std::vector<ZovBilliardBall*> resting;
    for (ZovBilliardBall* ball : Balls())
        if (ball->Speed() <= 0) resting.push_back(ball);
    if (resting.empty()) return;
    // The upper end of Range must be excluded: three resting balls need an index of 0, 1 or 2.
    ZovBilliardBall* ball = resting[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(resting.size())))];
    ball->SetDirection(platform::Random::Value() < 0.5f ? -1 : 1);
    // At a slowdown of 2 per second, an undisturbed ball rolls for about five seconds.
    ball->SetSpeed(10);
    PlaySfx(false);
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("billiard", node());
}

void ZovBilliardTable::OnObjectLanded(IGravityable* landed) {
    if (ZovBilliardBall* ball = BallOf(landed)) AddBall(ball);
}

void ZovBilliardTable::OnObjectRemoved(IGravityable* removed) {
    if (ZovBilliardBall* ball = BallOf(removed)) RemoveBall(ball);
}

void ZovBilliardTable::AddBall(ZovBilliardBall* ball) {
    // Done even for a ball already listed, since it may have landed on another surface and
    // SetTable looks that up again.
    ball->SetTable(this);
    const platform::Ref<ZovBilliardBall> ref(ball);
    if (std::find(m_balls.begin(), m_balls.end(), ref) == m_balls.end()) m_balls.push_back(ref);
}

void ZovBilliardTable::RemoveBall(ZovBilliardBall* ball) {
    ball->SetTable(nullptr);
    const platform::Ref<ZovBilliardBall> ref(ball);
    std::erase(m_balls, ref);
    // Waiting pairs go too, otherwise the late update could give speed to a ball that has left the
    // table.
    std::erase_if(m_collisionBall, [&](const BallPair& p) { return p[0] == ref || p[1] == ref; });
}

void ZovBilliardTable::AddCollision(ZovBilliardBall* first, ZovBilliardBall* second) {
    // Two balls rolling at each other both report the meeting. Settling it twice would swap the
    // speeds back and undo the bounce.
    for (const BallPair& p : m_collisionBall)
        if ((p[0].Get() == first && p[1].Get() == second) || (p[0].Get() == second && p[1].Get() == first)) return;
    m_collisionBall.push_back({platform::Ref<ZovBilliardBall>(first), platform::Ref<ZovBilliardBall>(second)});
}

void ZovBilliardTable::PlaySfx(bool hitTable) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(hitTable ? m_hitBorderSfx : m_hitBallSfx, node());
}

// Swaps the speeds and works out directions to match. A resting ball borrows the other's
// direction: speed 10 to the right against a ball at rest leaves the first at 0 and sends the
// second right at 10. Opposite directions are swapped as well: 6 right against 4 left becomes 4
// left and 6 right. Balls going the same way only trade speeds.
void ZovBilliardTable::Resolve(ZovBilliardBall* first, ZovBilliardBall* second) {
    const int before1 = first->Direction();
    const int before2 = second->Direction();
    int dir1 = before1 == 0 ? before2 : before1;
    int dir2 = before2 == 0 ? before1 : before2;
    if (dir1 != 0 && dir2 != 0 && dir1 != dir2) {
        dir1 = before2;
        dir2 = before1;
    }
    const float speed1 = first->Speed();
    first->SetSpeed(second->Speed());
    second->SetSpeed(speed1);
    // Runs after the speed swap, because a ball that ends with no speed must have direction 0.
    first->SetDirection(first->Speed() <= 0 ? 0 : dir1);
    second->SetDirection(second->Speed() <= 0 ? 0 : dir2);
}

void ZovBilliardTable::LateUpdateComponent(float) {
    if (m_collisionBall.empty()) return;
    // One sound covers the whole frame, however many pairs are waiting.
    PlaySfx(false);
    // The queue is emptied before settling, so each pair is handled in one frame only; clear() is
    // needed because a moved-from vector has no guaranteed content.
    const std::vector<BallPair> pairs = std::move(m_collisionBall);
    m_collisionBall.clear();
    for (const BallPair& p : pairs)
        if (ZovBilliardBall* first = p[0].Get())
            if (ZovBilliardBall* second = p[1].Get()) Resolve(first, second);
}
