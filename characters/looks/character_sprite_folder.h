#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

// The sprites of one variant folder of a look, picked by name.
class CharacterSpriteFolder {
public:
    // Every sprite directly in the resource folder.
    explicit CharacterSpriteFolder(const std::string& folder);
    // The first sprite, in name order, named `a` or `b`; null when neither is there.
    std::shared_ptr<platform::Sprite> Pick(const std::string& a, const std::string& b) const;

    // "Sprites/Characters" joined with a look's folder, back-slashes made forward.
    static std::string BaseFolder(const std::string& folderPath);

private:
    std::vector<std::string> m_paths;
};
