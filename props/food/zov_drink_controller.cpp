/*
 * Turns contact, drag and drinking events into paired calls on two objects: the source is told to
 * pour and the receiver to refill, or to stop. RetainComponent builds the index that the
 * Drinkable, Machine and Pitcher lookups read, so a component has to be retained before events
 * about its owner can reach it. Three more maps hold what is going on: machines touched by a
 * dragged object, glasses under a pitcher and characters on a drink. An entry is dropped once its
 * list is empty, so the getters answer null rather than an empty list.
 */
#include "props/food/zov_drink_controller.h"

#include <algorithm>

#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"

#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "play/engine/components/i_component.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "props/food/i_drink_refill_machine.h"
#include "props/food/i_drink_refill_pitcher.h"
#include "props/food/i_drinkable.h"
#include "props/food/i_milk_bottle_machine.h"

using platform::Ref;

namespace {
// Uses find rather than operator[], so asking about an unknown object adds no empty entry to the
// map.
template <class Map>
auto Lookup(const Map& map, ZovObject* obj) -> decltype(map.begin()->second.Get()) {
    if (!obj) return nullptr;
    auto it = map.find(Ref<ZovObject>(obj));
    return it == map.end() ? nullptr : it->second.Get();
}

bool Contains(const std::vector<Ref<ZovObject>>& list, ZovObject* obj) {
    return std::find(list.begin(), list.end(), Ref<ZovObject>(obj)) != list.end();
}
}  // namespace

QLLBY_REGISTER_CONTROLLER(Drink, ZovDrinkController);

ZovDrinkController::ZovDrinkController(ZovGameController* gameController) : m_gameController(gameController) {}

// The casts are independent, so one component can land in several maps. A second component of the
// same kind on one object replaces the first.
void ZovDrinkController::RetainComponent(IComponent* component) {
    ZovObject* owner = component ? component->Owner() : nullptr;
    if (!owner) return;
    if (auto* d = platform::CachedCast<IDrinkable>(component)) m_drinkable[owner] = d;
    if (auto* m = platform::CachedCast<IDrinkRefillMachine>(component)) m_refillMachine[owner] = m;
    if (auto* p = platform::CachedCast<IDrinkRefillPitcher>(component)) m_refillPitcher[owner] = p;
}

IDrinkable* ZovDrinkController::Drinkable(ZovObject* obj) const { return Lookup(m_drinkable, obj); }
IDrinkRefillMachine* ZovDrinkController::Machine(ZovObject* obj) const { return Lookup(m_refillMachine, obj); }
IDrinkRefillPitcher* ZovDrinkController::Pitcher(ZovObject* obj) const { return Lookup(m_refillPitcher, obj); }

// The pointer leads into the map itself: it shows later changes and must not be kept past the
// moment the last glass leaves and the entry is erased.
const std::vector<Ref<ZovObject>>* ZovDrinkController::GetPitcherPouringList(ZovObject* obj) const {
    auto it = m_pitcherPouringList.find(Ref<ZovObject>(obj));
    return it == m_pitcherPouringList.end() ? nullptr : &it->second;
}

const std::vector<Ref<ZovObject>>* ZovDrinkController::GetActiveMachines(ZovObject* obj) const {
    auto it = m_activeMachineRefiller.find(Ref<ZovObject>(obj));
    return it == m_activeMachineRefiller.end() ? nullptr : &it->second;
}

// Entering B while on A makes the list [A, B], stops A and starts B. A stays listed so that
// OnExitMachineRefiller can go back to it.
void ZovDrinkController::OnEnterMachineRefiller(ZovObject* draggedObj, ZovObject* refiller, bool isRefillingDrink) {
    if (!draggedObj || !refiller) return;
    if (isRefillingDrink) {
        IDrinkable* drink = Drinkable(draggedObj);
        if (drink && !drink->IsRefillable()) return;
    }
    ZovObject* previous = nullptr;
    auto it = m_activeMachineRefiller.find(Ref<ZovObject>(draggedObj));
    if (it != m_activeMachineRefiller.end()) {
        ObjectList& list = it->second;
        if (!Contains(list, refiller)) {
            previous = list.empty() ? nullptr : list.back().Get();
            list.emplace_back(refiller);
        }
    } else {
        m_activeMachineRefiller[draggedObj] = ObjectList{Ref<ZovObject>(refiller)};
    }
    // Stop comes before start: the other way round, the old machine's stop would end by telling
    // the object to stop the refill just begun.
    if (previous) StopRefill(draggedObj, previous, isRefillingDrink);
    // Also when the machine was listed already: re-entering restarts its refill.
    StartRefill(draggedObj, refiller, isRefillingDrink);
}

