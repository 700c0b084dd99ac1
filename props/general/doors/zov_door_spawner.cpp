/*
 * Plays a particle effect and a run of wing sounds when a tap opens the first door of its owner.
 * OnTap notes the door's state, and AfterTap looks again a frame later and goes on only if it went
 * from shut to open.
 */
#include "props/general/doors/zov_door_spawner.h"

#include <vector>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/doors/zov_door.h"

QLLBY_REGISTER_COMPONENT(ZovDoorSpawner);

namespace {
struct Wing {
    const char* clip;
    float delay;
};
// Two clips in turn, each 0.05 later than the one before; AfterTap queues them all together, so
// the delays alone space them out.
constexpr Wing kWings[] = {{"wing1", 0}, {"wing2", 0.05f}, {"wing1", 0.1f}, {"wing2", 0.15f}};
}  // namespace

void ZovDoorSpawner::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_particle);
}

void ZovDoorSpawner::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovDoorSpawner::AfterInitComponent() {
    m_door = nullptr;
    ZovObject* owner = Owner();
    if (!owner) return;
    const std::vector<ZovDoor*> doors = owner->ComponentSystem().GetComponents<ZovDoor>();
    // Only the owner's first door component is watched.
    if (!doors.empty()) m_door = doors.front();
}

bool ZovDoorSpawner::DoorOpen() const {
    ZovDoor* door = m_door.Get();
    // A missing component or an empty door list counts as shut.
    return door && !door->m_doorDatas.empty() && door->m_doorDatas[0].m_isOpen;
}

void ZovDoorSpawner::OnTap(platform::Collider2D*) {
    if (!IsActive() || !m_door) return;
    StartRoutine(AfterTap(DoorOpen()));
}

platform::Routine ZovDoorSpawner::AfterTap(bool wasOpen) {
    // Gives the door component time to handle the same tap.
    co_await platform::NextFrame{};
    if (wasOpen || !DoorOpen()) co_return;
    if (platform::ParticleSystem* particle = m_particle.Get()) particle->Play();
    SfxManager* sfx = m_sfxManager.Get();
    ZovObject* owner = Owner();
    if (!sfx) co_return;
    for (const Wing& w : kWings) sfx->PlaySound(w.clip, owner ? owner->node() : node(), 1, w.delay);
}
