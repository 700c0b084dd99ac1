#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <memory_resource>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/gradient.h"
#include "platform/core/json_fwd.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/data/asset_loader.h"
#include "platform/data/enum_names.h"
#include "platform/core/json_view.h"

namespace platform {

class Node;
class Component;
class Fields;

template <class T>
concept Describable = requires(T& t, Fields& f) { t.Describe(f); };

// Types with their own JSON form specialise this (callback lists, curves...) with
//   static void Encode(Fields&, const T&, Json& out);
//   static bool Decode(Fields&, JsonView, T&, std::string_view key);
// (a Decode taking `const Json&` instead is given a document copy of a value read from a tape),
// and, when copying a plain value is not enough for a clone (refs inside),
//   static X CopyOut(const T&);  static void CopyIn(Fields&, X&&, T&);
template <class T>
struct FieldCodec;

template <class T>
concept HasFieldCodec = requires { sizeof(FieldCodec<T>); };

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Inner = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Inner = T;
};
template <class T>
concept CodecCopies = requires(const T& v) { FieldCodec<T>::CopyOut(v); };
// Lists of these are copied entry by entry, so refs inside them remap.
template <class T>
concept CopiedByElement = Describable<T> || IsRef<T>::value || IsVector<T>::value || CodecCopies<T>;

// The JSON of authored and saved data nests no deeper than this; deeper files are refused.
inline constexpr size_t kMaxJsonDepth = JsonText::kMaxDepth;
// False when `j` nests deeper than `maxDepth` (checked without recursion).
bool JsonDepthWithin(JsonView j, size_t maxDepth = kMaxJsonDepth);
// A short, single-line quote of a value for log lines, however large or deep it is.
std::string JsonExcerpt(JsonView j);
// At most a short line of `text` (keys, paths).
std::string TextExcerpt(std::string_view text);

// A finite number that fits a float.
bool ReadFloat(JsonView j, float& out);
bool ReadFloats(JsonView j, float* out, int n, const char* const* names);
void ColorToJson(const Color& c, Json& out);
bool ColorFromJson(JsonView j, Color& c);
}  // namespace detail

// The one place that knows how an authored or saved record maps to JSON. Each class lists its
// fields once in Describe(Fields&); the same list reads scene data (logging unknown keys and bad
// values with file and node path, keeping defaults), writes save records in declaration order,
// and copies components when a node is instantiated. Every kind of field is read and written by
// functions in fields.cpp, so a class that only describes its fields never compiles JSON code.
class Fields {
public:
    // CopyFrom takes the values of a source object; CopyTo gives them to its clone, with refs
    // into the cloned subtree remapped to the clones.
    enum class Mode { Read, Write, CopyFrom, CopyTo };

    struct Context {
        std::string file;      // resource or save file, for log lines
        std::string nodePath;  // node path inside the file
        std::string owner;     // component type or record name
    };

    // A ref read from data, resolved once the whole file exists.
    struct PendingRef {
        Node* holder;
        std::string path;
        std::string componentType;  // empty for a node ref
        std::function<void(Object*)> assign;
        std::function<bool(Object*)> accepts;
        std::string where;
    };

    // The values a CopyFrom pass took, by key, in the order they were described.
    class CopyTable {
    public:
        CopyTable();
        CopyTable(CopyTable&& o) noexcept;
        CopyTable& operator=(CopyTable&&) = delete;
        CopyTable(const CopyTable&) = delete;
        CopyTable& operator=(const CopyTable&) = delete;
        ~CopyTable();
        // Drops the copied fields for the next component; the arena keeps its memory.
        void Clear();

