/*
 * Carries a node along the segments of a track. m_pathIndex names the segment and m_pathCtr the
 * share of it already covered in the direction of travel. InitComponent comes first, then Setup
 * picks the starting point, and after that each Simulate advances the two values and writes
 * position and angle to the node. At a node the old angle is kept in m_pastAngle and m_rotationCtr
 * falls from 1 to 0 to ease the turn.
 */
#include "props/rides/zov_path_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/motion/zov_motion.h"
#include "props/rides/zov_path_track.h"
#include "props/rides/zov_path_track_sortable.h"

QLLBY_REGISTER_COMPONENT(ZovPathMover);

namespace {
// Shorter than this a segment has no length: it is passed at once.
constexpr float kNoLength = 0.00001f;
constexpr float kSnapDistance = 0.25f;

float FlatDistance(platform::Vector3 a, platform::Vector3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

float Positive360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}
}  // namespace

void ZovPathMover::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_enable, m_moverData);
}

void ZovPathMover::InitComponent(ISceneStarter* /*sceneStarter*/, ZovSceneController* sceneController) {
    InitActive(sceneController);
    platform::Node* n = node();
    if (!n) return;
    m_lastPosition = {n->localPosition().x, n->localPosition().y};
    m_motion = n->GetComponent<ZovMotion>();
    if (ZovMotion* motion = m_motion.Get()) {
        motion->Init();
        motion->SetEnable(true, false);
    }
}

float ZovPathMover::Speed() const { return m_moverData ? m_moverData->m_speed : m_speed; }
bool ZovPathMover::FlipOnDirection() const { return m_moverData ? m_moverData->m_flipOnDirection : m_flipOnDirection; }
float ZovPathMover::DefaultFacing() const { return m_moverData ? m_moverData->m_defaultFacing : m_defaultFacing; }
bool ZovPathMover::UseZ() const { return m_moverData ? m_moverData->m_useZ : m_useZ; }

// m_direction counts on ping-pong tracks only; on the others SetDirection has no effect on the way
// the mover goes.
int ZovPathMover::MovingDirection() const {
    const ZovPathTrack* track = m_track.Get();
    return track && track->PathIsPingPong() ? m_direction : 1;
}

void ZovPathMover::Setup(ZovPathTrack* track) {
    platform::Node* n = node();
    m_sortable = n ? n->GetComponent<ZovPathTrackSortable>() : nullptr;
    m_track = track;
    if (!track || !n) return;
    const int count = track->NodeCount();
    if (count < 2) {
        platform::Log::Warning(n->name(), ": its track has fewer than two nodes, so it stands still");
        return;
    }
    // The way the node faces picks its first direction: with a default facing of -1, a scale x of
    // -1 gives a product of 1 and so forward travel.
    if (FlipOnDirection() && track->PathIsPingPong())
        m_direction = n->localScale().x * DefaultFacing() >= 0 ? 1 : -1;

    // Route nodes are in the track's local space, so the mover's position is brought there before
    // distances are compared.
    const platform::Vector3 local = track->node()->InverseTransformPoint(n->position());
    const platform::Vector3 p{local.x, local.y, 0};
    // A loop has one more segment, from the last node back to the first: four nodes make four
    // segments, or three on an open track.
    const int segments = track->PathIsLoop() ? count : count - 1;
    int chosen = 0;
    float fraction = 0;
    float best = INFINITY;
    for (int i = 0; i < segments; ++i) {
        const platform::Vector3 a = track->NodeAt(i), b = track->NodeAt(i + 1);
        // A segment start within 0.25 is taken at once, even if an earlier segment passed closer,
        // and the mover begins exactly on that node.
        if (FlatDistance(a, p) <= kSnapDistance) {
            chosen = i;
            fraction = 0;
            break;
        }
        const platform::Vector3 q = ZovPathTrack::FindNearestPointOnLine(a, b, p);
        const float d = FlatDistance(q, p);
        if (d < best) {
            best = d;
            chosen = i;
            const float len = (b - a).Magnitude();
            fraction = len > kNoLength ? (q - a).Magnitude() / len : 0;
        }
    }
    m_pathIndex = chosen;
    // The fraction is measured from the segment's first node but the counter from where travel
    // enters it, so 0.3 becomes 0.7 when moving backwards.
    m_pathCtr = MovingDirection() > 0 ? fraction : 1 - fraction;
    SetMoverPosition();
    SetMoverRotation();
}

void ZovPathMover::Simulate(float dt) {
    // Without the length test, a loop or ping-pong route whose nodes all coincide would keep the
    // loops that pass nodes running for ever.
    if (m_enable && m_track && m_track->NodeCount() >= 2 && m_track->RouteLength(UseZ()) > kNoLength) {
        if (m_track->PathIsPingPong()) AdvancePingPong(dt);
        else Advance(dt);
    }
    platform::Node* n = node();
    if (!n) return;
    const platform::Vector2 now{n->localPosition().x, n->localPosition().y};
    if (ZovMotion* motion = m_motion.Get()) {
        // Only the horizontal change since the last call gives the sign, and an unchanged x counts
        // as positive.
        const float sign = now.x >= m_lastPosition.x ? 1.0f : -1.0f;
        motion->Moved({sign * Travel(dt), 0});
        motion->UpdateMotion(dt);
    }
    m_lastPosition = now;
}

float ZovPathMover::Travel(float dt) const {
    const float modifier = m_track ? m_track->SpeedModifier() : 1;
    return std::abs(Speed() * modifier) * dt;
}

float ZovPathMover::SegmentLength(int index) const { return m_track->GetPathDistance(index, UseZ()); }

