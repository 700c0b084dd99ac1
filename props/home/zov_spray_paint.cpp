/*
 * Turns the dragging of a spray can into paint, sound and particles. Starting a drag starts the
 * jet and the sound, and ending it stops both. In between, OnDragged picks the target by the name
 * of the part under the can: a ZovSprayable gets the whole can and takes its variant index, while
 * an IRepaintable gets only the colour.
 */
#include "props/home/zov_spray_paint.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/object_type.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "props/general/i_repaintable.h"
#include "props/home/home_services.h"
#include "props/home/zov_sprayable.h"

QLLBY_REGISTER_COMPONENT(ZovSprayPaint);

void ZovSprayPaint::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprayIndex, m_sprayObjectTarget, m_particleSpray, m_sprayColor);
}

void ZovSprayPaint::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovSprayPaint::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    // Both ends are checked: there must be a place part, and the mover must be a paint spray.
    if (!place || !home::MoverIs(colliderData, ObjectType::PaintSpray)) return;
    const std::string name = home::PartName(place);
    ZovObject* target = home::OwnerOf(place);
    if (name == kSprayPlace) {
        // The target id is compared inside ChangeColor, so a can for another object has no effect
        // there.
        if (auto* sprayable = home::ComponentOf<ZovSprayable>(target)) sprayable->ChangeColor(*this);
    } else if (name.starts_with(kPlanePlacePrefix)) {
        auto* plane = target ? target->ComponentSystem().GetComponent<IRepaintable>() : nullptr;
        ZovObject* owner = Owner();
        if (plane && owner) plane->ChangeColor(m_sprayColor, kPlaneEffectPosition, owner->Parts().Trans());
    }
}

void ZovSprayPaint::OnStartDrag() {
    if (platform::ParticleSystem* jet = m_particleSpray.Get()) jet->Play();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData("spray", true));
}

void ZovSprayPaint::OnEndDrag() {
    // The name must stay the same as the one played in OnStartDrag, or the sound would go on after
    // the drag.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName("spray");
    if (platform::ParticleSystem* jet = m_particleSpray.Get()) jet->Stop();
}
