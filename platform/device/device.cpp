/*
 * Answers questions about the device from one process-wide record, filled from ProjectSettings on
 * first access. Getters and setters alike go through Loaded(), so the file is read before a setter
 * writes and a later query cannot overwrite the value that was set. Reset() puts the record back
 * to its unread state.
 */
#include "platform/device/device.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace platform {

namespace {

struct State {
    bool loaded = false;
    RuntimePlatform platform = RuntimePlatform::Other;
    bool store = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

State& Get() {
    static State s;
    return s;
}

// Each key is judged by itself: a bad platform is logged and leaves Other, while a good store flag
// beside it still counts.
State& Loaded() {
    State& s = Get();
    if (s.loaded) return s;
    // Set before the read, so a missing or malformed file is tried once and the defaults then stay
    // until Reset().
    s.loaded = true;
    auto j = Resources::LoadJson("ProjectSettings");
    if (!j || !j->is_object()) return s;
    auto it = j->find("device");
    if (it == j->end()) return s;
    if (!it->is_object()) {
        Log::Warning("ProjectSettings: \"device\" is not an object; device defaults used");
        return s;
    }
    if (auto p = it->find("platform"); p != it->end()) {
        // A value that is not a string ends like an unknown name; get<std::string>() would throw
        // on it.
        auto v = p->is_string() ? Device::ParsePlatform(p->get<std::string>()) : std::nullopt;
        if (v)
            s.platform = *v;
        else
            Log::Warning("ProjectSettings: unknown device platform ", p->dump());
    }
    if (auto st = it->find("store"); st != it->end()) {
        if (st->is_boolean())
            s.store = st->get<bool>();
        else
            Log::Warning("ProjectSettings: device store flag is not a bool: ", st->dump());
    }
    if (auto r = it->find("reachability"); r != it->end()) {
        auto v = r->is_string() ? Device::ParseReachability(r->get<std::string>()) : std::nullopt;
        if (v)
            s.reachability = *v;
        else
            Log::Warning("ProjectSettings: unknown device reachability ", r->dump());
    }
    return s;
}

}  // namespace

RuntimePlatform Device::platform() { return Loaded().platform; }
bool Device::isStoreBuild() { return Loaded().store; }
NetworkReachability Device::internetReachability() { return Loaded().reachability; }

void Device::SetPlatform(RuntimePlatform p) { Loaded().platform = p; }
void Device::SetStoreBuild(bool store) { Loaded().store = store; }
void Device::SetReachability(NetworkReachability r) { Loaded().reachability = r; }
void Device::Reset() { Get() = State{}; }

// The match is exact and case-sensitive: "iOS" gives IPhone, while "ios" gives nullopt and leaves
// the fallback to the caller.
std::optional<RuntimePlatform> Device::ParsePlatform(std::string_view text) {
    if (text == "Android") return RuntimePlatform::Android;
    if (text == "iOS") return RuntimePlatform::IPhone;
    if (text == "Other") return RuntimePlatform::Other;
    return std::nullopt;
}

std::optional<NetworkReachability> Device::ParseReachability(std::string_view text) {
    if (text == "None") return NetworkReachability::NotReachable;
    if (text == "MobileData") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (text == "LocalNetwork") return NetworkReachability::ReachableViaLocalAreaNetwork;
    return std::nullopt;
}

}  // namespace platform
