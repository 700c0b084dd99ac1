/*
 * Opens a zip archive held in memory as a pack of templates, textures and sprites. FromBytes
 * checks the archive against the limits and indexes its entries under normalised names without
 * extension; content is then inflated on demand by Read. The loaders turn a name into a key with
 * Find, build the object and keep it in loaded_, so later calls share it. A sprite is built on its
 * texture plus optional settings, and a template's own resource lookups are led back into the same
 * pack through LoadAsset. Loading needs both the open archive and its bytes, and Unload gives up
 * the two together.
 */
#include "platform/packs/content_pack.h"

#include <zip.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/data/scene_file.h"
#include "platform/data/template.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace platform {

namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The length test comes first, since the subtraction would wrap for a text shorter than the
    // suffix.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string_view LastSegment(std::string_view key) {
    const auto slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

// Pack templates placing pack templates recurse too; as deep as built-in templates may nest.
constexpr int kMaxTemplateNesting = 16;
// Counts across all packs on this thread, whereas building_ knows only the templates of one pack;
// a chain running through several packs is still bounded.
thread_local int templateNesting = 0;

// Only a view: the vector must stay alive and unchanged while the text is in use.
std::string_view TextOf(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Wants exactly n numbers. A failure may leave out partly written: [1, 2, "x", 4] stores two
// values and then returns false, so callers use out only after true.
bool ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

// Applied to entry names and to requested names alike, which is what makes lookups ignore case and
// slash style. "\UI\Star.PNG" becomes "ui/star.png"; a name of slashes alone becomes empty.
std::string ContentPack::KeyOf(std::string_view entryName) {
    std::string key(entryName);
    for (char& c : key) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const auto start = key.find_first_not_of('/');
    return start == std::string::npos ? std::string() : key.substr(start);
}

// Returns null when the pack is refused. From the point where the pack object exists, an early
// return destroys it, and its destructor closes the archive, so the checks below need no cleanup
// of their own.
std::shared_ptr<ContentPack> ContentPack::FromBytes(std::vector<uint8_t> bytes, std::string name,
                                                    const PackLimits& limits) {
    if (bytes.empty()) {  // libzip would read nothing as an empty archive
        Log::Warning("Content pack ", name, ": no bytes");
        return nullptr;
    }
    std::shared_ptr<ContentPack> pack(new ContentPack());
    pack->SetName(name);
    pack->limits_ = limits;
    pack->bytes_ = std::move(bytes);

    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer's ownership with the pack: libzip reads straight from bytes_, which
    // must not be changed or freed while zip_ is open.
    zip_source_t* source = zip_source_buffer_create(pack->bytes_.data(), pack->bytes_.size(), 0, &error);
    if (source) {
        pack->zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // A successful open takes the source over; after a failed one it still belongs to the
        // caller.
        if (!pack->zip_) zip_source_free(source);
    }
    if (!pack->zip_) {
        Log::Warning("Content pack ", name, ": not a readable archive (", zip_error_strerror(&error), ")");
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(pack->zip_, 0);
    // The sign is tested before the cast, as a negative count would turn into a huge unsigned one.
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
        Log::Warning("Content pack ", name, ": ", count, " entries, more than the ", limits.maxEntries, " allowed");
        return nullptr;
    }
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(pack->zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            Log::Warning("Content pack ", name, ": unreadable entry ", i);
            return nullptr;
        }
        // Declared sizes are added up before the skips below, so entries that are never indexed
        // count towards the total as well.
        total += st.size;
        if (total > limits.maxTotalBytes) {
            Log::Warning("Content pack ", name, ": unpacks to more than ", limits.maxTotalBytes, " bytes");
            return nullptr;
        }
        std::string key = KeyOf(st.name);
        if (key.empty() || key.back() == '/') continue;  // folders
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            Log::Warning("Content pack ", name, ": encrypted entry \"", st.name, "\" skipped");
            continue;
        }
        Kind kind = Kind::Other;
        size_t ext = 0;
        // Must be tested before ".json", which such a name also ends with. Cutting all ten
        // characters gives "ui/star.meta.json" the key "ui/star", the same as for "ui/star.png",
        // and that is how LoadSprite finds the settings.
        if (EndsWith(key, ".meta.json")) {
            kind = Kind::Meta;
            ext = 10;
        } else if (EndsWith(key, ".json")) {
            kind = Kind::Template;
            ext = 5;
        } else if (EndsWith(key, ".png") || EndsWith(key, ".jpg")) {
            kind = Kind::Image;
            ext = 4;
        } else if (EndsWith(key, ".jpeg")) {
            kind = Kind::Image;
            ext = 5;
        }
        // Also applies to kinds that are not indexed: one oversized entry refuses the whole pack,
        // not just itself.
        if (st.size > pack->CapOf(kind)) {
            Log::Warning("Content pack ", name, ": entry \"", st.name, "\" of ", st.size, " bytes is over the ",
                         pack->CapOf(kind), " its kind may hold");
            return nullptr;
        }
        if (kind == Kind::Other) continue;
        key.resize(key.size() - ext);
        // A file named only ".png" has no name left once its extension is cut.
        if (key.empty()) continue;
        const Entry entry{static_cast<uint64_t>(i), st.size, kind};
        // Settings have their own table so they can share a key with their picture. Templates and
        // images share one, so "a.json" and "a.png" compete for the key "a" and the earlier entry
        // in the archive wins.
        auto& table = kind == Kind::Meta ? pack->metas_ : pack->assets_;
        if (!table.emplace(key, entry).second) {
            Log::Warning("Content pack ", name, ": second entry for \"", key, "\" ignored");
            continue;
        }
        // Keeps archive order, which decides in Find when several entries have the same last
        // segment.
        if (kind != Kind::Meta) pack->names_.push_back(key);
    }
    for (const auto* table : {&pack->assets_, &pack->metas_})
        for (const auto& [key, entry] : *table)
            if (!pack->CheckText(key, entry)) return nullptr;
    return pack;
}

