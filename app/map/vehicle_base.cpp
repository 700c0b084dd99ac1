#include "app/map/vehicle_base.h"

#include "app/map/maps_controller.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(VehicleBase);

void VehicleBase::Describe(platform::Fields& f) {
    f.Field("m_targetImage", m_targetImage);
    f.Field("m_images", m_images);
}

void VehicleBase::InitVehicle(MapsController* controller) {
    m_controller = controller;
    platform::Node* parent = node()->parent();
    m_currentRoute = parent ? parent->GetComponent<RouteBase>() : nullptr;
    PlanNext();
}

void VehicleBase::PlanNext() {
    RouteBase* route = m_currentRoute.Get();
    m_nextDestination = route ? route->GetRandomNextDestination() : std::nullopt;
    if (!m_nextDestination || !m_nextDestination->m_route) {
        m_nextDestination.reset();
        m_waiting.reset();
        if (!m_parked)
            platform::Log::Warning("Vehicle ", node()->name(), " parks at ",
                                   route ? route->node()->name() : std::string("no route point"), ": no leg leaves it");
        m_parked = true;
        return;
    }
    m_waiting.emplace(route->m_stayTime.GetRand());
}

void VehicleBase::UpdateVehicle(float dt) {
    if (m_waiting && !m_waiting->UpdateTimer(dt)) {
        m_waiting.reset();
        Drive();
    }
    if (m_drive && m_drive->Advance(*node(), dt)) OnDoneDrive();
}

void VehicleBase::Drive() {
    if (!m_nextDestination) return;
    RouteBase* target = m_nextDestination->m_route.Get();
    if (!target) return;
    DirectTo(GetDirectionByDestination());
    node()->SetParent(target->node(), true);
    m_currentRoute = target;
    m_drive = RouteDrive{node()->localPosition(), m_nextDestination->m_duration, 0};
}

void VehicleBase::OnDoneDrive() {
    m_drive.reset();
    PlanNext();
}

RouteDir VehicleBase::GetDirectionByDestination() const {
    const RouteBase* from = m_currentRoute.Get();
    const RouteBase* to = m_nextDestination ? m_nextDestination->m_route.Get() : nullptr;
    if (!from || !to) return RouteDir::Down;
    const RouteDir dir = RouteBase::Heading(from->Pos(), to->Pos(), false);
    return m_nextDestination->m_isBackward ? RouteBase::BackwardDir(dir) : dir;
}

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
            n->SetLocalScale({1, 1, z});
            ShowSprite(direction == RouteDir::Up ? m_images.m_upImage : m_images.m_downImage);
            break;
    }
}

void VehicleBase::ShowSprite(const std::shared_ptr<platform::Sprite>& sprite) {
    platform::Image* image = m_targetImage.Get();
    if (!image) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
    if (platform::RectTransform* r = image->node()->GetComponent<platform::RectTransform>())
        r->SetSizeDelta(r->sizeDelta() * 0.5f);
}
