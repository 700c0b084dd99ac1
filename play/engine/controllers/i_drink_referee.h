#pragma once

class IPlayCharacter;
class ZovObject;

// What the play scene and the characters tell the scene's drink controller: the refill and pour
// touches of dragged glasses and pitchers, drag ends, and mouths reaching drinks.
class IDrinkReferee {
public:
    virtual ~IDrinkReferee() = default;
    // A dragged drink (`isRefillingDrink`) or pitcher reaches or leaves a refill machine.
    virtual void OnEnterMachineRefiller(ZovObject* draggedObj, ZovObject* refiller, bool isRefillingDrink) = 0;
    virtual void OnExitMachineRefiller(ZovObject* draggedObj, ZovObject* refiller, bool isRefillingDrink) = 0;
    // A dragged pitcher touches or leaves a glass it pours into.
    virtual void OnEnterPictherCollidedDrink(ZovObject* pitcher, ZovObject* drinkObj) = 0;
    virtual void OnExitPictherCollidedDrink(ZovObject* pitcher, ZovObject* drinkObj) = 0;
    virtual void OnObjectEndDrag(ZovObject* releasedObj) = 0;
    // A character's mouth reaches or leaves a drink.
    virtual void OnStartDrink(ZovObject* drinkObj, IPlayCharacter* character) = 0;
    virtual void OnStopDrink(ZovObject* drinkObj, IPlayCharacter* character) = 0;
};