uint64_t ContentPack::CapOf(Kind kind) const {
    switch (kind) {
        case Kind::Template: return limits_.maxTemplateBytes;
        case Kind::Meta: return limits_.maxMetaBytes;
        case Kind::Image: return limits_.maxImageBytes;
        case Kind::Other: break;
    }
    return limits_.maxOtherBytes;
}

// Templates and sprite settings are lexed once as the pack opens, and one nested past its bound
// refuses the pack. A text that is merely not JSON is only logged when it is loaded, as a
// built-in one would be; a damaged entry is left to its load as well.
bool ContentPack::CheckText(const std::string& key, const Entry& e) const {
    if (e.kind != Kind::Template && e.kind != Kind::Meta) return true;
    const auto bytes = Read(e);
    if (!bytes) return true;
    const size_t depth = e.kind == Kind::Template ? limits_.maxTemplateDepth : limits_.maxMetaDepth;
    bool tooDeep = false;
    // A failed check without tooDeep means the text is broken in some other way, and that does not
    // refuse the pack.
    if (JsonText::Within(TextOf(*bytes), depth, &tooDeep) || !tooDeep) return true;
    Log::Warning("Content pack ", name(), ": ", key, e.kind == Kind::Meta ? ".meta" : "", " nested deeper than ",
                 depth, " levels; the pack is refused");
    return false;
}

ContentPack::~ContentPack() { Unload(); }

void ContentPack::Unload() {
    // The archive goes before the bytes it reads from. Discarding closes it without writing
    // anything.
    if (zip_) zip_discard(zip_);
    zip_ = nullptr;
    loaded_.clear();
    // Swapping with an empty vector releases the memory, where clear() would keep the capacity.
    // The name index stays, so Find still answers after Unload while the loaders return null.
    std::vector<uint8_t>().swap(bytes_);
}

// Tries the exact key, then the key without a known extension, then a bare name against last
// segments: "Star" finds "ui/star". The extension is only stripped, not compared with the entry's
// kind, so the loaders check the kind themselves. The pointer returned refers to the key inside
// assets_.
const std::string* ContentPack::Find(std::string_view name) const {
    std::string key = KeyOf(name);
    if (auto it = assets_.find(key); it != assets_.end()) return &it->first;
    for (std::string_view ext : {".json", ".png", ".jpg", ".jpeg"})
        if (EndsWith(key, ext))
            if (auto it = assets_.find(std::string_view(key).substr(0, key.size() - ext.size())); it != assets_.end())
                return &it->first;
    // A name with a folder in it must match in full; only bare names are searched for across
    // folders.
    if (key.find('/') != std::string::npos) return nullptr;
    for (const auto& n : names_)
        if (LastSegment(n) == key) return &assets_.find(n)->first;
    return nullptr;
}

