/*
 * Grows a plant's tree and items and removes the plant once its items are gone. Grow scales the
 * tree from 0 to 1 and requests the items through the creator, whose callbacks pass them to
 * AddItem. Picking or trashing an item ends in RemoveItem, and an emptied list leads to GoAway,
 * which shrinks or drops the plant and raises its two events. Growing and shrinking share one
 * routine handle, so starting one must stop the other. Saving stores the phase and the item names.
 */
#include "props/nature/zov_plant.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/nature/garden_lookup.h"
#include "props/nature/zov_plant_growable.h"

QLLBY_REGISTER_COMPONENT(ZovPlant);

void ObjectToGrow::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_object, m_place); }

void ZovPlantSaveModel::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_isGrowing, m_isHiding, m_isItemGrowPending, m_items);
}

void ZovPlant::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_toGrow, m_tree, m_isFlower, m_sample);
}

void ZovPlant::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_growState = GrowState::none;
    m_itemGrowPending = false;
    // The sample node is removed at initialisation, so it doesn't remain beside the items that are
    // really grown.
    if (platform::Node* sample = m_sample.Get()) platform::Object::Destroy(sample);
    m_sample = nullptr;
}

// Returns the living items in a new list, so callers can change m_items after looking through it.
std::vector<ZovPlantGrowable*> ZovPlant::Items() const {
    std::vector<ZovPlantGrowable*> out;
    for (const HeldItem& held : m_items)
        if (ZovPlantGrowable* item = held.item.Get()) out.push_back(item);
    return out;
}

void ZovPlant::Grow() {
    // A flower's items are requested before its tree starts, without their own animation, so they
    // rise together with it.
    if (m_isFlower) GrowObjects(true, false);
    if (!m_tree) {
        GrowObjects(false, false);
        return;
    }
    m_routine.Stop();
    m_routine = StartRoutine(GrowTree());
}

platform::Routine ZovPlant::GrowTree() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kGrowSfx, nullptr, 1);
    // Marks items that are still owed, so a save made during growth can request them on loading.
    if (!m_isFlower) m_itemGrowPending = true;
    m_growState = GrowState::growing;
    for (ZovPlantGrowable* item : Items()) item->m_isGrowing = true;
    float factor = 0;
    SetTreeScale(0);
    while (factor < 1) {
        co_await platform::NextFrame{};
        // Advances by frame time and stops at 1: with frames of 0.3 s each step adds 0.25, so four
        // frames finish the tree.
        factor = std::min(1.0f, factor + platform::Time::deltaTime() / kGrowTime);
        SetTreeScale(factor);
    }
    for (ZovPlantGrowable* item : Items()) item->m_isGrowing = false;
    if (!m_isFlower) {
        GrowObjects(false, false);
        m_itemGrowPending = false;
    }
    m_growState = GrowState::none;
}

void ZovPlant::SetTreeScale(float factor) {
    if (platform::Node* tree = m_tree.Get()) tree->SetLocalScale({factor, factor, 1});
}

void ZovPlant::GrowObjects(bool skipAnimation, bool initGrow) {
    ZovRuntimeObjectCreator* creator = garden::Creator(GameController());
    if (!creator) return;
    // Particles are left out just when a plant is set up with ready-made items, as on loading; a
    // flower growing in play still gets them.
    const bool particles = !(skipAnimation && initGrow);
    const platform::Ref<ZovPlant> self(this);
    for (const ObjectToGrow& entry : m_toGrow) {
        creator->CreatePendingZovObject(
            entry.m_object, entry.m_place.Get(), {0, 0}, "", particles, false, [self, skipAnimation](ZovObject* made) {
                // The creation finishes later, so the plant may be gone or the object may lack a
                // growable; either case is skipped.
                ZovPlant* plant = self.Get();
                auto* item = made ? made->ComponentSystem().GetComponent<ZovPlantGrowable>() : nullptr;
                if (!plant || !item) return;
                made->node()->SetLocalRotationZ(0);
                plant->AddItem(item);
                if (!skipAnimation) item->Grow();
                // Items that arrive while the tree is still scaling missed the marking loop in
                // GrowTree and are marked here; its end clears them too.
                if (plant->m_growState == GrowState::growing) item->m_isGrowing = true;
            });
    }
}

