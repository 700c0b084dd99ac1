#pragma once
#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

// Textures to and from image files in the persistent data folder, and sprites over textures.
class TextureExt {
public:
    // The decoded image, or null (with a warning) when the file is missing or does not decode.
    static std::shared_ptr<platform::Texture> ToTexture2D(const std::string& filePath);
    // True, with `t` set, when the file exists in the persistent data folder and decodes.
    // File names come from downloaded lists: a name with a separator, "..", or an absolute
    // path is refused.
    static bool TextureExists(const std::string& filename, std::shared_ptr<platform::Texture>& t);
    // PNG into the persistent data folder, replacing any file there (atomically).
    static bool SaveTexture(const platform::Texture& t, const std::string& filename);
    // The whole texture, pivot at the centre, 100 pixels per unit.
    static std::shared_ptr<platform::Sprite> ToSprite(const std::shared_ptr<platform::Texture>& texture);
    static std::shared_ptr<platform::Sprite> ToSprite(const std::string& filePath);
};
