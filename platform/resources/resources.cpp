/*
 * Loads assets by type and path from a folder on disk and shares them through one process-wide
 * cache. LoadAny asks the calling thread's source first, if there is one, and otherwise goes to
 * LoadBuiltIn, which tries the cache, then the broken marks, then the loader registered for the
 * type. Loaders can read their files through FindFile, LoadText and the JSON readers, which all
 * pass the path through CheckPath. Changing the root empties the cache and the broken marks but
 * keeps the loaders.
 */
#include "platform/resources/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {
struct State {
    std::string root;
    std::unordered_map<std::type_index, Resources::AnyLoader> loaders;
    // (type, clean path) → asset
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Object>> cache;
    std::set<std::pair<std::type_index, std::string>> broken;
};
// Built on first use, because loaders are registered from static initialisers in other source
// files, which may run before this file's own globals are ready.
State& S() {
    static State s;
    return s;
}

thread_local Resources::Source currentSource;

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

void Resources::SetRoot(std::string root) {
    S().root = std::move(root);
    // Cached assets and broken marks describe files below the old root, so neither may outlive the
    // change.
    UnloadAll();
}

const std::string& Resources::Root() {
    auto& s = S();
    // An empty root means none has been chosen yet. The first call settles it from the
    // environment, or from the source folder when the variable is unset or empty, and later calls
    // reuse that result.
    if (s.root.empty()) {
        const char* env = std::getenv("QLLBY_RESOURCES");
        s.root = env && *env ? env : std::string(QLLBY_SOURCE_DIR) + "/resources";
    }
    return s.root;
}

std::optional<std::string> Resources::CheckPath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        Log::Error("resource path \"", std::string(path), "\" refused: ", why);
        return std::nullopt;
    };
    if (p.empty()) return refuse("empty");
    if (p.front() == '/') return refuse("absolute");
    if (p.size() >= 2 && p[1] == ':') return refuse("drive letter");
    size_t start = 0;
    // The "<=" lets a trailing slash be caught: for "a/" the second round starts at 2, the size of
    // the path, finds an empty segment and refuses it.
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string seg = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg.empty()) return refuse("empty segment");
        if (seg == ".." || seg == ".") return refuse("relative segment");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return p;
}

std::optional<std::string> Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> exts) {
    auto clean = CheckPath(path);
    if (!clean) return std::nullopt;
    for (auto ext : exts) {
        std::string f = Root() + "/" + *clean + std::string(ext);
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as absent instead of
        // throwing.
        if (fs::is_regular_file(f, ec)) return f;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The order decides which file wins when several share a path. The empty extension comes last
    // and serves paths that already carry their own.
    auto f = FindFile(path, {".json", ".txt", ".bytes", ""});
    if (!f) return std::nullopt;
    return ReadFile(*f);
}

std::optional<Json> Resources::LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    bool tooDeep = false;
    std::optional<Json> j = JsonText::Parse(*text, JsonText::kMaxDepth, &tooDeep);
    if (tooDeep)
        Log::Error(path, ": nested deeper than ", JsonText::kMaxDepth, " levels; the file is refused");
    else if (!j)
        Log::Error("resource \"", std::string(path), "\" is not valid JSON");
    return j;
}

std::optional<JsonTape> Resources::LoadJsonTape(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    bool tooDeep = false;
    std::optional<JsonTape> tape = JsonTape::Parse(*text, JsonTape::kDefaultMaxDepth, &tooDeep);
    if (tooDeep)
        Log::Error(path, ": nested deeper than ", JsonTape::kDefaultMaxDepth, " levels; the file is refused");
    else if (!tape)
        Log::Error("resource \"", std::string(path), "\" is not valid JSON");
    return tape;
}