bool ContentPack::Contains(std::string_view name) const { return Find(name) != nullptr; }

std::optional<std::vector<uint8_t>> ContentPack::Read(const Entry& e) const {
    if (!zip_) return std::nullopt;
    zip_file_t* f = zip_fopen_index(zip_, e.index, 0);
    if (!f) {
        Log::Warning("Content pack ", name(), ": cannot open entry ", e.index, " (", zip_strerror(zip_), ")");
        return std::nullopt;
    }
    // The declared size was checked against the limits; reading one byte past it catches an
    // entry that inflates to more than it declares.
    std::vector<uint8_t> out(static_cast<size_t>(e.size) + 1);
    size_t got = 0;
    bool ok = true;
    while (got < out.size()) {
        const zip_int64_t n = zip_fread(f, out.data() + got, out.size() - got);
        if (n < 0) {
            ok = false;
            break;
        }
        // The end of the entry; a short one leaves got below the declared size and fails the test
        // after the loop.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    zip_fclose(f);
    if (!ok || got != e.size) {
        Log::Warning("Content pack ", name(), ": entry ", e.index, " is damaged or not its declared size");
        return std::nullopt;
    }
    out.resize(got);
    return out;
}

std::shared_ptr<Template> ContentPack::LoadTemplate(std::string_view name) {
    const std::string* key = Find(name);
    if (!key || !zip_) return nullptr;
    const Entry& e = assets_.at(*key);
    if (e.kind != Kind::Template) return nullptr;
    // loaded_ holds objects of several types under one map. The prefix keeps a picture's texture
    // and sprite apart and makes the cast from the stored base pointer correct.
    const std::string cacheKey = "t:" + *key;
    if (auto it = loaded_.find(cacheKey); it != loaded_.end()) return std::static_pointer_cast<Template>(it->second);
    auto bytes = Read(e);
    if (!bytes) return nullptr;
    const std::string file = this->name() + ":" + *key;
    bool tooDeep = false;
    std::optional<Json> parsed = JsonText::Parse(TextOf(*bytes), limits_.maxTemplateDepth, &tooDeep);
    if (tooDeep) {
        Log::Warning("Content pack ", file, ": template nested too deeply");
        return nullptr;
    }
    if (!parsed || !parsed->is_object()) {
        Log::Warning("Content pack ", file, ": not a template");
        return nullptr;
    }
    const Json& j = *parsed;
    // Catches indirect loops too: if a places b and b places a, the second load of a finds its key
    // still in the set and returns null.
    if (building_.contains(*key)) {
        Log::Error("Content pack ", file, ": the template places itself; not placed");
        return nullptr;
    }
    // The outermost template sees 0 and the sixteenth level sees 15; a seventeenth sees 16 and is
    // refused.
    if (templateNesting >= kMaxTemplateNesting) {
        Log::Error("Content pack ", file, ": templates nest deeper than ", kMaxTemplateNesting, "; not placed");
        return nullptr;
    }
    std::unique_ptr<Node> root;
    {
        // Undoes the mark and the count however the block is left, even by an exception; a key
        // left behind would block that template for good. The reference is to the key in assets_,
        // which outlives the block.
        struct Building {
            std::set<std::string, std::less<>>& set;
            const std::string& key;
            Building(std::set<std::string, std::less<>>& s, const std::string& k) : set(s), key(k) {
                set.insert(key);
                ++templateNesting;
            }
            ~Building() {
                --templateNesting;
                set.erase(key);
            }
        } building(building_, *key);
        // Confined to this block so that the callback, which holds this, serves only the tree
        // being built. Templates placed inside re-enter LoadTemplate through it.
        Resources::SourceScope fromThisPack(
            [this](std::type_index type, const std::string& path) { return LoadAsset(type, path); });
        root = SceneFile::BuildTree(j, file);
    }
    if (!root) return nullptr;
    auto t = std::make_shared<Template>(std::move(root));
    t->SetResourcePath(*key);
    // Stored only on success, so a template that failed is tried again at the next request.
    loaded_[cacheKey] = t;
    return t;
}

// Compares exact types: asking for a base class or another resource type gives null.
std::shared_ptr<Object> ContentPack::LoadAsset(std::type_index type, std::string_view name) {
    if (type == std::type_index(typeid(Template))) return LoadTemplate(name);
    if (type == std::type_index(typeid(Sprite))) return LoadSprite(name);
    if (type == std::type_index(typeid(Texture))) return LoadTexture(name);
    return nullptr;
}

std::shared_ptr<Texture> ContentPack::LoadTexture(std::string_view name) {
    const std::string* key = Find(name);
    if (!key || !zip_) return nullptr;
    const Entry& e = assets_.at(*key);
    if (e.kind != Kind::Image) return nullptr;
    const std::string cacheKey = "x:" + *key;
    if (auto it = loaded_.find(cacheKey); it != loaded_.end()) return std::static_pointer_cast<Texture>(it->second);
    auto bytes = Read(e);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture>();
    // A picture that does not decode is not remembered, so each further request reads and warns
    // again.
    if (!texture->LoadImage(*bytes)) {
        Log::Warning("Content pack ", this->name(), ":", *key, ": not a PNG or JPEG image");
        return nullptr;
    }
    texture->SetName(std::string(LastSegment(*key)));
    texture->SetResourcePath(*key);
    loaded_[cacheKey] = texture;
    return texture;
}

std::shared_ptr<Sprite> ContentPack::LoadSprite(std::string_view name) {
    const std::string* key = Find(name);
    if (!key) return nullptr;
    const std::string cacheKey = "s:" + *key;
    if (auto it = loaded_.find(cacheKey); it != loaded_.end()) return std::static_pointer_cast<Sprite>(it->second);
    // Passes the resolved key, which Find matches exactly at its first step. LoadTexture also
    // turns away templates and unloaded packs, so neither is tested here.
    auto texture = LoadTexture(*key);
    if (!texture) return nullptr;

    // What a picture without settings gets: the whole texture, a centred pivot and 100 pixels per
    // unit. Each setting below replaces its own default, and a bad value leaves that default in
    // place without affecting the others.
    Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100.0f;
    Vector4 border;
    if (auto m = metas_.find(*key); m != metas_.end()) {
        const std::string file = this->name() + ":" + *key + ".meta";
        auto bytes = Read(m->second);
        // An unreadable entry and invalid JSON both end up as a null value, so the one object test
        // below handles them together.
        const Json j = bytes ? JsonText::Parse(TextOf(*bytes), limits_.maxMetaDepth).value_or(Json()) : Json();
        if (!j.is_object()) {
            Log::Warning("Content pack ", file, ": not sprite settings; defaults used");
        } else {
            float f[4];
            if (auto it = j.find("rect"); it != j.end()) {
                // The rect needs a positive size and must lie inside the texture. On one 64 pixels
                // wide, x 32 with width 32 just fits, while x 40 with width 32 ends at 72 and is
                // refused.
                if (ReadFloats(*it, f, 4) && f[0] >= 0 && f[1] >= 0 && f[2] > 0 && f[3] > 0 &&
                    f[0] + f[2] <= static_cast<float>(texture->width()) &&
                    f[1] + f[3] <= static_cast<float>(texture->height()))
                    rect = Rect{f[0], f[1], f[2], f[3]};
                else
                    Log::Warning(file, ": bad rect ", it->dump());
            }
            if (auto it = j.find("pivot"); it != j.end()) {
                // Two numbers are the only condition; a pivot outside 0 to 1 is accepted.
                if (ReadFloats(*it, f, 2))
                    pivot = Vector2{f[0], f[1]};
                else
                    Log::Warning(file, ": bad pivot ", it->dump());
            }
            if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
                if (it->is_number() && it->get<float>() > 0)
                    ppu = it->get<float>();
                else
                    Log::Warning(file, ": bad pixelsPerUnit ", it->dump());
            }
            if (auto it = j.find("border"); it != j.end()) {
                if (ReadFloats(*it, f, 4))
                    border = Vector4{f[0], f[1], f[2], f[3]};
                else
                    Log::Warning(file, ": bad border ", it->dump());
            }
            // Changes the texture itself, which is shared through loaded_, so others using that
            // texture see point filtering too. Other values are passed over without a warning.
            if (auto it = j.find("filterMode"); it != j.end() && it->is_string() && it->get<std::string>() == "Point")
                texture->SetFilterMode(FilterMode::Point);
        }
    }
    auto sprite = Sprite::Create(texture, rect, pivot, ppu, border);
    if (!sprite) return nullptr;
    sprite->SetName(std::string(LastSegment(*key)));
    sprite->SetResourcePath(*key);
    loaded_[cacheKey] = sprite;
    return sprite;
}

}  // namespace platform