    private:
        friend class Fields;
        struct Entry {
            std::string_view key;  // in the arena
            const void* type;      // the address of TypeTag<T>
            void* value;           // in the arena
            void (*destroy)(void*);
        };
        class Arena;
        // A nested record's table lives inside its parent's and keeps its fields in the parent's arena.
        explicit CopyTable(Arena* shared);
        // Keys and values live in one arena per table: a clone copies thousands of fields, and
        // a heap block for each would cost more than the copy.
        void* Allocate(size_t size, size_t align);
        Arena* GetArena();
        std::unique_ptr<Arena> arena_;
        Arena* shared_ = nullptr;
        std::pmr::vector<Entry> entries_;  // in the arena too, once the first field comes
        size_t cursor_ = 0;
    };
    // Source instance id → clone, for refs inside the cloned subtree: filled, sorted once, then
    // looked up. A clone's few dozen entries fit one block instead of a heap node each.
    class Remap {
    public:
        void reserve(size_t n) { entries_.reserve(n); }
        void Add(uint64_t source, Object* clone) { entries_.emplace_back(source, clone); }
        void Seal() { std::sort(entries_.begin(), entries_.end()); }
        Object* Find(uint64_t source) const {
            auto it = std::lower_bound(entries_.begin(), entries_.end(), source,
                                       [](const auto& e, uint64_t id) { return e.first < id; });
            return it != entries_.end() && it->first == source ? it->second : nullptr;
        }

    private:
        std::vector<std::pair<uint64_t, Object*>> entries_;
    };

    static Fields Reader(JsonView in, Context ctx, std::vector<PendingRef>* refs = nullptr, Node* holder = nullptr);
    static Fields Writer(Json& out);
    static Fields CopyFrom(CopyTable& table);
    static Fields CopyTo(CopyTable& table, const Remap& remap);

    Mode mode() const { return mode_; }
    bool reading() const { return mode_ == Mode::Read || mode_ == Mode::CopyTo; }
    const Context& context() const;
    Node* holder() const { return holder_; }

    template <class T>
    void Field(std::string_view key, T& value) {
        switch (mode_) {
            case Mode::Read:
                if (const JsonView j = Find(key); j.valid())
                    if (!Decode(j, value, key)) BadValue(key, j);
                break;
            case Mode::Write:
                if (text_) {
                    TextKey(key);
                    TextOut(value);
                } else {
                    EncodeTo(value, Slot(key));
                }
                break;
            case Mode::CopyFrom:
                Put(key, Capture(value));
                break;
            case Mode::CopyTo:
                if (auto* c = Take<decltype(Capture(value))>(key)) Restore(std::move(*c), value);
                break;
        }
    }

    // Keys present in the read JSON but never asked for, except those listed.
    void ReportUnknownKeys(std::initializer_list<std::string_view> ignore = {});

    // Shortest text that reads back as the same float, as a double ("0.35", never 0.3499999940395355).
    // Nothing non-finite is ever written: such a value is written as 0, with a warning.
    static double FloatForJson(float f);

    // --- codecs (public so records and containers can reuse them) -------------------------
    template <class T>
    void EncodeTo(const T& v, Json& out);
    template <class T>
    bool Decode(JsonView j, T& v, std::string_view key);
    // Where the caller has the whole JSON library.
    template <class T, class J = Json>
    J Encode(const T& v) {
        J out;
        EncodeTo(v, out);
        return out;
    }

    // The clone of an object that a CopyTo pass copies into, or the object itself.
    Object* Remapped(Object* original) const;

    // The compact JSON text of `v`, appended to `out` as it is written: the same bytes as
    // dumping the document a Writer builds, without building it (saves are large).
    template <class T>
    static void WriteText(const T& v, std::string& out) {
        // Documents of one kind come out much the same size each time (a location's save is
        // rewritten whole): room for the last one is made at once instead of growing to it.
        static thread_local size_t lastSize = 0;
        WithTextWriter(out, lastSize, &v, [](const void* p, Fields& f) { f.TextOut(*static_cast<const T*>(p)); });
    }
    // For codecs with a text form, `static void Write(Fields&, const T&)`; one without goes
    // through its document form.
    template <class T>
    void TextOut(const T& v);
    void TextBeginArray();
    void TextElement();  // before each entry of an array
    void TextEndArray();
    void TextNull();

private:
    Fields() = default;
    template <class T>
    struct TypeTag {
        static constexpr char id = 0;
    };
    struct ListOps {
        virtual size_t Size() const = 0;
        virtual void Resize(size_t n) = 0;
        virtual bool DecodeAt(Fields& f, size_t i, JsonView j, std::string_view key) = 0;
        virtual void EncodeAt(Fields& f, size_t i, Json& out) const = 0;
        // Drops the flagged entries; false when the element kind keeps bad entries as defaults.
        virtual bool Drop(const std::vector<bool>& bad) = 0;

