/*
 * When the battery has stuck, asks the ZovPrinterShirt on the slot's owner to check its power;
 * other owners are ignored.
 */
#include "props/home/zov_battery.h"

#include "platform/data/component_registry.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/home/home_services.h"
#include "props/home/zov_printer_shirt.h"

QLLBY_REGISTER_COMPONENT(ZovBattery);

void ZovBattery::OnSticked(ZovPlaceColliderPart* placeColliderPart) {
    if (auto* press = home::ComponentOf<ZovPrinterShirt>(home::OwnerOf(placeColliderPart))) press->CheckPower(true);
}
