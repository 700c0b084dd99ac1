/*
 * Reads, writes and clones records through describe callbacks: each callback is handed a Fields
 * object whose mode decides whether values come from a JsonView, go to a Json document or text
 * sink, or pass through a CopyTable. Nested records run on fresh Fields objects that share the
 * outer one's source or sink. Reading marks each key looked up through Find, so ReportUnknownKeys
 * has to run after the describe callback. For a clone, the table is filled in CopyFrom mode first,
 * then read back in CopyTo mode, with object references redirected to their clones. The text path
 * writes straight into a string and falls back on the JSON library's serializer where its
 * shortcuts don't apply.
 */
#include "platform/data/fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/core/node.h"
#include "platform/core/text_format.h"

namespace platform {

// Blocks that fields are bumped out of and that go all at once with their table: nothing in a
// copy table is freed on its own.
class Fields::CopyTable::Arena final : public std::pmr::memory_resource {
public:
    void* Bump(size_t size, size_t align) {
        // Rounds the next free address up to a multiple of align, which must be a power of two for
        // the mask to work: 0x1003 with align 8 becomes 0x1008.
        const uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(uintptr_t{align} - 1);
        if (!next_ || at + size > reinterpret_cast<uintptr_t>(end_)) return Grow(size, align);
        next_ = reinterpret_cast<char*>(at + size);
        return reinterpret_cast<void*>(at);
    }

private:
    void* Grow(size_t size, size_t align) {
        // Adding align to size leaves room for the worst padding, so the Bump at the end always
        // fits and can't come back here. The first block is at least 4096 bytes, since the
        // starting 2048 is doubled before use. Whatever was left of the previous block is given
        // up.
        blockSize_ = std::max(blockSize_ * 2, size + align);
        blocks_.emplace_back(new char[blockSize_]);  // left unset: fields are built in place
        next_ = blocks_.back().get();
        end_ = next_ + blockSize_;
        return Bump(size, align);
    }
    void* do_allocate(size_t size, size_t align) override { return Bump(size, align); }
    void do_deallocate(void*, size_t, size_t) override {}
    // Memory from one arena can't be handed back to another, so only the same object compares
    // equal.
    bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override { return this == &o; }

    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t blockSize_ = 2048;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

Fields::CopyTable::CopyTable() = default;

// A table given a shared arena doesn't own it; that arena has to outlive the table, because Clear
// still runs destructors on values stored there.
Fields::CopyTable::CopyTable(Arena* shared) : shared_(shared) {}

Fields::CopyTable::CopyTable(CopyTable&& o) noexcept
    : arena_(std::move(o.arena_)), shared_(o.shared_), entries_(std::move(o.entries_)), cursor_(o.cursor_) {
    // Entries left behind would have their values destroyed a second time by the moved-from
    // table's destructor.
    o.entries_.clear();
}

// Values live in arena memory, which doesn't know their types. Their destructors have to run here,
// before the members, and with them an owned arena, are released.
Fields::CopyTable::~CopyTable() { Clear(); }

void Fields::CopyTable::Clear() {
    // destroy is called without a check, so each entry needs a callable one, even for a type with
    // nothing to clean up.
    for (auto& e : entries_) e.destroy(e.value);
    entries_.clear();
    cursor_ = 0;
}

Fields::CopyTable::Arena* Fields::CopyTable::GetArena() {
    // A shared arena wins; otherwise a private one is made on first use, so a table that stays
    // empty costs no block.
    if (shared_) return shared_;
    if (!arena_) arena_ = std::make_unique<Arena>();
    return arena_.get();
}

void* Fields::CopyTable::Allocate(size_t size, size_t align) { return GetArena()->Bump(size, align); }

// refs may be null, in which case DecodeRef accepts references but drops them. The context is
// moved in ready-made, so no parent is needed to name the place in warnings.
Fields Fields::Reader(JsonView in, Context ctx, std::vector<PendingRef>* refs, Node* holder) {
    Fields f;
    f.mode_ = Mode::Read;
    f.in_ = in;
    f.ctx_ = std::move(ctx);
    f.refs_ = refs;
    f.holder_ = holder;
    return f;
}

Fields Fields::Writer(Json& out) {
    Fields f;
    f.mode_ = Mode::Write;
    f.out_ = &out;
    return f;
}

Fields Fields::CopyFrom(CopyTable& table) {
    Fields f;
    f.mode_ = Mode::CopyFrom;
    f.table_ = &table;
    return f;
}

// Rewinds the table's cursor, so the same filled table can be read out again for another clone.
// The table and remap are held by pointer and must outlive the returned object.
Fields Fields::CopyTo(CopyTable& table, const Remap& remap) {
    Fields f;
    f.mode_ = Mode::CopyTo;
    f.table_ = &table;
    f.remap_ = &remap;
    table.cursor_ = 0;
    return f;
}

// Keeps a pointer to this object and a view of key instead of building the context now; most
// records never warn, and the joined owner name would be wasted work. Both must therefore stay
// alive until context() is first called on the result, or until the result is gone.
Fields Fields::Nested(JsonView in, Json* out, std::string_view key) {
    Fields f;
    f.mode_ = mode_;
    f.in_ = in;
    f.out_ = out;
    f.parent_ = this;
    f.nestedKey_ = key;
    f.refs_ = refs_;
    f.holder_ = holder_;
    return f;
}

// A nested record has a table of its own, whose cursor starts from the first entry independently
// of the outer table's. The remap is passed on so that references inside nested records are
// redirected too.
Fields Fields::NestedCopy(CopyTable& table) {
    Fields f;
    f.mode_ = mode_;
    f.table_ = &table;
    f.remap_ = remap_;
    table.cursor_ = 0;
    return f;
}

const Fields::Context& Fields::context() const {
    // Resolves the chain of parents on first use and caches the result: owner "Door" with nested
    // key "lock" gives "Door.lock", and an empty key adds nothing. Clearing parent_ marks the work
    // as done, so the key isn't appended again on the next call.
    if (parent_) {
        ctx_ = parent_->context();
        if (!nestedKey_.empty()) ctx_.owner.append(".").append(nestedKey_);
        parent_ = nullptr;
    }
    return ctx_;
}

JsonView Fields::Find(std::string_view key) {
    size_t ordinal = 0;
    const JsonView found = in_.find(key, &ordinal);
    // Marks the entry even if its value later fails to decode, so a bad value isn't also reported
    // as an unknown key.
    if (found.valid()) Visit(ordinal);
    return found;
}

void Fields::Visit(size_t ordinal) {
    // The first 64 positions take one bit each, without allocating. Later ones go to a list, since
    // shifting a 64-bit value by 64 or more is undefined.
    if (ordinal < 64)
        visitedLow_ |= uint64_t{1} << ordinal;
    else
        visitedHigh_.push_back(ordinal);
}

bool Fields::Visited(size_t ordinal) const {
    if (ordinal < 64) return (visitedLow_ >> ordinal) & 1;
    return std::find(visitedHigh_.begin(), visitedHigh_.end(), ordinal) != visitedHigh_.end();
}

// Creates the key with a null value when it is missing, and turns a null document into an object.
Json& Fields::Slot(std::string_view key) { return (*out_)[std::string(key)]; }

void Fields::PutEntry(std::string_view key, const void* type, void* value, void (*destroy)(void*)) {
    // The key is copied into the arena because the caller's text may be gone by the time the entry
    // is read back. The kept view carries its length, so nothing relies on a terminator.
    char* kept = static_cast<char*>(table_->Allocate(key.size() + 1, 1));
    std::copy(key.begin(), key.end(), kept);
    if (table_->entries_.capacity() == 0) {
        table_->entries_ = std::pmr::vector<CopyTable::Entry>(table_->GetArena());
        table_->entries_.reserve(16);
    }
    table_->entries_.push_back(CopyTable::Entry{std::string_view(kept, key.size()), type, value, destroy});
}

// Returns the stored value for a key and type, or null when there is none; the table keeps
// ownership. Both must match, so a key stored under another type is not handed out.
void* Fields::TakeEntry(std::string_view key, const void* type) {
    auto& entries = table_->entries_;
    // Source and clone describe the same fields in the same order, so the next entry is the
    // usual match; a Describe that branches on its values still finds its keys.
    size_t& cursor = table_->cursor_;
    auto matches = [&](const CopyTable::Entry& e) { return e.type == type && e.key == key; };
    if (cursor < entries.size() && matches(entries[cursor])) return entries[cursor++].value;
    for (size_t i = 0; i < entries.size(); ++i)
        if (matches(entries[i])) {
            // Moving the cursor past the hit puts later lookups back on the quick path. With
            // entries a, b, c and the cursor at 0, asking for b scans to index 1 and sets the
            // cursor to 2, where c then matches at once.
            cursor = i + 1;
            return entries[i].value;
        }
    return nullptr;
}

Object* Fields::Remapped(Object* original) const {
    if (!original || !remap_) return original;
    // Refs into the cloned subtree follow the clone; refs outside stay.
    Object* clone = remap_->Find(original->GetInstanceID());
    return clone ? clone : original;
}

// Widening a float directly would expose its rounding error: 0.1f becomes 0.10000000149011612.
// Going through the shortest decimal, "0.1", gives the double 0.1 instead. JSON has no form for
// NaN or infinity, so those become 0 with a warning.
double Fields::FloatForJson(float f) {
    if (!std::isfinite(f)) {
        Log::Warning("a value that is not a finite number is written as 0");
        return 0;
    }
    // The shortest decimal that reads back as this float, turned into the nearest double.
    char buf[64];
    // The last byte is held back for the terminator that strtod needs.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

void Fields::BadValue(std::string_view key, JsonView j) {
    if (mode_ != Mode::Read) return;
    const Context& ctx = context();
    Log::Warning(ctx.file, ": ", ctx.nodePath, " ", ctx.owner, ".", key, ": bad value ", detail::JsonExcerpt(j),
                 ", default kept");
}

// Warns once for each key that no lookup asked for, leaving out those in ignore.
void Fields::ReportUnknownKeys(std::initializer_list<std::string_view> ignore) {
    if (mode_ != Mode::Read || !in_.is_object()) return;
    bool unasked = false;
    // Checks first whether anything was left unvisited, so the usual case returns before any list,
    // set or context is built.
    for (auto it = in_.begin(); it != in_.end() && !unasked; ++it) unasked = !Visited(it.ordinal());
    if (!unasked) return;
    std::vector<std::string_view> asked;
    // A lookup marks one position only. For {"a":1,"a":2,"b":3} with just "a" asked for, the other
    // "a" is unvisited too, and this list of names keeps it from being reported along with "b".
    for (auto it = in_.begin(); it != in_.end(); ++it)
        if (Visited(it.ordinal())) asked.push_back(it.key());
    const Context& ctx = context();
    std::unordered_set<std::string_view> reported;
    for (auto it = in_.begin(); it != in_.end(); ++it) {
        const std::string_view k = it.key();
        if (Visited(it.ordinal())) continue;
        // A key the text repeats is one key, as in a document.
        if (std::find(asked.begin(), asked.end(), k) != asked.end()) continue;
        if (std::find(ignore.begin(), ignore.end(), k) != ignore.end()) continue;
        if (!reported.insert(k).second) continue;
        Log::Warning(ctx.file, ": ", ctx.nodePath, " ", ctx.owner, ": unknown key \"", detail::TextExcerpt(k),
                     "\"");
    }
}

// --- readers --------------------------------------------------------------------------------

bool Fields::DecodeBool(JsonView j, bool& v) {
    if (j.is_boolean()) {
        v = j.boolean();
        return true;
    }
    // Any nonzero integer counts as true.
    if (j.is_number_integer()) {  // saves write flags as 0 and 1
        v = j.integer() != 0;
        return true;
    }
    return false;
}

namespace {
// A whole number held as a double, when it is exactly one and well inside int64's range.
bool WholeNumber(JsonView j, int64_t& out) {
    const double d = j.number();
    // The limits sit just inside int64's range, about 9.22e18, because casting a double outside
    // that range is undefined. So 3.0 passes as 3, while 3.5 and 1e19 are refused.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9.0e18 || d > 9.0e18) return false;
    out = static_cast<int64_t>(d);
    return true;
}
}  // namespace

// Accepts integers and whole-number floats within lo to hi, both included. On failure v keeps its
// old value.
bool Fields::DecodeSigned(JsonView j, int64_t& v, int64_t lo, int64_t hi) {
    int64_t n = 0;
    if (j.is_number_unsigned()) {
        const uint64_t u = j.unsigned_integer();
        // Compared while still unsigned: a value above int64's maximum would turn negative in the
        // cast and could then slip past the range check below.
        if (u > static_cast<uint64_t>(hi)) return false;
        n = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        n = j.integer();
    } else if (!j.is_number_float() || !WholeNumber(j, n)) {
        return false;
    }
    if (n < lo || n > hi) return false;
    v = n;
    return true;
}

// The counterpart of DecodeSigned for 0 to hi: negative numbers are refused before the cast, which
// would otherwise wrap -1 to the largest uint64.
bool Fields::DecodeUnsigned(JsonView j, uint64_t& v, uint64_t hi) {
    uint64_t n = 0;
    if (j.is_number_unsigned()) {
        n = j.unsigned_integer();
    } else if (j.is_number_integer()) {
        const int64_t s = j.integer();
        if (s < 0) return false;
        n = static_cast<uint64_t>(s);
    } else {
        int64_t s = 0;
        if (!j.is_number_float() || !WholeNumber(j, s) || s < 0) return false;
        n = static_cast<uint64_t>(s);
    }
    if (n > hi) return false;
    v = n;
    return true;
}

bool Fields::DecodeEnum(JsonView j, int64_t& v, std::span<const std::pair<std::string_view, int>> names) {
    // A number only has to fit in an int; it needn't be one of the listed values. Strings must
    // match a listed name exactly, so an enum without names takes numbers alone.
    if (j.is_number_integer()) return DecodeSigned(j, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (j.is_string()) {
        const std::string_view s = j.string();
        for (auto& [name, value] : names)
            if (name == s) {
                v = value;
                return true;
            }
    }
    return false;
}

bool Fields::DecodeFloat(JsonView j, float& v) { return detail::ReadFloat(j, v); }

bool Fields::DecodeDouble(JsonView j, double& v) {
    if (!j.is_number()) return false;
    const double d = j.number();
    if (!std::isfinite(d)) return false;
    v = d;
    return true;
}

bool Fields::DecodeString(JsonView j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.string();
    return true;
}

// Starts from the current value, so an object that names only "y" leaves x as it was. The vector
// is replaced only if every given component was good.
bool Fields::DecodeVector2(JsonView j, Vector2& v) {
    static const char* const names[] = {"x", "y"};
    float f[2] = {v.x, v.y};
    if (!detail::ReadFloats(j, f, 2, names)) return false;
    v = Vector2{f[0], f[1]};
    return true;
}

bool Fields::DecodeVector3(JsonView j, Vector3& v) {
    static const char* const names[] = {"x", "y", "z"};
    float f[3] = {v.x, v.y, v.z};
    if (!detail::ReadFloats(j, f, 3, names)) return false;
    v = Vector3{f[0], f[1], f[2]};
    return true;
}

// An array of two sets x and y and keeps the current width and height; three or four entries fill
// the rest in order.
bool Fields::DecodeRect(JsonView j, Rect& v) {
    static const char* const names[] = {"x", "y", "width", "height"};
    float f[4] = {v.x, v.y, v.width, v.height};
    if (!detail::ReadFloats(j, f, 4, names)) return false;
    v = Rect{f[0], f[1], f[2], f[3]};
    return true;
}

namespace {
// The two entries of a pair such as [value, time].
bool Pair(JsonView j, JsonView& first, JsonView& second) {
    // The exact size is checked first, so both steps of the iterator below stay in range.
    if (!j.is_array() || j.size() != 2) return false;
    auto it = j.begin();
    first = *it;
    second = *++it;
    return true;
}
}  // namespace

// Keys are gathered in local lists and handed over together at the end, so one bad key leaves the
// gradient as it was. A missing or non-array "colorKeys" or "alphaKeys" isn't an error: that list
// is passed on empty.
bool Fields::DecodeGradient(JsonView j, Gradient& v) {
    if (!j.is_object()) return false;
    std::vector<GradientColorKey> ck;
    std::vector<GradientAlphaKey> ak;
    if (const JsonView keys = j.find("colorKeys"); keys.is_array())
        for (const JsonView e : keys) {
            Color c;
            float t = 0;
            JsonView first, second;
            if (!Pair(e, first, second) || !detail::ColorFromJson(first, c) || !detail::ReadFloat(second, t))
                return false;
            ck.push_back(GradientColorKey{c, t});
        }
    if (const JsonView keys = j.find("alphaKeys"); keys.is_array())
        for (const JsonView e : keys) {
            float a = 0, t = 0;
            JsonView first, second;
            if (!Pair(e, first, second) || !detail::ReadFloat(first, a) || !detail::ReadFloat(second, t)) return false;
            ak.push_back(GradientAlphaKey{a, t});
        }
    v.SetKeys(ck, ak);
    return true;
}

// Decodes every element even after one fails, so each bad one gets its turn. False can mean two
// things: a value that isn't an array leaves the list alone, while a bad element leaves it resized
// and partly filled.
bool Fields::DecodeList(JsonView j, ListOps& list, std::string_view key) {
    if (!j.is_array()) return false;
    const size_t n = j.size();
    list.Resize(n);
    std::vector<bool> bad(n, false);
    bool ok = true;
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i)
        if (!list.DecodeAt(*this, i, *it, key)) bad[i] = true, ok = false;
    // Bad elements are dropped in one go after the loop, since removing them earlier would shift
    // the indices still to be decoded. For [1,"x",3] read as integers, the flags are false, true,
    // false.
    if (!ok) list.Drop(bad);
    return ok;
}

bool Fields::DecodeCopy(JsonView j, void* v, bool (*decode)(Fields&, const Json&, void*, std::string_view),
                        std::string_view key) {
    // Serves decoders that take a Json document instead of a view. The copy dies when this
    // returns, so decode must not hold on to it.
    const Json copy = j.ToJson();
    return decode(*this, copy, v, key);
}

// True means only that the value was an object; trouble with single fields is a matter for
// describe, not for this result.
bool Fields::DecodeRecord(JsonView j, void* record, void (*describe)(void*, Fields&), std::string_view key) {
    if (!j.is_object()) return false;
    Fields nested = Nested(j, nullptr, key);
    describe(record, nested);
    nested.ReportUnknownKeys();
    return true;
}

// Null is assigned at once, but a named reference is only queued, with the callbacks that will set
// and check it. Whatever assign captures must stay valid until the queue is worked through.
bool Fields::DecodeRef(JsonView j, std::string_view key, std::function<void(Object*)> assign,
                       std::function<bool(Object*)> accepts) {
    if (j.is_null()) {
        assign(nullptr);
        return true;
    }
    if (!j.is_object()) return false;
    const JsonView ref = j.find("ref");
    if (!ref.is_string()) return false;
    std::string type;
    if (const JsonView c = j.find("component"); c.is_string()) type = c.string();
    if (!refs_) return true;  // plain records carry no refs
    // The location is built as text now, because this object and its parents may be gone when the
    // reference is resolved.
    refs_->push_back(PendingRef{holder_, std::string(ref.string()), std::move(type), std::move(assign), std::move(accepts),
                                context().file + ": " + context().nodePath + " " + context().owner + "." +
                                    std::string(key)});
    return true;
}

// Returns 0 for a bad value, 1 for null and 2 when path was set; path is untouched in the first
// two cases.
int Fields::DecodeAssetPath(JsonView j, std::string& path) {
    if (j.is_null()) return 1;
    if (!j.is_string()) return 0;
    path = j.string();
    return 2;
}

void Fields::MissingAsset(std::string_view key, const std::string& path) const {
    const Context& ctx = context();
    Log::Warning(ctx.file, ": ", ctx.nodePath, " ", ctx.owner, ".", key, ": no asset at \"",
                 detail::TextExcerpt(path), "\"");
}

// --- writers --------------------------------------------------------------------------------

void Fields::EncodeBool(bool v, Json& out) { out = v; }
void Fields::EncodeSigned(int64_t v, Json& out) { out = v; }
void Fields::EncodeUnsigned(uint64_t v, Json& out) { out = v; }
void Fields::EncodeFloat(float v, Json& out) { out = FloatForJson(v); }
void Fields::EncodeDouble(double v, Json& out) {
    if (!std::isfinite(v)) {
        Log::Warning("a value that is not a finite number is written as 0");
        v = 0;
    }
    out = v;
}
void Fields::EncodeString(const std::string& v, Json& out) { out = v; }
void Fields::EncodeNull(Json& out) { out = nullptr; }

// Written as a plain array, the short form that ReadFloats accepts back.
void Fields::EncodeVector2(const Vector2& v, Json& out) { out = Json::array({FloatForJson(v.x), FloatForJson(v.y)}); }

void Fields::EncodeVector3(const Vector3& v, Json& out) {
    out = Json::array({FloatForJson(v.x), FloatForJson(v.y), FloatForJson(v.z)});
}

void Fields::EncodeRect(const Rect& v, Json& out) {
    out = Json::array({FloatForJson(v.x), FloatForJson(v.y), FloatForJson(v.width), FloatForJson(v.height)});
}

void Fields::EncodeGradient(const Gradient& v, Json& out) {
    Json keys = Json::array();
    for (auto& k : v.colorKeys()) {
        Json c;
        detail::ColorToJson(k.color, c);
        keys.push_back(Json::array({std::move(c), FloatForJson(k.time)}));
    }
    Json alphas = Json::array();
    for (auto& k : v.alphaKeys()) alphas.push_back(Json::array({FloatForJson(k.alpha), FloatForJson(k.time)}));
    // Each inner pair starts with a string, which is what makes the library build an object here
    // and not an array of arrays.
    out = Json{{"colorKeys", std::move(keys)}, {"alphaKeys", std::move(alphas)}};
}

void Fields::EncodeList(const ListOps& list, Json& out) {
    out = Json::array();
    const size_t n = list.Size();
    for (size_t i = 0; i < n; ++i) {
        // A null placeholder is added first and encoded in place, sparing a temporary. The
        // reference from back() holds only until the next push_back.
        out.push_back(nullptr);
        list.EncodeAt(*this, i, out.back());
    }
}

void Fields::EncodeRecord(void* record, void (*describe)(void*, Fields&), Json& out) {
    // Set before describe runs, so a record without fields comes out as {} and not null.
    out = Json::object();
    Fields nested = Nested(JsonView(), &out, "");
    describe(record, nested);
}

// --- text writer ----------------------------------------------------------------------------

namespace {

// Printable ASCII other than '"' and '\\' needs no escaping.
constexpr std::array<bool, 256> kPlainChars = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7f; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

bool PlainChar(char c) { return kPlainChars[static_cast<unsigned char>(c)]; }

// Eight characters at a time: a lane is flagged when it is below 0x20, 0x7f or above, '"' or
// '\\'. Borrows only run upwards from a flagged lane, so "any lane flagged" is exact.
uint64_t NeedsEscape(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    // The high bit of a lane ends up set when that lane is zero: 0x00 - 0x01 gives 0xff, and ~0x00
    // keeps its high bit. XOR with a repeated character turns matching lanes into zero, which is
    // how single characters are searched for below.
    auto zeroLane = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    return (w & kHighs) | ((w - kOnes * 0x20) & ~w & kHighs) | zeroLane(w ^ (kOnes * '"')) |
           zeroLane(w ^ (kOnes * '\\')) | zeroLane(w ^ (kOnes * 0x7f));
}

bool PlainText(std::string_view v) {
    const char* p = v.data();
    const size_t n = v.size();
    if (n < 8) {
        bool plain = true;
        for (size_t i = 0; i < n; ++i) plain &= PlainChar(p[i]);
        return plain;
    }
    // Whole words, the last one overlapping the one before it.
    uint64_t flagged = 0;
    // Copied with memcpy since the text may not be aligned for 64-bit reads. With 13 characters
    // the loop checks 0 to 7 and the final word checks 5 to 12; re-checking the overlap is
    // harmless because flags are only OR-ed together. Texts under 8 characters can't be read this
    // way and are handled above.
    uint64_t w;
    for (size_t i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&w, p + i, 8);
        flagged |= NeedsEscape(w);
    }
    std::memcpy(&w, p + n - 8, 8);
    return (flagged | NeedsEscape(w)) == 0;
}

}  // namespace

// The text grows in large steps and is cut to length at the end, so that each write is a bounds
// check and a copy; the library's serializer writes into the same buffer.
struct Fields::TextSink final : nlohmann::detail::output_adapter_protocol<char> {
    // The aliasing shared_ptr has no owner, so the serializer can write through this sink without
    // ever deleting it. As it holds the sink's address, copying is disabled below.
    explicit TextSink(std::string& out)
        : out(out),
          length(out.size()),
          // What a compact dump uses; broken UTF-8 in names becomes replacement characters.
          dumper(std::shared_ptr<nlohmann::detail::output_adapter_protocol<char>>(std::shared_ptr<void>(), this), ' ',
                 Json::error_handler_t::replace) {}
    // Cuts off the unused tail, so the string is complete only once the sink is destroyed.
    ~TextSink() override { out.resize(length); }
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;

