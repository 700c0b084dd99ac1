#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

class ZovObject;

// The picture of a painted surface kept between visits: one PNG per object in the data folder's
// "Canvas", below a folder per location. The saved text is the path below that folder,
// "<location>/Texture_Of_<object>.png"; only that form is ever read or deleted.
class CanvasFile {
public:
    static constexpr const char* kFolderName = "Canvas";

    static std::string Folder();
    // The text the owner's picture is saved under: its home location, else the current one.
    // Nullopt (logged) when the location or the object's name could not be a file name.
    static std::optional<std::string> RelativePath(const ZovObject& owner);
    // The file of a saved text; nullopt (logged) for a text not in the saved form.
    static std::optional<std::string> FullPath(std::string_view relative);
    // Encodes and writes the picture, creating the location's folder.
    static bool Write(std::string_view relative, const platform::Texture& picture);
    // The decoded picture; null for no file (quietly) or one that does not decode (logged).
    static std::shared_ptr<platform::Texture> Read(const std::string& fullPath);
    // Deletes a file this class named; anything outside the canvas folder is left alone.
    static bool Delete(const std::string& fullPath);
    // The save of a painted surface: without paint the file it loaded from is deleted and the
    // text is empty; with paint the picture is written and its saved text returned.
    static std::string Save(const ZovObject& owner, bool hasPaint, const std::optional<std::string>& loadedPath,
                            const platform::Texture* picture);
};
