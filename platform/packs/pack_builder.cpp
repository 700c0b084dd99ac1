/*
 * Turns folders of templates and images into zip archives in memory and publishes them with
 * manifests and a version file. WriteRelease drives the rest: for each pack folder ReadFolder
 * gathers the files, NamedImages adds the images its templates refer to, BuildArchive zips the
 * result, and ContentPack::FromBytes reads it back before anything of that pack is written. The
 * version file comes last, so a pack that fails earlier leaves the previous one as it was. The
 * functions share no state: entries pass between them as name and bytes, and an empty optional or
 * false stops the release.
 */
#include "platform/packs/pack_builder.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/file_system.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/data/fields.h"
#include "platform/packs/content_pack.h"
#include "platform/resources/pack_manifest.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The search resumes after the inserted text, so a replacement that itself contains the
// placeholder is not expanded again and the loop ends. An empty search text would match forever;
// the callers pass fixed, non-empty placeholders.
void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

// 2020-01-01: any fixed time keeps archives reproducible.
constexpr time_t kEntryTime = 1577836800;

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Every string value of a template, with the key it sits under ("" inside arrays).
void CollectStrings(const Json& j, const std::string& key, std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_string()) {
        out.emplace_back(key, j.get<std::string>());
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) CollectStrings(it.value(), it.key(), out);
    } else if (j.is_array()) {
        // Elements inherit the key of their array, so {"sprite": ["a", "b"]} yields ("sprite",
        // "a") and ("sprite", "b"). NamedImages relies on that key when it decides whether to
        // warn.
        for (const Json& v : j) CollectStrings(v, key, out);
    }
}

// Filters template strings before they are joined to the image root, so that a lookup cannot climb
// out of it. Only whole path components are compared: "a/../b" is refused while "a..b/c" passes.
// Ordinary text such as "Hello" passes too and is dropped later, when no image of that name
// exists.
bool PlainRelative(const std::string& s) {
    if (s.empty() || s.find('\\') != std::string::npos || s.find('\0') != std::string::npos) return false;
    const fs::path p(s);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

// The name goes in before the version: the default format with "shop" and "3" gives "shop_3".
std::string PackBuilder::FileName(const std::string& format, const std::string& name, const std::string& version) {
    std::string out = format;
    ReplaceAll(out, "($BUNDLE_NAME)", name);
    ReplaceAll(out, "($VERSION)", version);
    return out;
}

std::optional<std::vector<uint8_t>> PackBuilder::BuildArchive(std::vector<Entry> entries) {
    // ReadFolder returns files in whatever order the directory iterator gives, so sorting here is
    // what makes the archive independent of the file system.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) return std::nullopt;
    // zip_close and zip_discard each release one reference to the source. This extra one keeps the
    // finished bytes readable after the archive is closed, and each later path must give it back.
    zip_source_keep(target);
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!za) {
        Log::Error("Pack builder: ", zip_error_strerror(&error));
        zip_error_fini(&error);
        // A failed open takes no ownership, so both references, from creation and from
        // zip_source_keep, are released here.
        zip_source_free(target);
        zip_source_free(target);
        return std::nullopt;
    }
    zip_error_fini(&error);
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        // The buffer is borrowed, not copied, and libzip reads it only in zip_close. The entries
        // parameter is held by value and must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        // On success the archive owns the source; on failure it still belongs to this function and
        // is freed below. Without the overwrite flag, a second entry of the same name is refused
        // and the build fails.
        const zip_int64_t index = s ? zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s) zip_source_free(s);
            Log::Error("Pack builder: cannot add ", name, ": ", zip_strerror(za));
            ok = false;
            break;
        }
        // Without a set time libzip would stamp the current one, and equal inputs would give
        // different bytes.
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    if (!ok) {
        zip_discard(za);
        zip_source_free(target);
        return std::nullopt;
    }
    // A failed close leaves the archive open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        Log::Error("Pack builder: ", zip_strerror(za));
        zip_discard(za);
        zip_source_free(target);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    // A failed open, a zero size or a short read leaves the output empty, and the check at the end
    // turns each of them into nullopt.
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            if (zip_source_read(target, out.data(), out.size()) != size) out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::vector<PackBuilder::Entry>> PackBuilder::ReadFolder(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Error("Pack builder: no folder ", dir);
        return std::nullopt;
    }
    std::vector<Entry> out;
    // A listing error ends the loop through ec instead of throwing. It is checked again
    // afterwards, so a partly listed folder is not returned as a complete one.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto bytes = FileSystem::ReadAllBytes(it->path().string());
        if (!bytes) {
            Log::Error("Pack builder: cannot read ", it->path().string());
            return std::nullopt;
        }
        out.emplace_back(fs::relative(it->path(), dir, ec).generic_string(), std::move(*bytes));
    }
    if (ec) {
        Log::Error("Pack builder: cannot list ", dir, ": ", ec.message());
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<PackBuilder::Entry>> PackBuilder::NamedImages(const std::vector<Entry>& entries,
                                                                        const std::string& root,
                                                                        const std::string& packName) {
    // An image is one asset whatever its extension, as the pack reads it.
    auto assetKey = [](const std::string& name) {
        // "Sprites/Box.PNG" and "sprites/box.jpg" both become "sprites/box". A settings file keeps
        // its ".meta.json" ending and so never collides with its image.
        std::string key = ContentPack::KeyOf(name);
        for (const char* ext : {".png", ".jpg", ".jpeg"})
            if (EndsWith(key, ext)) return key.substr(0, key.size() - std::strlen(ext));
        return key;
    };
    std::vector<std::string> taken;
    for (const auto& e : entries) taken.push_back(assetKey(e.first));
    auto isTaken = [&](const std::string& name) {
        return std::find(taken.begin(), taken.end(), assetKey(name)) != taken.end();
    };
    std::vector<Entry> out;
    std::vector<std::string> missing;
    for (const auto& [name, bytes] : entries) {
        if (!EndsWith(name, ".json") || EndsWith(name, ".meta.json")) continue;
        const std::optional<Json> parsed =
            JsonText::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!parsed) continue;  // not a template; the pack carries it as it is
        const Json& j = *parsed;
        std::vector<std::pair<std::string, std::string>> strings;
        CollectStrings(j, "", strings);
        for (const auto& [key, value] : strings) {
            if (!PlainRelative(value)) continue;
            std::string found;
            // The first extension that exists wins, so a .png hides a .jpg of the same name.
            for (const char* ext : {".png", ".jpg", ".jpeg"})
                if (FileSystem::Exists(FileSystem::Join(root, value + ext))) {
                    found = value + ext;
                    break;
                }
            if (found.empty()) {
                // Other fields may hold any text, so only "sprite" values warn. isTaken ignores
                // the image extension, so a .jpg already in the pack also counts. Each missing
                // name is reported once per pack, for the first template that names it.
                if (key == "sprite" && !isTaken(value + ".png") &&
                    std::find(missing.begin(), missing.end(), value) == missing.end()) {
                    missing.push_back(value);
                    Log::Warning("Pack builder: ", packName, ":", name, " names the sprite ", value, ", which ", root,
                                 " lacks; it is drawn as a placeholder");
                }
                continue;
            }
            // Image and settings are checked separately: a pack with its own image but no settings
            // file still receives the settings found under the root.
            for (const std::string& file : {found, value + ".meta.json"}) {
                if (isTaken(file)) continue;
                const std::string path = FileSystem::Join(root, file);
                if (!FileSystem::Exists(path)) continue;
                auto image = FileSystem::ReadAllBytes(path);
                if (!image) {
                    Log::Error("Pack builder: cannot read ", path);
                    return std::nullopt;
                }
                out.emplace_back(file, std::move(*image));
                // Recorded at once, so a second template naming the same image, even in other
                // letter case, does not add it twice.
                taken.push_back(assetKey(file));
            }
        }
    }
    return out;
}

