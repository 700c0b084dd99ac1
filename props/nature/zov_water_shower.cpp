/*
 * Grows plants in seeded soils while the shower on the same object runs. Landing events and scans
 * of the hierarchy fill two lists, the objects in reach and the soils they carry; every frame
 * UpdateComponent drops objects that no longer hang below a trigger and, with the water on,
 * schedules seeded soils. Each scheduled soil gets its own Grow coroutine. Its entry in
 * m_delayedSoil keeps it from being scheduled again while it waits, and taking that entry away
 * cancels the growth.
 */
#include "props/nature/zov_water_shower.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/zov_shower.h"
#include "props/nature/zov_plant.h"
#include "props/nature/zov_soil.h"
#include "props/nature/zov_surface_trigger_sender.h"

QLLBY_REGISTER_COMPONENT(ZovWaterShower);

namespace {
template <class T>
bool Contains(const std::vector<platform::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const platform::Ref<T>& r) { return r.Get() == item; });
}
// Null items and items already listed are ignored, so callers can add the same soil or object on
// every scan.
template <class T>
void AddOnce(std::vector<platform::Ref<T>>& list, T* item) {
    if (item && !Contains(list, item)) list.emplace_back(item);
}
template <class T>
void Erase(std::vector<platform::Ref<T>>& list, const T* item) {
    std::erase_if(list, [&](const platform::Ref<T>& r) { return r.Get() == item; });
}
ZovSoil* SoilOf(ZovObject* object) { return object ? object->ComponentSystem().GetComponent<ZovSoil>() : nullptr; }
// False as soon as a tree stands or is pending, which is what stops a growing soil from being
// scheduled again.
bool Seeded(const ZovSoil& soil) {
    return !soil.m_currentPlantSeed.empty() && !soil.CurrentTree() && !soil.PlantPending();
}
}  // namespace

void ZovWaterShower::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_staticSoils, m_surfaceTriggers);
}

void ZovWaterShower::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    ZovObject* owner = Owner();
    // Without a ZovShower on the same object the reference stays null, and ShowerOn then reports
    // off for good.
    m_shower = owner ? owner->ComponentSystem().GetComponent<ZovShower>() : nullptr;
    // Static soils enter m_affectedSoils without an entry in m_objectInArea, so TestReach has
    // nothing to check for them and they stay in reach wherever they hang.
    for (const auto& soil : m_staticSoils) AddOnce(m_affectedSoils, soil.Get());
    // The handlers keep a Ref and resolve it on each event, so an event that finds the component
    // gone is ignored.
    platform::Ref<ZovWaterShower> self(this);
    for (const auto& trigger : m_surfaceTriggers) {
        ZovSurfaceTriggerSender* sender = trigger.Get();
        if (!sender) continue;
        sender->OnLanded.Subscribe([self](ZovObject* o) {
            if (ZovWaterShower* s = self.Get()) s->Landed(o);
        });
        sender->OnRemoved.Subscribe([self](ZovObject* o) {
            if (ZovWaterShower* s = self.Get()) s->Removed(o);
        });
    }
}

bool ZovWaterShower::ShowerOn() const {
    const ZovShower* shower = m_shower.Get();
    return shower && shower->IsON();
}

bool ZovWaterShower::Affects(const ZovSoil* soil) const { return Contains(m_affectedSoils, soil); }
bool ZovWaterShower::Scheduled(const ZovSoil* soil) const { return Contains(m_delayedSoil, soil); }
bool ZovWaterShower::InArea(const ZovObject* object) const { return Contains(m_objectInArea, object); }

void ZovWaterShower::AddInArea(ZovObject* object) {
    if (!object) return;
    AddOnce(m_objectInArea, object);
    AddOnce(m_affectedSoils, SoilOf(object));
}

void ZovWaterShower::Landed(ZovObject* object) {
    if (!object) return;
    AddInArea(object);
    object->Parenting().TraverseChilds([this](ZovObject* child) { AddInArea(child); });
}

void ZovWaterShower::Removed(ZovObject* object) {
    if (!object) return;
    auto leave = [this](ZovObject* o) {
        Erase(m_objectInArea, o);
        // A Grow whose delay ends while its soil is off these lists quits without growing
        // anything.
        if (ZovSoil* soil = SoilOf(o)) {
            Erase(m_affectedSoils, soil);
            Erase(m_delayedSoil, soil);
        }
    };
    leave(object);
    object->Parenting().TraverseChilds(leave);
}

