/*
 * Loads, saves and wraps textures, reporting failure through null or false. Methods given a file
 * name first join it to the persistent data folder, while those given a path read it as it stands.
 */
#include "framework/ext/render/texture_ext.h"

#include "platform/core/file_system.h"
#include "platform/core/log.h"

using platform::FileSystem;
using platform::Log;
using platform::Sprite;
using platform::Texture;

std::shared_ptr<Texture> TextureExt::ToTexture2D(const std::string& filePath) {
    auto bytes = FileSystem::ReadAllBytes(filePath);
    if (!bytes) {
        Log::Warning("TextureExt: no file ", filePath);
        return nullptr;
    }
    // LoadImage decodes into an existing texture, so a 1x1 one is made first and dropped if
    // decoding fails.
    auto t = std::make_shared<Texture>(1, 1);
    if (!t->LoadImage(*bytes)) {
        Log::Warning("TextureExt: ", filePath, " is not a readable image");
        return nullptr;
    }
    return t;
}

bool TextureExt::TextureExists(const std::string& filename, std::shared_ptr<Texture>& t) {
    // Cleared before any check, so a false return never leaves an older texture in the caller's
    // variable.
    t = nullptr;
    auto path = FileSystem::SafeJoin(FileSystem::PersistentDataPath(), filename);
    if (!path || !FileSystem::Exists(*path)) return false;
    t = ToTexture2D(*path);
    return t != nullptr;
}

bool TextureExt::SaveTexture(const Texture& t, const std::string& filename) {
    auto path = FileSystem::SafeJoin(FileSystem::PersistentDataPath(), filename);
    // A refused name returns before the PNG is encoded.
    if (!path) return false;
    return FileSystem::WriteAllBytes(*path, t.EncodeToPNG());
}

// At 100 pixels per unit, a 200x100 texture becomes a sprite of 2 by 1 units.
std::shared_ptr<Sprite> TextureExt::ToSprite(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    return Sprite::Create(texture,
                          platform::Rect{0, 0, static_cast<float>(texture->width()),
                                         static_cast<float>(texture->height())},
                          platform::Vector2{0.5f, 0.5f}, 100.0f);
}

std::shared_ptr<Sprite> TextureExt::ToSprite(const std::string& filePath) { return ToSprite(ToTexture2D(filePath)); }
