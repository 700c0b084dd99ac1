/*
 * Turns an owner's location and name into a relative text, that text into a full path, and moves
 * textures to and from PNG files there. RelativePath builds the text and Split takes it apart
 * again, so both rely on the same prefix and suffix. Save ties the steps together: it clears the
 * file that was loaded when needed, then writes the new picture.
 */
#include "props/home/canvas_file.h"

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/zov_game_persister.h"

using platform::FileSystem;
using platform::Log;

namespace {

constexpr std::string_view kPrefix = "Texture_Of_";
constexpr std::string_view kSuffix = ".png";

struct Segments {
    std::string location;
    std::string file;
};

// "Beach/Texture_Of_Easel.png" has its one slash at index 5 and yields "Beach" and
// "Texture_Of_Easel.png". No slash, a second slash, an unsafe name or a missing prefix or suffix
// gives nullopt. FullPath and Delete both go through here, so a change to the form affects
// loading, writing and deleting alike.
std::optional<Segments> Split(std::string_view relative) {
    const size_t slash = relative.find('/');
    if (slash == std::string_view::npos || relative.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    Segments s{std::string(relative.substr(0, slash)), std::string(relative.substr(slash + 1))};
    if (!FileSystem::IsSafeName(s.location) || !FileSystem::IsSafeName(s.file)) return std::nullopt;
    if (!s.file.starts_with(kPrefix) || !s.file.ends_with(kSuffix)) return std::nullopt;
    return s;
}

}  // namespace

std::string CanvasFile::Folder() { return FileSystem::Join(FileSystem::PersistentDataPath(), kFolderName); }

std::optional<std::string> CanvasFile::RelativePath(const ZovObject& owner) {
    const std::string location = owner.OriginalScene.empty() ? ZovGamePersister::m_sceneName : owner.OriginalScene;
    const std::string file = std::string(kPrefix) + owner.node()->name() + std::string(kSuffix);
    if (!FileSystem::IsSafeName(location) || !FileSystem::IsSafeName(file)) {
        Log::Warning("CanvasFile: no file name for ", owner.node()->name(), " in location \"", location, "\"");
        return std::nullopt;
    }
    return location + "/" + file;
}

std::optional<std::string> CanvasFile::FullPath(std::string_view relative) {
    const auto segments = Split(relative);
    if (!segments) {
        Log::Warning("CanvasFile: \"", relative, "\" is not a canvas file; the canvas stays blank");
        return std::nullopt;
    }
    const auto folder = FileSystem::SafeJoin(Folder(), segments->location);
    return folder ? FileSystem::SafeJoin(*folder, segments->file) : std::nullopt;
}

bool CanvasFile::Write(std::string_view relative, const platform::Texture& picture) {
    const auto path = FullPath(relative);
    return path && FileSystem::WriteAllBytes(*path, picture.EncodeToPNG(), true);
}

std::shared_ptr<platform::Texture> CanvasFile::Read(const std::string& fullPath) {
    auto bytes = FileSystem::ReadAllBytes(fullPath);
    if (!bytes) return nullptr;
    // The 1 by 1 texture is just a target for the decoder; if decoding fails it is dropped and the
    // caller gets null.
    auto picture = std::make_shared<platform::Texture>(1, 1);
    std::string why;
    if (!picture->LoadImage(*bytes, {}, &why)) {
        Log::Warning("CanvasFile: ", fullPath, " does not decode (", why, ")");
        return nullptr;
    }
    return picture;
}

bool CanvasFile::Delete(const std::string& fullPath) {
    const std::string folder = Folder();
    // The added slash keeps a sibling such as "Canvas2" from matching "Canvas", and it guarantees
    // that the substr below starts inside the string.
    if (!fullPath.starts_with(folder + "/") || !FileSystem::IsInside(folder, fullPath)) {
        Log::Warning("CanvasFile: ", fullPath, " is outside ", folder, "; not deleted");
        return false;
    }
    const std::string_view rest = std::string_view(fullPath).substr(folder.size() + 1);
    const auto segments = Split(rest);
    const auto location = segments ? FileSystem::SafeJoin(folder, segments->location) : std::nullopt;
    return location && FileSystem::DeleteFileIn(*location, segments->file);
}

std::string CanvasFile::Save(const ZovObject& owner, bool hasPaint, const std::optional<std::string>& loadedPath,
                             const platform::Texture* picture) {
    const std::optional<std::string> relative = RelativePath(owner);
    const std::optional<std::string> full = relative ? FullPath(*relative) : std::nullopt;
    // Two empty optionals compare equal, so a surface with neither path skips this test when it
    // has paint. With paint and an unchanged path the old file stays and is overwritten. If the
    // path differs, for instance after the object was renamed, the file under the old name is
    // removed.
    if (!hasPaint || loadedPath != full) {
        if (loadedPath && FileSystem::Exists(*loadedPath)) Delete(*loadedPath);
        if (!hasPaint) return "";
    }
    if (!relative || !picture || !Write(*relative, *picture)) return "";
    return *relative;
}
