#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/i_drink_referee.h"

class IDrinkRefillMachine;
class IDrinkRefillPitcher;
class IDrinkable;
class ZovCharacter;
class ZovGameController;
class ZovObject;

// The play scene's referee for liquids: which dragged glass or pitcher is refilled or poured
// into by whom. The containers and machines carry the pouring out.
class ZovDrinkController : public IComponentController, public IDrinkReferee {
public:
    explicit ZovDrinkController(ZovGameController* gameController);

    // Indexes drinkables, refill machines and pitchers by their object.
    void RetainComponent(IComponent* component) override;
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}

    // A dragged drink (`isRefillingDrink`) or pitcher reaches or leaves a refill machine; the
    // machine it reached last refills it.
    void OnEnterMachineRefiller(ZovObject* draggedObj, ZovObject* refiller, bool isRefillingDrink) override;
    void OnExitMachineRefiller(ZovObject* draggedObj, ZovObject* refiller, bool isRefillingDrink) override;
    // A dragged pitcher touches or leaves a glass it pours into.
    void OnEnterPictherCollidedDrink(ZovObject* pitcher, ZovObject* drinkObj) override;
    void OnExitPictherCollidedDrink(ZovObject* pitcher, ZovObject* drinkObj) override;
    // A drag ended: the refill of the released object stops and every machine list is dropped.
    void OnObjectEndDrag(ZovObject* releasedObj) override;

    // A character's mouth reaches or leaves a drink; a drink that will not be drunk (empty)
    // leaves the mouth alone.
    void OnStartDrink(ZovObject* drinkObj, IPlayCharacter* character) override;
    void OnStopDrink(ZovObject* drinkObj, IPlayCharacter* character) override;
    // A glass is full: the pitcher that filled it (by its object) stops pouring; a machine keeps
    // running until the glass leaves it.
    void StopFilling(ZovObject* refillerObj);
    // The drink is finished: every mouth on it closes, in the order they started.
    void OnDoneDrink(IDrinkable* drinkable);
    // The characters drinking from the drink, or null.
    const std::vector<platform::Ref<ZovCharacter>>* GetDrinkers(IDrinkable* drinkable) const;

    // The glasses a pitcher pours into, or null.
    const std::vector<platform::Ref<ZovObject>>* GetPitcherPouringList(ZovObject* obj) const;
    // The machines a dragged object touches, oldest first, or null.
    const std::vector<platform::Ref<ZovObject>>* GetActiveMachines(ZovObject* obj) const;

    ZovGameController* GameController() const { return m_gameController.Get(); }

private:
    using ObjectList = std::vector<platform::Ref<ZovObject>>;

    IDrinkable* Drinkable(ZovObject* obj) const;
    IDrinkRefillMachine* Machine(ZovObject* obj) const;
    IDrinkRefillPitcher* Pitcher(ZovObject* obj) const;

    void StartRefill(ZovObject* obj, ZovObject* refiller, bool isDrink);
    void StopRefill(ZovObject* obj, ZovObject* refiller, bool isDrink);
    void OnStartDrinkRefill(ZovObject* drinkObj, ZovObject* refiller);
    void OnStopDrinkRefill(ZovObject* drinkObj, ZovObject* refiller);
    void OnStartPitcherRefill(ZovObject* pitcher, ZovObject* refiller);
    void OnStopPitcherRefill(ZovObject* pitcher, ZovObject* refiller);
    void OnStartPitcherPour(ZovObject* pitcher, ZovObject* drinkObj);
    void OnStopPitcherPour(ZovObject* pitcher, ZovObject* drinkObj, bool stopPour);

    platform::Ref<ZovGameController> m_gameController;
    std::unordered_map<platform::Ref<ZovObject>, platform::Ref<IDrinkable>> m_drinkable;
    std::unordered_map<platform::Ref<ZovObject>, platform::Ref<IDrinkRefillMachine>> m_refillMachine;
    std::unordered_map<platform::Ref<ZovObject>, platform::Ref<IDrinkRefillPitcher>> m_refillPitcher;
    std::unordered_map<platform::Ref<ZovObject>, ObjectList> m_activeMachineRefiller;
    std::unordered_map<platform::Ref<ZovObject>, ObjectList> m_pitcherPouringList;
    std::unordered_map<platform::Ref<IDrinkable>, std::vector<platform::Ref<ZovCharacter>>> m_drinkCharList;
};
