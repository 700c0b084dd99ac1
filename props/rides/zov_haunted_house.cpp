/*
 * Drives a wagon along a list of stops and fires spawners as it passes them. A rider starts the
 * ride at stop 0; each stop waits its delay, is approached at constant speed, and hands over to
 * the next through its end and start triggers. The rider flag is consulted only at the end of the
 * path, where the ride either loops or comes to rest with m_desIndex at -1. Triggers can call back
 * by name to change the wagon's layer, which affects both the space the stops are measured in and
 * the spawners that react.
 */
#include "props/rides/zov_haunted_house.h"

#include <cmath>

#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_data.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/rides/playground_riders.h"
#include "props/rides/zov_haunted_house_spawner.h"

QLLBY_REGISTER_COMPONENT(ZovHauntedHouse);
// Makes these methods callable by name. The bool exists only so that registration runs during
// static initialisation.
[[maybe_unused]] static const bool kHauntedHouseMethods =
    platform::ComponentRegistry::RegisterMethod<ZovHauntedHouse>("ChangeLayer", &ZovHauntedHouse::ChangeLayer) &&
    platform::ComponentRegistry::RegisterMethod<ZovHauntedHouse>("FirstMove", &ZovHauntedHouse::FirstMove) &&
    platform::ComponentRegistry::RegisterMethod<ZovHauntedHouse>("StartDestination", &ZovHauntedHouse::StartDestination);

namespace {
float DistanceXY(const platform::Vector3& a, const platform::Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void ZovHauntedHouse::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_wagon, m_sortables, m_wagonSpeed, m_path, m_wagonLayers, m_spawners);
}

void ZovHauntedHouse::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_desIndex = -1;
    m_ctr = 0;
    m_hasCharacter = false;
    if (!m_wagonLayers.empty()) m_activeLayer = m_wagonLayers.front();
}

void ZovHauntedHouse::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    m_sortableData.clear();
    if (platform::Node* parent = m_sortables.Get())
        for (const auto& child : parent->children()) m_sortableData.push_back(HauntedHouseSortable::Of(child.Get()));
    platform::Node* wagon = m_wagon.Get();
    // A character already sitting in the wagon sets the ride going without a new submit.
    if (wagon && wagon->GetComponentInChildren<ZovCharacter>(true)) {
        m_hasCharacter = true;
        StartDestination(0);
    }
}

bool ZovHauntedHouse::ValidDestination() const {
    return m_desIndex >= 0 && m_desIndex < static_cast<int>(m_path.size());
}

void ZovHauntedHouse::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    const ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    platform::Node* wagon = m_wagon.Get();
    // The house can have other places for objects; only those inside the wagon count as boarding.
    if (!part || !wagon || !part->node()->IsChildOf(wagon)) return;
    m_hasCharacter = true;
    // Someone boarding during a ride joins it where it is; the route does not start over.
    if (m_desIndex < 0) StartDestination(0);
}

bool ZovHauntedHouse::WagonHolds(const platform::Node* leaving) const {
    const platform::Node* wagon = m_wagon.Get();
    ZovObject* owner = Owner();
    if (!wagon || !owner) return false;
    for (ZovPlaceCollider* place : owner->ComponentSystem().GetComponents<ZovPlaceCollider>())
        for (ZovUnmoveColliderPart* part : place->UnmoveColliderParts()) {
            if (!part || !part->node()->IsChildOf(wagon)) continue;
            // The leaving rider may still be a child of its seat at this moment, so it is left out
            // by comparing nodes.
            for (const auto& child : part->node()->children())
                if (child.Get() != leaving && child->GetComponent<ZovObject>()) return true;
        }
    return false;
}

void ZovHauntedHouse::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    const ZovObject* leaving = playground::RiderOf(colliderData);
    // Another rider still aboard keeps the ride going.
    if (!WagonHolds(leaving ? leaving->node() : nullptr)) m_hasCharacter = false;
}

void ZovHauntedHouse::StartDestination(int index) {
    if (index < 0 || index >= static_cast<int>(m_path.size())) return;
    m_desIndex = index;
    // The delay is set before the start trigger runs, so the trigger sees the new stop fully in
    // place.
    m_ctr = m_path[static_cast<size_t>(index)].m_delay;
    m_path[static_cast<size_t>(index)].m_onStartTrigger.Invoke();
}

void ZovHauntedHouse::ReachDestination() {
    if (!ValidDestination()) return;
    m_path[static_cast<size_t>(m_desIndex)].m_onEndTrigger.Invoke();
    // Read after the end trigger, so a stop chosen by that trigger is taken into account. On a
    // path of three, index 2 gives 3: back to 0 with a rider aboard, otherwise to rest.
    int next = m_desIndex + 1;
    if (next >= static_cast<int>(m_path.size())) {
        if (!m_hasCharacter) {
            m_desIndex = -1;
            return;
        }
        next = 0;
    }
    StartDestination(next);
}

