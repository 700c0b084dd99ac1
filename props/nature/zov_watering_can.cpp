/*
 * Tilts a dragged can, pours on soils it passes over and tilts it back afterwards. Two factors
 * from 0 to 1 drive the angle: Carry raises the drag factor, while PourOn and ReturnTilt raise and
 * lower the pour factor, and FixAngle blends them into one rotation. Entering a soil starts a
 * pour, and leaving one either moves the pour to another soil still touched or ends it. The
 * pouring routines share one handle, so starting one stops the other.
 */
#include "props/nature/zov_watering_can.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/nature/zov_soil.h"

QLLBY_REGISTER_COMPONENT(ZovWateringCan);

namespace {
platform::Collider2D* DropCollider(const ZovSoil* soil) {
    ZovUnmoveColliderPart* area = soil ? soil->m_dropArea.Get() : nullptr;
    return area ? area->BoxCollider() : nullptr;
}

// b - a folded into [-180, 180].
float Shortest(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void ZovWateringCan::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pouringEffect);
}

void ZovWateringCan::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    m_parts = owner ? owner->Parts().Trans() : nullptr;
    m_pourCtr = 0;
    m_triggers.Init(m_pouringEffect.Get(), this);
}

std::vector<ZovSoil*> ZovWateringCan::InteractedSoils() const {
    std::vector<ZovSoil*> out;
    // Soils destroyed since they were entered are left out.
    for (const auto& soil : m_interactedSoil)
        if (soil) out.push_back(soil.Get());
    return out;
}

void ZovWateringCan::ApplyAngle(float pourAngle) {
    const float drag = std::clamp(m_dragCtr, 0.0f, 1.0f);
    const float pour = std::clamp(m_pourCtr, 0.0f, 1.0f);
    const float carried = kCarryAngle * drag;
    // With the drag factor at 1 and the pour factor at 0.5, a pour angle of 45 gives 20 + 0.5 * 25
    // = 32.5 degrees. At a pour factor of 1 the result is the pour angle whatever the drag factor
    // is.
    if (platform::Node* parts = m_parts.Get()) parts->SetLocalRotationZ(carried + pour * Shortest(carried, pourAngle));
}

void ZovWateringCan::FixAngle() { ApplyAngle(kPourAngle); }

void ZovWateringCan::PlayStream() {
    if (platform::ParticleSystem* stream = m_pouringEffect.Get()) stream->Play();
}

void ZovWateringCan::OnStartDrag() {
    m_carryRoutine.Stop();
    m_carryRoutine = StartRoutine(Carry());
}

platform::Routine ZovWateringCan::Carry() {
    // Goes on after the drag factor has reached 1, since the loop ends only when a pour has tilted
    // the can fully.
    while (m_pourCtr < 1.0f) {
        co_await platform::NextFrame{};
        m_dragCtr = std::min(1.0f, m_dragCtr + platform::Time::deltaTime() / kTiltTime);
        FixAngle();
    }
    PlayStream();
}

void ZovWateringCan::OnEndDrag() {
    // Both routines are stopped before the factors are reset, or they would go on changing them.
    m_pourRoutine.Stop();
    m_carryRoutine.Stop();
    m_dragCtr = 0;
    m_pourCtr = 0;
}

void ZovWateringCan::OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData&) {
    auto* soil = dynamic_cast<ZovSoil*>(placeCollider);
    if (!soil) return;
    m_triggers.Enter(DropCollider(soil));
    // A soil already listed keeps its place, so the list stays in order of entry.
    if (std::none_of(m_interactedSoil.begin(), m_interactedSoil.end(), [&](const auto& s) { return s.Get() == soil; }))
        m_interactedSoil.emplace_back(soil);
    Pouring(soil);
}

void ZovWateringCan::OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData&) {
    auto* soil = dynamic_cast<ZovSoil*>(placeCollider);
    if (!soil) return;
    m_triggers.Leave(DropCollider(soil));
    const auto it = std::find_if(m_interactedSoil.begin(), m_interactedSoil.end(), [&](const auto& s) { return s.Get() == soil; });
    // Leaving a soil that was never entered changes nothing about the current pour.
    if (it == m_interactedSoil.end()) return;
    m_interactedSoil.erase(it);
    // Dead entries go first, so that front() below is a living soil. With A, B and C entered in
    // that order, leaving C resumes the pour on A.
    std::erase_if(m_interactedSoil, [](const auto& s) { return !s; });
    if (!m_interactedSoil.empty())
        Pouring(m_interactedSoil.front().Get());
    else
        StopPouring();
}

void ZovWateringCan::RestartPour(platform::Routine routine) {
    m_pourRoutine.Stop();
    m_pourRoutine = StartRoutine(std::move(routine));
}

bool ZovWateringCan::TiltStep(float dt) {
    // Continues from the current tilt, so a pour that interrupts a return does not start over.
    // From 0, a dt of 0.15 adds 0.5, and two such steps complete the tilt.
    m_pourCtr = std::min(1.0f, m_pourCtr + dt / kTiltTime);
    FixAngle();
    return m_pourCtr >= 1.0f;
}

void ZovWateringCan::Pouring(ZovSoil* soil) {
    // Stops a pour or return in progress before the sound starts; the new routine takes over the
    // same handle.
    m_pourRoutine.Stop();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(kPourSfx, true), Owner() ? Owner()->node() : nullptr);
    RestartPour(PourOn(soil));
}

// The stream and the soil wait for the full tilt. The soil is held as a Ref and resolved at the
// end, since it can vanish during those frames.
platform::Routine ZovWateringCan::PourOn(platform::Ref<ZovSoil> soil) {
    do {
        co_await platform::NextFrame{};
    } while (!TiltStep(platform::Time::deltaTime()));
    PlayStream();
    if (ZovSoil* target = soil.Get()) target->Poured();
}

void ZovWateringCan::StopPouring() {
    m_pourRoutine.Stop();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kPourSfx, Owner() ? Owner()->node() : nullptr);
    RestartPour(ReturnTilt());
}

platform::Routine ZovWateringCan::ReturnTilt() {
    // The stream is cut at once, while the can still needs up to 0.3 seconds to swing back to its
    // carry angle.
    if (platform::ParticleSystem* stream = m_pouringEffect.Get()) stream->Stop();
    while (m_pourCtr > 0) {
        co_await platform::NextFrame{};
        m_pourCtr = std::max(0.0f, m_pourCtr - platform::Time::deltaTime() / kTiltTime);
        FixAngle();
    }
}
