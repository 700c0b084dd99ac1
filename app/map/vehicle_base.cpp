/*
 * Joins a vehicle's movement to its picture. UpdateVehicle leaves the waiting and driving to
 * m_route, which calls back into DirectTo to turn the picture for a leg and reports the end of a
 * drive, answered by OnDoneDrive.
 */
#include "app/map/vehicle_base.h"

#include "app/map/maps_controller.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(VehicleBase);

void VehicleBase::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_targetImage, m_images);
}

void VehicleBase::InitVehicle(MapsController* controller) {
    m_controller = controller;
    m_route.Start(*node());
}

void VehicleBase::UpdateVehicle(float dt) {
    if (m_route.Update(*node(), dt, [this](RouteDir d) { DirectTo(d); })) OnDoneDrive();
}

// An override has to reach EndDrive too, or no next leg is planned.
void VehicleBase::OnDoneDrive() { m_route.EndDrive(*node()); }

void VehicleBase::DirectTo(RouteDir direction) {
    platform::Image* image = m_targetImage.Get();
    if (!image) return;
    platform::Node* n = image->node();
    const float z = n->localScale().z;
    switch (direction) {
        case RouteDir::Left:
        case RouteDir::Right: {
            const platform::Vector2 s = direction == RouteDir::Left ? m_images.m_leftScale : m_images.m_rightScale;
            n->SetLocalScale({s.x, s.y, z});
            ShowSprite(m_images.m_horizontalImage);
            break;
        }
        case RouteDir::Up:
        case RouteDir::Down:
            // Clears the mirroring that a sideways leg may have left on the node.
            n->SetLocalScale({1, 1, z});
            ShowSprite(direction == RouteDir::Up ? m_images.m_upImage : m_images.m_downImage);
            break;
    }
}

void VehicleBase::ShowSprite(const std::shared_ptr<platform::Sprite>& sprite) {
    platform::Image* image = m_targetImage.Get();
    if (!image) return;
    image->SetSprite(sprite);
    // Goes back to full size before halving; otherwise each turn would halve again: 200 wide gives
    // 100, then 50 on the next turn.
    image->SetNativeSize();
    if (platform::RectTransform* r = image->node()->GetComponent<platform::RectTransform>())
        r->SetSizeDelta(r->sizeDelta() * 0.5f);
}
