/*
 * Moves one object's root towards a landing point, one phase per frame. StartFall converts the
 * world target to parent coordinates and picks falling or forcing up; OnMove then runs the active
 * phase, and each phase clears its own flag and raises the next. Hard ground goes from falling to
 * bouncing, water from falling to a dive, and a rise onto water restarts as a fall. The end of a
 * movement is put to the controller through CheckFallDone, and StopFall clears every phase so that
 * OnMove does nothing.
 */
#include "play/physics/gravity/gravity_fall_movement.h"

#include <algorithm>

#include "platform/core/node.h"
#include "play/engine/motion/zov_object_motion.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/physics/gravity/zov_gravityable.h"

using platform::Node;
using platform::Vector2;
using platform::Vector3;

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// The squared distance is compared, so 1e-10 means within 0.00001 units.
bool AtTarget(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
Vector2 LocalXY(const Node* n) {
    const Vector3 p = n->localPosition();
    return {p.x, p.y};
}
void SetLocalXY(Node* n, Vector2 v) { n->SetLocalPosition({v.x, v.y, n->localPosition().z}); }
}  // namespace

// A null controller or owner leaves Root() null, and OnMove then returns without moving anything.
GravityFallMovement::GravityFallMovement(ZovGravityable* controller) : m_controller(controller) {
    m_owner = controller ? controller->Owner() : nullptr;
    m_ownerTrans = m_owner ? m_owner->node() : nullptr;
}

Node* GravityFallMovement::Root() const { return m_ownerTrans.Get(); }

