/*
 * Lists a resource folder once at construction, then finds sprites in it by either of two names.
 */
#include "characters/looks/character_sprite_folder.h"

#include <algorithm>

#include "platform/resources/resources.h"

using namespace platform;

CharacterSpriteFolder::CharacterSpriteFolder(const std::string& folder) : m_paths(Resources::ListFolder(folder)) {}

std::shared_ptr<Sprite> CharacterSpriteFolder::Pick(const std::string& a, const std::string& b) const {
    for (const std::string& path : m_paths) {
        const std::string name = Resources::NameOf(path);
        // A matching path that fails to load does not end the search; a later match can still be
        // returned.
        if (name == a || name == b)
            if (auto sprite = Resources::Load<Sprite>(path)) return sprite;
    }
    return nullptr;
}

std::string CharacterSpriteFolder::BaseFolder(const std::string& folderPath) {
    std::string folder = folderPath;
    // "\Hair\Long" becomes "Sprites/Characters/Hair/Long"; leading slashes are dropped so the join
    // has no double slash.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    while (!folder.empty() && folder.front() == '/') folder.erase(folder.begin());
    return folder.empty() ? std::string("Sprites/Characters") : "Sprites/Characters/" + folder;
}
