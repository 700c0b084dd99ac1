/*
 * Passes the grill's heat to what lands on it and starts the smoke of a grill that is always hot.
 */
#include "props/food/zov_grill.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"
#include "props/food/zov_cookware.h"

QLLBY_REGISTER_COMPONENT(ZovGrill);

void ZovGrill::Describe(platform::Fields& f) {
    ZovCooker::Describe(f);
    QLLBY_FIELDS(f, m_isAlwaysCanCook);
}

void ZovGrill::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitCooker(sceneController);
    if (m_isAlwaysCanCook) SetSmokeActive(true);
}

void ZovGrill::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    if (!obj) return;
    // Set before CookLanded so the cookware already carries the grill's heat when that runs; with
    // m_isAlwaysCanCook true and m_canCook false it gets true.
    if (auto* cookware = obj->ComponentSystem().GetComponent<ZovCookware>()) cookware->SetCanCook(CanCook());
    CookLanded(obj);
}