void ZovHauntedHouse::UpdateComponent(float dt) {
    // Movement goes first so that the spawners are tested against the wagon's new position and
    // layer.
    UpdateMovement(dt);
    UpdateSpawners();
}

void ZovHauntedHouse::UpdateMovement(float dt) {
    platform::Node* wagon = m_wagon.Get();
    platform::Node* layer = m_activeLayer.Get();
    if (!ValidDestination() || !wagon || !layer) return;
    // The update that uses up the delay does not move the wagon; travel begins with the next one.
    if (m_ctr > 0) {
        m_ctr -= dt;
        return;
    }
    const platform::Vector2 d = m_path[static_cast<size_t>(m_desIndex)].m_destination;
    // Stops are given in the active layer's space. They go through world space into that of the
    // wagon's parent, so they can be compared with its local position.
    platform::Vector3 target = layer->TransformPoint({d.x, d.y, 0});
    if (platform::Node* parent = wagon->parent()) target = parent->InverseTransformPoint(target);
    const platform::Vector3 at = wagon->localPosition();
    const float step = m_wagonSpeed * dt;
    const float distance = DistanceXY(at, target);
    // Landing exactly on the stop prevents overshooting. At speed 2 and dt 0.1 the step is 0.2:
    // from 0.15 away the wagon snaps to the target, from 1.0 away it covers a fifth of the
    // distance.
    if (distance <= step) {
        wagon->SetLocalPosition({target.x, target.y, 0});
        ReachDestination();
        return;
    }
    // Guards the division below when the step is 0 and the wagon is practically on its target.
    if (distance < 0.00001f) return;
    wagon->SetLocalPosition({at.x + (target.x - at.x) / distance * step, at.y + (target.y - at.y) / distance * step, at.z});
}

void ZovHauntedHouse::UpdateSpawners() {
    const platform::Node* wagon = m_wagon.Get();
    for (const auto& ref : m_spawners) {
        ZovHauntedHouseSpawner* spawner = ref.Get();
        if (!spawner) continue;
        platform::Node* layer = spawner->m_parentTrigger.Get();
        // A spawner without a layer counts as in range wherever the wagon is; one with a negative
        // distance needs only its layer to be active.
        bool inRange = true;
        if (layer && layer != m_activeLayer.Get()) {
            inRange = false;
        } else if (layer && spawner->m_distanceTrigger >= 0 && wagon) {
            platform::Vector3 at = spawner->node()->position();
            // Brings the spawner into the space of the layer's parent. The distance is meaningful
            // only if the wagon has that same parent.
            if (platform::Node* space = layer->parent()) at = space->InverseTransformPoint(at);
            inRange = DistanceXY(wagon->localPosition(), at) <= spawner->m_distanceTrigger;
        }
        if (!inRange) {
            // Leaving the range re-arms the spawner for the next pass.
            if (!spawner->CanTrigger()) spawner->Untrigger();
        } else if (spawner->CanTrigger()) {
            spawner->TriggerSpawner();
            // A stay spawner is not marked here, so it can fire again on later updates while the
            // wagon is near.
            if (!spawner->m_onStayTrigger) spawner->Triggered();
        }
    }
}

void ZovHauntedHouse::ChangeLayer(int index) {
    if (index < 0 || index >= static_cast<int>(m_wagonLayers.size())) return;
    platform::Node* layer = m_wagonLayers[static_cast<size_t>(index)].Get();
    platform::Node* wagon = m_wagon.Get();
    // Stored even when null, which halts the wagon until another layer is chosen.
    m_activeLayer = layer;
    if (!layer || !wagon) return;
    // Moving the wagon to the end first gives the layer the index it has without the wagon. From
    // A, wagon, L, B the layer L then sits at 1, and inserting there gives A, wagon, L, B. With
    // the old index 2 the wagon would land behind L.
    wagon->SetAsLastSibling();
    wagon->SetSiblingIndex(layer->GetSiblingIndex());
    // The move shifts the siblings' indices, so each sortable gets its source's new one.
    for (const HauntedHouseSortable& s : m_sortableData)
        if (platform::Node* n = s.m_source.Get()) s.SetLayerIndex(n->GetSiblingIndex());
}

void ZovHauntedHouse::FirstMove() {
    // Without an owner the sound is still requested, just with no node.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData("handle_move", false, 0.25f), Owner() ? Owner()->node() : nullptr);
}
