/*
 * Keeps a plant supplied with one pest at a time. Simulate counts down and starts SpawnPest, which
 * asks the creator for a random template; the finished object arrives in Adopt, which places it,
 * starts it and listens for its death. The spawning flag covers the gap between request and
 * arrival, and the pest reference blocks the countdown afterwards.
 */
#include "props/nature/zov_pest_spawner.h"

#include "framework/ext/value/math_extensions.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "props/nature/garden_lookup.h"
#include "props/nature/zov_advance_soil.h"
#include "props/nature/zov_pest.h"
#include "props/nature/zov_plant.h"

QLLBY_REGISTER_COMPONENT(ZovPestSpawner);

void PestToSpawn::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_object, m_place); }

ZovPestSpawner::ZovPestSpawner() : m_rand(MathExtensions::GetRandom()) {}

void ZovPestSpawner::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pestToSpawn);
}

void ZovPestSpawner::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    InitSpawnCtr();
}

void ZovPestSpawner::AfterInitComponent() {
    ZovObject* owner = Owner();
    m_plant = owner ? owner->ComponentSystem().GetComponent<ZovPlant>() : nullptr;
}

void ZovPestSpawner::InitSpawnCtr() {
    // Linear pick between the two limits: a draw of 0.5 gives 5 + 0.5 * 10 = 10 seconds.
    m_spawnCtr = m_minSpawnDelay + static_cast<float>(m_rand.NextDouble()) * (m_maxSpawnDelay - m_minSpawnDelay);
}

void ZovPestSpawner::Simulate(float dt) {
    // The countdown stands still while a pest is present or on its way.
    if (m_pest || m_spawning) return;
    if (m_spawnCtr > 0) m_spawnCtr -= dt;
    // Time also runs down without a soil, so a pest that has become due is requested as soon as a
    // soil is set.
    if (m_spawnCtr > 0 || !CurrentSoil) return;
    // Raised before the routine starts, so the next Simulate call can't request a second pest.
    m_spawning = true;
    StartRoutine(SpawnPest());
}

platform::Routine ZovPestSpawner::SpawnPest() {
    co_await platform::NextFrame{};
    ZovRuntimeObjectCreator* creator = garden::Creator(GameController());
    if (m_pestToSpawn.empty() || !creator) {
        // Nothing can be made now: a fresh delay and a cleared flag allow a later retry.
        InitSpawnCtr();
        m_spawning = false;
        co_return;
    }
    const PestToSpawn& pick = m_pestToSpawn[static_cast<size_t>(m_rand.Next(0, static_cast<int>(m_pestToSpawn.size())))];
    const platform::Ref<ZovPestSpawner> self(this);
    creator->CreatePendingZovObject(pick.m_object, pick.m_place.Get(), {0, 0}, "", false, false, [self](ZovObject* made) {
        if (ZovPestSpawner* spawner = self.Get()) spawner->Adopt(made);
    });
}

void ZovPestSpawner::Adopt(ZovObject* made) {
    // Done before the null check, so a failed creation also gets a new delay instead of blocking
    // the spawner.
    InitSpawnCtr();
    m_spawning = false;
    if (!made) return;
    ZovAdvanceSoil* soil = CurrentSoil.Get();
    platform::Node* pestParent = soil ? soil->m_pestParent.Get() : nullptr;
    ZovGameController* game = GameController();
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    // Moves the pest under the soil's own pest node when there is one; otherwise it stays at the
    // place it was created on.
    if (pestParent && layers) layers->ChangeParent(made, soil->Owner(), pestParent, 0, "last", true);
    ZovPest* pest = made->ComponentSystem().GetComponent<ZovPest>();
    m_pest = pest;
    if (!pest) return;
    pest->Spawn();
    const platform::Ref<ZovPestSpawner> self(this);
    pest->OnKilled.Subscribe([self](ZovPest* killed) {
        ZovPestSpawner* spawner = self.Get();
        // Forgetting the pest at the moment of the kill lets the next delay run while the old one
        // is still falling. The comparison ignores a pest that is no longer the current one.
        if (spawner && killed == spawner->m_pest.Get()) spawner->m_pest = nullptr;
    });
}

void ZovPestSpawner::Dismiss() {
    // The reference is kept here, so the countdown stays blocked until the dismissed pest's object
    // is gone.
    if (ZovPest* pest = m_pest.Get()) pest->Dismiss();
}
