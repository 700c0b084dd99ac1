/*
 * Builds an AnimatorController from authored JSON and answers name lookups on the result. Names
 * become indices while loading, so the order is fixed: parameters first, then for each layer its
 * state names, then the state bodies with their transitions, and last the any-state transitions
 * and the default state. Faulty entries are dropped or fall back to a default, and FromJson
 * returns null only for a root that is no object, for too deep nesting or when no layer survives.
 * A static initialiser at the end registers the loader with Resources, which leads path loads into
 * FromJson.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/log.h"

namespace platform {

namespace {

using PType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

const std::pair<std::string_view, PType> kTypes[] = {
    {"Float", PType::Float}, {"Int", PType::Int}, {"Bool", PType::Bool}, {"Trigger", PType::Trigger}};
const std::pair<std::string_view, Mode> kModes[] = {{"If", Mode::If},           {"IfNot", Mode::IfNot},
                                                    {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                    {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual}};

// Matches the whole string, case included. On false, out keeps its old value.
template <class E, size_t N>
bool Lookup(const std::pair<std::string_view, E> (&table)[N], const Json& j, E& out) {
    // get_ref throws on a value of another type, so this test has to come first.
    if (!j.is_string()) return false;
    for (auto& [name, value] : table)
        if (name == j.get_ref<const std::string&>()) {
            out = value;
            return true;
        }
    return false;
}

// Tells whether a condition can test a parameter of this type: Greater on a Bool is refused, and
// exact comparison is open to ints alone, not floats.
bool ModeFits(Mode mode, PType type) {
    switch (mode) {
        case Mode::If:
        case Mode::IfNot:
            return type == PType::Bool || type == PType::Trigger;
        case Mode::Greater:
        case Mode::Less:
            return type == PType::Float || type == PType::Int;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == PType::Int;
    }
    return false;
}

// A missing key gives the fallback silently; a key that is present but unreadable gives it too,
// with a log entry. where only prefixes the message.
float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    float value = 0;
    if (detail::ReadFloat(*it, value)) return value;
    Log::Error(where, ": ", key, " is not a number a float can hold");
    return fallback;
}

// Same contract as Number. Only JSON true and false count, so 1 or "true" is logged and the
// fallback used.
bool Flag(const Json& obj, const char* key, bool fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    Log::Error(where, ": ", key, " is not true or false");
    return fallback;
}

}  // namespace

// An exact match wins over the prefixed form. In a layer "Base", "Base.Run" is longer than 5
// characters and has its dot at index 4, so the search repeats with "Run"; "Base." has nothing
// after the dot and gives -1. Each repeat shortens the name, so the recursion ends.
int AnimatorControllerLayer::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    // "Layer.State" names the same state.
    if (name.size() > this->name.size() + 1 && name.starts_with(this->name) && name[this->name.size()] == '.')
        return FindState(name.substr(this->name.size() + 1));
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Clips are compared by pointer, so two inline clips with equal content are both listed. States
// without a clip add nothing.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (auto& layer : layers_)
        for (auto& s : layer.states)
            if (s.motion && std::find(out.begin(), out.end(), s.motion) == out.end()) out.push_back(s.motion);
    return out;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& file) {
    if (!json.is_object()) {
        Log::Error(file, ": an animator controller is a JSON object");
        return nullptr;
    }
    // Runs before anything below reads or copies nested values; hook objects, for instance, are
    // later copied whole into their states.
    if (!detail::JsonDepthWithin(json)) {
        Log::Error(file, ": nested deeper than ", detail::kMaxJsonDepth, " levels; the controller is refused");
        return nullptr;
    }
    auto ctrl = std::make_shared<AnimatorController>();
    // Conditions store an index into this list, so it must be complete before any transition is
    // read, and entries are only ever appended.
    if (auto it = json.find("parameters"); it != json.end() && it->is_array()) {
        for (auto& p : *it) {
            AnimatorControllerParameter param;
            // The order of these tests matters: operator[] on a const JSON object requires the key
            // to exist, so contains guards each read.
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
                !Lookup(kTypes, p["type"], param.type)) {
                Log::Error(file, ": a parameter needs a name and a type (Float, Int, Bool or Trigger)");
                continue;
            }
            param.name = p["name"].get<std::string>();
            // The first declaration stays, which keeps each name tied to one index.
            if (ctrl->FindParameter(param.name) >= 0) {
                Log::Error(file, ": parameter \"", param.name, "\" is declared twice");
                continue;
            }
            if (auto d = p.find("default"); d != p.end()) {
                float f = 0;
                // Unsigned values are compared as uint64_t because 18446744073709551615 read as
                // int64_t would turn into -1 and pass the range test. An Int default written as
                // 2.0 is stored as floating point and does not fit.
                const bool ok = (param.type == PType::Float && detail::ReadFloat(*d, f)) ||
                                (param.type == PType::Int && d->is_number_integer() &&
                                 (d->is_number_unsigned() ? d->get<uint64_t>() <= uint64_t{INT32_MAX}
                                                          : d->get<int64_t>() >= INT32_MIN &&
                                                                d->get<int64_t>() <= INT32_MAX)) ||
                                ((param.type == PType::Bool || param.type == PType::Trigger) && d->is_boolean());
                // A default that does not fit costs only the default: the parameter is still added
                // with zero or false, so conditions naming it keep resolving.
                if (!ok)
                    Log::Error(file, ": default of \"", param.name, "\" does not fit its type");
                else if (param.type == PType::Float)
                    param.defaultFloat = f;
                else if (param.type == PType::Int)
                    param.defaultInt = d->get<int>();
                else
                    param.defaultBool = d->get<bool>();
            }
            ctrl->parameters_.push_back(std::move(param));
        }
    }

    // Fills out and returns true, or returns false with out possibly half filled, in which case
    // the callers discard it. The layer must already hold its final list of states, since the
    // destination is stored as an index into it.
    auto readTransition = [&](const Json& t, const AnimatorControllerLayer& layer, const std::string& where,
                              AnimatorStateTransition& out) {
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
            Log::Error(where, ": a transition needs a destination state (\"to\")");
            return false;
        }
        out.destination = layer.FindState(t["to"].get<std::string>());
        if (out.destination < 0) {
            Log::Error(where, ": transition to unknown state \"", t["to"].get<std::string>(), "\"");
            return false;
        }
        out.hasExitTime = Flag(t, "hasExitTime", false, where);
        out.exitTime = Number(t, "exitTime", 1, where);
        // Negative durations become 0. With nothing authored, the cross-fade lasts 0.25 seconds,
        // as fixedDuration defaults to true.
        out.duration = std::max(0.0f, Number(t, "duration", 0.25f, where));
        out.hasFixedDuration = Flag(t, "fixedDuration", true, where);
        out.offset = Number(t, "offset", 0, where);
        out.canTransitionToSelf = Flag(t, "canTransitionToSelf", true, where);
        if (auto c = t.find("conditions"); c != t.end()) {
            if (!c->is_array()) {
                Log::Error(where, ": conditions must be a list");
                return false;
            }
            // One bad condition refuses the whole transition; dropping just that condition would
            // let the transition fire on fewer tests than authored.
            for (auto& cj : *c) {
                AnimatorCondition cond;
                const int param = cj.is_object() && cj.contains("parameter") && cj["parameter"].is_string()
                                      ? ctrl->FindParameter(cj["parameter"].get<std::string>())
                                      : -1;
                // Evaluated left to right: a param of -1 stops here before it can index
                // parameters_, and Lookup sets cond.mode before ModeFits reads it.
                if (param < 0 || !cj.contains("mode") || !Lookup(kModes, cj["mode"], cond.mode) ||
                    !ModeFits(cond.mode, ctrl->parameters_[static_cast<size_t>(param)].type)) {
                    Log::Error(where, ": condition ", detail::JsonExcerpt(cj), " names no parameter or a mode that does not fit it");
                    return false;
                }
                cond.parameter = param;
                cond.threshold = Number(cj, "threshold", 0, where);
                out.conditions.push_back(cond);
            }
        }
        // An empty conditions list counts as none. {"to": "Run"} alone is refused, while adding
        // "hasExitTime": true makes it valid with an exit time of 1.
        if (!out.hasExitTime && out.conditions.empty()) {
            Log::Error(where, ": a transition without exit time needs a condition");
            return false;
        }
        return true;
    };

    if (auto it = json.find("layers"); it != json.end() && it->is_array()) {
        for (size_t li = 0; li < it->size(); ++li) {
            const Json& lj = (*it)[li];
            AnimatorControllerLayer layer;
            // li counts authored entries, so an unnamed third layer is "Layer 2" even if an
            // earlier one was dropped and its index in layers_ is lower.
            layer.name = lj.is_object() && lj.contains("name") && lj["name"].is_string()
                             ? lj["name"].get<std::string>()
                             : "Layer " + std::to_string(li);
            const std::string lwhere = file + ": layer " + layer.name;
            // Null also when lj is no object, so past the check below lj can be searched as one.
            const Json* states =
                lj.is_object() && lj.contains("states") && lj["states"].is_array() ? &lj["states"] : nullptr;
            if (!states) {
                Log::Error(lwhere, " has no states");
                continue;
            }
            // Names first, so transitions may point forward.
            for (auto& sj : *states) {
                AnimatorState s;
                if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() ||
                    sj["name"].get<std::string>().empty()) {
                    Log::Error(lwhere, ": a state without a name is skipped");
                    // An empty name marks the entry for removal. It is still pushed, so that
                    // layer.states and the JSON list stay aligned index by index until the filter
                    // below.
                    s.name.clear();
                } else {
                    s.name = sj["name"].get<std::string>();
                    // FindState also accepts the prefixed form, so in layer "Base" a state
                    // "Base.Run" listed after "Run" counts as a duplicate.
                    if (layer.FindState(s.name) >= 0) {
                        Log::Error(lwhere, ": state \"", s.name, "\" appears twice");
                        s.name.clear();
                    }
                }
                layer.states.push_back(std::move(s));
            }
            // Pairs each kept state with its JSON. For Idle, an unnamed entry and Run, the kept
            // states are Idle and Run and sources points at entries 0 and 2. State indices are
            // final from here on.
            std::vector<const Json*> sources;
            {
                std::vector<AnimatorState> kept;
                for (size_t si = 0; si < layer.states.size(); ++si)
                    if (!layer.states[si].name.empty()) {
                        kept.push_back(std::move(layer.states[si]));
                        sources.push_back(&(*states)[si]);
                    }
                layer.states = std::move(kept);
            }
            if (layer.states.empty()) {
                Log::Error(lwhere, " has no usable state");
                continue;
            }
            for (size_t si = 0; si < layer.states.size(); ++si) {
                AnimatorState& s = layer.states[si];
                const Json& sj = *sources[si];
                const std::string where = lwhere + " state " + s.name;
                if (sj.contains("tag")) s.tag = sj["tag"].is_string() ? sj["tag"].get<std::string>() : "";
                s.speed = Number(sj, "speed", 1, where);
                // A clip that is null, missing or fails to load leaves motion empty; the state
                // stays and behaves as a still one second long.
                if (auto c = sj.find("clip"); c != sj.end()) {
                    if (c->is_string()) {
                        s.motion = Resources::Load<AnimationClip>(c->get<std::string>());
                        if (!s.motion) Log::Error(where, ": no animation clip at \"", c->get<std::string>(), "\"");
                    } else if (c->is_object()) {
                        s.motion = AnimationClip::FromJson(*c, where);
                        // Only an inline clip without a name takes the state's name; a clip loaded
                        // by path keeps its own.
                        if (s.motion && s.motion->name().empty()) s.motion->SetName(s.name);
                    } else if (!c->is_null()) {
                        Log::Error(where, ": clip is a path or a clip object");
                    }
                }
                // Has to follow the clip, whose own loop setting is the fallback. An authored
                // "loop": false wins over a looping clip, and without a clip the fallback is
                // false.
                s.loop = Flag(sj, "loop", s.motion && s.motion->loop(), where);
                if (auto b = sj.find("behaviours"); b != sj.end() && b->is_array())
                    for (auto& hook : *b) {
                        // Only the type is checked here and the JSON is kept as authored, so a
                        // hook type must be registered before the controller loads.
                        if (!hook.is_object() || !hook.contains("type") || !hook["type"].is_string() ||
                            !StateMachineBehaviour::IsRegistered(hook["type"].get<std::string>())) {
                            // value() throws on anything but an object, so other kinds are logged
                            // as they are.
                            Log::Error(where, ": unknown state hook ",
                                       detail::JsonExcerpt(hook.is_object() ? hook.value("type", Json()) : hook));
                            continue;
                        }
                        s.behaviours.push_back(hook);
                    }
                if (auto t = sj.find("transitions"); t != sj.end() && t->is_array())
                    for (auto& tj : *t) {
                        AnimatorStateTransition tr;
                        if (readTransition(tj, layer, where, tr)) s.transitions.push_back(std::move(tr));
                    }
            }
            if (auto t = lj.find("anyStateTransitions"); t != lj.end() && t->is_array())
                for (auto& tj : *t) {
                    AnimatorStateTransition tr;
                    if (readTransition(tj, layer, lwhere + " any state", tr))
                        layer.anyStateTransitions.push_back(std::move(tr));
                }
            // On a failed lookup defaultState stays 0, the first state that was kept, which need
            // not be the first one authored.
            if (auto d = lj.find("defaultState"); d != lj.end()) {
                const int idx = d->is_string() ? layer.FindState(d->get<std::string>()) : -1;
                if (idx < 0)
                    Log::Error(lwhere, ": unknown default state ", detail::JsonExcerpt(*d), "; the first state is used");
                else
                    layer.defaultState = idx;
            }
            ctrl->layers_.push_back(std::move(layer));
        }
    }
    if (ctrl->layers_.empty()) {
        Log::Error(file, ": an animator controller needs a layer with states");
        return nullptr;
    }
    return ctrl;
}

namespace {
// The constant exists for its initialiser, which registers the loader during static
// initialisation.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Resources::RegisterLoader<AnimatorController>([](const std::string& path) -> std::shared_ptr<AnimatorController> {
        // The path doubles as the prefix of the log messages. If no JSON comes back, the result is
        // null.
        auto json = Resources::LoadJson(path);
        return json ? AnimatorController::FromJson(*json, path) : nullptr;
    });
    return true;
}();
}  // namespace

}  // namespace platform
