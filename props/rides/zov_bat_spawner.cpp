/*
 * Sends bats out of their roost in staggered flights and returns them for reuse. TriggerSpawner
 * picks idle bats and queues a Flight for each, and UpdateComponent advances the flights until Fly
 * reports them done. A flight has two legs: to the opening, under the roost node, then upwards
 * under m_batFlyParent. The node's active flag doubles as the "in flight" mark.
 */
#include "props/rides/zov_bat_spawner.h"

#include <algorithm>

#include "framework/audio/sfx_data.h"
#include "framework/audio/sfx_manager.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovBatSpawner);

void ZovBatSpawner::Describe(platform::Fields& f) {
    ZovHauntedHouseSpawner::Describe(f);
    QLLBY_FIELDS(f, m_batContent, m_batFlyParent, m_batChangeLayerPos, m_minBatSpawn);
}

void ZovBatSpawner::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovHauntedHouseSpawner::InitComponent(sceneStarter, sceneController);
    // The bats are listed once, here, because a flying bat is moved to another parent and would be
    // missing from the roost's children later.
    m_bats.clear();
    m_flights.clear();
    if (platform::Node* content = m_batContent.Get())
        for (const auto& bat : content->children()) m_bats.emplace_back(bat.Get());
}

void ZovBatSpawner::TriggerSpawner() {
    // The upper bound is exclusive, so + 1 lets a wave use the whole list: with 5 bats the bound
    // is 6 and the count reaches 5.
    const int count = platform::Random::Range(m_minBatSpawn, static_cast<int>(m_bats.size()) + 1);
    int launched = 0;
    for (const auto& ref : m_bats) {
        if (launched >= count) break;
        platform::Node* bat = ref.Get();
        // Bats still flying are skipped, so fewer than count may start. The delay below counts
        // launched bats, not list positions, which keeps the spacing even.
        if (!bat || bat->activeSelf()) continue;
        bat->SetActive(true);
        Launch(bat, kLaunchInterval * static_cast<float>(launched));
        ++launched;
    }
    if (SfxManager* sfx = Sfx()) {
        platform::Node* at = Owner() ? Owner()->node() : nullptr;
        const float delays[] = {0, 0.05f, 0.1f, 0.15f};
        for (int i = 0; i < 4; ++i) sfx->PlaySound(SfxData(i % 2 ? "wing2" : "wing1", false, delays[i]), at);
    }
}

void ZovBatSpawner::Launch(platform::Node* bat, float delay) {
    Flight flight;
    flight.bat = bat;
    flight.wait = delay;
    flight.from = bat->localPosition();
    flight.to = {m_batChangeLayerPos.x, m_batChangeLayerPos.y, flight.from.z};
    flight.duration = kToOpeningTime;
    m_flights.push_back(flight);
}

void ZovBatSpawner::UpdateComponent(float dt) {
    std::erase_if(m_flights, [&](Flight& f) { return !Fly(f, dt); });
}

bool ZovBatSpawner::Fly(Flight& flight, float dt) {
    platform::Node* bat = flight.bat.Get();
    if (!bat) return false;
    if (flight.wait > 0) {
        // Time left over when the wait runs out is not carried on; the bat starts moving at the
        // next call.
        flight.wait -= dt;
        return true;
    }
    flight.time += dt;
    // A duration of 0 counts as arrived, which avoids dividing by it.
    const float t = flight.duration > 0 ? std::min(flight.time / flight.duration, 1.0f) : 1;
    bat->SetLocalPosition(flight.from + (flight.to - flight.from) * t);
    if (t < 1) return true;
    if (flight.leg == 0) {
        if (platform::Node* air = m_batFlyParent.Get()) bat->SetParent(air, true);
        flight.leg = 1;
        flight.time = 0;
        // Read after the change of parent, since local coordinates now refer to the new one.
        flight.from = bat->localPosition();
        const float side = (platform::Random::Value() - 0.5f) * kSpread;
        flight.to = flight.from + platform::Vector3{side, kRise, 0};
        const float distance = (flight.to - flight.from).Magnitude();
        // The speed is drawn per bat: a draw of 0 gives 12 units per second and 1 gives 15, so a
        // path of 6 units takes 0.5 or 0.4 s.
        flight.duration = distance / (12 + 3 * platform::Random::Value());
        return true;
    }
    // Back at the roost's origin and inactive, the bat can be picked by TriggerSpawner again.
    if (platform::Node* roost = m_batContent.Get()) bat->SetParent(roost, false);
    bat->SetLocalPosition({0, 0, 0});
    bat->SetActive(false);
    return false;
}
