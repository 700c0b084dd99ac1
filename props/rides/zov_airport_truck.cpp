/*
 * Gives the service trucks their shared start-up, drive and sound helpers. InitComponent builds
 * the tweener on the root node and sets the start position, UpdateComponent moves the tweens on,
 * and DriveUp chains the approach and hands over to the derived truck once parked.
 */
#include "props/rides/zov_airport_truck.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/rides/zov_airplane.h"

ZovAirportTruck::ZovAirportTruck() = default;
ZovAirportTruck::~ZovAirportTruck() = default;

void ZovAirportTruck::Describe(platform::Fields& f) {
    ZovSimpleTask::Describe(f);
    QLLBY_FIELDS(f, m_airplaneController, m_truckSound, m_startPos);
}

// Falls back to the component's own node when there is no owner.
platform::Node* ZovAirportTruck::Root() const { return Owner() ? Owner()->node() : node(); }

void ZovAirportTruck::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovSimpleTask::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    m_tweener->Add(Root(), true);
    // m_startPos has no depth, so the node keeps its z.
    Root()->SetLocalPosition({m_startPos.x, m_startPos.y, Root()->localPosition().z});
}

void ZovAirportTruck::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

// The idle tween and the engine sound run alongside tw_start until its completion callback stops
// both. `parked` runs last and may be empty. The busy flag stays set, so ending the run is up to
// the caller.
void ZovAirportTruck::DriveUp(std::function<void()> parked) {
    SetIsBusy(true);
    Play({"tw_idle"});
    PlayAtTruck(m_truckSound);
    Play({"tw_start"}, [this, parked = std::move(parked)] {
        Stop("tw_idle");
        StopAtTruck(m_truckSound.m_sfxName);
        Play({"tw_normalize"});
        if (parked) parked();
    });
}

// Before InitComponent there is no tweener: nothing plays and `done` is not called.
void ZovAirportTruck::Play(std::initializer_list<std::string_view> ids, OnCompleteCallback done) {
    if (m_tweener) m_tweener->PlayExistingTween(ids, std::move(done));
}

void ZovAirportTruck::Stop(std::string_view id) {
    if (m_tweener) m_tweener->StopTween(id);
}

void ZovAirportTruck::PlayAtTruck(const SfxData& sfx) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx, Root());
}

void ZovAirportTruck::PlayAtTruck(const std::string& name, int loopCount) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(name, Root(), loopCount);
}

// Passes the same node as PlayAtTruck, so that the stop refers to this truck's sound.
void ZovAirportTruck::StopAtTruck(const std::string& name) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->StopAudioByName(name, Root());
}

void ZovAirportTruck::PlayUnpositioned(const SfxData& sfx) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx);
}