void ZovPlant::AddItem(ZovPlantGrowable* item) {
    // An item already held is left alone, since a second subscription would have a token of its
    // own to undo.
    const bool held = std::any_of(m_items.begin(), m_items.end(), [&](const HeldItem& h) { return h.item.Get() == item; });
    if (!item || held) return;
    const platform::Ref<ZovPlant> self(this);
    const platform::Ref<ZovPlantGrowable> ref(item);
    const uint64_t token = item->OnDrag.Subscribe([self, ref](ZovPlantGrowable*) {
        if (ZovPlant* plant = self.Get()) plant->RemoveItem(ref.Get());
    });
    m_items.push_back({ref, token});
}

void ZovPlant::RemoveItem(ZovPlantGrowable* item) {
    // The null test keeps a null item from matching an entry whose object has been destroyed.
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const HeldItem& h) { return item && h.item.Get() == item; });
    if (it == m_items.end()) return;
    // Unsubscribing needs the stored token, so it comes before the entry is erased.
    item->OnDrag.Unsubscribe(it->token);
    m_items.erase(it);
    // Dead entries must not keep the plant alive: with one living and one destroyed item, picking
    // the living one empties the list.
    std::erase_if(m_items, [](const HeldItem& h) { return !h.item; });
    if (m_items.empty()) GoAway();
}

void ZovPlant::OnItemTrashed(ZovObject* object) {
    if (!object) return;
    for (ZovPlantGrowable* item : Items())
        if (item->Owner() == object) return RemoveItem(item);
}

void ZovPlant::GoAway() {
    // A growth routine left running would go on scaling the tree and set the state back to none.
    m_routine.Stop();
    m_growState = GrowState::destroyed;
    if (m_isFlower || !m_tree) {
        OnStartDestroy.Invoke(this);
        m_routine = StartRoutine(Vanish());
        return;
    }
    // Shrink starts from 1, so a half-grown tree is brought to full size first.
    SetTreeScale(1);
    OnStartDestroy.Invoke(this);
    m_routine = StartRoutine(Shrink());
}

platform::Routine ZovPlant::Vanish() {
    co_await platform::NextFrame{};
    // Raised before trashing, so listeners still receive an existing plant; Shrink keeps the same
    // order.
    OnDestroy.Invoke(this);
    TrashSelf();
}

platform::Routine ZovPlant::Shrink() {
    float factor = 1;
    while (factor > 0) {
        co_await platform::NextFrame{};
        // Mirrors the growth and stops at 0, which ends the loop after about 1.2 s.
        factor = std::max(0.0f, factor - platform::Time::deltaTime() / kGrowTime);
        SetTreeScale(factor);
    }
    OnDestroy.Invoke(this);
    TrashSelf();
}

void ZovPlant::TrashSelf() { garden::Trash(GameController(), Owner()); }

ZovPlantSaveModel ZovPlant::SaveState(ObjectData*, bool) {
    ZovPlantSaveModel model;
    model.m_isGrowing = m_growState == GrowState::growing ? 1 : 0;
    model.m_isHiding = m_growState == GrowState::destroyed ? 1 : 0;
    model.m_isItemGrowPending = m_itemGrowPending ? 1 : 0;
    // Items are saved by node name, which LoadState uses to find them below their places.
    for (ZovPlantGrowable* item : Items())
        if (ZovObject* owner = item->Owner()) model.m_items.push_back(owner->node()->name());
    return model;
}

void ZovPlant::LoadState(const ZovPlantSaveModel& model) {
    // A plant saved while going away isn't shown again: it raises OnDestroy, without
    // OnStartDestroy, and is trashed.
    if (model.m_isHiding) {
        OnDestroy.Invoke(this);
        TrashSelf();
        return;
    }
    // Interrupted growth isn't resumed; the tree appears at full size.
    if (model.m_isGrowing) SetTreeScale(1);
    // Owed items are made without animation or particles.
    if (model.m_isItemGrowPending) GrowObjects(true, true);
    for (const std::string& name : model.m_items) {
        for (const ObjectToGrow& entry : m_toGrow) {
            ZovPlaceColliderPart* place = entry.m_place.Get();
            platform::Node* found = place ? place->node()->Find(name) : nullptr;
            if (!found) continue;
            if (auto* object = found->GetComponent<ZovObject>())
                if (auto* item = object->ComponentSystem().GetComponent<ZovPlantGrowable>()) AddItem(item);
            // The search for a name ends at the first place that contains it.
            break;
        }
    }
}
