#include "platform/data/callback_list.h"

namespace platform::detail {

Json EncodePersistentCall(Fields& f, const PersistentCall& call) {
    Json j = Json::object();
    j["ref"] = f.Encode(call.target);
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
            j["argKind"] = "float";
            break;
        case CallbackArg::Kind::Bool:
            j["arg"] = call.arg.b;
            break;
        case CallbackArg::Kind::Node:
            j["arg"] = f.Encode(call.arg.node);
            break;
    }
    if (call.dynamic) j["dynamic"] = true;
    return j;
}

bool DecodePersistentCall(Fields& f, const Json& j, PersistentCall& call, std::string_view key) {
    if (!j.is_object()) return false;
    auto str = [&](const char* k) -> std::string {
        auto it = j.find(k);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    call.component = str("component");
    call.method = str("method");
    if (call.method.empty()) return false;
    if (auto it = j.find("dynamic"); it != j.end() && it->is_boolean()) call.dynamic = it->get<bool>();
    // The target last: a pending ref must not point at an entry that is dropped afterwards.
    auto decodeTarget = [&]() -> bool {
    if (auto it = j.find("ref"); it != j.end()) {
            // An authored entry names its target as {"ref": ...} or a bare path string.
            Json refJson = it->is_string() ? Json{{"ref", *it}} : *it;
            if (!f.Decode(refJson, call.target, key)) return false;
        } else if (f.mode() == Fields::Mode::Read) {
            return false;
        }
        return true;
    };
    auto it = j.find("arg");
    if (it == j.end() || it->is_null()) return decodeTarget();
    const Json& a = *it;
    std::string kind = str("argKind");
    if (a.is_boolean()) {
        call.arg.kind = CallbackArg::Kind::Bool;
        call.arg.b = a.get<bool>();
    } else if (a.is_number_integer() && kind != "float") {
        call.arg.kind = CallbackArg::Kind::Int;
        call.arg.i = a.get<int>();
        call.arg.f = static_cast<float>(call.arg.i);
    } else if (a.is_number()) {
        call.arg.kind = CallbackArg::Kind::Float;
        call.arg.f = a.get<float>();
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

}  // namespace platform::detail