bool PackBuilder::WriteRelease(const Release& r) {
    // These two become folder names below outDir, so they are checked before any path is built
    // from them.
    if (!FileSystem::IsSafeName(r.platform) || !FileSystem::IsSafeName(r.version)) {
        Log::Error("Pack builder: platform and version must be plain names");
        return false;
    }
    const std::string folder = FileSystem::Join(FileSystem::Join(r.outDir, r.platform), r.version);
    Json packs = Json::array();
    for (const auto& dir : r.packDirs) {
        fs::path path = fs::path(dir).lexically_normal();
        if (path.filename().empty()) path = path.parent_path();  // "shop/" names the pack "shop"
        const std::string name = ContentPack::KeyOf(path.filename().string());
        const std::string file = FileName(r.format, name, r.version);
        if (!FileSystem::IsSafeName(name) || !FileSystem::IsSafeName(file)) {
            Log::Error("Pack builder: unsafe pack or file name \"", file, "\"");
            return false;
        }
        auto entries = ReadFolder(dir);
        if (!entries) return false;
        if (!r.imageRoot.empty()) {
            auto images = NamedImages(*entries, r.imageRoot, name);
            if (!images) return false;
            entries->insert(entries->end(), std::make_move_iterator(images->begin()),
                            std::make_move_iterator(images->end()));
        }
        auto archive = BuildArchive(*entries);
        if (!archive) return false;
        // Reading the archive back applies the default PackLimits and the loader's JSON checks
        // before the files are written. It also supplies the asset names for the manifest.
        auto pack = ContentPack::FromBytes(*archive, name);
        if (!pack) {
            Log::Error("Pack builder: pack ", name, " does not read back");
            return false;
        }
        const std::string manifest = PackManifest::Write(name, *archive, pack->GetAllAssetNames());
        if (!FileSystem::WriteAllBytes(FileSystem::Join(folder, file), *archive, true) ||
            !FileSystem::WriteAllText(FileSystem::Join(folder, file + ".manifest"), manifest, true))
            return false;
        packs.push_back({{"m_bundleName", name}, {"m_version", r.version}});
    }

    const std::string versionPath = FileSystem::Join(r.outDir, r.versionFile);
    Json root = Json::object();
    if (auto old = FileSystem::ReadAllText(versionPath)) {
        // Text that does not parse becomes a null value, which the object check below treats like
        // any other wrong shape.
        root = JsonText::Parse(*old).value_or(Json());
        if (!root.is_object()) {
            Log::Warning("Pack builder: ", versionPath, " is not a version file; written anew");
            root = Json::object();
        }
    }
    root["m_format"] = r.format;
    Json platforms = Json::array();
    // Drops this platform's old entry and appends the new one at the end: releasing Android over
    // [Android, iOS] gives [iOS, Android]. The new entry lists only the packs of this release, so
    // packs published earlier for the same platform must be passed again to stay listed.
    if (auto it = root.find("m_platformVersion"); it != root.end() && it->is_array())
        for (const auto& p : *it)
            if (!(p.is_object() && p.value("m_targetPlatform", "") == r.platform)) platforms.push_back(p);
    platforms.push_back({{"m_targetPlatform", r.platform}, {"m_bundleDatas", packs}});
    root["m_platformVersion"] = platforms;
    return FileSystem::WriteAllText(versionPath, root.dump(), true);
}

}  // namespace platform
