/*
 * Tilts the bottle and runs its particles and sound while it is over a matching place.
 * InitComponent registers the pour tween and remembers the resting angle; the drag and exit
 * callbacks then switch pouring through SetPour. The tilt is played by the owner's tweener, but
 * the way back is a separate interpolation that UpdateComponent advances.
 */
#include "props/home/zov_detergent.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"

QLLBY_REGISTER_COMPONENT(ZovDetergent);

ZovDetergent::ZovDetergent() = default;
ZovDetergent::~ZovDetergent() = default;

void ZovDetergent::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_particle);
}

void ZovDetergent::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    if (platform::Node* part = owner ? owner->Parts().Trans() : nullptr) {
        m_part = part;
        // Read before any pour tween plays, so it is the resting angle and not one caught in
        // mid-tilt.
        m_defaultRotation = part->localRotationZ();
        owner->Tweener().AddTween(std::make_shared<CTweenRotation>(
            kPourTween, TargetType::Transform, part, RotationData(kPourAngle, kPourTime, Easing::Linear, 0)));
    }
    if (platform::ParticleSystem* particle = m_particle.Get()) particle->Stop();
}

void ZovDetergent::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (home::StartsWithNoCase(home::PartName(colliderData.collidedPart2.Get()), kPlacePrefix)) SetPour(true);
}

void ZovDetergent::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (home::StartsWithNoCase(home::PartName(colliderData.collidedPart2.Get()), kPlacePrefix)) SetPour(false);
}

bool ZovDetergent::SetPour(bool isPouring) {
    m_isPouring = isPouring;
    ZovObject* owner = Owner();
    // Both motions turn the same node, so the tween and any return under way are dropped before a
    // new one starts.
    if (owner) owner->Tweener().StopTween(kPourTween);
    m_endPourTweenRotation.reset();
    if (isPouring) {
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("detergent_pour");
        if (owner) owner->Tweener().PlayExistingTween(kPourTween);
    } else if (platform::Node* part = m_part.Get()) {
        // Starts from the angle reached so far, so leaving early causes no jump. With a resting
        // angle of 0 and the bottle at 15, it turns from 15 back to 0.
        m_endPourTweenRotation = std::make_unique<InterpolationFloat>(part->localRotationZ(), m_defaultRotation, kReturnTime);
        // Capturing this is sound because the object owns the interpolation. The node is looked up
        // again at each step, as it may have gone.
        m_endPourTweenRotation->OnLerp = [this](float z) {
            if (platform::Node* p = m_part.Get()) p->SetLocalRotationZ(z);
        };
    }
    if (platform::ParticleSystem* particle = m_particle.Get()) {
        if (isPouring)
            particle->Play();
        else
            particle->Stop();
    }
    return m_isPouring;
}

void ZovDetergent::UpdateComponent(float dt) {
    // A false result from Run ends the return; dropping the interpolation leaves later updates
    // nothing to do.
    if (m_endPourTweenRotation && !m_endPourTweenRotation->Run(dt)) m_endPourTweenRotation.reset();
}