    protected:
        ~ListOps() = default;
    };
    template <class E, class A>
    struct VectorOps;

    struct TextSink;
    static void WithTextWriter(std::string& out, size_t& sizeHint, const void* v, void (*write)(const void*, Fields&));
    void TextKey(std::string_view key);
    void TextString(std::string_view v);
    void TextBool(bool v);
    void TextSigned(int64_t v);
    void TextUnsigned(uint64_t v);
    void TextFloat(float v);
    void TextDouble(double v);
    void TextFiniteDouble(double v);
    void TextBeginObject();
    void TextEndObject();
    void TextValue(const Json& j);
    void TextRecord(void* record, void (*describe)(void*, Fields&));
    // Values with no text form of their own: their document, dumped.
    template <class T>
    void TextViaDocument(const T& v) {
        TextDocument(&v, [](Fields& w, const void* p, Json& doc) { w.EncodeTo(*static_cast<const T*>(p), doc); });
    }
    void TextDocument(const void* v, void (*encode)(Fields&, const void*, Json&));

    JsonView Find(std::string_view key);
    Json& Slot(std::string_view key);
    void BadValue(std::string_view key, JsonView j);
    Fields Nested(JsonView in, Json* out, std::string_view key);
    Fields NestedCopy(CopyTable& table);

    // Non-template readers and writers for every kind of field.
    static bool DecodeBool(JsonView j, bool& v);
    static bool DecodeSigned(JsonView j, int64_t& v, int64_t lo, int64_t hi);
    static bool DecodeUnsigned(JsonView j, uint64_t& v, uint64_t hi);
    static bool DecodeEnum(JsonView j, int64_t& v, std::span<const std::pair<std::string_view, int>> names);
    static bool DecodeFloat(JsonView j, float& v);
    static bool DecodeDouble(JsonView j, double& v);
    static bool DecodeString(JsonView j, std::string& v);
    static bool DecodeVector2(JsonView j, Vector2& v);
    static bool DecodeVector3(JsonView j, Vector3& v);
    static bool DecodeRect(JsonView j, Rect& v);
    static bool DecodeGradient(JsonView j, Gradient& v);
    bool DecodeList(JsonView j, ListOps& list, std::string_view key);
    // A codec's read of a tape value, through a document copy of it.
    bool DecodeCopy(JsonView j, void* v, bool (*decode)(Fields&, const Json&, void*, std::string_view),
                    std::string_view key);
    bool DecodeRecord(JsonView j, void* record, void (*describe)(void*, Fields&), std::string_view key);
    bool DecodeRef(JsonView j, std::string_view key, std::function<void(Object*)> assign,
                   std::function<bool(Object*)> accepts);
    // 0: not an asset path, 1: null, 2: a path.
    static int DecodeAssetPath(JsonView j, std::string& path);
    void MissingAsset(std::string_view key, const std::string& path) const;
    static void EncodeBool(bool v, Json& out);
    static void EncodeSigned(int64_t v, Json& out);
    static void EncodeUnsigned(uint64_t v, Json& out);
    static void EncodeFloat(float v, Json& out);
    static void EncodeDouble(double v, Json& out);
    static void EncodeString(const std::string& v, Json& out);
    static void EncodeVector2(const Vector2& v, Json& out);
    static void EncodeVector3(const Vector3& v, Json& out);
    static void EncodeRect(const Rect& v, Json& out);
    static void EncodeGradient(const Gradient& v, Json& out);
    static void EncodeNull(Json& out);
    void EncodeList(const ListOps& list, Json& out);
    void EncodeRecord(void* record, void (*describe)(void*, Fields&), Json& out);

    // Copies: plain values are taken whole; records field by field, so refs inside them remap.
    template <class T>
    auto Capture(const T& v);
    template <class C, class T>
    void Restore(C&& c, T& v);
    template <class C>
    void Put(std::string_view key, C&& value);
    template <class C>
    C* Take(std::string_view key);
    void PutEntry(std::string_view key, const void* type, void* value, void (*destroy)(void*));
    void* TakeEntry(std::string_view key, const void* type);

