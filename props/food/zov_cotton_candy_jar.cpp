/*
 * Turns dragging a jar over the hole into pouring. Being dragged at the hole starts it, and
 * leaving the hole or ending the drag stops it; all of these go through SetPour, which adds the
 * sound for a start and passes on to AnimatePouring.
 */
#include "props/food/zov_cotton_candy_jar.h"

#include <string_view>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/food_machine_lookup.h"

QLLBY_REGISTER_COMPONENT(ZovCottonCandyJar);

namespace {
// The name is matched by its start, so a place called CottonCandyHole2 would count too.
bool AtHole(const ColliderTriggerData& data) {
    ZovUnmoveColliderPart* place = data.collidedPart2.Get();
    return place && std::string_view(place->node()->name()).starts_with(ZovCottonCandyJar::kHole);
}
}  // namespace

void ZovCottonCandyJar::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_cottonCandyIndex, m_particle);
}

void ZovCottonCandyJar::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    ZovObject* owner = Owner();
    m_part = owner ? owner->node()->FindChild("Parts") : nullptr;
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (platform::ParticleSystem* stream = m_particle.Get()) stream->Stop();
}

void ZovCottonCandyJar::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& data) {
    if (AtHole(data)) SetPour(true);
}

void ZovCottonCandyJar::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& data) {
    if (AtHole(data)) SetPour(false);
}

void ZovCottonCandyJar::SetPour(bool pour) {
    if (pour)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("detergent_pour", nullptr, 1);
    AnimatePouring(pour);
}

void ZovCottonCandyJar::AnimatePouring(bool pour) {
    m_isPouring = pour;
    // Stopped at once in both directions; the tween's callback starts it again only for a pour.
    if (platform::ParticleSystem* stream = m_particle.Get()) stream->Stop();
    ZovObject* owner = Owner();
    if (!owner) return;
    // The opposite tween is stopped first, so that tipping and righting don't run against each
    // other.
    owner->Tweener().StopTween(pour ? kDonePourTween : kPourTween);
    // The callback holds a reference instead of the bare pointer, as the jar may be gone when it
    // runs.
    platform::Ref<ZovCottonCandyJar> self(this);
    owner->Tweener().PlayTween(pour ? kPourTween : kDonePourTween, [self, pour] {
        if (ZovCottonCandyJar* jar = self.Get()) food_machine::PlayOrStop(jar->m_particle.Get(), pour);
    });
}
