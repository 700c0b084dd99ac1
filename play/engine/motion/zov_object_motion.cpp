/*
 * Runs the swinging parts of one object together. The constructor collects and initializes them
 * and leaves them disabled; a drag or a fall enables them and passes on its movement, and
 * UpdateMotion advances them. The end of a drag only asks for a stop, which UpdateMotion carries
 * out once the enabled parts are back at zero swing. Locked parts keep their own enabled state
 * through these switches.
 */
#include "play/engine/motion/zov_object_motion.h"

#include <algorithm>

#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_utils.h"

using platform::Node;
using platform::Ref;
using platform::Vector2;

ZovObjectMotion::ZovObjectMotion(ZovObject* owner) : m_owner(owner) {
    if (!owner) return;
    std::vector<ZovMotion*> found;
    ZovUtils::GetComponentsInTransform(owner, owner->node(), found);
    for (ZovMotion* m : found) {
        m_motions.emplace_back(m);
        Node* n = m->node();
        const Ref<Node> key(n);
        // If a node has several motions, the first one found stands for it, so MotionOf and the
        // calls that take a part reach only that one.
        if (std::none_of(m_motionPartMapping.begin(), m_motionPartMapping.end(),
                         [&](const auto& e) { return e.first == key; }))
            m_motionPartMapping.emplace_back(key, Ref<ZovMotion>(m));
        m->Init();
    }
    SetEnableMotionAll(false);
}

std::vector<ZovMotion*> ZovObjectMotion::Motions() const {
    std::vector<ZovMotion*> out;
    for (auto& m : m_motions)
        if (m) out.push_back(m.Get());
    return out;
}

ZovMotion* ZovObjectMotion::MotionOf(const Node* part) const {
    if (!part) return nullptr;
    for (auto& [n, m] : m_motionPartMapping)
        if (n.Get() == part) return m.Get();
    return nullptr;
}

bool ZovObjectMotion::IsLocked(const ZovMotion* m) const {
    return m && std::any_of(m_lockedMotions.begin(), m_lockedMotions.end(),
                            [&](const Ref<ZovMotion>& r) { return r.Get() == m; });
}

void ZovObjectMotion::SetEnableMotionAll(bool value) {
    for (ZovMotion* m : Motions())
        if (!IsLocked(m)) m->SetEnable(value, false);
    // A locked part may still be enabled, but while this is false UpdateMotion doesn't advance it
    // either.
    IsinMotion = value;
}

void ZovObjectMotion::UpdateMotion(float dt) {
    if (!IsinMotion) return;
    for (ZovMotion* m : Motions()) m->UpdateMotion(dt);
    // Checked after the parts have moved, so the update that brings the last one to rest also
    // switches them off.
    if (m_isStoping && !IsMotionPlaying()) {
        m_isStoping = false;
        SetEnableMotionAll(false);
    }
}

bool ZovObjectMotion::IsMotionPlaying() const {
    for (ZovMotion* m : Motions())
        if (m->IsEnabled() && !m->InOriginalPosition()) return true;
    return false;
}

void ZovObjectMotion::OnStartDrag(Vector2 position) {
    m_lastPosition = position;
    // Withdraws a stop still pending from the last drag, which would disable the parts during this
    // one as soon as they came to rest.
    m_isStoping = false;
    // Has to come before enabling: on a disabled part SetOverride completes the blend at once, so
    // the part swings about the rotation it has now, while on an enabled one the blend would fade
    // in.
    if (!IsinMotion) OverrideMotion(false);
    SetEnableMotionAll(true);
}

void ZovObjectMotion::OverrideMotion(bool /*isForce*/) {
    for (ZovMotion* m : Motions()) m->SetOverride();
}

void ZovObjectMotion::OnDrag(Vector2 position) {
    MoveMotion(position - m_lastPosition);
    m_lastPosition = position;
}

void ZovObjectMotion::MoveMotion(Vector2 delta) {
    for (ZovMotion* m : Motions()) m->Moved(delta);
}

void ZovObjectMotion::OnEndDrag() {
    m_isStoping = true;
    m_lastPosition = Vector2{0, 0};
}

void ZovObjectMotion::OnGravityStartFall() { SetEnableMotionAll(true); }

void ZovObjectMotion::OnGravityFalling(Vector2 delta) { MoveMotion(delta); }

void ZovObjectMotion::OverrideMotionPart(Node* part) {
    if (ZovMotion* m = MotionOf(part)) m->SetOverride();
}

void ZovObjectMotion::SetEnableMotionPart(Node* part, bool isEnable) {
    ZovMotion* m = MotionOf(part);
    // Disabling a single part also puts it back to its rest rotation, whereas SetEnableMotionAll
    // leaves parts where they are.
    if (m && !IsLocked(m)) m->SetEnable(isEnable, true);
}

void ZovObjectMotion::SetPartLocked(Node* part, bool locked) {
    ZovMotion* m = MotionOf(part);
    if (!m) return;
    const Ref<ZovMotion> ref(m);
    auto at = std::find(m_lockedMotions.begin(), m_lockedMotions.end(), ref);
    // A part is listed at most once, so one unlock undoes repeated locks.
    if (locked && at == m_lockedMotions.end()) m_lockedMotions.push_back(ref);
    if (!locked && at != m_lockedMotions.end()) m_lockedMotions.erase(at);
}

bool ZovObjectMotion::IsPartLocked(Node* part) const { return IsLocked(MotionOf(part)); }

void ZovObjectMotion::SetAllLocked(bool locked) {
    const auto mapping = m_motionPartMapping;
    for (auto& [n, m] : mapping)
        if (Node* node = n.Get()) SetPartLocked(node, locked);
}

void ZovObjectMotion::ClearPartsLocked() { m_lockedMotions.clear(); }

void ZovObjectMotion::Reset(bool includeLocked) {
    // ZovMotion::Reset does nothing on a disabled part, even with includeLocked.
    for (ZovMotion* m : Motions())
        if (includeLocked || !IsLocked(m)) m->Reset();
}
