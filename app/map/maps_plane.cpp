/*
 * Flies a plane across its parent, then puts it back at the starting edge and pauses. InitPlane
 * works out both edges and must run before UpdatePlane, which counts down the pause and then calls
 * Run until the far edge is reached. The puffs are updated during pauses as well as flights.
 */
#include "app/map/maps_plane.h"

#include "app/map/maps_plane_particle.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(MapsPlane);

void MapsPlane::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_isFromRightToLeft, m_speedMultiplier, m_delayTime);
}

void MapsPlane::InitPlane() {
    m_planeParticle = node()->GetComponentInChildren<MapsPlaneParticle>(true);
    if (MapsPlaneParticle* puffs = m_planeParticle.Get()) puffs->InitPlaneParticle();
    const platform::RectTransform* own = node()->GetComponent<platform::RectTransform>();
    const platform::RectTransform* parent = own ? own->parentRect() : nullptr;
    const float ownWidth = own ? own->rect().width : 0;
    const float parentWidth = parent ? parent->rect().width : 0;
    // Half of each width puts the plane just outside its parent: with widths of 1000 and 200 the
    // edges are -600 and 600.
    m_farLeftX = -(parentWidth / 2 + ownWidth / 2);
    m_farRightX = -m_farLeftX;
    m_isRun = false;
    // The first flight does not wait for m_delayTime, and it begins wherever the plane was placed,
    // since x is not set here.
    m_timer.emplace(0.0f);
}

void MapsPlane::UpdatePlane(float dt) {
    if (MapsPlaneParticle* puffs = m_planeParticle.Get()) puffs->UpdatePlaneParticle(dt);
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        m_isRun = true;
    }
    if (m_isRun) Run(dt);
}

void MapsPlane::Run(float dt) {
    // A multiplier of zero or less counts as 1, so the plane cannot stand still or fly backwards.
    const float step = dt * kBaseSpeed * (m_speedMultiplier > 0 ? m_speedMultiplier : 1.0f);
    float x = X();
    if (m_isFromRightToLeft) {
        x -= step;
        SetX(x);
        // At x = -599 a step of 2 gives -601, which is past the edge at -600, so the plane jumps
        // to 600 and pauses.
        if (x > m_farLeftX) return;
        SetX(m_farRightX);
    } else {
        x += step;
        SetX(x);
        if (x < m_farRightX) return;
        SetX(m_farLeftX);
    }
    m_isRun = false;
    m_timer.emplace(m_delayTime.GetRand());
}

float MapsPlane::X() const {
    if (const platform::RectTransform* r = node()->GetComponent<platform::RectTransform>())
        return r->anchoredPosition().x;
    return node()->localPosition().x;
}

void MapsPlane::SetX(float x) {
    if (platform::RectTransform* r = node()->GetComponent<platform::RectTransform>()) {
        r->SetAnchoredPosition({x, r->anchoredPosition().y});
        return;
    }
    const platform::Vector3 p = node()->localPosition();
    node()->SetLocalPosition({x, p.y, p.z});
}