std::string Resources::NameOf(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    std::vector<std::string> out;
    auto clean = CheckPath(folder);
    if (!clean) return out;
    std::error_code ec;
    fs::path dir = fs::path(Root()) / *clean;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string name = e.path().filename().string();
        // Without this, "icon.meta.json" would be listed as a resource called "icon.meta", since
        // only the last extension is cut off.
        if (name.ends_with(".meta.json") || name.ends_with(".meta")) continue;
        out.push_back(*clean + "/" + e.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    // "a.png" and "a.json" both give the path "a", which must be listed once. unique drops only
    // neighbouring duplicates, so the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Resources::AddLoader(std::type_index type, AnyLoader loader) { S().loaders[type] = std::move(loader); }

// Scopes nest by each keeping the source it replaced, so they must end in reverse order and on the
// thread that opened them.
Resources::SourceScope::SourceScope(Source source) : previous_(std::move(currentSource)) {
    currentSource = std::move(source);
}

Resources::SourceScope::~SourceScope() { currentSource = std::move(previous_); }

std::shared_ptr<Object> Resources::LoadAny(std::type_index type, std::string_view path) {
    if (!currentSource) return LoadBuiltIn(type, path);
    auto clean = CheckPath(path);
    if (!clean) return nullptr;
    // A copy: the source may open scopes of its own, which replace currentSource while it runs.
    const Source source = currentSource;
    if (auto asset = source(type, *clean)) return asset;
    // A loader may load further assets through LoadAny, and those nested loads must not reach the
    // source either.
    SourceScope builtIn(nullptr);
    return LoadBuiltIn(type, *clean);
}

std::shared_ptr<Object> Resources::LoadBuiltIn(std::type_index type, std::string_view path) {
    auto& s = S();
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    // Slashes are unified before the lookup, so "a\b" and "a/b" share one entry. The lookup can
    // precede CheckPath because only paths that passed it are ever stored.
    auto key = std::make_pair(type, p);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        // An entry whose object is no longer alive is dropped and loaded afresh, even if someone
        // still holds the pointer.
        if (it->second && IsAlive(it->second.get())) return it->second;
        s.cache.erase(it);
    }
    auto clean = CheckPath(p);
    if (!clean) return nullptr;
    if (s.broken.contains(std::make_pair(type, *clean))) return nullptr;
    std::shared_ptr<Object> asset;
    // TextAsset is handled here directly, so a loader registered for that type would not be
    // called.
    if (type == std::type_index(typeid(TextAsset))) {
        if (auto text = LoadText(*clean)) {
            auto t = std::make_shared<TextAsset>();
            t->SetName(NameOf(*clean));
            t->SetText(std::move(*text));
            asset = t;
        }
    } else if (auto it = s.loaders.find(type); it != s.loaders.end()) {
        asset = it->second(*clean);
    }
    // A failed load is not cached: the next request tries the disk again unless the loader marked
    // the path as broken.
    if (!asset) return nullptr;
    if (auto* a = dynamic_cast<Asset*>(asset.get())) {
        a->SetResourcePath(*clean);
        if (a->name().empty()) a->SetName(NameOf(*clean));
    }
    s.cache[key] = asset;
    return asset;
}

void Resources::UnloadUnused() {
    auto& c = S().cache;
    // Unloading one asset may release others (a template holding sprites): repeat until stable.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = c.begin(); it != c.end();) {
            // A count of one is the cache's own reference. Erasing an entry can bring one already
            // passed in this sweep down to one, hence the further round.
            if (it->second.use_count() <= 1) {
                it = c.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
}

void Resources::UnloadAll() {
    // Assets still held elsewhere stay valid, but the next load of the same path creates a second,
    // separate object.
    S().cache.clear();
    S().broken.clear();
}

void Resources::AddBroken(std::type_index type, const std::string& cleanPath) {
    // The path must be the one the loader was given, as LoadBuiltIn compares it exactly, together
    // with the type.
    S().broken.insert(std::make_pair(type, cleanPath));
}

size_t Resources::CachedCount() { return S().cache.size(); }

namespace detail {
std::shared_ptr<Object> LoadAssetAny(std::type_index type, const std::string& path) {
    return Resources::LoadAny(type, path);
}
std::string AssetPathOf(const Object& asset) {
    // Objects that are not an Asset have no path, so their name stands in for it.
    if (auto* a = dynamic_cast<const Asset*>(&asset)) return a->resourcePath();
    return asset.name();
}
}  // namespace detail

}  // namespace platform
