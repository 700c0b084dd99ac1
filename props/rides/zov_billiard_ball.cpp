/*
 * Rolls a ball sideways along its surface and slows it until it rests. An update works out the
 * next x; if another ball is in the way it reports the pair to the table and stays put, otherwise
 * it spins the picture, bounces off the surface's ends and moves. SetTable supplies the table and
 * surface, and without a surface nothing moves. The table later rewrites speed and direction of
 * the balls that met.
 */
#include "props/rides/zov_billiard_ball.h"

#include <algorithm>
#include <numbers>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/rides/zov_billiard_table.h"

QLLBY_REGISTER_COMPONENT(ZovBilliardBall);

namespace {
platform::Node* Root(const ZovBilliardBall& ball) {
    ZovObject* owner = ball.Owner();
    return owner ? owner->node() : ball.node();
}
}  // namespace

void ZovBilliardBall::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    ZovObject* owner = Owner();
    m_radius = owner && owner->Parts().Data ? owner->Parts().Data->m_halfSize.x : 0.0f;
    m_wholeRound = 2.0f * std::numbers::pi_v<float> * m_radius;
}

void ZovBilliardBall::SetTable(ZovBilliardTable* table) {
    m_currentTable = table;
    if (table) {
        m_currentSurface = Root(*this)->GetComponentInParent<ZovSurfacePart>(true);
        return;
    }
    // Motion is cleared with the surface, so a ball put back later starts at rest.
    m_currentSurface = nullptr;
    m_currentSpeed = 0;
    m_direction = 0;
}

float ZovBilliardBall::LocalX() const { return Root(*this)->localPosition().x; }

ZovBilliardBall* ZovBilliardBall::FindMeeting(float nextX) const {
    ZovBilliardTable* table = Table();
    if (!table) return nullptr;
    const float x = LocalX();
    for (ZovBilliardBall* other : table->Balls()) {
        if (other == this || other->Surface() != Surface()) continue;
        const float otherX = other->LocalX();
        // Only a ball in the way counts: overlapping balls moving apart must not swap speeds.
        if ((otherX - x) * static_cast<float>(m_direction) <= 0) continue;
        // Compares the edges after the move: with both radii 0.5, a ball going right to 0.2
        // reaches 0.7, past the 0.5 edge of a ball at 1, so they meet.
        if (nextX + m_radius > otherX - other->Radius() && nextX - m_radius < otherX + other->Radius()) return other;
    }
    return nullptr;
}

void ZovBilliardBall::UpdateComponent(float dt) {
    ZovSurfacePart* surface = Surface();
    if (!surface || m_currentSpeed <= 0) return;
    platform::Node* root = Root(*this);
    const platform::Vector3 at = root->localPosition();
    const float step = m_currentSpeed * static_cast<float>(m_direction) * dt;
    float nextX = at.x + step;
    if (ZovBilliardBall* other = FindMeeting(nextX)) {
        // Position and speed stay as they are until the table swaps the speeds in its late update;
        // moving now would push the balls into each other.
        Table()->AddCollision(this, other);
        return;
    }
    ZovObject* owner = Owner();
    // One circumference of travel is a full turn: with radius 0.5, a step of 0.157 turns the
    // picture about 18 degrees. The check on m_wholeRound avoids dividing by zero when there was
    // no part data.
    if (platform::Node* parts = owner ? owner->Parts().Trans() : nullptr; parts && m_wholeRound > 0)
        parts->SetLocalRotationZ(parts->localRotationZ() - step / m_wholeRound * 360.0f);
    if (auto* box = surface->node()->GetComponent<platform::BoxCollider2D>()) {
        // The ends lie half the width either side of local x 0: with width 6 and radius 0.5, a
        // ball going to 2.7 is put at 2.5 and sent left.
        const float half = box->size().x * 0.5f;
        bool hit = false;
        // Turned away from the cushion it touches, so a ball left beyond it never sticks there.
        if (nextX + m_radius >= half) {
            m_direction = -1;
            nextX = half - m_radius;
            hit = true;
        } else if (nextX - m_radius <= -half) {
            m_direction = 1;
            nextX = m_radius - half;
            hit = true;
        }
        if (hit)
            if (ZovBilliardTable* table = Table()) table->PlaySfx(true);
    }
    root->SetLocalPosition({nextX, at.y, at.z});
    m_currentSpeed = std::max(0.0f, m_currentSpeed - m_speedReduction * dt);
    // The table's Resolve reads 0 as a ball with no course of its own.
    if (m_currentSpeed <= 0) m_direction = 0;
}
