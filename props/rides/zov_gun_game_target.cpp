/*
 * Turns a target between upright and edge-on, with one routine for showing and hiding and another
 * for being hit. m_isHit changes as soon as a move is ordered, while the two animation flags tell
 * whether the matching routine is still turning the node. The gallery reads all three, so whoever
 * stops a routine must also settle its flag.
 */
#include "props/rides/zov_gun_game_target.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovGunGameTarget);

namespace {
platform::Quaternion Shown() { return platform::Quaternion::Euler(0, 0, 0); }
platform::Quaternion Down() { return platform::Quaternion::Euler(ZovGunGameTarget::kDownAngle, 0, 0); }
}  // namespace

void ZovGunGameTarget::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_hitArea);
}

void ZovGunGameTarget::SetAsTarget(bool value, bool instant) {
    // Already there or on its way, so a running flip is not restarted. An instant call goes on
    // regardless, to write the rotation.
    if (!instant && m_isHit == !value) return;
    m_isHit = !value;
    if (instant) {
        StopRoutine(m_flip);
        // The stopped routine can no longer clear this itself.
        m_inTransition = false;
        node()->SetLocalRotation(value ? Shown() : Down());
        return;
    }
    StopRoutine(m_flip);
    m_flip = StartRoutine(Flip(value));
}

void ZovGunGameTarget::KnockDown() {
    m_isHit = true;
    // A show flip under way would fight the fall.
    StopRoutine(m_flip);
    m_inTransition = false;
    StopRoutine(m_hitFlip);
    m_hitFlip = StartRoutine(HitFlip());
}

void ZovGunGameTarget::ForceDown() {
    // Already down, or falling from a hit: leave it to finish.
    if (m_isHit && !m_inTransition) return;
    m_isHit = true;
    StopRoutine(m_flip);
    StopRoutine(m_hitFlip);
    // If this stayed set after the stop, the gallery's Shuffle would keep returning early.
    m_inHitAnimation = false;
    m_flip = StartRoutine(Flip(false));
}

platform::Routine ZovGunGameTarget::Flip(bool show) {
    m_inTransition = true;
    co_await platform::NextFrame{};
    // Starts from the fixed opposite pose, not from the current rotation.
    const platform::Quaternion from = show ? Down() : Shown();
    const platform::Quaternion to = show ? Shown() : Down();
    float progress = 0;
    while (progress < 1) {
        progress += std::min(1 - progress, platform::Time::deltaTime() / kFlipTime);
        node()->SetLocalRotation(platform::Quaternion::Slerp(from, to, progress));
        // No wait after the last step, so the flag clears in the same frame as the final rotation.
        if (progress < 1) co_await platform::NextFrame{};
    }
    m_inTransition = false;
}

platform::Routine ZovGunGameTarget::HitFlip() {
    m_inHitAnimation = true;
    co_await platform::NextFrame{};
    // A hit can land in the middle of a flip, so the fall starts from wherever the target stands.
    const platform::Quaternion from = node()->localRotation();
    float progress = 0;
    while (progress < 1) {
        progress += std::min(1 - progress, platform::Time::deltaTime() / kFlipTime);
        node()->SetLocalRotation(platform::Quaternion::Slerp(from, Down(), progress));
        if (progress < 1) co_await platform::NextFrame{};
    }
    m_inHitAnimation = false;
}
