#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Writes content packs and what the server publishes beside them. A release for one platform is
//   <out>/<platform>/<version>/<file>            the pack (a zip archive)
//   <out>/<platform>/<version>/<file>.manifest   its manifest (PackManifest)
//   <out>/<versionFile>                          the version file, listing per platform each
//                                                pack's name and version
// where <file> is the format with "($BUNDLE_NAME)" and "($VERSION)" replaced. The same inputs
// always give the same bytes (entries sorted, fixed times), so an unchanged pack keeps its hash.
class PackBuilder {
public:
    using Entry = std::pair<std::string, std::vector<uint8_t>>;  // name in the archive, bytes

    static std::optional<std::vector<uint8_t>> BuildArchive(std::vector<Entry> entries);
    // Every file below dir, named by its path relative to dir with '/' separators.
    static std::optional<std::vector<Entry>> ReadFolder(const std::string& dir);
    // The images below root that the templates among entries name (any string value that is an
    // image's path under root without its extension, "Sprites/Demo/box"), each with its
    // ".meta.json" settings when root has them, named as the templates name them. Names already
    // in entries, absolute paths and paths with ".." are left out; a "sprite" field naming no
    // image is a warning, since the game draws a placeholder for it.
    static std::optional<std::vector<Entry>> NamedImages(const std::vector<Entry>& entries, const std::string& root,
                                                         const std::string& packName);

    struct Release {
        std::string outDir;
        std::string platform = "Android";
        std::string version = "1";
        std::string format = "($BUNDLE_NAME)_($VERSION)";
        std::string versionFile = "version.json";
        std::vector<std::string> packDirs;  // each folder is one pack, named by its folder (lower-cased)
        // When set, each pack also carries the images below this folder that its templates name
        // (NamedImages), so a pack made from a location's templates draws as the built-in one.
        std::string imageRoot;
    };
    // False, with an error line, when an input is unreadable, a name is unsafe or a write fails.
    // A version file already there keeps its other platforms' entries.
    static bool WriteRelease(const Release& release);

    static std::string FileName(const std::string& format, const std::string& name, const std::string& version);
};

}  // namespace platform