    std::string& out;
    size_t length;  // of the text so far; `out` is longer while writing
    nlohmann::detail::serializer<Json> dumper;
    // Must be non-empty whenever Separate or TextKey is called, as both look at its last element.
    std::vector<char> first;  // per open object or array: nothing written in it yet

    // `n` more bytes at the end of the text, to be filled in by the caller.
    char* Grow(size_t n) {
        // The returned pointer is good only until the next Grow, which may move the buffer.
        if (out.size() - length < n) [[unlikely]]
            Expand(n);
        char* p = out.data() + length;
        length += n;
        return p;
    }
    // At least doubles the string, so the number of reallocations stays small; the extra 4096
    // spares short texts several early steps.
    [[gnu::noinline]] void Expand(size_t n) { out.resize(std::max(out.size() * 2, length + n + 4096)); }
    void Reserve(size_t n) {
        if (out.size() - length < n) out.resize(length + n);
    }
    void Put(char c) { *Grow(1) = c; }
    void write_character(char c) override { Put(c); }
    void write_characters(const char* s, size_t n) override { std::memcpy(Grow(n), s, n); }
    void Separate() {
        if (!first.back()) Put(',');
        first.back() = false;
    }
};

// Appends to what out already holds. sizeHint carries the length of the last text to the next
// call: a hint of 800 reserves 900 bytes, so a text of similar size needs no regrowth.
void Fields::WithTextWriter(std::string& out, size_t& sizeHint, const void* v, void (*write)(const void*, Fields&)) {
    const size_t start = out.size();
    TextSink sink(out);
    if (sizeHint > 0) sink.Reserve(sizeHint + sizeHint / 8);
    Fields f;
    f.mode_ = Mode::Write;
    f.text_ = &sink;
    write(v, f);
    // Measured from the sink, because out still has its unused tail at this point.
    sizeHint = sink.length - start;
}

// Needs an open object, whose flag decides whether a comma goes first. A key with characters to
// escape takes the slower general path.
void Fields::TextKey(std::string_view key) {
    if (!PlainText(key)) {
        text_->Separate();
        TextString(key);
        text_->Put(':');
        return;
    }
    // Keys are written for every field: separator, quoted key and colon go in as one copy.
    const bool separate = !text_->first.back();
    text_->first.back() = false;
    // Three extra bytes for two quotes and the colon: the key hp takes 5 bytes, or 6 with a comma.
    char* p = text_->Grow(key.size() + 3 + (separate ? 1 : 0));
    if (separate) *p++ = ',';
    *p++ = '"';
    std::memcpy(p, key.data(), key.size());
    p += key.size();
    *p++ = '"';
    *p = ':';
}

void Fields::TextString(std::string_view v) {
    // Quotes and backslashes are escaped as the library escapes them; control characters and
    // anything beyond ASCII are left to the library.
    size_t escapes = 0;
    if (!PlainText(v))
        for (char c : v) {
            if (PlainChar(c)) continue;
            // Nothing has been written yet, so the library can still take over the whole string,
            // quotes included.
            if (c != '"' && c != '\\') return TextValue(Json(std::string(v)));
            ++escapes;
        }
    // The exact size is known by now: a"b has 3 characters, 1 escape and 2 outer quotes, so 6
    // bytes.
    char* p = text_->Grow(v.size() + escapes + 2);
    *p++ = '"';
    if (escapes == 0) {
        std::memcpy(p, v.data(), v.size());
        p += v.size();
    } else {
        for (char c : v) {
            if (c == '"' || c == '\\') *p++ = '\\';
            *p++ = c;
        }
    }
    *p = '"';
}

// Numbers are written as a document's would be: the same checks as the Encode* of their type,
// then the library's own float formatting; integers have one decimal form.
void Fields::TextBool(bool v) {
    if (v)
        std::memcpy(text_->Grow(4), "true", 4);
    else
        std::memcpy(text_->Grow(5), "false", 5);
}

void Fields::TextSigned(int64_t v) {
    // The longest 64-bit value takes 20 characters, sign included, so the conversion can't run out
    // of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    text_->write_characters(digits, static_cast<size_t>(end - digits));
}

void Fields::TextUnsigned(uint64_t v) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    text_->write_characters(digits, static_cast<size_t>(end - digits));
}

void Fields::TextFloat(float v) {
    // Whole numbers below 2^24 are their own shortest decimal: FloatForJson would give them back.
    if (std::trunc(v) == v && std::fabs(v) < 16777216.0f) return TextFiniteDouble(static_cast<double>(v));
    TextFiniteDouble(FloatForJson(v));
}

void Fields::TextDouble(double v) {
    if (!std::isfinite(v)) {
        Log::Warning("a value that is not a finite number is written as 0");
        v = 0;
    }
    TextFiniteDouble(v);
}

// Callers must have ruled out NaN and infinity, which the library's digit conversion doesn't
// accept.
void Fields::TextFiniteDouble(double v) {
    // The serializer's buffer size; ample for the longest form.
    char digits[64];
    char* end;
    // Zero is left to the library because the integer cast would lose the sign of -0.0. As an
    // example of the short path, 3 is written as 3.0.
    if (v != 0 && std::trunc(v) == v && std::fabs(v) < 1e15) {
        // Whole numbers of up to 15 digits (scales, most of all) print as the library prints them,
        // their digits and ".0", without the search for the shortest digits.
        end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(v)).ptr;
        *end++ = '.';
        *end++ = '0';
    } else {
        end = nlohmann::detail::to_chars(digits, digits + sizeof digits, v);
    }
    text_->write_characters(digits, static_cast<size_t>(end - digits));
}

