/*
 * Digs soils while the tool is dragged over them. OnDragged puts a soil in m_soilList and starts
 * Dig, UpdateComponent passes frame time to the listed soils, and OnExitPlace takes a soil out
 * early. Sound and tweens follow that list: Dig repeats the digging tween while soils remain, and
 * StopDigging ends it once the list is empty.
 */
#include "props/nature/zov_gardening_tool.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "props/nature/garden_trigger.h"
#include "props/nature/zov_advance_soil.h"

QLLBY_REGISTER_COMPONENT(ZovGardeningTool);

namespace {
// The stop tween plays once and is then taken out of play.
void PlayStopTween(ZovObject* owner) {
    // The callback holds a Ref and checks it, since the owner may be gone by the time the tween
    // ends.
    const platform::Ref<ZovObject> object(owner);
    owner->Tweener().PlayExistingTween(ZovGardeningTool::m_stopdigging, [object] {
        if (ZovObject* held = object.Get()) held->Tweener().StopTween(ZovGardeningTool::m_stopdigging);
    });
}
}  // namespace

void ZovGardeningTool::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

// Skips refs whose soil is gone and returns raw pointers in a new vector, meant for use at once.
std::vector<ZovAdvanceSoil*> ZovGardeningTool::Soils() const {
    std::vector<ZovAdvanceSoil*> out;
    for (const auto& soil : m_soilList)
        if (soil) out.push_back(soil.Get());
    return out;
}

void ZovGardeningTool::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovAdvanceSoil* soil = garden::OnPlaceOwner<ZovAdvanceSoil>(colliderData);
    if (!soil || soil->Dug() || soil->CurrentTree()) return;
    // Keeps each soil in the list once; a duplicate entry would give it DugProgress twice per
    // frame.
    if (std::none_of(m_soilList.begin(), m_soilList.end(), [&](const auto& s) { return s.Get() == soil; }))
        m_soilList.emplace_back(soil);
    soil->SetDug(true);
    Dig();
}

// Repeats through its own tween: the completion callback calls Dig again while soils remain, so
// each round plays the sound and the tween anew.
void ZovGardeningTool::Dig() {
    // Dead refs go first, so that a list holding nothing else counts as empty and starts no round.
    std::erase_if(m_soilList, [](const auto& s) { return !s; });
    ZovObject* owner = Owner();
    if (m_soilList.empty() || !owner) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kDigSfx, owner->node(), 2);
    const platform::Ref<ZovGardeningTool> self(this);
    owner->Tweener().PlayExistingTween(m_digging, [self] {
        ZovGardeningTool* tool = self.Get();
        if (!tool) return;
        // Soils may have gone while the tween played, so the list is pruned again before choosing
        // between another round and the stop tween.
        std::erase_if(tool->m_soilList, [](const auto& s) { return !s; });
        if (!tool->m_soilList.empty()) return tool->Dig();
        if (ZovObject* o = tool->Owner()) PlayStopTween(o);
    });
}

void ZovGardeningTool::UpdateComponent(float dt) {
    if (m_soilList.empty()) return;
    // Walks the copy made by Soils, so a change to m_soilList during DugProgress cannot invalidate
    // the loop.
    for (ZovAdvanceSoil* soil : Soils()) soil->DugProgress(dt);
    std::erase_if(m_soilList, [](const auto& s) { return !s || s->Dug(); });
    if (m_soilList.empty()) StopDigging();
}

void ZovGardeningTool::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovAdvanceSoil* soil = garden::OnPlaceOwner<ZovAdvanceSoil>(colliderData);
    if (!soil) return;
    const auto it = std::find_if(m_soilList.begin(), m_soilList.end(), [&](const auto& s) { return s.Get() == soil; });
    // A soil that is not listed keeps its state when the tool leaves; without this return,
    // SetDug(false) would reset it.
    if (it == m_soilList.end()) return;
    m_soilList.erase(it);
    soil->SetDug(false);
    if (m_soilList.empty()) StopDigging();
}

void ZovGardeningTool::StopDigging() {
    ZovObject* owner = Owner();
    if (!owner) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kDigSfx, owner->node());
    owner->Tweener().StopTween(m_digging);
    PlayStopTween(owner);
}