// With the list [A, B], leaving B stops it and hands the object back to A, while leaving A just
// shortens the list because B is the one running.
void ZovDrinkController::OnExitMachineRefiller(ZovObject* draggedObj, ZovObject* refiller, bool isRefillingDrink) {
    auto it = m_activeMachineRefiller.find(Ref<ZovObject>(draggedObj));
    if (it == m_activeMachineRefiller.end()) return;
    ObjectList& list = it->second;
    ZovObject* next = nullptr;
    if (!list.empty() && list.back() == Ref<ZovObject>(refiller)) {
        StopRefill(draggedObj, refiller, isRefillingDrink);
        // Chosen before the erase calls, as list refers into the map entry and is gone when that
        // entry is.
        if (list.size() > 1) next = list[list.size() - 2].Get();
    }
    list.erase(std::remove(list.begin(), list.end(), Ref<ZovObject>(refiller)), list.end());
    if (list.empty()) m_activeMachineRefiller.erase(it);
    if (next) StartRefill(draggedObj, next, isRefillingDrink);
}

void ZovDrinkController::OnEnterPictherCollidedDrink(ZovObject* pitcher, ZovObject* drinkObj) {
    if (!pitcher || !drinkObj) return;
    ObjectList& list = m_pitcherPouringList[pitcher];
    if (!Contains(list, drinkObj)) list.emplace_back(drinkObj);
    OnStartPitcherPour(pitcher, drinkObj);
}

// The pitcher goes on pouring while other glasses remain: with g1 and g2 listed, g1 leaving stops
// the refill of g1 alone, and g2 leaving then normally stops the pitcher as well.
void ZovDrinkController::OnExitPictherCollidedDrink(ZovObject* pitcher, ZovObject* drinkObj) {
    auto it = m_pitcherPouringList.find(Ref<ZovObject>(pitcher));
    if (it == m_pitcherPouringList.end()) return;
    ObjectList& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), Ref<ZovObject>(drinkObj)), list.end());
    bool stopPour = false;
    if (list.empty()) {
        m_pitcherPouringList.erase(it);
        // A milk bottle machine goes on taking what the pitcher pours.
        ZovObject* parent = drinkObj ? drinkObj->Parenting().Parent() : nullptr;
        stopPour = !(parent && parent->node() && parent->node()->GetComponent<IMilkBottleMachine>());
    }
    OnStopPitcherPour(pitcher, drinkObj, stopPour);
}

// The event does not say whether a drink or a pitcher was released, so the index decides, with
// drinks tried first. The newest machine is stopped before the clear, because list points into the
// map.
void ZovDrinkController::OnObjectEndDrag(ZovObject* releasedObj) {
    const ObjectList* list = GetActiveMachines(releasedObj);
    if (!list) return;
    ZovObject* newest = list->empty() ? nullptr : list->back().Get();
    if (newest) {
        if (Drinkable(releasedObj))
            OnStopDrinkRefill(releasedObj, newest);
        else if (Pitcher(releasedObj))
            OnStopPitcherRefill(releasedObj, newest);
    }
    // Only one object is dragged at a time, so any other list is stale.
    m_activeMachineRefiller.clear();
}

void ZovDrinkController::StartRefill(ZovObject* obj, ZovObject* refiller, bool isDrink) {
    if (isDrink)
        OnStartDrinkRefill(obj, refiller);
    else
        OnStartPitcherRefill(obj, refiller);
}

void ZovDrinkController::StopRefill(ZovObject* obj, ZovObject* refiller, bool isDrink) {
    if (isDrink)
        OnStopDrinkRefill(obj, refiller);
    else
        OnStopPitcherRefill(obj, refiller);
}

// The checks come before the first call, so the machine does not start for a drink that refuses
// refills. Fullness is not among them: a full glass still sets the machine pouring.
void ZovDrinkController::OnStartDrinkRefill(ZovObject* drinkObj, ZovObject* refiller) {
    IDrinkable* drink = Drinkable(drinkObj);
    IDrinkRefillMachine* machine = Machine(refiller);
    if (!drink || !machine || !drink->IsRefillable()) return;
    machine->SetPouring(true);
    drink->SetRefilling(machine, true);
}

void ZovDrinkController::OnStopDrinkRefill(ZovObject* drinkObj, ZovObject* refiller) {
    platform::Log::Info("drink refill stops: ", drinkObj ? drinkObj->name() : std::string("?"));
    IDrinkable* drink = Drinkable(drinkObj);
    IDrinkRefillMachine* machine = Machine(refiller);
    if (!drink || !machine || !drink->IsRefillable()) return;
    machine->SetPouring(false);
    drink->SetRefilling(machine, false);
}

// The machine pours whatever is held under it; a pitcher that is unlimited or not refillable gets
// the stream but no refill.
void ZovDrinkController::OnStartPitcherRefill(ZovObject* pitcherObj, ZovObject* refiller) {
    IDrinkRefillMachine* machine = Machine(refiller);
    if (!machine) return;
    machine->SetPouring(true);
    IDrinkRefillPitcher* pitcher = Pitcher(pitcherObj);
    if (pitcher && !pitcher->IsUnlimited() && pitcher->IsRefillable()) pitcher->SetRefilling(machine, true);
}