// Without a parent the world point is already in the root's own coordinates and is returned
// unchanged.
Vector2 GravityFallMovement::ToParent(Vector2 world) const {
    Node* root = Root();
    Node* parent = root ? root->parent() : nullptr;
    if (!parent) return world;
    const Vector3 p = parent->InverseTransformPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

float GravityFallMovement::RestLift() const {
    ZovObject* owner = m_owner.Get();
    if (!owner) return 0;
    if (const PartData* data = owner->Parts().Data.get()) return data->m_halfSize.y + data->m_partMidToObjectGap.y;
    return owner->Bottom() ? -owner->Bottom()->NormalizedBottomPos.y : 0.0f;
}

// A substring test: the fixed text the gravity controller sends for water matches, and so does any
// surface name containing it.
bool GravityFallMovement::IsWater() const { return Contains(m_surfaceType, "WaterSurface"); }

void GravityFallMovement::StartFall(Vector2 targetPos, Vector2 outOfBGOffset, const std::string& surfaceType) {
    m_surfaceType = surfaceType;
    Moving = true;
    m_isFirstTouchSurface = false;
    m_isForcingUp = outOfBGOffset.y < 0;
    m_isFalling = !m_isForcingUp;
    m_isBouncing = false;
    m_dive = m_diveUp = m_diveFinishing = false;
    m_bottomTargetLanded = ToParent(targetPos);
    // A rise onto water is aimed like hard ground first; ForceUp starts the real water fall once
    // it arrives. On water the root itself settles on the line, without RestLift, and first sinks
    // m_diveTargetYOffset below it: a line at 2 gives a fall target of 1.9.
    if (!IsWater() || m_isForcingUp) {
        FinalPos = m_bottomTargetLanded + Vector2{0, RestLift()};
        m_objectTargetPos = FinalPos;
    } else {
        m_diveFinalTargetPos = FinalPos = m_bottomTargetLanded;
        m_diveUpTargetPos = {m_bottomTargetLanded.x, m_bottomTargetLanded.y + m_diveUpYOffset};
        m_objectTargetPos = m_bottomTargetLanded - Vector2{0, m_diveTargetYOffset};
    }
    m_speedY = m_isForcingUp ? m_initForcingUpSpeedY : m_initSpeedY;
    m_bounceCounter = 0;
}

// Targets, speed and surface type are kept; ForceUp relies on the surface type surviving this
// call.
void GravityFallMovement::StopFall() {
    Moving = false;
    m_isFalling = m_isForcingUp = m_isBouncing = m_dive = m_diveUp = m_diveFinishing = false;
}

// Only the resting targets change here; no phase is started, and a later StartFall works them out
// again.
void GravityFallMovement::SetJumpFinalPos(Vector2 targetLandedPos, bool isWaterSurface) {
    const Vector2 landed = ToParent(targetLandedPos);
    if (isWaterSurface) {
        FinalPos = m_diveFinalTargetPos = landed;
        m_diveUpTargetPos = {landed.x, landed.y + m_diveUpYOffset};
    } else {
        FinalPos = landed + Vector2{0, RestLift()};
    }
}

void GravityFallMovement::OnLoad(Vector2 pos) {
    if (Node* root = Root()) SetLocalXY(root, pos);
}

void GravityFallMovement::OnMove(float dt) {
    if (!Root()) return;
    if (m_isFalling)
        Fall(dt);
    else if (m_isForcingUp)
        ForceUp(dt);
    else if (m_isBouncing)
        Bounce(dt);
    else if (m_dive)
        Dive(dt);
    else if (m_diveFinishing)
        if (ZovGravityable* g = m_controller.Get()) g->CheckFallDone(true);
}

// The step uses the speed before this frame's gain. Landing harder than m_minimumSpeedToBounce
// starts a bounce: speed 15 at 0.02 s is a step of 0.3, which gives an upward speed of 0.3 * -18 =
// -5.4. A softer landing asks to finish at once.
void GravityFallMovement::Fall(float dt) {
    Node* root = Root();
    const float step = m_speedY * dt;
    m_speedY += m_grav;
    const Vector2 pos = Vector2::MoveTowards(LocalXY(root), m_objectTargetPos, step);
    SetLocalXY(root, pos);
    // Must run before the landing branch, so the touch is reported ahead of a dive, a bounce or
    // the end of the fall.
    FirstTouchCheck();
    if (AtTarget(LocalXY(root), m_objectTargetPos)) {
        ++m_bounceCounter;
        if (IsWater()) {
            m_isFalling = false;
            m_dive = m_diveUp = true;
            m_divePullUpSpeed = m_speedY * m_divePullUpSpeedRatio;
        } else if (step > m_minimumSpeedToBounce) {
            m_isFalling = false;
            m_isBouncing = true;
            m_speedY = step * -m_bounceUpSpeedMultiplier;
        } else if (ZovGravityable* g = m_controller.Get()) {
            g->CheckFallDone(false);
        }
    }
    if (ZovObject* owner = m_owner.Get()) owner->Motion().OnGravityFalling({0, -step});
}

// A negative step moves up, and gravity turns it positive again. The counter is already 1 after
// the fall's landing, so the two caps limit the first and second rebound.
void GravityFallMovement::Bounce(float dt) {
    Node* root = Root();
    float a = m_speedY * dt;
    if (a < 0) {
        if (m_bounceCounter == 1 && a < m_maxBounce1) a = m_maxBounce1;
        if (m_bounceCounter == 2 && a < m_maxBounce2) a = m_maxBounce2;
    }
    m_speedY += m_grav;
    const float y = root->localPosition().y;
    // The step would reach or pass the target, so it is cut to the remaining distance and the root
    // lands exactly. A remainder of 0.05 gives a speed of 0.05 * 18 * -2 = -1.8; the landing that
    // takes the counter to 3 ends the fall instead.
    if (m_objectTargetPos.y >= y - a) {
        a = y - m_objectTargetPos.y;
        ++m_bounceCounter;
        ZovGravityable* g = m_controller.Get();
        if (m_bounceCounter == m_maxBounce && g) g->PlayLowLandedSfx(m_surfaceType);
        if (m_bounceCounter > m_maxBounce) {
            if (g) g->CheckFallDone(false);
        } else {
            m_speedY = a * m_bounceUpSpeedMultiplier * -2;
        }
    }
    // CheckFallDone may have ended the fall; the landing step still completes.
    const Vector3 p = root->localPosition();
    root->SetLocalPosition({p.x, p.y - a, p.z});
    if (ZovObject* owner = m_owner.Get()) owner->Motion().OnGravityFalling({0, -a});
}

void GravityFallMovement::Dive(float dt) {
    Node* root = Root();
    float a = m_speedY * dt;
    const float y = root->localPosition().y;
    float newY;
    // The first part still sinks, since the speed arrives positive and loses a fixed share each
    // frame: 5 with a pull of 2 runs 5, 3, 1, -1. Once the upward step reaches its cap the speed
    // is left alone.
    if (m_diveUp) {
        if (a <= -m_diveUpMaxSpeed)
            a = -m_diveUpMaxSpeed;
        else
            m_speedY -= m_divePullUpSpeed;
        newY = y - a;
        if (newY > m_diveUpTargetPos.y) {
            m_diveUp = false;
            // The speed is negative here, so the negative ratio gives a positive pull: -3 becomes
            // 1.5 per frame, which slows the rise and then brings the root back down.
            m_divePullDownSpeed = m_speedY * -m_divePullDownSpeedRatio;
            newY = m_diveUpTargetPos.y;
        }
    } else {
        m_speedY += m_divePullDownSpeed;
        a = std::clamp(a, -m_diveUpMaxSpeed, m_diveDownMaxSpeed);
        newY = y - a;
        if (newY < m_diveFinalTargetPos.y) {
            m_dive = m_diveUp = false;
            // Raised before the question is asked, so a refusal leaves OnMove a phase in which to
            // ask again. The position is written first for the same reason: the controller sees
            // the resting place.
            m_diveFinishing = true;
            newY = m_diveFinalTargetPos.y;
            const Vector3 p = root->localPosition();
            root->SetLocalPosition({p.x, newY, p.z});
            if (ZovGravityable* g = m_controller.Get()) g->CheckFallDone(true);
            return;
        }
    }
    const Vector3 p = root->localPosition();
    root->SetLocalPosition({p.x, newY, p.z});
}

void GravityFallMovement::ForceUp(float dt) {
    Node* root = Root();
    const float step = m_speedY * dt;
    m_speedY += m_isForcingUpInc;
    const Vector2 at = LocalXY(root);
    if (!AtTarget(at, m_objectTargetPos)) SetLocalXY(root, Vector2::MoveTowards(at, m_objectTargetPos, step));
    if (!AtTarget(LocalXY(root), m_objectTargetPos)) return;
    ZovGravityable* g = m_controller.Get();
    if (!IsWater()) {
        if (g) g->CheckFallDone(false);
        return;
    }
    // Now above the water, the object starts an ordinary fall from where its bottom is. The zero
    // offset selects falling instead of another rise, and StartFall needs a world point, hence the
    // TransformPoint.
    StopFall();
    ZovObject* owner = m_owner.Get();
    Vector2 bottom = LocalXY(root);
    if (owner && owner->Bottom()) {
        const Vector2 b = owner->Bottom()->NormalizedBottomPos;
        const Vector3 w = root->TransformPoint({b.x, b.y, 0});
        bottom = {w.x, w.y};
    } else {
        const Vector3 w = root->position();
        bottom = {w.x, w.y};
    }
    StartFall(bottom, {0, 0}, m_surfaceType);
}

void GravityFallMovement::FirstTouchCheck() {
    if (m_isFirstTouchSurface) return;
    Node* root = Root();
    ZovGravityable* g = m_controller.Get();
    ZovObject* owner = m_owner.Get();
    // Water is touched when the bottom reaches the line, before the root arrives: with a bottom
    // offset of -0.5 and a line at 2, at root height 2.5. Hard ground is touched only at the
    // target.
    if (IsWater()) {
        const float bottomY = root->localPosition().y + (owner && owner->Bottom() ? owner->Bottom()->NormalizedBottomPos.y : 0.0f);
        if (bottomY > m_diveFinalTargetPos.y) return;
        if (g) g->OnFirstTouchSurface(m_diveFinalTargetPos, m_surfaceType, true);
    } else {
        if (!AtTarget(LocalXY(root), m_objectTargetPos)) return;
        if (g) g->OnFirstTouchSurface(m_bottomTargetLanded, m_surfaceType, false);
    }
    m_isFirstTouchSurface = true;
}
