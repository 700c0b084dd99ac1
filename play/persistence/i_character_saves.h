#pragma once
#include <vector>

#include "platform/core/object.h"

class IPlayCharacter;

// The characters' save, as the play scene writes it: the scene's characters are saved before
// every other persister.
class ICharacterSaves {
public:
    virtual ~ICharacterSaves() = default;
    virtual void SaveSceneCharacters(const std::vector<platform::Ref<IPlayCharacter>>& characters) = 0;
};
