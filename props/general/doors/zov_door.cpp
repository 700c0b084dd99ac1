/*
 * Opens and shuts the doors of a prop by tap, by index or from a save. SetDoorState carries out a
 * change: sound, covering of the places behind, tap areas, then the tween. LoadState takes the
 * same steps without the sound and fast-forwards the tween. m_isOpen must be set before these
 * steps, since they all read it. While a tween plays, m_isAnimating makes OnTap pass over that
 * door until the completion callback clears it.
 */
#include "props/general/doors/zov_door.h"

#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovDoor);

void ZovDoor::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_isControlledViaOtherScript, m_doorDatas, m_openSfx, m_closeSfx);
}

void ZovDoor::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Keeps a repeated initialisation from updating the chainers of the previous one.
    m_allTweeners.clear();
    for (DoorData& door : m_doorDatas) {
        // One chainer per door, shared with m_allTweeners, through which UpdateComponent drives
        // it.
        door.m_tweener = std::make_shared<CTweenChainer>();
        for (const auto& leaf : door.m_doorObject)
            if (platform::Node* n = leaf.Get()) door.m_tweener->Add(n, true);
        door.m_isAnimating = false;
        m_allTweeners.push_back(door.m_tweener);
    }
}

void ZovDoor::AfterInitComponent() {
    // Applies only the covering for the configured state; sound, tap areas and tween are not
    // touched.
    for (DoorData& door : m_doorDatas) SetDoorCovering(door);
}

void ZovDoor::UpdateComponent(float dt) {
    // A copy: a completion callback may reapply a door.
    for (const auto& tweener : std::vector(m_allTweeners)) tweener->Update(dt);
}

void ZovDoor::OpenDoor(int index) { SetDoorOpen(index, true); }
void ZovDoor::CloseDoor(int index) { SetDoorOpen(index, false); }

bool ZovDoor::SetDoorOpen(int index, bool open) {
    // With two doors, 0 and 1 pass, while -1 and 2 are logged and refused.
    if (index < 0 || index >= static_cast<int>(m_doorDatas.size())) {
        platform::Log::Warning("ZovDoor on " + (Owner() ? Owner()->name() : std::string("?")) + ": no door " +
                               std::to_string(index) + " of " + std::to_string(m_doorDatas.size()));
        return false;
    }
    m_doorDatas[index].m_isOpen = open;
    SetDoorState(m_doorDatas[index]);
    return true;
}

void ZovDoor::OnTap(platform::Collider2D* pressedCol2D) {
    // These checks bind taps only: SetDoorOpen works on a busy or script-controlled prop as well.
    if (m_isControlledViaOtherScript || m_isBusy || !IsActive()) return;
    auto matches = [pressedCol2D](const std::vector<platform::Ref<ZovTapArea>>& areas) {
        for (const auto& a : areas)
            if (ZovTapArea* area = a.Get(); area && area->Collider2D() == pressedCol2D) return true;
        return false;
    };
    DoorData* lastFree = nullptr;
    for (DoorData& door : m_doorDatas) {
        // A locked door sounds before any area is compared, and the loop then goes on to the other
        // doors.
        if (!door.IsFree()) {
            if (door.IsLock)
                if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kLockedSfx);
            continue;
        }
        lastFree = &door;
        if (door.m_isOpen && matches(door.m_doorCloseTapAreas)) {
            door.m_isOpen = false;
            // Returning at the first match means that one tap changes one door at most.
            return SetDoorState(door);
        }
        if (!door.m_isOpen && matches(door.m_doorOpenTapAreas)) {
            door.m_isOpen = true;
            return SetDoorState(door);
        }
    }
    // No area matched: the last free door keeps its state but plays its sound and tween again.
    if (lastFree) SetDoorState(*lastFree);
}

void ZovDoor::SetDoorState(DoorData& door) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(door.m_isOpen ? m_openSfx : m_closeSfx, node());
    SetDoorCovering(door);
    SetDoorTapAreaActivation(door);
    SetAnimation(door, false);
}

// This component is the disabler it adds and removes, whichever of its doors is being applied.
void ZovDoor::Cover(ZovUnmoveCollider* collider, bool open) {
    if (!collider) return;
    if (open)
        collider->RemoveDisabler(this);
    else
        collider->AddDisabler(this, true);
}