void ZovPathMover::PassNode(int next, float& carried) {
    const float oldLength = SegmentLength(m_pathIndex);
    // The overshoot is turned into distance before it is applied to the next segment: length 2 and
    // a counter of 1.25 leave 0.5, which is 0.125 of a segment of length 4. A segment of no length
    // cannot give this, so the carried distance is used.
    const float left = oldLength > kNoLength ? oldLength * (m_pathCtr - 1) : carried;
    m_pathIndex = next;
    const float newLength = SegmentLength(next);
    if (newLength > kNoLength) {
        m_pathCtr = left / newLength;
    } else {
        // A counter of 1 sends the caller's loop straight on to the following node, with the
        // distance still to be spent kept in carried.
        m_pathCtr = 1;
        carried = left;
    }
    // The turn starts from the angle the node has now, which may itself be halfway through an
    // earlier turn.
    if (platform::Node* n = node()) m_pastAngle = Positive360(n->localEulerAngles().z);
    m_rotationCtr = 1;
}

void ZovPathMover::Advance(float dt) {
    ZovPathTrack* track = m_track.Get();
    const int n = track->NodeCount();
    const bool loop = track->PathIsLoop();
    const bool once = track->m_pathMode == ZovPathTrack::PathMode::Once;
    // Index n - 1 on an open track means arrived. A Once mover stays parked there, any other
    // starts again at the first node.
    if (m_pathIndex >= n - 1 && !loop) {
        m_pathCtr = 0;
        m_rotationCtr = 0;
        if (once) {
            m_pathIndex = n - 1;
            return;
        }
        m_pathIndex = 0;
    }
    const float travel = Travel(dt);
    float carried = travel;
    const float length = SegmentLength(m_pathIndex);
    if (length > kNoLength) m_pathCtr += travel / length;
    else m_pathCtr = 1;
    bool passed = false;
    while (m_pathCtr >= 1) {
        const int next = (m_pathIndex + 1) % n;
        if (next == n - 1 && !loop) {
            m_pathIndex = once ? n - 1 : 0;
            m_pathCtr = 0;
            m_rotationCtr = 0;
            SetMoverPosition();
            // A parked Once mover keeps its angle, because segment n - 1 would run from the last
            // node back to the first and turn it the wrong way.
            if (!once) SetMoverRotation();
            return;
        }
        PassNode(next, carried);
        passed = true;
    }
    // The counter falls by the distance travelled, so a turn is spread over one unit of the route.
    if (passed || m_rotationCtr > 0) m_rotationCtr -= std::min(m_rotationCtr, travel);
    SetMoverPosition();
    SetMoverRotation();
}

void ZovPathMover::AdvancePingPong(float dt) {
    const int n = m_track->NodeCount();
    const int last = n - 2;
    if (m_direction < 0 && m_pathIndex > last) m_pathIndex = last;
    if (m_direction > 0 && m_pathIndex > last) {
        m_direction = -1;
        m_pathIndex = last;
    }
    const float travel = Travel(dt);
    float carried = travel;
    if (m_pathCtr < 1) {
        const float length = SegmentLength(m_pathIndex);
        if (length > kNoLength) m_pathCtr += travel / length;
        else m_pathCtr = 1;
    }
    bool passed = false;
    while (m_pathCtr >= 1) {
        int next = m_pathIndex + m_direction;
        // At either end the segment stays the same and only the direction flips. The overshoot
        // then counts from the end node: length 2 and a counter of 1.1 leave the mover 0.1 of the
        // way back.
        if (next < 0 || next > last) {
            m_direction = -m_direction;
            next = m_pathIndex;
        }
        PassNode(next, carried);
        passed = true;
    }
    // The turn after a node keeps its pace when the track slows down.
    if (passed || m_rotationCtr > 0) m_rotationCtr -= std::min(m_rotationCtr, std::abs(Speed()) * dt);
    SetMoverPosition();
    SetMoverRotation();
}

void ZovPathMover::SetMoverPosition() {
    ZovPathTrack* track = m_track.Get();
    platform::Node* n = node();
    if (!track || !n || track->NodeCount() < 2) return;
    const float t = std::clamp(m_pathCtr, 0.0f, 1.0f);
    const platform::Vector3 a = track->NodeAt(m_pathIndex), b = track->NodeAt(m_pathIndex + 1);
    const platform::Vector3 point = MovingDirection() > 0 ? a + (b - a) * t : b + (a - b) * t;
    if (FlipOnDirection()) {
        float s = static_cast<float>(MovingDirection());
        if (track->PathIsReverse(m_pathIndex)) s = -s;
        // Depth is kept by the sortable, never by the node.
        n->SetLocalScale({DefaultFacing() * s, 1, 0});
    }
    // The point goes through world space because the mover's parent need not be the track.
    platform::Vector3 local = track->node()->TransformPoint({point.x, point.y, 0});
    if (platform::Node* parent = n->parent()) local = parent->InverseTransformPoint(local);
    if (ZovPathTrackSortable* sortable = m_sortable.Get()) {
        sortable->SetPosition({local.x, local.y, point.z});
        sortable->FixPosition();
    } else {
        n->SetLocalPosition({local.x, local.y, 0});
    }
}

void ZovPathMover::SetMoverRotation() {
    ZovPathTrack* track = m_track.Get();
    platform::Node* n = node();
    if (!track || !n || track->NodeCount() < 2) return;
    const float target = track->GetSurfaceAngle(m_pathIndex);
    // The turn takes the shorter way round: from 350 to 10 the difference is 340, which becomes
    // -20, so the angle runs from -10 to 10.
    float diff = Positive360(m_pastAngle - target);
    if (diff > 180) diff -= 360;
    const float angle = target + std::clamp(m_rotationCtr, 0.0f, 1.0f) * diff;
    if (ZovMotion* motion = m_motion.Get()) motion->SetOverride(angle);
    else n->SetLocalRotationZ(angle);
}
