/*
 * Walks a target along x, mirrors it when it turns and tips it over when hit. UpdateComponent does
 * the walking and stands still while either flag is set; the Swap and Fall routines own those
 * flags and clear them at their end. Each step is announced to the listeners, which may answer
 * with SwapDirection().
 */
#include "props/rides/zov_frog_target.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovFrogTarget);

void ZovFrogTarget::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_hitBox, m_hitRadius, m_content);
}

void ZovFrogTarget::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // The upper bound is excluded, so this draws 0 or 1 and either direction is equally likely.
    m_direction = platform::Random::Range(0, 2) == 0 ? -1 : 1;
}

void ZovFrogTarget::UpdateComponent(float dt) {
    ZovObject* owner = Owner();
    if (m_isFalling || m_onSwap || !owner) return;
    platform::Node* node = owner->node();
    const platform::Vector3 s = node->localScale();
    // The x scale is the direction itself, so -1 mirrors the target to face the way it walks.
    node->SetLocalScale({static_cast<float>(m_direction), 1, s.z});
    platform::Vector3 p = node->localPosition();
    p.x += kMoveSpeed * m_direction * dt;
    node->SetLocalPosition(p);
    for (auto& listener : OnTargetMove)
        if (listener) listener(this, m_direction);
}

bool ZovFrogTarget::IsCollide(platform::Vector2 position) const {
    const platform::Node* hit = m_hitBox.Get();
    if (m_isFalling || !hit) return false;
    const platform::Vector3 c = hit->position();
    const float dx = position.x - c.x;
    const float dy = position.y - c.y;
    if (std::sqrt(dx * dx + dy * dy) <= m_hitRadius) return true;
    // A tongue passing up through the target's column counts.
    return position.y > c.y && std::fabs(dx) <= m_hitRadius;
}

void ZovFrogTarget::Hit() {
    if (m_isFalling) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("arcade_correct");
    // Set before the routine starts, so later tip positions of the same shot don't hit again.
    m_isFalling = true;
    StartRoutine(Fall());
}

void ZovFrogTarget::SwapDirection() {
    if (m_onSwap) return;
    StartRoutine(Swap());
}

platform::Routine ZovFrogTarget::Swap() {
    m_onSwap = true;
    // Taken once, because the scale runs from this value to its opposite: from 1 through 0 at half
    // time to -1.
    const float from = static_cast<float>(m_direction);
    float progress = 0;
    while (progress < 1) {
        co_await platform::NextFrame{};
        // The step is capped at what is left: at 0.95 a frame worth 0.0625 adds only 0.05, so the
        // scale doesn't run past its end.
        progress += std::min(1 - progress, platform::Time::deltaTime() / kSwapTime);
        if (ZovObject* owner = Owner()) {
            const platform::Vector3 s = owner->node()->localScale();
            owner->node()->SetLocalScale({platform::Mathf::Lerp(from, -from, progress), 1, s.z});
        }
    }
    m_onSwap = false;
    // Flipped after the turn, so the walk resumes the other way and matches the mirrored scale.
    m_direction = -m_direction;
}

void ZovFrogTarget::SetContentTilt(float xDegrees) {
    platform::Node* content = m_content.Get();
    if (!content) return;
    const platform::Vector3 e = content->eulerAngles();
    content->SetEulerAngles({xDegrees, e.y, e.z});
}

// Tilts the content node while Swap scales the owner, so a target hit in the middle of a turn can
// do both.
platform::Routine ZovFrogTarget::Fall() {
    float progress = 0;
    while (progress < 1) {
        co_await platform::NextFrame{};
        progress += std::min(1 - progress, platform::Time::deltaTime() / kFallTime);
        SetContentTilt(platform::Mathf::Lerp(0.0f, -90.0f, progress));
    }
    // Gives -300 to 300 milliseconds: a random value of 0.75 gives 150, so the target lies for
    // 3.15 seconds. The spread keeps targets from rising in step.
    const int jitter = static_cast<int>((platform::Random::Value() - 0.5f) * 600);
    co_await platform::WaitSeconds{(3000 + jitter) / 1000.0f};
    progress = 0;
    while (progress < 1) {
        co_await platform::NextFrame{};
        progress += std::min(1 - progress, platform::Time::deltaTime() / kRiseTime);
        SetContentTilt(platform::Mathf::Lerp(-90.0f, 0.0f, progress));
    }
    // Cleared only when upright again, so a rising target can't be hit and doesn't walk.
    m_isFalling = false;
}
