/*
 * Keeps the dolphins that belong to a pool and the routes they can leap along. InitComponent turns
 * the children of m_attractTransform into routes and loads the wave template. Dolphins are added
 * and removed by pointer, and the list is held as weak entries that are purged when it changes or
 * is queried. The trigger reports ready through GetActiveTrigger, and DoAttraction then whistles
 * and starts the dolphins one after another.
 */
#include "props/nature/zov_pool_show.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"
#include "play/physics/water/zov_water_area_controller.h"
#include "props/nature/zov_dolphin.h"

QLLBY_REGISTER_COMPONENT(ZovPoolShow);

void ZovPoolShow::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_attractTransform, m_splashColor);
}

void ZovPoolShow::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Cleared first so that a second initialisation does not list the routes twice.
    m_attractAttributes.clear();
    if (platform::Node* routes = m_attractTransform.Get())
        for (const auto& child : routes->children()) {
            platform::Node* route = child.Get();
            if (!route) continue;
            AttractAttribute& a = m_attractAttributes.emplace_back();
            a.m_startPosition = route->FindChild("launch");
            a.m_endPosition = route->FindChild("drop");
            a.m_heightPosition = route->FindChild("top");
        }
    m_waveTemplate = platform::Resources::Load<platform::Template>(ZovWaterAreaController::kWaveTemplatePath);
}

void ZovPoolShow::AddDolphin(ZovDolphin* dolphin) {
    if (!dolphin) return;
    std::erase_if(m_dolphinList, [](const platform::Ref<ZovDolphin>& d) { return !d; });
    // A dolphin may be announced repeatedly; a double entry would make it leap twice in
    // DoAttraction.
    if (std::none_of(m_dolphinList.begin(), m_dolphinList.end(),
                     [dolphin](const platform::Ref<ZovDolphin>& d) { return d.Get() == dolphin; }))
        m_dolphinList.emplace_back(dolphin);
}

void ZovPoolShow::RemoveDolphin(ZovDolphin* dolphin) {
    std::erase_if(m_dolphinList, [dolphin](const platform::Ref<ZovDolphin>& d) { return !d || d.Get() == dolphin; });
}

bool ZovPoolShow::GetActiveTrigger() {
    std::erase_if(m_dolphinList, [](const platform::Ref<ZovDolphin>& d) { return !d; });
    // all_of is true for an empty list, so without this check a pool with no dolphins would report
    // itself ready.
    if (m_dolphinList.empty()) return false;
    return std::all_of(m_dolphinList.begin(), m_dolphinList.end(),
                       [](const platform::Ref<ZovDolphin>& d) { return d->CanAttract(); });
}

void ZovPoolShow::DoAttraction() {
    // Iterates over a copy, so a DoAttract that leads to AddDolphin or RemoveDolphin cannot
    // invalidate the loop.
    const std::vector<platform::Ref<ZovDolphin>> dolphins = m_dolphinList;
    for (const auto& ref : dolphins) {
        ZovDolphin* dolphin = ref.Get();
        if (!dolphin) continue;
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(kWhistleSfx, true));
        dolphin->DoAttract();
    }
}

// Draws routes without repeating one: each pick is erased from a local copy. With three routes and
// a count of 5 the result has three entries; a count of zero or less gives none.
std::vector<AttractAttribute> ZovPoolShow::GetRandomAttractPosition(int count) const {
    std::vector<AttractAttribute> pool = m_attractAttributes;
    std::vector<AttractAttribute> out;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        // The result is used directly as an index, so the upper bound has to be exclusive.
        const int index = platform::Random::Range(0, static_cast<int>(pool.size()));
        out.push_back(pool[static_cast<size_t>(index)]);
        pool.erase(pool.begin() + index);
    }
    return out;
}
