#pragma once
#include <array>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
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
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace platform {

class Node;
class Component;

// Optional names for an enum's values in authored data: specialise with QLLBY_ENUM_NAMES.
template <class E>
struct EnumNames {
    static constexpr std::array<std::pair<std::string_view, int>, 0> values{};
};

#define QLLBY_ENUM_NAMES(E, ...)                                                              \
    template <>                                                                               \
    struct platform::EnumNames<E> {                                                           \
        static constexpr auto values = std::to_array<std::pair<std::string_view, int>>({__VA_ARGS__}); \
    }

namespace detail {
std::shared_ptr<Object> LoadAssetAny(std::type_index type, const std::string& path);
std::string AssetPathOf(const Object& asset);
}  // namespace detail

// Loads assets by resource path for asset fields (Resources holds the loaders).
template <class A>
struct AssetLoader {
    static std::shared_ptr<A> Load(const std::string& path, class Fields&) {
        return std::dynamic_pointer_cast<A>(detail::LoadAssetAny(std::type_index(typeid(A)), path));
    }
    static std::string PathOf(const A& a) { return detail::AssetPathOf(a); }
};

template <class T>
concept Describable = requires(T& t, class Fields& f) { t.Describe(f); };

// The one place that knows how an authored or saved record maps to JSON. Each class lists its
// fields once in Describe(Fields&); the same list reads scene data (logging unknown keys and bad
// values with file and node path, keeping defaults), writes save records in declaration order,
// and copies components when a node is instantiated.
class Fields {
public:
    enum class Mode { Read, Write, CloneWrite, CloneRead };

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

    // What CloneWrite records beside the JSON and CloneRead maps back.
    struct CloneTables {
        std::vector<Ref<Object>> refs;
        std::vector<std::shared_ptr<Object>> assets;
        std::vector<std::shared_ptr<void>> opaque;
        std::unordered_map<uint64_t, Object*> remap;  // source id → clone
    };

    static Fields Reader(const Json& in, Context ctx, std::vector<PendingRef>* refs = nullptr, Node* holder = nullptr);
    static Fields Writer(Json& out);
    static Fields CloneWriter(Json& out, CloneTables& tables);
    static Fields CloneReader(const Json& in, CloneTables& tables);

    Mode mode() const { return mode_; }
    bool reading() const { return mode_ == Mode::Read || mode_ == Mode::CloneRead; }
    const Context& context() const { return ctx_; }

    template <class T>
    void Field(std::string_view key, T& value) {
        if (reading()) {
            visited_.emplace_back(key);
            auto it = in_->find(key);
            if (it == in_->end()) return;
            if (!Decode(*it, value, key)) BadValue(key, *it);
        } else {
            (*out_)[std::string(key)] = Encode(value);
        }
    }

    // Keys present in the read JSON but never asked for, except those listed.
    void ReportUnknownKeys(std::initializer_list<std::string_view> ignore = {});

    // Shortest text that reads back as the same float, as a double ("0.35", never 0.3499999940395355).
    static double FloatForJson(float f);

    // --- codecs (public so records and containers can reuse them) -------------------------
    template <class T>
    Json Encode(const T& v);
    template <class T>
    bool Decode(const Json& j, T& v, std::string_view key);

    Node* holder() const { return holder_; }

private:
    Fields() = default;
    void BadValue(std::string_view key, const Json& j);
    void AddPendingRef(std::string_view key, const Json& j, std::string componentType,
                       std::function<void(Object*)> assign, std::function<bool(Object*)> accepts);
    Object* CloneTarget(const Json& j);
    Fields Nested(const Json* in, Json* out, std::string_view key);

    Mode mode_ = Mode::Read;
    const Json* in_ = nullptr;
    Json* out_ = nullptr;
    Context ctx_;
    std::vector<PendingRef>* refs_ = nullptr;
    CloneTables* tables_ = nullptr;
    Node* holder_ = nullptr;
    std::vector<std::string> visited_;
};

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
bool ReadFloats(const Json& j, float* out, int n, const char* const* names);
Json ColorToJson(const Color& c);
bool ColorFromJson(const Json& j, Color& c);
}  // namespace detail

// Types with their own JSON form specialise this (callback lists, curves...).
template <class T>
struct FieldCodec;

template <class T>
concept HasFieldCodec = requires { sizeof(FieldCodec<T>); };

