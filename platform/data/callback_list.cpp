/*
 * Converts the authored entries of a callback list to and from JSON, and repoints their node
 * references when the owner is cloned. The CallbackList field codec calls the three functions at
 * the bottom. Each entry is an object holding the target, component, method and an optional
 * argument whose kind is mostly told by its JSON type. Decoding drops a bad entry, keeps the
 * others and reports the failure through its result.
 */
#include "platform/data/callback_list.h"

#include <nlohmann/json.hpp>

namespace platform::detail {

namespace {

Json EncodePersistentCall(Fields& f, const PersistentCall& call) {
    Json j = Json::object();
    f.EncodeTo(call.target, j["ref"]);
    j["component"] = call.component;
    j["method"] = call.method;
    switch (call.arg.kind) {
        case CallbackArg::Kind::None:
            break;
        case CallbackArg::Kind::String:
            j["arg"] = call.arg.s;
            break;
        case CallbackArg::Kind::Int:
            j["arg"] = call.arg.i;
            break;
        case CallbackArg::Kind::Float:
            j["arg"] = Fields::FloatForJson(call.arg.f);
            // Marks the number as a float, because a whole value such as 2 may be stored as an
            // integer and would then be read back as Int.
            j["argKind"] = "float";
            break;
        case CallbackArg::Kind::Bool:
            j["arg"] = call.arg.b;
            break;
        case CallbackArg::Kind::Node:
            f.EncodeTo(call.arg.node, j["arg"]);
            break;
    }
    // Written only when set; decoding starts from a fresh entry, where the flag is already false.
    if (call.dynamic) j["dynamic"] = true;
    return j;
}

bool DecodePersistentCall(Fields& f, const Json& j, PersistentCall& call, std::string_view key) {
    if (!j.is_object()) return false;
    // A missing key and a value that is not a string both read as empty.
    auto str = [&](const char* k) -> std::string {
        auto it = j.find(k);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    call.component = str("component");
    call.method = str("method");
    // An entry can't run without a method, so it is rejected; a missing component name is let
    // through as empty.
    if (call.method.empty()) return false;
    if (auto it = j.find("dynamic"); it != j.end() && it->is_boolean()) call.dynamic = it->get<bool>();
    // The target last: a pending ref must not point at an entry that is dropped afterwards.
    auto decodeTarget = [&]() -> bool {
        auto it = j.find("ref");
        if (it == j.end()) return false;
        // An authored entry names its target as {"ref": ...} or a bare path string.
        if (it->is_string()) return f.Decode(Json{{"ref", *it}}, call.target, key);
        return f.Decode(*it, call.target, key);
    };
    auto it = j.find("arg");
    // No argument leaves the kind at None, which is how the encoder writes that case.
    if (it == j.end() || it->is_null()) return decodeTarget();
    const Json& a = *it;
    std::string kind = str("argKind");
    if (a.is_boolean()) {
        call.arg.kind = CallbackArg::Kind::Bool;
        call.arg.b = a.get<bool>();
    } else if (a.is_number_integer() && kind != "float") {
        int i = 0;
        // Goes through the int codec, so a value it refuses rejects the entry.
        if (!f.Decode(a, i, key)) return false;
        call.arg.kind = CallbackArg::Kind::Int;
        call.arg.i = i;
        // Filled as well because methods taking a float read arg.f: an authored 3 reaches them as
        // 3.0.
        call.arg.f = static_cast<float>(call.arg.i);
    } else if (a.is_number()) {
        call.arg.kind = CallbackArg::Kind::Float;
        if (!ReadFloat(a, call.arg.f)) return false;
    } else if (a.is_string()) {
        call.arg.kind = CallbackArg::Kind::String;
        call.arg.s = a.get<std::string>();
    } else if (a.is_object()) {
        call.arg.kind = CallbackArg::Kind::Node;
        if (!f.Decode(a, call.arg.node, key)) return false;
    } else {
        return false;
    }
    return decodeTarget();
}

}  // namespace

void EncodePersistentCalls(Fields& f, const std::vector<PersistentCall>& calls, Json& out) {
    out = Json::array();
    for (auto& c : calls) out.push_back(EncodePersistentCall(f, c));
}

bool DecodePersistentCalls(Fields& f, const Json& j, std::vector<PersistentCall>& calls, std::string_view key) {
    // Anything but an array leaves the existing list untouched; an empty array clears it.
    if (!j.is_array()) return false;
    calls.clear();
    calls.reserve(j.size());  // pending refs point into this vector: no reallocation after
    bool ok = true;
    for (auto& e : j) {
        // Added before decoding so that references are decoded into the entry's final place in the
        // vector.
        calls.emplace_back();
        if (!DecodePersistentCall(f, e, calls.back(), key)) {
            calls.pop_back();
            ok = false;
        }
    }
    return ok;
}

void RemapPersistentCalls(const Fields& f, std::vector<PersistentCall>& calls) {
    // The cast gives null when the remapped object is not a Node, which leaves the reference
    // empty.
    auto remap = [&](Ref<Node>& ref) { ref = Ref<Node>(dynamic_cast<Node*>(f.Remapped(ref.Get()))); };
    for (auto& c : calls) {
        remap(c.target);
        // The node field has meaning only for this kind.
        if (c.arg.kind == CallbackArg::Kind::Node) remap(c.arg.node);
    }
}

}  // namespace platform::detail