    Mode mode_ = Mode::Read;
    JsonView in_;
    Json* out_ = nullptr;
    mutable Context ctx_;
    // A nested record's context is its parent's with its key added, made when a line needs it:
    // a large save nests thousands of records and logs nothing.
    mutable const Fields* parent_ = nullptr;
    std::string_view nestedKey_;
    std::vector<PendingRef>* refs_ = nullptr;
    CopyTable* table_ = nullptr;
    const Remap* remap_ = nullptr;
    Node* holder_ = nullptr;
    TextSink* text_ = nullptr;
    // The members of in_ that were asked for, by place: the first 64 as bits.
    uint64_t visitedLow_ = 0;
    std::vector<size_t> visitedHigh_;
    void Visit(size_t ordinal);
    bool Visited(size_t ordinal) const;
};

template <class E, class A>
struct Fields::VectorOps final : Fields::ListOps {
    explicit VectorOps(std::vector<E, A>& v) : v(v) {}
    std::vector<E, A>& v;
    size_t Size() const override { return v.size(); }
    // Elements are decoded in place: pending refs point into them, and moving the vector keeps
    // its buffer. Plain numbers reuse the buffer there is (a save holds thousands of pairs).
    void Resize(size_t n) override {
        if constexpr (std::is_arithmetic_v<E>)
            v.assign(n, E{});
        else
            v = std::vector<E, A>(n);
    }
    bool DecodeAt(Fields& f, size_t i, JsonView j, std::string_view key) override {
        if constexpr (std::is_same_v<E, bool>) {
            // A list of bools packs its bits: decode through a plain one.
            bool b = false;
            const bool ok = f.Decode(j, b, key);
            v[i] = b;
            return ok;
        } else {
            return f.Decode(j, v[i], key);
        }
    }
    void EncodeAt(Fields& f, size_t i, Json& out) const override {
        if constexpr (std::is_same_v<E, bool>)
            f.EncodeTo(static_cast<bool>(v[i]), out);
        else
            f.EncodeTo(v[i], out);
    }
    bool Drop(const std::vector<bool>& bad) override {
        // Bad scalar entries are dropped; bad records stay as defaults.
        if constexpr (Describable<E> || detail::IsRef<E>::value || HasFieldCodec<E>) {
            return false;
        } else {
            std::vector<E, A> kept;
            for (size_t i = 0; i < v.size(); ++i)
                if (!bad[i]) kept.push_back(std::move(v[i]));
            v = std::move(kept);
            return true;
        }
    }
};

