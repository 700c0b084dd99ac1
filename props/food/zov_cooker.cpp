/*
 * Heats food by two routes: a pass over everything below the owner, run when the can-cook flag is
 * set, and a single object as it lands. Both ask the virtual CanCook first and end in
 * ICookable::Cook with this cooker's type, so a subclass that overrides CanCook governs both.
 */
#include "props/food/zov_cooker.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/i_gravityable.h"
#include "props/food/i_cookable.h"

QLLBY_REGISTER_COMPONENT(ZovCooker);

void ZovCooker::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_type, m_smokeParticles, m_canCook, m_isBusy);
}

void ZovCooker::InitComponent(ISceneStarter*, ZovSceneController* sceneController) { InitCooker(sceneController); }

void ZovCooker::InitCooker(ZovSceneController* sceneController) {
    InitActive(sceneController);
    // Smoke starts off even if m_canCook is already true; the next CheckIfCanCook brings it in
    // line.
    SetSmokeActive(false);
    // Cleared first, so that a repeated initialisation keeps no old surface when the owner, Parts
    // or the surface node is absent.
    m_cookerSurface = nullptr;
    ZovObject* owner = Owner();
    platform::Node* parts = owner ? owner->node()->FindChild("Parts") : nullptr;
    if (platform::Node* surface = parts ? parts->FindChild(kCookerSurfaceName) : nullptr)
        m_cookerSurface = surface->GetComponent<ZovSurfacePart>();
}

void ZovCooker::SetCanCook(bool value) {
    m_canCook = value;
    CheckIfCanCook();
}

void ZovCooker::SetSmokeActive(bool on) {
    for (const auto& s : m_smokeParticles) {
        platform::ParticleSystem* smoke = s.Get();
        if (!smoke) continue;
        if (on)
            smoke->Play();
        else
            smoke->Stop();
    }
}

void ZovCooker::OnObjectLanded(IGravityable* landed) {
    if (landed) CookLanded(landed->Owner());
}

void ZovCooker::CookLanded(ZovObject* landed) {
    if (!landed || !CanCook()) return;
    if (auto* food = landed->ComponentSystem().GetComponent<ICookable>()) food->Cook(m_type, this);
}

void ZovCooker::CheckIfCanCook() {
    const bool canCook = CanCook();
    SetSmokeActive(canCook);
    ZovObject* owner = Owner();
    if (!canCook || !owner) return;
    std::vector<platform::Ref<ICookable>> foods;
    owner->Parenting().TraverseChilds([&foods](ZovObject* child) {
        if (auto* food = child->ComponentSystem().GetComponent<ICookable>()) foods.emplace_back(food);
    });
    // Each reference is resolved just before use, because an earlier Cook in this loop may have
    // removed its object.
    for (const auto& food : foods)
        if (ICookable* f = food.Get()) f->Cook(m_type, this);
}