// Writes no comma itself. Within an array, TextElement has to come first; within an object,
// TextKey has already placed it.
void Fields::TextBeginObject() {
    text_->Put('{');
    text_->first.push_back(true);
}

void Fields::TextEndObject() {
    // Restores the enclosing object's or array's flag, so the next key or element there is
    // separated correctly.
    text_->first.pop_back();
    text_->Put('}');
}

void Fields::TextBeginArray() {
    text_->Put('[');
    text_->first.push_back(true);
}

void Fields::TextElement() { text_->Separate(); }

void Fields::TextEndArray() {
    text_->first.pop_back();
    text_->Put(']');
}

void Fields::TextNull() { std::memcpy(text_->Grow(4), "null", 4); }

void Fields::TextValue(const Json& j) { text_->dumper.dump(j, false, false, 0); }

// Lets an encoder that can only fill a Json document take part in text writing: the value is built
// as a document, then dumped into the same text.
void Fields::TextDocument(const void* v, void (*encode)(Fields&, const void*, Json&)) {
    Json doc;
    Fields w = Writer(doc);
    w.ctx_ = ctx_;
    encode(w, v, doc);
    TextValue(doc);
}

void Fields::TextRecord(void* record, void (*describe)(void*, Fields&)) {
    TextBeginObject();
    Fields nested;
    nested.mode_ = Mode::Write;
    // The nested object writes to the same sink, so both share one buffer and one stack of comma
    // flags.
    nested.text_ = text_;
    nested.ctx_ = ctx_;
    describe(record, nested);
    TextEndObject();
}

