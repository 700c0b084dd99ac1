/*
 * Switches a crossing between walking and stopped. A tap leads to SetWalk, which swaps the two
 * signal nodes, starts a countdown and plays the sounds. UpdateComponent runs the countdown and
 * calls StopWalk at its end, which swaps the nodes back, stops the tagged sound and tells the
 * listed vehicles.
 */
#include "props/general/zov_pedestrian_traffic_light.h"

#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovPedestrianTrafficLight);

void ZovPedestrianTrafficLight::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_walk, m_stop, m_carStop, m_vehicles);
}

void ZovPedestrianTrafficLight::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Puts the signal into its stopped state before the first tap. It also calls OnWalkOff on the
    // vehicles, so they get that call before the loop below gives them their stop area.
    StopWalk();
    for (const auto& v : m_vehicles)
        if (ITrafficLightVehicle* vehicle = v.Get()) vehicle->SetStopArea(this);
}

void ZovPedestrianTrafficLight::SetWalk() {
    // A tap while people walk neither restarts the countdown nor starts a second loop sound.
    if (m_isWalk) return;
    m_isWalk = true;
    if (platform::Node* walk = m_walk.Get()) walk->SetActive(true);
    if (platform::Node* stop = m_stop.Get()) stop->SetActive(false);
    m_timer.emplace(kWalkTime);
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) {
        platform::Node* at = owner ? owner->node() : nullptr;
        sfx->PlaySound("pedestrian_start", at);
        // Tagged with the owner's ObjectId because StopWalk ends the loop by that tag.
        sfx->PlaySound(kLoopSfx, at, -1, 0, false, 0, owner ? owner->ObjectId : std::string());
    }
}

void ZovPedestrianTrafficLight::StopWalk() {
    m_isWalk = false;
    if (platform::Node* walk = m_walk.Get()) walk->SetActive(false);
    if (platform::Node* stop = m_stop.Get()) stop->SetActive(true);
    // Only this light's crossing sound: another light may still be walking.
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && owner) sfx->StopAudioByTag(owner->ObjectId, owner->node());
    // Walks a copy, so the loop stays valid even if OnWalkOff leads to a change of m_vehicles.
    for (const auto& v : std::vector(m_vehicles))
        if (ITrafficLightVehicle* vehicle = v.Get()) vehicle->OnWalkOff();
}

void ZovPedestrianTrafficLight::UpdateComponent(float dt) {
    if (!m_timer || m_timer->UpdateTimer(dt)) return;
    m_timer.reset();
    StopWalk();
}

void ZovPedestrianTrafficLight::OnTap(platform::Collider2D*) {
    if (IsActive()) SetWalk();
}