template <class T>
Json Fields::Encode(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForJson(v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Json::array({FloatForJson(v.x), FloatForJson(v.y)});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json::array({FloatForJson(v.x), FloatForJson(v.y), FloatForJson(v.z)});
    } else if constexpr (std::is_same_v<T, Rect>) {
        return Json::array({FloatForJson(v.x), FloatForJson(v.y), FloatForJson(v.width), FloatForJson(v.height)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ColorToJson(v);
    } else if constexpr (std::is_same_v<T, Gradient>) {
        Json keys = Json::array();
        for (auto& k : v.colorKeys()) keys.push_back(Json::array({detail::ColorToJson(k.color), FloatForJson(k.time)}));
        Json alphas = Json::array();
        for (auto& k : v.alphaKeys()) alphas.push_back(Json::array({FloatForJson(k.alpha), FloatForJson(k.time)}));
        return Json{{"colorKeys", keys}, {"alphaKeys", alphas}};
    } else if constexpr (HasFieldCodec<T>) {
        return FieldCodec<T>::Encode(*this, v);
    } else if constexpr (detail::IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(Encode(e));
        return arr;
    } else if constexpr (detail::IsRef<T>::value) {
        Object* target = nullptr;
        if (auto* p = v.Get()) {
            if constexpr (std::is_base_of_v<Object, typename detail::IsRef<T>::Inner>)
                target = p;
            else
                target = dynamic_cast<Object*>(p);
        }
        if (mode_ == Mode::CloneWrite) {
            tables_->refs.emplace_back(target);
            return Json{{"$ref", tables_->refs.size() - 1}};
        }
        return nullptr;  // refs are authored data, never saved
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        if (mode_ == Mode::CloneWrite) {
            tables_->opaque.push_back(std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<typename detail::IsSharedPtr<T>::Inner>>(v)));
            return Json{{"$asset", tables_->opaque.size() - 1}};
        }
        return v ? Json(AssetLoader<typename detail::IsSharedPtr<T>::Inner>::PathOf(*v)) : Json(nullptr);
    } else if constexpr (Describable<T>) {
        Json obj = Json::object();
        Fields nested = Nested(nullptr, &obj, "");
        const_cast<T&>(v).Describe(nested);
        return obj;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

template <class T>
bool Fields::Decode(const Json& j, T& v, std::string_view key) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) {
            v = j.get<bool>();
            return true;
        }
        if (j.is_number_integer()) {  // saves write flags as 0 and 1
            v = j.get<int64_t>() != 0;
            return true;
        }
        return false;
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) {
            v = static_cast<T>(j.get<int>());
            return true;
        }
        if (j.is_string()) {
            for (auto& [name, value] : EnumNames<T>::values)
                if (name == j.get_ref<const std::string&>()) {
                    v = static_cast<T>(value);
                    return true;
                }
        }
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) {
            v = static_cast<T>(j.get<int64_t>());
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (d == static_cast<double>(static_cast<int64_t>(d))) {
                v = static_cast<T>(d);
                return true;
            }
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        v = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        static const char* const names[] = {"x", "y"};
        float f[2] = {v.x, v.y};
        if (!detail::ReadFloats(j, f, 2, names)) return false;
        v = Vector2{f[0], f[1]};
        return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        static const char* const names[] = {"x", "y", "z"};
        float f[3] = {v.x, v.y, v.z};
        if (!detail::ReadFloats(j, f, 3, names)) return false;
        v = Vector3{f[0], f[1], f[2]};
        return true;
    } else if constexpr (std::is_same_v<T, Rect>) {
        static const char* const names[] = {"x", "y", "width", "height"};
        float f[4] = {v.x, v.y, v.width, v.height};
        if (!detail::ReadFloats(j, f, 4, names)) return false;
        v = Rect{f[0], f[1], f[2], f[3]};
        return true;
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ColorFromJson(j, v);
    } else if constexpr (std::is_same_v<T, Gradient>) {
        if (!j.is_object()) return false;
        std::vector<GradientColorKey> ck;
        std::vector<GradientAlphaKey> ak;
        if (auto it = j.find("colorKeys"); it != j.end() && it->is_array())
            for (auto& e : *it) {
                Color c;
                if (!e.is_array() || e.size() != 2 || !detail::ColorFromJson(e[0], c) || !e[1].is_number()) return false;
                ck.push_back(GradientColorKey{c, e[1].get<float>()});
            }
        if (auto it = j.find("alphaKeys"); it != j.end() && it->is_array())
            for (auto& e : *it) {
                if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number()) return false;
                ak.push_back(GradientAlphaKey{e[0].get<float>(), e[1].get<float>()});
            }
        v.SetKeys(ck, ak);
        return true;
    } else if constexpr (HasFieldCodec<T>) {
        return FieldCodec<T>::Decode(*this, j, v, key);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return false;
        using E = typename T::value_type;
        // Elements are decoded in place: pending refs point into them, and moving the vector
        // keeps its buffer. Bad scalar entries are dropped; bad records stay as defaults.
        T out(j.size());
        std::vector<bool> bad(j.size(), false);
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i)
            if (!Decode(j[i], out[i], key)) bad[i] = ok = false;
        if constexpr (!Describable<E> && !detail::IsRef<E>::value && !HasFieldCodec<E>) {
            if (!ok) {
                T kept;
                for (size_t i = 0; i < out.size(); ++i)
                    if (!bad[i]) kept.push_back(std::move(out[i]));
                out = std::move(kept);
            }
        }
        v = std::move(out);
        return ok;
    } else if constexpr (detail::IsRef<T>::value) {
        using Inner = typename detail::IsRef<T>::Inner;
        auto assign = [&v](Object* o) {
            if constexpr (std::is_base_of_v<Object, Inner>)
                v = Ref<Inner>(dynamic_cast<Inner*>(o));
            else
                v = Ref<Inner>(dynamic_cast<Inner*>(o));
        };
        if (mode_ == Mode::CloneRead) {
            assign(CloneTarget(j));
            return true;
        }
        if (j.is_null()) {
            v = Ref<Inner>();
            return true;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
        std::string type = j.contains("component") && j["component"].is_string() ? j["component"].get<std::string>() : "";
        AddPendingRef(key, j, std::move(type), assign, [](Object* o) { return dynamic_cast<Inner*>(o) != nullptr; });
        return true;
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using Inner = typename detail::IsSharedPtr<T>::Inner;
        if (mode_ == Mode::CloneRead) {
            if (!j.is_object() || !j.contains("$asset")) return false;
            size_t slot = j["$asset"].get<size_t>();
            v = slot < tables_->opaque.size() ? std::static_pointer_cast<Inner>(tables_->opaque[slot]) : nullptr;
            return true;
        }
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return false;
        v = AssetLoader<Inner>::Load(j.get<std::string>(), *this);
        if (!v) Log::Warning(ctx_.file, ": ", ctx_.nodePath, " ", ctx_.owner, ".", key, ": no asset at \"",
                             j.get<std::string>(), "\"");
        return true;
    } else if constexpr (Describable<T>) {
        if (!j.is_object()) return false;
        Fields nested = Nested(&j, nullptr, key);
        v.Describe(nested);
        nested.ReportUnknownKeys();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

// Plain records (save data, data assets) to and from compact JSON text through Describe.
class JsonRecord {
public:
    template <Describable T>
    static std::string ToJson(const T& record) {
        Json out = Json::object();
        Fields w = Fields::Writer(out);
        const_cast<T&>(record).Describe(w);
        return out.dump();
    }
    template <Describable T>
    static Json ToJsonValue(const T& record) {
        Json out = Json::object();
        Fields w = Fields::Writer(out);
        const_cast<T&>(record).Describe(w);
        return out;
    }
    enum class ParseResult { Ok, Empty, Malformed, NotAnObject };
    // Missing keys keep the record's defaults. Text that is not a JSON object is not a record.
    template <Describable T>
    static ParseResult FromJson(std::string_view text, T& record, const std::string& source = "") {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return ParseResult::Empty;
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded()) return ParseResult::Malformed;
        if (!j.is_object()) return ParseResult::NotAnObject;
        Fields r = Fields::Reader(j, Fields::Context{source, "", ""});
        record.Describe(r);
        return ParseResult::Ok;
    }
    template <Describable T>
    static bool FromJsonValue(const Json& j, T& record, const std::string& source = "") {
        if (!j.is_object()) return false;
        Fields r = Fields::Reader(j, Fields::Context{source, "", ""});
        record.Describe(r);
        return true;
    }
};

}  // namespace platform
