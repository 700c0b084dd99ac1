/*
 * Lets a dragged bag pour its seed into soils, one at a time. OnDragged queues suitable soils and
 * makes the front one current; UpdateComponent then tilts the bag towards that soil's drop area.
 * The Pour routine waits for the full tilt, shakes the content down and up, and hands the seed
 * type to the soil. When the current soil is left, OnExitPlace moves on to the next in the queue
 * or lets the Return routine bring the content back.
 */
#include "props/nature/zov_seed.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

QLLBY_REGISTER_COMPONENT(ZovSeed);

namespace {

platform::Collider2D* DropCollider(const ZovSoil* soil) {
    ZovUnmoveColliderPart* area = soil ? soil->m_dropArea.Get() : nullptr;
    return area ? area->BoxCollider() : nullptr;
}

// Degrees that turn the node's up axis towards `target`, in [-180, 180].
float UpTowards(const platform::Node& from, const platform::Vector3& target) {
    const platform::Vector3 at = from.position();
    float degrees = static_cast<float>(std::atan2(target.y - at.y, target.x - at.x) * 180.0 / std::numbers::pi) - 90.0f;
    // The angle before this step lies between -270 and 90. A target down and to the left gives
    // -135 - 90 = -225, which wraps to 135, so the bag turns the short way round.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

void ZovSeed::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_content, m_seedParticle, m_seedType, m_canPlantOn);
}

void ZovSeed::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    m_parts = owner ? owner->Parts().Trans() : nullptr;
    // The trigger set is later fed the drop colliders of soils through Enter and Leave, so it has
    // to be initialised before dragging begins.
    m_triggers.Init(m_seedParticle.Get(), this);
}

std::vector<ZovSoil*> ZovSeed::SoilQueue() const {
    std::vector<ZovSoil*> out;
    for (const auto& soil : m_soilQueue)
        if (soil) out.push_back(soil.Get());
    return out;
}

bool ZovSeed::Accepts(const ZovSoil& soil) const {
    switch (m_canPlantOn) {
        case PlantablePlace::Any: return true;
        case PlantablePlace::GroundOnly: return soil.IsGround();
        case PlantablePlace::PotOnly: return !soil.IsGround();
        case PlantablePlace::None: return false;
    }
    return false;
}

void ZovSeed::UpdateComponent(float dt) {
    platform::Collider2D* target = m_currentCollide.Get();
    platform::Node* parts = m_parts.Get();
    if (!m_currentSoil || !target || !parts) return;
    m_pourCtr = std::min(1.0f, m_pourCtr + dt / kTiltTime);
    // The angle is worked out anew on each update, so the tilt follows a moving bag. With the
    // target at 90 degrees, 0.15 s of the 0.3 s tilt gives 45 degrees.
    parts->SetLocalRotationZ(UpTowards(*parts, target->node()->position()) * m_pourCtr);
}

void ZovSeed::OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData&) {
    auto* soil = dynamic_cast<ZovSoil*>(placeCollider);
    if (!soil || !Accepts(*soil) || !soil->CanBePlanted()) return;
    m_triggers.Enter(DropCollider(soil));
    // The same soil can be reported repeatedly during a drag, but it takes one place in the queue.
    if (std::none_of(m_soilQueue.begin(), m_soilQueue.end(), [&](const auto& s) { return s.Get() == soil; }))
        m_soilQueue.emplace_back(soil);
    // A soil that arrives while another is current waits in the queue and does not disturb the
    // running pour.
    if (m_currentSoil) return;
    SetCurrent(m_soilQueue.front().Get());
    SeedingAnimation(m_currentSoil.Get());
}

void ZovSeed::OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData&) {
    auto* soil = dynamic_cast<ZovSoil*>(placeCollider);
    if (!soil) return;
    m_triggers.Leave(DropCollider(soil));
    std::erase_if(m_soilQueue, [&](const auto& s) { return !s || s.Get() == soil; });
    // Leaving a soil that was merely waiting ends here; the pour into the current one goes on.
    if (soil != m_currentSoil.Get()) return;
    if (!m_soilQueue.empty()) {
        // m_pourCtr is kept, so a bag that is already fully tilted does not have to tilt again
        // before pouring into the next soil.
        SetCurrent(m_soilQueue.front().Get());
        SeedingAnimation(m_currentSoil.Get());
        return;
    }
    SetCurrent(nullptr);
    StopSeedingAnimation();
}

void ZovSeed::OnEndDrag() { m_pourCtr = 0; }

// Soil and collider are set together, because UpdateComponent aims at the collider while the pour
// goes to the soil.
void ZovSeed::SetCurrent(ZovSoil* soil) {
    m_currentSoil = soil;
    m_currentCollide = DropCollider(soil);
}

void ZovSeed::SetContentY(float factor) {
    // Factor 0 is the rest position and 1 is 0.2 below it; x is forced to 0 and z is kept.
    if (platform::Node* content = m_content.Get()) content->SetLocalPosition({0, -kShakeDistance * factor, content->localPosition().z});
}

void ZovSeed::SeedingAnimation(ZovSoil* soil) {
    // Pour and Return both move the content, so the previous routine must end before another
    // starts.
    m_routine.Stop();
    m_routine = StartRoutine(Pour(soil));
}

// Takes a reference instead of a raw pointer because the soil may be destroyed while the routine
// is suspended.
platform::Routine ZovSeed::Pour(platform::Ref<ZovSoil> soil) {
    co_await platform::WaitUntil{[this] { return m_pourCtr >= 1.0f; }};
    float factor = 0;
    while (factor < 1) {
        co_await platform::NextFrame{};
        // A shake takes 0.1 s each way: a frame of 0.02 s adds 0.2 to the factor.
        factor = std::min(1.0f, factor + platform::Time::deltaTime() / kShakeTime);
        SetContentY(factor);
    }
    while (factor > 0) {
        co_await platform::NextFrame{};
        factor = std::max(0.0f, factor - platform::Time::deltaTime() / kShakeTime);
        SetContentY(factor);
    }
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kSeedSfx, nullptr, 1);
    co_await platform::WaitSeconds{0.05f};
    if (platform::ParticleSystem* particle = m_seedParticle.Get()) particle->Play();
    // The soil receives its seed last, so a pour stopped before this point plants nothing.
    if (ZovSoil* target = soil.Get()) target->SetPlantSeed(m_seedType);
    m_routine = {};
}

void ZovSeed::StopSeedingAnimation() {
    m_routine.Stop();
    float factor = 0;
    if (platform::Node* content = m_content.Get()) {
        const platform::Vector3 p = content->localPosition();
        // Inverts SetContentY, so the return starts where the shake was broken off: content at y =
        // -0.1 gives 0.5, and the way back takes 0.05 s.
        factor = std::min(1.0f, std::sqrt(p.x * p.x + p.y * p.y) / kShakeDistance);
    }
    m_routine = StartRoutine(Return(factor));
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kSeedSfx);
}

platform::Routine ZovSeed::Return(float factor) {
    while (factor > 0) {
        co_await platform::NextFrame{};
        factor = std::max(0.0f, factor - platform::Time::deltaTime() / kShakeTime);
        SetContentY(factor);
    }
    m_routine = {};
}
