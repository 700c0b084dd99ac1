/*
 * Drives each hanging motion from the rider it hangs on. Init finds that rider, SetRadian stores
 * the angle the carousel sends, and Simulate turns angle and travel into a swing range and a push
 * before updating the motions. Angles arrive by rider number, so m_motions must be in the same
 * order as the carousel's m_spiningObjects.
 */
#include "props/rides/zov_carousel_motion.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/rides/zov_carousel_sortable.h"

QLLBY_REGISTER_COMPONENT(ZovCarouselMotion);

void ZovCarouselMotion::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_motions, m_maxWeightAngle, m_orientation, m_reverseOrientation);
}

void ZovCarouselMotion::Init(ZovCarousel* controller) {
    ZovCarouselMovingObject::Init(controller);
    m_tracked.assign(m_motions.size(), Tracked{});
    for (size_t i = 0; i < m_motions.size(); ++i) {
        ZovMotion* motion = m_motions[i].Get();
        if (!motion) continue;
        motion->Init();
        motion->SetEnable(true, false);
        // The search starts at the motion's own node and stops at the nearest sortable. Without
        // one the motion gets no push.
        for (platform::Node* n = motion->node(); n && !m_tracked[i].parent.Get(); n = n->parent())
            m_tracked[i].parent = n->GetComponent<ZovCarouselSortable>();
        m_tracked[i].lastPosition = motion->node()->localPosition();
    }
}

void ZovCarouselMotion::SetRadian(int index, float rad) {
    if (index >= 0 && static_cast<size_t>(index) < m_tracked.size()) m_tracked[index].radian = rad;
}

void ZovCarouselMotion::SetWeight(int index, float weight) {
    if (index < 0 || static_cast<size_t>(index) >= m_motions.size()) return;
    if (ZovMotion* motion = m_motions[index].Get()) motion->SetAngleRange({-m_maxWeightAngle * weight, m_maxWeightAngle * weight});
}

void ZovCarouselMotion::Simulate(float dt) {
    const float o = m_orientation;
    const float r = m_reverseOrientation ? -1.0f : 1.0f;
    const float rpm = Rpm();
    const float d = rpm < 0 ? -1.0f : 1.0f;
    for (size_t i = 0; i < m_motions.size() && i < m_tracked.size(); ++i) {
        ZovMotion* motion = m_motions[i].Get();
        Tracked& t = m_tracked[i];
        if (!motion) continue;
        if (t.radian) {
            const float a = *t.radian;
            // With m_orientation 0 the range is widest at 90 degrees, where the rider moves
            // straight across, and zero at 0 degrees; with 1 it is the reverse.
            const float w = m_maxWeightAngle * std::fabs(std::sin(a) * (1 - o) + std::cos(a) * o);
            motion->SetAngleRange({-w, w});
        }
        ZovCarouselSortable* parent = t.parent.Get();
        if (t.lastPosition && parent) {
            const platform::Vector3 last = *t.lastPosition, now = parent->m_position;
            // A standing ride gives sign 1, but the push below is then 0 because rpm is 0.
            const float sign = r * ((now.x - last.x) * (1 - o) + d * o * (now.z - last.z)) >= 0 ? 1.0f : -1.0f;
            motion->Moved({std::fabs(rpm) * sign * dt, 0});
            t.lastPosition = now;
        }
    }
    for (const auto& m : m_motions)
        if (ZovMotion* motion = m.Get()) motion->UpdateMotion(dt);
}
