/*
 * Runs the state machines of an AnimatorController on one node. Each Update advances the layers'
 * normalised times, collects clip events, starts or finishes transitions and writes the blended
 * pose, and only then calls state hooks and event methods. Play and the cross-fades change layers_
 * at once but leave their hook calls in pending_ for the next Update. Parameter access, state
 * switches and Update go through EnsureReady, which sets the animator up from its controller on
 * first use. Layers, states and parameters are addressed by their index in that controller, so the
 * tables here fit no other one.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/animation_engine.h"
#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace platform {

namespace {
using PType = AnimatorControllerParameterType;

const char* TypeWord(PType t) {
    switch (t) {
        case PType::Float:
            return "float";
        case PType::Int:
            return "int";
        case PType::Bool:
            return "bool";
        case PType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Setting the controller already in use changes nothing, so the running states are not restarted.
// A different one drops all state, including queued hook calls, so the old states get no Exit.
// While the animator is disabled the set-up waits for EnsureReady.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    ready_ = false;
    layers_.clear();
    params_.clear();
    pending_.clear();
    targets_.clear();
    if (controller_ && isActiveAndEnabled()) Rebind();
}

// --- set-up -------------------------------------------------------------------------------

void Animator::EnsureReady() const {
    // A const getter may be the first call to need the layers or parameters, hence the cast. The
    // set-up also calls OnEnable on the hooks, so even a getter can run hook code.
    if (!ready_ && controller_) const_cast<Animator*>(this)->Rebind();
}

// Creates the hooks in the shape hooks_[layer][state], with the same indices as the controller.
// States without behaviours still get an empty list, because RunHooks looks hooks up by position.
void Animator::BuildHooks() {
    hooks_.clear();
    hooksFor_ = controller_.get();
    if (!controller_) return;
    for (auto& layer : controller_->layers()) {
        auto& perState = hooks_.emplace_back();
        for (auto& state : layer.states) {
            auto& list = perState.emplace_back();
            for (auto& proto : state.behaviours) {
                auto hook = StateMachineBehaviour::Create(proto["type"].get<std::string>());
                // A type for which no hook is created is left out; that only shortens this state's
                // list and shifts no state index.
                if (!hook) continue;
                Fields r = Fields::Reader(
                    proto, Fields::Context{controller_->resourcePath(), state.name, std::string(hook->TypeName())});
                hook->Describe(r);
                r.ReportUnknownKeys({"type"});
                list.push_back(std::shared_ptr<StateMachineBehaviour>(std::move(hook)));
            }
        }
    }
}

// Restarts everything from the controller: parameters return to their defaults, every layer to its
// default state, and queued hook calls are dropped. Hook objects are built again only when the
// controller differs, so with the same one they keep what they hold.
void Animator::Rebind() {
    if (!controller_) return;
    if (hooksFor_ != controller_.get()) BuildHooks();
    // Must be set before the hooks run below: a hook that touches a parameter or state goes
    // through EnsureReady, which would otherwise call Rebind again without end.
    ready_ = true;
    needsRebind_ = false;
    stopped_ = false;
    targets_.clear();
    pending_.clear();
    params_.assign(controller_->parameters().size(), Param{});
    for (size_t i = 0; i < params_.size(); ++i) {
        auto& p = controller_->parameters()[i];
        params_[i] = Param{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    layers_.assign(controller_->layers().size(), Layer{});
    for (size_t l = 0; l < layers_.size(); ++l) {
        layers_[l].current = controller_->layers()[l].defaultState;
        // The Enter call is only queued; it reaches the hooks in the next Update, ahead of that
        // step's own calls.
        Queue(HookKind::Enter, static_cast<int>(l), layers_[l].current, 0);
    }
    Ref<Animator> self(this);
    // The copy shares ownership of the hooks, so the loop stays valid when an OnEnable swaps the
    // controller and hooks_ is rebuilt. The check of self covers a hook that destroys the
    // animator.
    auto hooks = hooks_;
    for (auto& layer : hooks)
        for (auto& state : layer)
            for (auto& h : state) {
                if (!self) return;
                h->OnEnable(*this);
            }
}

void Animator::OnEnable() {
    // After a disable that did not keep the state, the layers are still filled, so ready_ has to
    // be cleared for EnsureReady to start over.
    if (needsRebind_) ready_ = false;
    EnsureReady();
    if (App* app = App::Current()) AnimationEngine::Of(*app).Add(this);
}

void Animator::OnDisable() {
    if (App* app = App::Current()) AnimationEngine::Of(*app).Remove(this);
    // The reset itself is put off until OnEnable, so a disabled animator still answers queries
    // with the state it stopped in.
    if (!keepStateOnDisable_) needsRebind_ = true;
}

// --- parameters ---------------------------------------------------------------------------

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters() : none;
}

// Returns the index into params_, or -1 after a warning when the name is unknown or the type does
// not fit. On -1 the setters do nothing and the getters return false or 0.
int Animator::ParamIndex(std::string_view name, PType type, const char* op) const {
    EnsureReady();
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning("Animator ", node() ? node()->Path() : "", ": ", op, " of unknown parameter \"", std::string(name),
                     "\"");
        return -1;
    }
    const PType actual = controller_->parameters()[static_cast<size_t>(i)].type;
    // Bools and triggers share their storage, as authored controllers mix them freely.
    const bool flagLike =
        (actual == PType::Bool || actual == PType::Trigger) && (type == PType::Bool || type == PType::Trigger);
    if (actual != type && !flagLike) {
        Log::Warning("Animator ", node() ? node()->Path() : "", ": parameter \"", std::string(name), "\" is a ",
                     TypeWord(actual), ", not a ", TypeWord(type));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParamIndex(name, PType::Bool, "SetBool"); i >= 0) params_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParamIndex(name, PType::Bool, "GetBool");
    return i >= 0 && params_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParamIndex(name, PType::Int, "SetInteger"); i >= 0) params_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParamIndex(name, PType::Int, "GetInteger");
    return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParamIndex(name, PType::Float, "SetFloat"); i >= 0) params_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParamIndex(name, PType::Float, "GetFloat");
    return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // The flag stays up over any number of steps until Consume clears it for a transition that is
    // taken, or until it is reset or the animator rebound.
    if (int i = ParamIndex(name, PType::Trigger, "SetTrigger"); i >= 0) params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParamIndex(name, PType::Trigger, "ResetTrigger"); i >= 0) params_[static_cast<size_t>(i)].b = false;
}

// --- layers and states --------------------------------------------------------------------

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers().size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? controller_->layers()[static_cast<size_t>(layer)].name : "";
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int l = 0; l < layerCount(); ++l)
        if (controller_->layers()[static_cast<size_t>(l)].name == name) return l;
    return -1;
}

bool Animator::HasState(int layer, std::string_view state) const {
    return layer >= 0 && layer < layerCount() &&
           controller_->layers()[static_cast<size_t>(layer)].FindState(state) >= 0;
}

// A negative layer searches the layers in order and takes the first that has the state; otherwise
// only the given layer is looked at. On failure both outputs are -1 and a warning is logged.
bool Animator::Resolve(std::string_view state, int layer, int& outLayer, int& outState, const char* op) const {
    EnsureReady();
    outLayer = outState = -1;
    if (controller_) {
        for (int l = 0; l < layerCount(); ++l) {
            if (layer >= 0 && l != layer) continue;
            const int s = controller_->layers()[static_cast<size_t>(l)].FindState(state);
            if (s >= 0) {
                outLayer = l;
                outState = s;
                return true;
            }
        }
    }
    Log::Warning("Animator ", node() ? node()->Path() : "", ": ", op, " of unknown state \"", std::string(state),
                 "\" on layer ", layer);
    return false;
}

const AnimatorState& Animator::StateAt(int layer, int state) const {
    return controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

double Animator::StateSeconds(int layer, int state) const {
    const AnimatorState& s = StateAt(layer, state);
    const double speed = std::fabs(s.speed);
    return speed > 1e-6 ? s.clipLength() / speed : s.clipLength();
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const AnimatorState& s = StateAt(layer, state);
    info.name = s.name;
    info.fullPath = controller_->layers()[static_cast<size_t>(layer)].name + "." + s.name;
    info.tag = s.tag;
    // The time is passed on unwrapped, so for a looping state 2.25 means a quarter into the third
    // pass.
    info.normalizedTime = static_cast<float>(time);
    info.length = static_cast<float>(StateSeconds(layer, state));
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

void Animator::Queue(HookKind kind, int layer, int state, double time) {
    // The state info is captured now, so the hook sees the times at the moment of the switch even
    // though it runs later.
    pending_.push_back(HookCall{kind, layer, state, InfoOf(layer, state, time)});
}

void Animator::FinishTransition(int l) {
    Layer& L = layers_[static_cast<size_t>(l)];
    if (!L.inTransition) return;
    // Exit has to be queued while current still names the state being left. The next state needs
    // no Enter here, since that was queued when the transition began.
    Queue(HookKind::Exit, l, L.current, L.time);
    L.current = L.next;
    L.time = L.nextTime;
    // Carried over so that a state that has not been stepped yet still fires an event lying
    // exactly at its start time.
    L.currentFresh = L.nextFresh;
    L.next = -1;
    L.inTransition = false;
}

// Jumps to the state without blending, and restarts it if it is already playing. During a
// cross-fade both states involved have been entered, so both get an Exit before the new Enter.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int l, s;
    if (!Resolve(state, layer, l, s, "Play")) return;
    Layer& L = layers_[static_cast<size_t>(l)];
    stopped_ = false;
    Queue(HookKind::Exit, l, L.current, L.time);
    if (L.inTransition) Queue(HookKind::Exit, l, L.next, L.nextTime);
    L = Layer{};
    L.current = s;
    L.time = std::isnan(normalizedTime) ? 0.0 : normalizedTime;
    Queue(HookKind::Enter, l, s, L.time);
}

void Animator::PlayInFixedTime(std::string_view state, int layer, float fixedTime) {
    int l, s;
    if (!Resolve(state, layer, l, s, "PlayInFixedTime")) return;
    // Passes the resolved layer, not the requested one, so that the time and the switch concern
    // the same state. With a 2 s state, 0.5 s becomes a normalised time of 0.25.
    Play(state, l, static_cast<float>(fixedTime / StateSeconds(l, s)));
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int l, s;
    if (!Resolve(state, layer, l, s, "CrossFade")) return;
    Layer& L = layers_[static_cast<size_t>(l)];
    // A running transition is completed first, so that L.current below is the state this fade will
    // leave. The duration is a fraction of that state, while the offset is a fraction of the
    // target: 0.25 of a 2 s state fades for 0.5 s.
    FinishTransition(l);
    const double seconds = std::max(0.0f, normalizedTransitionDuration) * StateSeconds(l, L.current);
    CrossFadeInFixedTime(state, static_cast<float>(seconds), l,
                         static_cast<float>(normalizedTimeOffset * StateSeconds(l, s)));
}

void Animator::CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    int l, s;
    if (!Resolve(state, layer, l, s, "CrossFadeInFixedTime")) return;
    Layer& L = layers_[static_cast<size_t>(l)];
    stopped_ = false;
    // A layer blends two states at most, so a fade still under way is cut short and its target
    // becomes the state to fade from.
    FinishTransition(l);
    const double offset = std::isnan(fixedTimeOffset) ? 0.0 : fixedTimeOffset / StateSeconds(l, s);
    // Written as a negation so that a NaN duration also takes this branch and switches at once,
    // with Exit before Enter.
    if (!(fixedTransitionDuration > 0)) {
        Queue(HookKind::Exit, l, L.current, L.time);
        L = Layer{};
        L.current = s;
        L.time = offset;
        Queue(HookKind::Enter, l, s, offset);
        return;
    }
    L.next = s;
    L.nextTime = offset;
    L.nextFresh = true;
    L.inTransition = true;
    L.elapsed = 0;
    L.duration = fixedTransitionDuration;
    // Enter is queued at the start of the fade; the old state's Exit follows from FinishTransition
    // at its end.
    Queue(HookKind::Enter, l, s, offset);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    EnsureReady();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    auto& L = layers_[static_cast<size_t>(layer)];
    return InfoOf(layer, L.current, L.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    EnsureReady();
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[static_cast<size_t>(layer)].inTransition)
        return {};
    auto& L = layers_[static_cast<size_t>(layer)];
    return InfoOf(layer, L.next, L.nextTime);
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    EnsureReady();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    auto& L = layers_[static_cast<size_t>(layer)];
    if (L.current < 0 || !StateAt(layer, L.current).motion) return {};
    // The weights of the two states add up to 1: 0.1 s into a 0.4 s fade, the current clip reports
    // 0.75 and the next one 0.25.
    const float w = L.inTransition && L.duration > 0 ? static_cast<float>(1 - L.elapsed / L.duration) : 1.0f;
    return {AnimatorClipInfo{StateAt(layer, L.current).motion, w}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    EnsureReady();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    auto& L = layers_[static_cast<size_t>(layer)];
    if (!L.inTransition || !StateAt(layer, L.next).motion) return {};
    // Transitions of zero length are finished in the call that starts them, so this division does
    // not meet a zero duration.
    return {AnimatorClipInfo{StateAt(layer, L.next).motion, static_cast<float>(L.elapsed / L.duration)}};
}

bool Animator::IsInTransition(int layer) const {
    EnsureReady();
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    auto& L = layers_[static_cast<size_t>(layer)];
    return AnimatorTransitionInfo{static_cast<float>(L.elapsed / L.duration), static_cast<float>(L.duration)};
}

// Freezes times, pose and queued hook calls, as Update then returns early. Play, either cross-fade
// or Rebind lets it run again.
void Animator::StopPlayback() { stopped_ = true; }

// --- stepping -----------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // All conditions must hold, so a transition without conditions depends on its exit time alone.
    for (auto& c : t.conditions) {
        const Param& p = params_[static_cast<size_t>(c.parameter)];
        const bool isInt = controller_->parameters()[static_cast<size_t>(c.parameter)].type == PType::Int;
        const double v = isInt ? p.i : p.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Compared as integers with the threshold rounded to the nearest one, so a
                // threshold of 2.6 matches 3.
                ok = p.i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// A looping state offers an exit time below 1 once per loop: from that point to the loop's end
// (a crossing inside the step counts too). Otherwise the exit time is reached once the state's
// normalised time is at or past it.
bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, double prev,
                               double now) const {
    if (!t.hasExitTime) return true;
    const double e = t.exitTime;
    if (!s.loop || e >= 1) return now >= e;
    const double frac = now - std::floor(now);
    if (frac >= e) return true;
    // Catches a step that jumps over the window: with e = 0.75, going from 0.7 to 1.1 leaves frac
    // at 0.1, but floor(0.35) = 0 is above floor(-0.05) = -1.
    return std::floor(now - e) > std::floor(prev - e);  // passed k + e during the step
}

// The first match wins: any-state transitions in their order, then those of the current state.
// Exit times of any-state transitions are measured on the current state too.
const AnimatorStateTransition* Animator::FindTransition(int l, double prev, double now) const {
    const auto& layer = controller_->layers()[static_cast<size_t>(l)];
    const Layer& L = layers_[static_cast<size_t>(l)];
    const AnimatorState& cur = StateAt(l, L.current);
    for (auto& t : layer.anyStateTransitions) {
        // Without this, a condition that stays true would keep restarting the state it leads to.
        if (!t.canTransitionToSelf && t.destination == L.current) continue;
        if (ExitTimeReached(t, cur, prev, now) && ConditionsHold(t)) return &t;
    }
    for (auto& t : cur.transitions)
        if (ExitTimeReached(t, cur, prev, now) && ConditionsHold(t)) return &t;
    return nullptr;
}

// Triggers are cleared only for the transition that is taken. Parameters are shared by all layers
// and layers step in order, so a trigger used up by one layer is already down for the layers after
// it.
void Animator::Consume(const AnimatorStateTransition& t) {
    for (auto& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == PType::Trigger)
            params_[static_cast<size_t>(c.parameter)].b = false;
}

// Gathers the events passed between two normalised times. The start is excluded and the end
// included, so an event on the border of two steps fires once; fromStart includes the start as
// well, for an event at the very time a state begins. Backward steps fire nothing.
void Animator::CollectEvents(int l, int s, double prev, double now, bool fromStart, std::vector<EventCall>& out) const {
    const AnimatorState& st = StateAt(l, s);
    if (!st.motion || st.motion->events().empty() || now < prev) return;
    const double len = st.motion->length();
    for (auto& ev : st.motion->events()) {
        const double e = ev.time / len;
        auto hit = [&](double at) { return (fromStart ? at >= prev : at > prev) && at <= now; };
        if (!st.loop) {
            if (e <= 1 && hit(e)) out.push_back(EventCall{ev.function, ev.arg});
            continue;
        }
        // Every loop passes the event once; a huge step is capped rather than flooding.
        int fired = 0;
        // Starts at or before the first loop that can match and lets hit filter. For e = 0.9 and a
        // step from 0.8 to 2.1, k runs from -1 to 1, giving -0.1, 0.9 and 1.9, of which the last
        // two fire.
        for (double k = std::floor(prev - e); k + e <= now && fired < 64; k += 1)
            if (hit(k + e)) {
                out.push_back(EventCall{ev.function, ev.arg});
                ++fired;
            }
    }
}

void Animator::Update(float deltaTime) {
    EnsureReady();
    if (!controller_ || stopped_) return;
    Ref<Animator> self(this);
    // Hooks of switches made since the last step come first.
    std::vector<HookCall> calls = std::move(pending_);
    pending_.clear();
    std::vector<EventCall> events;
    // A negative or NaN frame time counts as no time at all; only the argument is limited, not
    // speed_.
    const double dt = std::max(0.0f, std::isnan(deltaTime) ? 0.0f : deltaTime) * speed_;

    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        Layer& L = layers_[static_cast<size_t>(l)];
        if (L.current < 0) continue;
        const AnimatorState& cur = StateAt(l, L.current);
        const double prev = L.time;
        // Layer time counts passes of the clip, not seconds: 0.1 s at speed 1 in a 2 s clip adds
        // 0.05.
        L.time += dt * cur.speed / cur.clipLength();
        CollectEvents(l, L.current, prev, L.time, L.currentFresh, events);
        L.currentFresh = false;
        if (L.inTransition) {
            const AnimatorState& nxt = StateAt(l, L.next);
            const double nprev = L.nextTime;
            L.nextTime += dt * nxt.speed / nxt.clipLength();
            CollectEvents(l, L.next, nprev, L.nextTime, L.nextFresh, events);
            L.nextFresh = false;
            L.elapsed += dt;
            // In the step that completes the fade only the new state gets an Update call; the old
            // one gets its Exit from FinishTransition.
            if (L.elapsed >= L.duration) {
                pending_.push_back(HookCall{HookKind::Update, l, L.next, InfoOf(l, L.next, L.nextTime)});
                FinishTransition(l);
            } else {
                pending_.push_back(HookCall{HookKind::Update, l, L.current, InfoOf(l, L.current, L.time)});
                pending_.push_back(HookCall{HookKind::Update, l, L.next, InfoOf(l, L.next, L.nextTime)});
            }
            // No transition is looked for during a fade or in the step that ends it, so conditions
            // met meanwhile are tested in the next step.
            continue;
        }
        pending_.push_back(HookCall{HookKind::Update, l, L.current, InfoOf(l, L.current, L.time)});
        if (const AnimatorStateTransition* t = FindTransition(l, prev, L.time)) {
            Consume(*t);
            L.next = t->destination;
            L.nextTime = t->offset;
            L.nextFresh = true;
            L.elapsed = 0;
            // A duration that is not fixed is a fraction of the state being left: 0.25 of a 2 s
            // state gives 0.5 s.
            L.duration = t->hasFixedDuration ? t->duration : t->duration * StateSeconds(l, L.current);
            L.inTransition = true;
            // Queued ahead of FinishTransition, so here the new state's Enter comes before the old
            // state's Exit, even with a duration of 0.
            Queue(HookKind::Enter, l, L.next, L.nextTime);
            if (L.duration <= 0) FinishTransition(l);
        }
    }
    // Hooks and events of this step run once its state changes and pose are complete; anything
    // they switch is handled by the next step.
    calls.insert(calls.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // The pose is written before any hook or event runs, so what they set on the nodes is not
    // overwritten until the next step. pending_ is already empty, ready to take the switches they
    // make.
    ApplyPose();
    RunHooks(calls);
    if (self) RunEvents(events);
}

void Animator::RunHooks(std::vector<HookCall>& calls) {
    Ref<Animator> self(this);
    const auto hooks = hooks_;  // a hook may swap the controller
    for (auto& c : calls) {
        // Leaving a layer whose current state is -1 queues an Exit with that index, which is
        // dropped here.
        if (c.layer >= static_cast<int>(hooks.size()) || c.state < 0 ||
            c.state >= static_cast<int>(hooks[static_cast<size_t>(c.layer)].size()))
            continue;
        for (auto& h : hooks[static_cast<size_t>(c.layer)][static_cast<size_t>(c.state)]) {
            if (!self) return;
            switch (c.kind) {
                case HookKind::Enter:
                    h->OnStateEnter(*this, c.info, c.layer);
                    break;
                case HookKind::Update:
                    h->OnStateUpdate(*this, c.info, c.layer);
                    break;
                case HookKind::Exit:
                    h->OnStateExit(*this, c.info, c.layer);
                    break;
            }
        }
    }
}

void Animator::RunEvents(const std::vector<EventCall>& events) {
    Ref<Animator> self(this);
    for (auto& ev : events) {
        if (!self || !node()) return;
        bool received = false;
        const auto& components = node()->components();
        // An event method may add or destroy components, so the list is copied as refs first.
        // Destroyed ones are skipped, and ones added meanwhile do not get this event.
        std::vector<Ref<Component>> targets;
        for (auto& c : components) targets.emplace_back(c.get());
        for (auto& r : targets) {
            Component* c = r.Get();
            if (!c) continue;
            if (const auto* m = ComponentRegistry::FindMethod(*c, c->TypeName(), ev.function)) {
                (*m)(*c, ev.arg);
                received = true;
            }
        }
        // Warns once per function name, as a looping clip would otherwise log the same message on
        // every pass.
        if (!received && std::find(warnedEvents_.begin(), warnedEvents_.end(), ev.function) == warnedEvents_.end()) {
            warnedEvents_.push_back(ev.function);
            Log::Warning("Animator ", node()->Path(), ": no receiver for animation event \"", ev.function, "\"");
        }
    }
}

// Caches found nodes by path. A destroyed node is looked up again, and a failed lookup is not
// stored, so a node added later is still found. A live node stays bound to its path until targets_
// is cleared.
Node* Animator::Target(const std::string& path) {
    if (path.empty()) return node();
    auto it = targets_.find(path);
    if (it != targets_.end() && it->second) return it->second.Get();
    Node* n = node() ? node()->Find(path) : nullptr;
    if (n) targets_[path] = Ref<Node>(n);
    return n;
}

void Animator::ApplyPose() {
    if (!node()) return;
    struct Slot {
        // Points at the path inside the clip's binding to avoid copying it, so a slot must not
        // outlive the clip.
        const std::string* path;
        AnimatedProperty property;
        AnimationClip::Value value;
    };
    auto find = [](std::vector<Slot>& slots, const std::string& path, AnimatedProperty property) -> Slot* {
        for (auto& s : slots)
            if (s.property == property && *s.path == path) return &s;
        return nullptr;
    };
    auto clipTime = [&](int l, int s, double t) {
        const AnimatorState& st = StateAt(l, s);
        // Looping states wrap, so 2.25 samples at 0.25 and -0.25 at 0.75. Others hold their first
        // or last frame outside 0 to 1.
        const double n = st.loop ? t - std::floor(t) : std::clamp(t, 0.0, 1.0);
        return static_cast<float>(n * st.motion->length());
    };
    std::vector<Slot> pose;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const Layer& L = layers_[static_cast<size_t>(l)];
        if (L.current < 0) continue;
        // Inside a cross-fade the two states blend; a value only one of them animates is taken as is.
        std::vector<Slot> layerPose;
        if (const auto& motion = StateAt(l, L.current).motion) {
            const float t = clipTime(l, L.current, L.time);
            for (auto& b : motion->bindings())
                if (!find(layerPose, b.path, b.property)) layerPose.push_back(Slot{&b.path, b.property, b.Sample(t)});
        }
        if (L.inTransition && StateAt(l, L.next).motion) {
            const float w = L.duration > 0 ? static_cast<float>(std::clamp(L.elapsed / L.duration, 0.0, 1.0)) : 1.0f;
            const float t = clipTime(l, L.next, L.nextTime);
            for (auto& b : StateAt(l, L.next).motion->bindings()) {
                AnimationClip::Value v = b.Sample(t);
                // layerPose already holds the current state's value, so w is the share of the next
                // state and grows from 0 to 1 over the fade.
                if (Slot* s = find(layerPose, b.path, b.property))
                    s->value = AnimationClip::Blend(b.property, s->value, v, w);
                else
                    layerPose.push_back(Slot{&b.path, b.property, v});
            }
        }
        // Later layers override earlier ones.
        for (auto& s : layerPose) {
            if (Slot* existing = find(pose, *s.path, s.property))
                existing->value = s.value;
            else
                pose.push_back(s);
        }
    }
    // Writing waits until all layers are merged, so each property of a path is applied once with
    // its final value.
    for (auto& s : pose) AnimationClip::Apply(Target(*s.path), s.property, s.value);
}

void Animator::Describe(Fields& f) {
    f.Field("controller", controller_);
    f.Field("speed", speed_);
    f.Field("updateMode", updateMode_);
    f.Field("keepAnimatorStateOnDisable", keepStateOnDisable_);
    // Newly read fields may name another controller, so the layers are dropped and the next
    // EnsureReady rebinds.
    if (f.reading()) {
        ready_ = false;
        layers_.clear();
    }
}

QLLBY_REGISTER_COMPONENT(Animator);

// Operations authored callback lists may call.
namespace {
// The initialiser runs for its side effect of registering the methods; the constant itself is not
// read. Each call passes only the string argument, so Play uses its default layer and start time.
[[maybe_unused]] const bool kMethodsRegistered = [] {
    auto on = [](Component& c) -> Animator& { return static_cast<Animator&>(c); };
    ComponentRegistry::AddMethod(Animator::kTypeName, "SetTrigger",
                                 [on](Component& c, const CallbackArg& a) { on(c).SetTrigger(a.s); });
    ComponentRegistry::AddMethod(Animator::kTypeName, "ResetTrigger",
                                 [on](Component& c, const CallbackArg& a) { on(c).ResetTrigger(a.s); });
    ComponentRegistry::AddMethod(Animator::kTypeName, "Play",
                                 [on](Component& c, const CallbackArg& a) { on(c).Play(a.s); });
    ComponentRegistry::AddMethod(Animator::kTypeName, "Rebind",
                                 [on](Component& c, const CallbackArg&) { on(c).Rebind(); });
    return true;
}();
}  // namespace

}  // namespace platform
