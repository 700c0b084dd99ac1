#pragma once
#include "characters/character_unit_data.h"

class ISceneStarter;
class ZovCharacter;

// What the play side needs of a character's view: set it up once (which loads its record) and
// build the character's current record when the scene is saved.
class ICharacterView {
public:
    virtual ~ICharacterView() = default;
    virtual bool IsInitialised() const = 0;
    virtual void InitCharacterView(ISceneStarter* sceneStarter, ZovCharacter* character) = 0;
    virtual CharacterUnitData GetCharacterUnitData() = 0;
};