// Covers in two stages: first the places in m_coveredArea, then the static colliders of the
// owner's child objects whose node sits directly under a part of those places, along with the
// descendants of those colliders' owners.
void ZovDoor::SetDoorCovering(DoorData& door) {
    ZovObject* owner = Owner();
    std::vector<ZovObject*> lying;
    for (const auto& c : door.m_coveredArea) {
        ZovUnmoveCollider* collider = c.Get();
        if (!collider) continue;
        Cover(collider, door.m_isOpen);
        // Without an owner the places are still covered, but there are no child objects to search.
        if (!owner) continue;
        for (const UnmoveCollideableData& data : collider->m_unmoveCollideableData) {
            ZovUnmoveColliderPart* part = data.m_unmoveColliderPart.Get();
            if (!part) continue;
            for (ZovObject* child : owner->Parenting().Childs())
                if (child->node()->parent() == part->node()) lying.push_back(child);
        }
    }
    auto coverAll = [&](ZovObject* obj) {
        for (const auto& u : std::vector(obj->ComponentSystem().UnmoveCollider))
            Cover(dynamic_cast<ZovUnmoveCollider*>(u.Get()), door.m_isOpen);
    };
    for (ZovObject* obj : lying) {
        // Loops over a copy, so a change to the object's collider list during the calls below
        // cannot upset the iteration.
        for (const auto& u : std::vector(obj->ComponentSystem().UnmoveCollider)) {
            auto* collider = dynamic_cast<ZovUnmoveCollider*>(u.Get());
            if (!collider) continue;
            Cover(collider, door.m_isOpen);
            if (ZovObject* colliderOwner = collider->Owner()) colliderOwner->Parenting().TraverseChilds(coverAll);
        }
    }
}

// An open door has only its close areas active, and a shut door only its open areas.
void ZovDoor::SetDoorTapAreaActivation(DoorData& door) {
    for (const auto& a : door.m_doorOpenTapAreas)
        if (ZovTapArea* area = a.Get()) area->SetIsActive(!door.m_isOpen);
    for (const auto& a : door.m_doorCloseTapAreas)
        if (ZovTapArea* area = a.Get()) area->SetIsActive(door.m_isOpen);
}

// Sends one event per leaf, so a door with two leaves sends two for each phase.
void ZovDoor::SendEvents(const DoorData& door, const std::string& state, const char* phase) {
    for (const auto& leaf : door.m_doorObject) {
        platform::Node* n = leaf.Get();
        if (!n) continue;
        BaseSenderEv ev("ev_" + n->name() + "_" + state + "_" + phase);
        BroadcastEvent(ev);
    }
}

void ZovDoor::SetAnimation(DoorData& door, bool isFastForward) {
    // Set before the tween is played, so that the callback's reset comes after it and is not
    // overwritten.
    door.m_isAnimating = true;
    const std::string state = door.m_isOpen ? "open" : "close";
    const std::string tweenId = "tw_" + state;
    CTweenChainer* tweener = door.m_tweener.get();
    if (!tweener || tweener->GetExistingTweens(tweenId).empty()) {
        // Without the tween nothing would ever end the movement and the door would ignore taps
        // for good: it moves at once instead.
        std::string leaves;
        for (const auto& leaf : door.m_doorObject)
            if (leaf) leaves += leaf->name() + " ";
        // The insert reports whether the key is new, so a repeat for the same leaves and tween id
        // logs nothing.
        if (m_reportedMissing.insert(leaves + tweenId).second)
            platform::Log::Warning("ZovDoor on " + (Owner() ? Owner()->name() : std::string("?")) + ": the door " +
                                   leaves + "has no " + tweenId + " tween");
        door.m_isAnimating = false;
        // Both phases are sent even without a tween, so a listener waiting for "done" still gets
        // it.
        SendEvents(door, state, "start");
        SendEvents(door, state, "done");
        return;
    }
    // The callback keeps an index because a reference would dangle if the list were reallocated
    // before the tween ends. The subtraction requires that door is an element of m_doorDatas, not
    // a copy.
    const size_t index = static_cast<size_t>(&door - m_doorDatas.data());
    tweener->PlayExistingTween(tweenId, [this, index, state] {
        if (index >= m_doorDatas.size()) return;
        // Cleared before the events go out, so a listener already finds the door no longer
        // animating.
        m_doorDatas[index].m_isAnimating = false;
        SendEvents(m_doorDatas[index], state, "done");
    });
    SendEvents(door, state, "start");
    if (isFastForward) {
        // The flag and the "done" events are settled here, before the tween is fast-forwarded.
        door.m_isAnimating = false;
        SendEvents(door, state, "done");
        tweener->FastForward();
    }
}

ZovDoorSaveModel ZovDoor::SaveState(ObjectData*, bool) {
    ZovDoorSaveModel model;
    // States are stored by position, so reordering the doors would give saved states to the wrong
    // ones.
    for (const DoorData& door : m_doorDatas) model.m_isOpen.push_back(door.m_isOpen);
    return model;
}

void ZovDoor::LoadState(const ZovDoorSaveModel& model) {
    if (model.m_isOpen.size() > m_doorDatas.size())
        platform::Log::Info("ZovDoor on " + (Owner() ? Owner()->name() : std::string("?")) + ": " +
                            std::to_string(model.m_isOpen.size() - m_doorDatas.size()) +
                            " saved door states have no door; ignored");
    // Stops at the shorter list: with three saved states and two doors the third is ignored, and
    // with one saved state the second door keeps its own.
    for (size_t i = 0; i < model.m_isOpen.size() && i < m_doorDatas.size(); ++i) {
        DoorData& door = m_doorDatas[i];
        door.m_isOpen = model.m_isOpen[i];
        SetDoorCovering(door);
        SetDoorTapAreaActivation(door);
        SetAnimation(door, true);
    }
}