namespace detail {

bool JsonDepthWithin(JsonView j, size_t maxDepth) {
    if (const std::optional<size_t> known = j.KnownDepth()) return *known <= maxDepth;
    // Iterative: the value being checked may be deep enough to overflow a recursive walk.
    std::vector<std::pair<JsonView, size_t>> stack{{j, 1}};
    while (!stack.empty()) {
        auto [v, depth] = stack.back();
        stack.pop_back();
        if (!v.is_structured()) continue;
        if (depth > maxDepth) return false;
        for (const JsonView child : v)
            if (child.is_structured()) stack.emplace_back(child, depth + 1);
    }
    return true;
}

namespace {
constexpr size_t kExcerptChars = 60;

std::string Dumped(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Appends a shortened form of j, checking the length so far before each value, so a huge document
// costs little. Containers at depth 2 show only dots: {"a":{"b":[1]}} becomes {"a":{"b":[...]}}.
void Excerpt(JsonView j, std::string& out, int depth) {
    if (out.size() > kExcerptChars) return;
    if (j.is_array() || j.is_object()) {
        const bool object = j.is_object();
        out += object ? '{' : '[';
        if (depth >= 2) {
            if (!j.empty()) out += "...";
        } else {
            bool first = true;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (out.size() > kExcerptChars) {
                    out += ",...";
                    break;
                }
                if (!first) out += ',';
                first = false;
                if (object) out += Json(std::string(it.key())).dump() + ':';
                Excerpt(*it, out, depth + 1);
            }
        }
        out += object ? '}' : ']';
        return;
    }
    if (j.is_string()) {
        const std::string_view s = j.string();
        // The cut counts bytes and may split a UTF-8 character; Dumped then writes a replacement
        // character where a strict dump would throw.
        out += Dumped(Json(std::string(s.substr(0, kExcerptChars))));
        if (s.size() > kExcerptChars) out += "...";
        return;
    }
    // Plain values are small: their document form prints them as a document would.
    out += Dumped(j.ToJson());
}
}  // namespace

std::string TextExcerpt(std::string_view text) {
    if (text.size() <= kExcerptChars) return std::string(text);
    return std::string(text.substr(0, kExcerptChars)) + "...";
}

std::string JsonExcerpt(JsonView j) {
    std::string out;
    Excerpt(j, out, 0);
    // The 20 characters of slack let closing brackets and dots stand: a result of 80 is kept
    // whole, while one of 81 is cut to 60 plus dots.
    if (out.size() > kExcerptChars + 20) out = out.substr(0, kExcerptChars) + "...";
    return out;
}

bool ReadFloat(JsonView j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.number();
    // Checked before the cast, as converting a double beyond float's range is undefined; 1e39 is
    // refused and out stays as it was.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// Reads up to n numbers, with n at most 4, the size of the local buffers. With out holding 1, 2,
// 3, the array [5,6] gives 5, 6, 3 and the object {"y":9} gives 1, 9, 3. Values reach out only
// after all were read, so a failure changes nothing.
bool ReadFloats(JsonView j, float* out, int n, const char* const* names) {
    if (j.is_array()) {
        const size_t size = j.size();
        if (size < 2 || static_cast<int>(size) > n) return false;
        float f[4] = {};
        size_t i = 0;
        for (const JsonView e : j)
            if (!ReadFloat(e, f[i++])) return false;
        for (i = 0; i < size; ++i) out[i] = f[i];
        return true;
    }
    if (j.is_object()) {
        float f[4] = {};
        for (int i = 0; i < n; ++i) f[i] = out[i];
        for (int i = 0; i < n; ++i) {
            const JsonView e = j.find(names[i]);
            if (e.valid() && !ReadFloat(e, f[i])) return false;
        }
        for (int i = 0; i < n; ++i) out[i] = f[i];
        return true;
    }
    return false;
}

void ColorToJson(const Color& c, Json& out) {
    out = Json::array({Fields::FloatForJson(c.r), Fields::FloatForJson(c.g), Fields::FloatForJson(c.b),
                       Fields::FloatForJson(c.a)});
}

bool ColorFromJson(JsonView j, Color& c) {
    if (j.is_string()) return TextFormat::TryParseHtmlColor(j.string(), c);
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // An array without a fourth entry means full alpha, whatever c held before. In the object
        // form below, a missing "a" keeps c's current alpha instead.
        float f[4] = {0, 0, 0, 1};
        size_t i = 0;
        for (const JsonView e : j)
            if (!ReadFloat(e, f[i++])) return false;
        c = Color{f[0], f[1], f[2], f[3]};
        return true;
    }
    if (j.is_object()) {
        static const char* const names[] = {"r", "g", "b", "a"};
        float f[4] = {c.r, c.g, c.b, c.a};
        for (int i = 0; i < 4; ++i) {
            const JsonView e = j.find(names[i]);
            if (e.valid() && !ReadFloat(e, f[i])) return false;
        }
        c = Color{f[0], f[1], f[2], f[3]};
        return true;
    }
    return false;
}

}  // namespace detail
}  // namespace platform