// Unlike the start, the stop does not ask IsRefillable, so a pitcher that has ceased to be
// refillable meanwhile is still told to stop.
void ZovDrinkController::OnStopPitcherRefill(ZovObject* pitcherObj, ZovObject* refiller) {
    IDrinkRefillMachine* machine = Machine(refiller);
    if (!machine) return;
    machine->SetPouring(false);
    IDrinkRefillPitcher* pitcher = Pitcher(pitcherObj);
    if (pitcher && !pitcher->IsUnlimited()) pitcher->SetRefilling(machine, false);
}

void ZovDrinkController::OnStartPitcherPour(ZovObject* pitcherObj, ZovObject* drinkObj) {
    IDrinkable* drink = Drinkable(drinkObj);
    IDrinkRefillPitcher* pitcher = Pitcher(pitcherObj);
    if (!drink || !pitcher) return;
    if (!drink->IsRefillable() || pitcher->IsEmpty() || pitcher->IsPourDisabled() || drink->IsFull()) return;
    pitcher->SetPouring(true);
    drink->SetRefilling(pitcher, true);
}

void ZovDrinkController::OnStopPitcherPour(ZovObject* pitcherObj, ZovObject* drinkObj, bool stopPour) {
    IDrinkable* drink = Drinkable(drinkObj);
    IDrinkRefillPitcher* pitcher = Pitcher(pitcherObj);
    if (!drink || !pitcher || !drink->IsRefillable()) return;
    if (stopPour) pitcher->SetPouring(false);
    drink->SetRefilling(pitcher, false);
}

// SetDrink(true) both asks and acts; on false nobody is listed. It is called before the character
// test, so a drinker that is not a ZovCharacter can start the drink without being listed.
void ZovDrinkController::OnStartDrink(ZovObject* drinkObj, IPlayCharacter* playCharacter) {
    auto* character = platform::CachedCast<ZovCharacter>(playCharacter);
    IDrinkable* drink = Drinkable(drinkObj);
    if (!drink || !drink->SetDrink(true) || !character) return;
    m_drinkCharList[platform::Ref<IDrinkable>(drink)].emplace_back(character);
    if (ZovCharacterView* view = character->CharacterView()) view->OnCollisionEnterWithDrink();
}

// The view is told about the exit only if the character was still listed. After OnDoneDrink has
// dropped the list and closed the mouths, a late stop therefore does not close them again.
void ZovDrinkController::OnStopDrink(ZovObject* drinkObj, IPlayCharacter* playCharacter) {
    auto* character = platform::CachedCast<ZovCharacter>(playCharacter);
    IDrinkable* drink = Drinkable(drinkObj);
    if (!drink) return;
    bool released = false;
    auto it = m_drinkCharList.find(platform::Ref<IDrinkable>(drink));
    if (it != m_drinkCharList.end() && character) {
        auto& list = it->second;
        auto at = std::find(list.begin(), list.end(), platform::Ref<ZovCharacter>(character));
        if (at != list.end()) {
            list.erase(at);
            released = true;
        }
        // Removing the empty list is what makes GetDrinkers return null below, and so lets the
        // drink stop.
        if (list.empty()) m_drinkCharList.erase(it);
    }
    // Another mouth still on the drink keeps it tilted and emptying.
    if (!GetDrinkers(drink)) drink->SetDrink(false);
    if (!released) return;
    if (ZovCharacterView* view = character->CharacterView()) view->OnCollisionExitWithDrink();
}

void ZovDrinkController::StopFilling(ZovObject* refillerObj) {
    if (IDrinkRefillPitcher* pitcher = Pitcher(refillerObj)) pitcher->SetPouring(false);
}

void ZovDrinkController::OnDoneDrink(IDrinkable* drinkable) {
    if (!drinkable) return;
    auto it = m_drinkCharList.find(platform::Ref<IDrinkable>(drinkable));
    if (it == m_drinkCharList.end()) return;
    // The list is moved out and its entry erased before the views are called, so a call back into
    // this controller cannot change the vector being walked.
    const auto drinkers = std::move(it->second);
    m_drinkCharList.erase(it);
    for (const auto& ref : drinkers)
        if (ZovCharacterView* view = ref ? ref->CharacterView() : nullptr) view->OnCollisionExitWithDrink();
}

const std::vector<platform::Ref<ZovCharacter>>* ZovDrinkController::GetDrinkers(IDrinkable* drinkable) const {
    auto it = m_drinkCharList.find(platform::Ref<IDrinkable>(drinkable));
    return it == m_drinkCharList.end() ? nullptr : &it->second;
}