// Finds what already hangs below the triggers' owners, for which no landing event may have come.
// Repeated scans are harmless because AddInArea skips known entries.
void ZovWaterShower::Rescan() {
    for (const auto& trigger : m_surfaceTriggers)
        if (ZovSurfaceTriggerSender* sender = trigger.Get())
            if (ZovObject* carrier = sender->Owner())
                carrier->Parenting().TraverseChilds([this](ZovObject* child) { AddInArea(child); });
}

void ZovWaterShower::OnStartGame() {
    Rescan();
    const bool on = ShowerOn();
    if (on) {
        // The loop runs over a copy, so a change to m_affectedSoils while routines start cannot
        // invalidate it.
        const std::vector<platform::Ref<ZovSoil>> soils = m_affectedSoils;
        for (const auto& soil : soils)
            if (ZovSoil* s = soil.Get(); s && Seeded(*s)) Schedule(s, true);
    }
    // Recorded here so that the first UpdateComponent does not take a shower that was on from the
    // start for one just switched on.
    m_lastOn = on;
}

void ZovWaterShower::TestReach() {
    // Objects out of reach are collected first and removed after the loop, because Removed erases
    // from m_objectInArea and would break the iteration.
    m_obsolateObject.clear();
    for (const auto& ref : m_objectInArea) {
        ZovObject* object = ref.Get();
        if (!object) continue;
        const bool below = std::any_of(m_surfaceTriggers.begin(), m_surfaceTriggers.end(), [&](const auto& trigger) {
            const ZovSurfaceTriggerSender* sender = trigger.Get();
            return sender && sender->node() && object->node()->IsChildOf(sender->node());
        });
        if (!below) m_obsolateObject.push_back(ref);
    }
    std::erase_if(m_objectInArea, [](const platform::Ref<ZovObject>& r) { return !r; });
    for (const auto& gone : m_obsolateObject) Removed(gone.Get());
    m_obsolateObject.clear();
}

void ZovWaterShower::UpdateComponent(float) {
    const bool on = ShowerOn();
    if (on != m_lastOn) {
        if (on) {
            Rescan();
        } else {
            // Stopped routines can no longer take their own entries off the list. Without this
            // clear their soils would still count as scheduled and be passed over when the water
            // comes back.
            m_delayedSoil.clear();
            StopAllRoutines();
        }
        m_lastOn = on;
    }
    // Runs with the water off too, so the lists are current when it is switched on.
    TestReach();
    if (!on) return;
    const std::vector<platform::Ref<ZovSoil>> soils = m_affectedSoils;
    for (const auto& soil : soils)
        if (ZovSoil* s = soil.Get(); s && Seeded(*s) && !Scheduled(s)) Schedule(s, false);
}

void ZovWaterShower::Schedule(ZovSoil* soil, bool instant) {
    // The mark has to be set as well as the routine started: Grow gives up on a soil that is not
    // marked after its delay.
    AddOnce(m_delayedSoil, soil);
    StartRoutine(Grow(soil, instant));
}

platform::Routine ZovWaterShower::Grow(platform::Ref<ZovSoil> soilRef, bool instant) {
    if (instant)
        co_await platform::NextFrame{};
    else
        co_await platform::WaitSeconds{platform::Random::Range(m_minGrowDelay, m_maxGrowDelay)};
    // The soil may have been destroyed, moved away or unscheduled during the wait, so everything
    // is checked again.
    ZovSoil* soil = soilRef.Get();
    if (!soil || !Affects(soil) || !Scheduled(soil)) co_return;
    if (instant)
        soil->CreateInstantPlant();
    else
        soil->Poured();
    // The mark is held for one more frame, giving the soil time to show its new tree before
    // UpdateComponent may consider it again.
    co_await platform::NextFrame{};
    soil = soilRef.Get();
    if (!soil) co_return;
    Erase(m_delayedSoil, soil);
    if (!soil->CurrentTree()) co_return;
    // Polls once a frame until the plant is gone or its state is none, then takes whatever now
    // hangs below the soil's object into the area.
    for (;;) {
        const ZovSoil* s = soilRef.Get();
        const ZovPlant* plant = s ? s->CurrentTree() : nullptr;
        if (!plant || plant->State() == GrowState::none) break;
        co_await platform::NextFrame{};
    }
    if (ZovSoil* s = soilRef.Get(); s && s->Owner())
        s->Owner()->Parenting().TraverseChilds([this](ZovObject* child) { AddInArea(child); });
}
