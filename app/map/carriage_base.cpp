#include "app/map/carriage_base.h"

#include "app/map/maps_controller.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"

QLLBY_REGISTER_COMPONENT(CarriageBase);

void CarriageBase::InitCarriage(MapsController* controller) {
    m_controller = controller;
    m_owner = node()->GetComponent<ZovObject>();
    m_route.Start(*node());
}

void CarriageBase::UpdateCarriage(float dt) {
    if (m_route.Update(*node(), dt, [this](RouteDir d) { DirectTo(d); })) OnDoneDrive();
}

void CarriageBase::OnDoneDrive() { m_route.EndDrive(*node()); }

void CarriageBase::DirectTo(RouteDir direction) {
    if (direction == RouteDir::Left)
        ToLeft();
    else
        ToRight();
}

void CarriageBase::ToLeft() {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    if (owner->Tweener().IsTweenPlaying(kRotateRight)) owner->Tweener().StopTween(kRotateRight);
    owner->Tweener().PlayTween(kRotateLeft, {});
}

void CarriageBase::ToRight() {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    if (owner->Tweener().IsTweenPlaying(kRotateLeft)) owner->Tweener().StopTween(kRotateLeft);
    owner->Tweener().PlayTween(kRotateRight, {});
}