template <class T>
void Fields::EncodeTo(const T& v, Json& out) {
    if constexpr (std::is_same_v<T, bool>) {
        EncodeBool(v, out);
    } else if constexpr (std::is_enum_v<T>) {
        EncodeSigned(static_cast<int64_t>(v), out);
    } else if constexpr (std::is_same_v<T, float>) {
        EncodeFloat(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        EncodeDouble(static_cast<double>(v), out);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        EncodeSigned(v, out);
    } else if constexpr (std::is_integral_v<T>) {
        EncodeUnsigned(v, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        EncodeString(v, out);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        EncodeVector2(v, out);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        EncodeVector3(v, out);
    } else if constexpr (std::is_same_v<T, Rect>) {
        EncodeRect(v, out);
    } else if constexpr (std::is_same_v<T, Color>) {
        detail::ColorToJson(v, out);
    } else if constexpr (std::is_same_v<T, Gradient>) {
        EncodeGradient(v, out);
    } else if constexpr (HasFieldCodec<T>) {
        FieldCodec<T>::Encode(*this, v, out);
    } else if constexpr (detail::IsVector<T>::value) {
        VectorOps<typename T::value_type, typename T::allocator_type> ops(const_cast<T&>(v));
        EncodeList(ops, out);
    } else if constexpr (detail::IsRef<T>::value) {
        EncodeNull(out);  // refs are authored data, never saved
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        if (v)
            EncodeString(AssetLoader<std::remove_const_t<typename detail::IsSharedPtr<T>::Inner>>::PathOf(*v), out);
        else
            EncodeNull(out);
    } else if constexpr (Describable<T>) {
        EncodeRecord(const_cast<T*>(&v), [](void* r, Fields& f) { static_cast<T*>(r)->Describe(f); }, out);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

template <class T>
void Fields::TextOut(const T& v) {
    // Mirrors EncodeTo's choice of form, so each value keeps its bytes.
    constexpr bool plain = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Rect> ||
                           std::is_same_v<T, Color> || std::is_same_v<T, Gradient>;
    if constexpr (std::is_same_v<T, std::string>) {
        TextString(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        TextBool(v);
    } else if constexpr (std::is_enum_v<T>) {
        TextSigned(static_cast<int64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        TextFloat(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        TextDouble(static_cast<double>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        TextSigned(v);
    } else if constexpr (std::is_integral_v<T>) {
        TextUnsigned(v);
    } else if constexpr (plain) {
        TextViaDocument(v);
    } else if constexpr (HasFieldCodec<T>) {
        if constexpr (requires { FieldCodec<T>::Write(*this, v); })
            FieldCodec<T>::Write(*this, v);
        else
            TextViaDocument(v);
    } else if constexpr (detail::IsVector<T>::value) {
        TextBeginArray();
        for (const auto& e : v) {
            TextElement();
            TextOut(e);
        }
        TextEndArray();
    } else if constexpr (detail::IsRef<T>::value) {
        TextNull();
    } else if constexpr (Describable<T>) {
        TextRecord(const_cast<T*>(&v), [](void* r, Fields& f) { static_cast<T*>(r)->Describe(f); });
    } else {
        TextViaDocument(v);
    }
}

template <class T>
bool Fields::Decode(JsonView j, T& v, std::string_view key) {
    if constexpr (std::is_same_v<T, bool>) {
        return DecodeBool(j, v);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        int64_t n = 0;
        if (!DecodeEnum(j, n, EnumNames<T>::values)) return false;
        if (n < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
            (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<U>::max())))
            return false;
        v = static_cast<T>(static_cast<U>(n));
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t n = 0;
        if (!DecodeSigned(j, n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t n = 0;
        if (!DecodeUnsigned(j, n, std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return DecodeFloat(j, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (!DecodeDouble(j, d)) return false;
        v = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return DecodeString(j, v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return DecodeVector2(j, v);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return DecodeVector3(j, v);
    } else if constexpr (std::is_same_v<T, Rect>) {
        return DecodeRect(j, v);
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ColorFromJson(j, v);
    } else if constexpr (std::is_same_v<T, Gradient>) {
        return DecodeGradient(j, v);
    } else if constexpr (HasFieldCodec<T>) {
        if constexpr (requires { FieldCodec<T>::Decode(*this, j, v, key); })
            return FieldCodec<T>::Decode(*this, j, v, key);
        else if (const Json* dom = j.dom())
            return FieldCodec<T>::Decode(*this, *dom, v, key);
        return DecodeCopy(
            j, &v,
            [](Fields& f, const Json& doc, void* p, std::string_view k) {
                return FieldCodec<T>::Decode(f, doc, *static_cast<T*>(p), k);
            },
            key);
    } else if constexpr (detail::IsVector<T>::value) {
        VectorOps<typename T::value_type, typename T::allocator_type> ops(v);
        return DecodeList(j, ops, key);
    } else if constexpr (detail::IsRef<T>::value) {
        using Inner = typename detail::IsRef<T>::Inner;
        return DecodeRef(
            j, key, [&v](Object* o) { v = Ref<Inner>(dynamic_cast<Inner*>(o)); },
            [](Object* o) { return dynamic_cast<Inner*>(o) != nullptr; });
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using Inner = typename detail::IsSharedPtr<T>::Inner;
        std::string path;
        switch (DecodeAssetPath(j, path)) {
            case 1:
                v = nullptr;
                return true;
            case 2:
                v = AssetLoader<Inner>::Load(path, *this);
                if (!v) MissingAsset(key, path);
                return true;
            default:
                return false;
        }
    } else if constexpr (Describable<T>) {
        return DecodeRecord(j, &v, [](void* r, Fields& f) { static_cast<T*>(r)->Describe(f); }, key);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

template <class T>
auto Fields::Capture(const T& v) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return v;
    } else if constexpr (HasFieldCodec<T>) {
        if constexpr (detail::CodecCopies<T>)
            return FieldCodec<T>::CopyOut(v);
        else
            return T(v);
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename T::value_type;
        if constexpr (detail::CopiedByElement<E>) {
            std::vector<decltype(Capture(std::declval<const E&>()))> out;
            out.reserve(v.size());
            for (const auto& e : v) out.push_back(Capture(e));
            return out;
        } else {
            return T(v);
        }
    } else if constexpr (detail::IsRef<T>::value || detail::IsSharedPtr<T>::value) {
        return T(v);
    } else if constexpr (Describable<T>) {
        CopyTable table(table_->GetArena());
        Fields nested = NestedCopy(table);
        const_cast<T&>(v).Describe(nested);
        return table;
    } else {
        return T(v);
    }
}

template <class C, class T>
void Fields::Restore(C&& c, T& v) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        v = c;
    } else if constexpr (HasFieldCodec<T>) {
        if constexpr (detail::CodecCopies<T>)
            FieldCodec<T>::CopyIn(*this, std::move(c), v);
        else
            v = std::move(c);
    } else if constexpr (detail::IsVector<T>::value) {
        if constexpr (detail::CopiedByElement<typename T::value_type>) {
            v = T(c.size());
            for (size_t i = 0; i < c.size(); ++i) Restore(std::move(c[i]), v[i]);
        } else {
            v = std::move(c);
        }
    } else if constexpr (detail::IsRef<T>::value) {
        using Inner = typename detail::IsRef<T>::Inner;
        Object* original = nullptr;
        if (auto* p = c.Get()) {
            if constexpr (std::is_base_of_v<Object, Inner>)
                original = p;
            else
                original = dynamic_cast<Object*>(p);
        }
        v = Ref<Inner>(dynamic_cast<Inner*>(Remapped(original)));
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        v = std::move(c);
    } else if constexpr (Describable<T>) {
        Fields nested = NestedCopy(c);
        v.Describe(nested);
    } else {
        v = std::move(c);
    }
}

template <class C>
void Fields::Put(std::string_view key, C&& value) {
    using V = std::remove_cvref_t<C>;
    V* copy = new (table_->Allocate(sizeof(V), alignof(V))) V(std::forward<C>(value));
    PutEntry(key, &TypeTag<V>::id, copy, [](void* p) { static_cast<V*>(p)->~V(); });
}

template <class C>
C* Fields::Take(std::string_view key) {
    return static_cast<C*>(TakeEntry(key, &TypeTag<C>::id));
}

}  // namespace platform

// QLLBY_FIELDS(f, m_a, m_b) is f.Field("m_a", m_a); f.Field("m_b", m_b): each authored member is
// named once, and its key is its own name. Renamed keys still use f.Field("key", member).
#define QLLBY_FIELDS(f, ...) \
    do {                     \
        __VA_OPT__(QLLBY_FIELDS_EXPAND(QLLBY_FIELDS_EACH(f, __VA_ARGS__)))   \
    } while (0)
#define QLLBY_FIELDS_EACH(f, member, ...) \
    (f).Field(#member, member);           \
    __VA_OPT__(QLLBY_FIELDS_AGAIN QLLBY_FIELDS_PARENS(f, __VA_ARGS__))
#define QLLBY_FIELDS_PARENS ()
#define QLLBY_FIELDS_AGAIN() QLLBY_FIELDS_EACH
// Rescans enough times for 256 members.
#define QLLBY_FIELDS_EXPAND(...) QLLBY_FIELDS_EXPAND3(QLLBY_FIELDS_EXPAND3(QLLBY_FIELDS_EXPAND3(QLLBY_FIELDS_EXPAND3(__VA_ARGS__))))
#define QLLBY_FIELDS_EXPAND3(...) QLLBY_FIELDS_EXPAND2(QLLBY_FIELDS_EXPAND2(QLLBY_FIELDS_EXPAND2(QLLBY_FIELDS_EXPAND2(__VA_ARGS__))))
#define QLLBY_FIELDS_EXPAND2(...) QLLBY_FIELDS_EXPAND1(QLLBY_FIELDS_EXPAND1(QLLBY_FIELDS_EXPAND1(QLLBY_FIELDS_EXPAND1(__VA_ARGS__))))
#define QLLBY_FIELDS_EXPAND1(...) __VA_ARGS__
