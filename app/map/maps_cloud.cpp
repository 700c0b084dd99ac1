/*
 * Scrolls two copies of one picture to the right as an endless band. InitCloud sizes the picture,
 * measures it and makes the clone; UpdateCloud then moves both by the same step, which keeps them
 * one width apart. InitCloud should run once, as each call instantiates another copy.
 */
#include "app/map/maps_cloud.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/instantiate.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(MapsCloud);

void MapsCloud::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_content, m_multiplier);
}

void MapsCloud::InitCloud() {
    platform::RectTransform* picture = m_content.Get();
    const platform::RectTransform* own = node()->GetComponent<platform::RectTransform>();
    if (!picture) return;
    // Both anchors meet at the centre, so the size delta set below is the full size and x is
    // measured from the middle.
    picture->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    picture->SetPivot({0.5f, 0.5f});
    if (own) picture->SetSizeDelta({own->rect().width, own->rect().height});
    const float w = picture->rect().width;
    m_farLeftX = -w;
    m_farRightX = w;
    platform::Node* copy = platform::Instantiate(picture->node(), node());
    m_clone = copy ? copy->GetComponent<platform::RectTransform>() : nullptr;
    if (platform::RectTransform* clone = m_clone.Get()) clone->SetAnchoredPosition({-w, picture->anchoredPosition().y});
}

void MapsCloud::UpdateCloud(float dt) {
    const float step = dt * kBaseSpeed * m_multiplier;
    Drift(m_content.Get(), step);
    Drift(m_clone.Get(), step);
}

// With a width of 800, a copy that gets to 803 goes to -797, while the other stands at 3: still
// 800 apart.
void MapsCloud::Drift(platform::RectTransform* rect, float step) const {
    if (!rect) return;
    platform::Vector2 p = rect->anchoredPosition();
    p.x += step;
    // Two widths back, not to the far left: setting it there would drop the overshoot and open
    // a gap between the copies that grows every lap.
    if (p.x >= m_farRightX) p.x -= 2 * m_farRightX;
    rect->SetAnchoredPosition(p);
}
