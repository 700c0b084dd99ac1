/*
 * Spawns, moves, ages and retires particles for one emitter, and runs its stop action once the
 * last of them is gone. Step drives a frame: it scales the time and calls Advance, which first
 * updates living particles, then merges those that parent systems queued in incoming_, then emits
 * new ones through EmitAt. Births and natural deaths go through FireSubEmitters into other
 * systems' EmitAt, so one system's step can add particles to another. Play, Stop, Pause and Clear
 * change flags and lists; the stop action itself waits for a Step. Positions and velocities are
 * kept in simulation space, and simulationToWorld gives the mapping to the world.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_engine.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"

namespace platform {

namespace {

// Lower bound for the duration that loop positions are divided by and that loop wrapping
// subtracts, so a duration of zero neither divides by zero nor wraps without moving on.
constexpr float kMinDuration = 0.05f;
constexpr float kGravity = 9.81f;

// A stable number in [0, 1) per particle and purpose, so a particle's random picks between two
// curves stay the same over its life.
float Lerp01(uint32_t seed, uint32_t salt) {
    // The salt separates the purposes: size uses 1, colour 2, sprite frame 3, start frame 4,
    // velocity 5 and rotation 6. Give a new use its own salt, or its pick will match an existing
    // one for the same particle.
    uint32_t x = seed ^ (salt * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215/16777216,
    // so rounding cannot lift it to 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

// Turns counterclockwise about z and leaves z as it is: (1, 0) by 90 degrees becomes (0, 1).
Vector3 RotateZ(const Vector3& v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Used on the shape's scale for directions, so a negative scale mirrors where particles spawn
// without turning their heading around.
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

// --- modules ------------------------------------------------------------------------------

void ParticleBurst::Describe(Fields& f) {
    f.Field("time", time);
    f.Field("count", count);
    f.Field("cycleCount", cycleCount);
    f.Field("repeatInterval", repeatInterval);
    f.Field("probability", probability);
}

void ParticleMainModule::Describe(Fields& f) {
    f.Field("duration", duration);
    f.Field("loop", loop);
    f.Field("startDelay", startDelay);
    f.Field("startLifetime", startLifetime);
    f.Field("startSpeed", startSpeed);
    f.Field("startSize", startSize);
    f.Field("startRotation", startRotation);
    f.Field("startColor", startColor);
    f.Field("gravityModifier", gravityModifier);
    f.Field("simulationSpace", simulationSpace);
    f.Field("customSimulationSpace", customSimulationSpace);
    f.Field("simulationSpeed", simulationSpeed);
    f.Field("scalingMode", scalingMode);
    f.Field("playOnAwake", playOnAwake);
    f.Field("maxParticles", maxParticles);
    f.Field("stopAction", stopAction);
    f.Field("emitterVelocityMode", emitterVelocityMode);
    f.Field("useUnscaledTime", useUnscaledTime);
}

void ParticleEmissionModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("rateOverTime", rateOverTime);
    f.Field("bursts", bursts);
}

void ParticleShapeModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("shapeType", shapeType);
    f.Field("angle", angle);
    f.Field("radius", radius);
    f.Field("radiusThickness", radiusThickness);
    f.Field("arc", arc);
    f.Field("randomDirectionAmount", randomDirectionAmount);
    f.Field("position", position);
    f.Field("rotation", rotation);
    f.Field("scale", scale);
}

void ParticleVelocityOverLifetimeModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("x", x);
    f.Field("y", y);
    f.Field("z", z);
    f.Field("space", space);
}

void ParticleInheritVelocityModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("curve", curve);
}

void ParticleColorOverLifetimeModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("color", color);
}

void ParticleSizeOverLifetimeModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("size", size);
}

void ParticleRotationOverLifetimeModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("z", z);
}

// An index out of range is ignored. Removing a sprite moves the later ones down by one, which also
// changes the frames that living particles show.
void ParticleTextureSheetAnimationModule::RemoveSprite(int index) {
    if (index >= 0 && index < spriteCount()) sprites.erase(sprites.begin() + index);
}

// Replaces an existing entry only. An index equal to the count does not append, unlike SetCollider
// on the trigger module.
void ParticleTextureSheetAnimationModule::SetSprite(int index, std::shared_ptr<Sprite> sprite) {
    if (index >= 0 && index < spriteCount()) sprites[static_cast<size_t>(index)] = std::move(sprite);
}

std::shared_ptr<Sprite> ParticleTextureSheetAnimationModule::GetSprite(int index) const {
    return index >= 0 && index < spriteCount() ? sprites[static_cast<size_t>(index)] : nullptr;
}

void ParticleTextureSheetAnimationModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("sprites", sprites);
    f.Field("frameOverTime", frameOverTime);
    f.Field("startFrame", startFrame);
    f.Field("cycleCount", cycleCount);
}

// Drops colliders that no longer exist. Later entries move down, so an index held by a caller is
// good only until a collider before it goes away.
void ParticleTriggerModule::Prune() const {
    std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return r.Get() == nullptr; });
}

int ParticleTriggerModule::colliderCount() const {
    Prune();
    return static_cast<int>(colliders_.size());
}

// Null is ignored, but duplicates are kept and each takes a slot of its own.
void ParticleTriggerModule::AddCollider(Collider2D* collider) {
    if (collider) colliders_.emplace_back(collider);
}

void ParticleTriggerModule::RemoveCollider(int index) {
    Prune();
    if (index >= 0 && index < static_cast<int>(colliders_.size())) colliders_.erase(colliders_.begin() + index);
}

// Removes every entry for this collider, duplicates included.
void ParticleTriggerModule::RemoveCollider(Collider2D* collider) {
    Prune();
    std::erase(colliders_, Ref<Collider2D>(collider));
}

// An index past the end appends instead of leaving a gap: with two colliders, setting index 5 puts
// the new one at index 2.
void ParticleTriggerModule::SetCollider(int index, Collider2D* collider) {
    Prune();
    if (index < 0) return;
    if (index < static_cast<int>(colliders_.size()))
        colliders_[static_cast<size_t>(index)] = Ref<Collider2D>(collider);
    else
        AddCollider(collider);
    // Setting a slot to null leaves an empty reference there; this second prune takes it out, so
    // the call works as a removal.
    Prune();
}

Collider2D* ParticleTriggerModule::GetCollider(int index) const {
    Prune();
    return index >= 0 && index < static_cast<int>(colliders_.size()) ? colliders_[static_cast<size_t>(index)].Get()
                                                                     : nullptr;
}

void ParticleTriggerModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("colliders", colliders_);
    f.Field("inside", inside);
    f.Field("outside", outside);
    f.Field("enter", enter);
    f.Field("exit", exit);
    f.Field("radiusScale", radiusScale);
}

void ParticleSubEmitter::Describe(Fields& f) {
    f.Field("system", system);
    f.Field("type", type);
    f.Field("inheritColor", inheritColor);
}

ParticleSystem* ParticleSubEmittersModule::GetSubEmitterSystem(int index) const {
    return index >= 0 && index < subEmittersCount() ? emitters[static_cast<size_t>(index)].system.Get() : nullptr;
}

// An index out of range reads as Death, so a caller that must tell the two apart has to check the
// index against subEmittersCount first.
ParticleSystemSubEmitterType ParticleSubEmittersModule::GetSubEmitterType(int index) const {
    return index >= 0 && index < subEmittersCount() ? emitters[static_cast<size_t>(index)].type
                                                    : ParticleSystemSubEmitterType::Death;
}

// A null system is stored as an entry and keeps its index; FireSubEmitters skips it until
// SetSubEmitterSystem fills it.
void ParticleSubEmittersModule::AddSubEmitter(ParticleSystem* system, ParticleSystemSubEmitterType type,
                                              bool inheritColor) {
    emitters.push_back(ParticleSubEmitter{Ref<ParticleSystem>(system), type, inheritColor});
}

void ParticleSubEmittersModule::RemoveSubEmitter(int index) {
    if (index >= 0 && index < subEmittersCount()) emitters.erase(emitters.begin() + index);
}

void ParticleSubEmittersModule::SetSubEmitterSystem(int index, ParticleSystem* system) {
    if (index >= 0 && index < subEmittersCount())
        emitters[static_cast<size_t>(index)].system = Ref<ParticleSystem>(system);
}

void ParticleSubEmittersModule::Describe(Fields& f) {
    f.Field("enabled", enabled);
    f.Field("emitters", emitters);
}

// --- the system ---------------------------------------------------------------------------

void ParticleSystem::Rng::Seed(uint32_t seed) {
    // splitmix32 spreads any seed, 0 included, over the whole state.
    for (auto& word : s) {
        // Stepping the seed before each word gives each one a different input. The mixing below is
        // reversible, so different inputs give different words and the state cannot come out all
        // zero, which would lock the generator at zero.
        seed += 0x9E3779B9u;
        uint32_t z = seed;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        word = z ^ (z >> 16);
    }
}

uint32_t ParticleSystem::Rng::Next() {
    // xoshiro128**
    const uint32_t result = ((s[1] * 5) << 7 | (s[1] * 5) >> 25) * 9;
    // Taken before s[1] changes below. The result above likewise comes from the old state, so the
    // order of these lines is part of the sequence a fixed seed yields.
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    // Rotates left by 11 bits.
    s[3] = (s[3] << 11) | (s[3] >> 21);
    return result;
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Lists this system first, then those below it, or this one alone when children are not wanted or
// there is no node. The const_cast lets const queries such as IsAlive share the walk with Play and
// Stop.
std::vector<ParticleSystem*> ParticleSystem::Subtree(bool withChildren) const {
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    if (!withChildren || !node()) return out;
    for (auto* ps : node()->GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this) out.push_back(ps);
    return out;
}

// Searches this node and each ancestor for another system that lists this one. A system listed
// only by a sibling or an unrelated node is not found, so it counts as independent and can play on
// awake.
bool ParticleSystem::IsSubEmitterOfParent() const {
    if (!node()) return false;
    for (Node* n = node(); n; n = n->parent())
        for (auto* ps : n->GetComponents<ParticleSystem>()) {
            if (ps == this) continue;
            for (auto& e : ps->subEmitters_.emitters)
                if (e.system.Get() == this) return true;
        }
    return false;
}

// Rewinds the system and starts emission. Living particles stay; Simulate clears them itself
// before calling this.
void ParticleSystem::Restart() {
    // Seeding comes first because the start delay below already draws from the generator. With a
    // fixed seed, each restart repeats the same sequence.
    rng_.Seed(autoSeed_ ? Random::NextUInt() : seed_);
    time_ = 0;
    delay_ = std::max(0.0f, main_.startDelay.Evaluate(0, rng_.Value()));
    emitCarry_ = 0;
    burstCycles_.assign(emission_.bursts.size(), 0);
    playing_ = true;
    emitting_ = true;
    paused_ = false;
    finished_ = false;
    // Arms the stop action for this run. RunStopAction and OnDisable disarm it, so it fires at
    // most once per restart.
    stopActionDue_ = true;
    // Makes the next step take the emitter's velocity as zero, so a move made between runs is not
    // read as speed.
    haveLastPos_ = false;
}

// Resumes a paused system where it left off, leaves an emitting one alone, and restarts one that
// is idle or has ended emission but still has particles in flight. Systems that are not active and
// enabled are skipped.
void ParticleSystem::Play(bool withChildren) {
    auto systems = Subtree(withChildren);
    for (auto* ps : systems) {
        // The system Play was called on is exempt from the sub-emitter test, so a direct call can
        // start a sub-emitter.
        if (ps != this) {
            // A sub-emitter is driven by its parent's particles, never played on its own.
            bool sub = false;
            for (auto* other : systems)
                for (auto& e : other->subEmitters_.emitters) sub = sub || e.system.Get() == ps;
            if (sub) continue;
        }
        if (!ps->isActiveAndEnabled()) continue;
        if (ps->paused_)
            ps->paused_ = false;
        else if (!ps->playing_ || !ps->emitting_)
            ps->Restart();
    }
}

// With plain StopEmitting behaviour, particles in flight live out their time and playing_ stays
// true until Advance finds the list empty.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (auto* ps : Subtree(withChildren)) {
        ps->emitting_ = false;
        // Step returns early while paused, so a stopped system left paused would keep its
        // remaining particles frozen and not finish.
        ps->paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            ps->particles_.clear();
            ps->incoming_.clear();
        }
        // Nothing is left to wait for, so the run ends here; the stop action still waits for the
        // next Step.
        if (ps->playing_ && ps->particles_.empty()) ps->Finish();
    }
}

// Idle systems are left alone. If one were marked paused, the next Play would just lift the flag
// instead of restarting it.
void ParticleSystem::Pause(bool withChildren) {
    for (auto* ps : Subtree(withChildren))
        if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

// A system that is still emitting carries on with an empty list; one that was just waiting for its
// last particles ends now.
void ParticleSystem::Clear(bool withChildren) {
    for (auto* ps : Subtree(withChildren)) {
        ps->particles_.clear();
        ps->incoming_.clear();
        if (ps->playing_ && !ps->emitting_) ps->Finish();
    }
}

// Queued incoming_ particles count as life too, since they join particles_ at the next Advance. A
// paused system that was emitting is also alive.
bool ParticleSystem::IsAlive(bool withChildren) const {
    for (auto* ps : Subtree(withChildren))
        if ((ps->playing_ && ps->emitting_) || !ps->particles_.empty() || !ps->incoming_.empty()) return true;
    return false;
}

// A looping sub-emitter does not count as endless, because its parent's particles drive it instead
// of its own loop.
bool ParticleSystem::StopsByItself(bool withChildren) const {
    for (auto* ps : Subtree(withChildren))
        if (ps->main_.loop && !ps->IsSubEmitterOfParent()) return false;
    return true;
}

// Sets flags without running the action, so Stop or Clear called from game code cannot destroy or
// disable the node in the middle of that call.
void ParticleSystem::Finish() {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (stopActionDue_) finished_ = true;
}

void ParticleSystem::RunStopAction() {
    // Both flags are cleared before the action runs. A callback may call Play, which arms them
    // anew, and clearing them afterwards would wipe out that new run.
    finished_ = false;
    stopActionDue_ = false;
    Node* n = node();
    if (!n) return;
    switch (main_.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(n);
            break;
        case ParticleSystemStopAction::Disable:
            n->SetActive(false);
            break;
        case ParticleSystemStopAction::Callback: {
            // Gathers references before calling any behaviour, since one callback may destroy
            // another; the ones that are gone are then skipped.
            std::vector<Ref<Behaviour>> targets;
            for (auto* b : n->GetComponents<Behaviour>()) targets.emplace_back(b);
            for (auto& r : targets)
                if (Behaviour* b = r.Get()) b->OnParticleSystemStopped();
            break;
        }
    }
}

// Works on a stopped system as well, because UpdateParticles moves whatever is in the list without
// looking at playing_. Zero and negative counts do nothing.
void ParticleSystem::Emit(int count) {
    if (count > 0) EmitAt(count, nullptr, nullptr);
}

// Runs the system forward by t seconds right away. Without restart it continues from the current
// state, and a paused system does not move.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (auto* ps : Subtree(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            ps->incoming_.clear();
            ps->Restart();
        }
        for (double left = t; left > 1e-9;) {
            // Steps are at most 1/30 s so motion and curves stay close to normal playback, and the
            // last one takes what is left: 0.05 s runs as about 0.033 and then 0.017.
            const double step = std::min(left, 1.0 / 30.0);
            ps->Step(static_cast<float>(step));
            left -= step;
        }
    }
}

void ParticleSystem::Step(float dt) {
    if (paused_) return;
    // The stop action and the trigger callback can destroy this system, so members are touched
    // after them only if this reference still holds.
    Ref<ParticleSystem> self(this);
    // Handles a run that ended between frames through Stop or Clear. The test after Advance
    // handles one that ends during this step.
    if (finished_) {
        RunStopAction();
        if (!self) return;
    }
    // A negative time counts as zero, and simulationSpeed scales everything that follows,
    // including the start delay and the loop position.
    Advance(std::max(0.0f, dt) * main_.simulationSpeed);
    if (self && finished_) RunStopAction();
}

// Maps stored particle positions to the world. Custom space without a transform behaves like
// World. In Local space the scaling mode picks the scale: Hierarchy includes the ancestors', Local
// takes the node's own, and Shape takes none, since there scale affects just where particles
// spawn.
Matrix4x4 ParticleSystem::simulationToWorld() const {
    switch (main_.simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            return Matrix4x4::identity();
        case ParticleSystemSimulationSpace::Custom:
            return main_.customSimulationSpace ? main_.customSimulationSpace->localToWorldMatrix()
                                               : Matrix4x4::identity();
        case ParticleSystemSimulationSpace::Local:
            break;
    }
    Node* n = node();
    if (!n) return Matrix4x4::identity();
    switch (main_.scalingMode) {
        case ParticleSystemScalingMode::Hierarchy:
            return n->localToWorldMatrix();
        case ParticleSystemScalingMode::Local:
            return Matrix4x4::TRS(n->position(), n->rotation(), n->localScale());
        case ParticleSystemScalingMode::Shape:
            return Matrix4x4::TRS(n->position(), n->rotation(), Vector3::one());
    }
    return Matrix4x4::identity();
}

// Uses the x scale alone, so uneven scaling does not stretch particles, and its absolute value, so
// a node mirrored with -2 gives 2.
float ParticleSystem::sizeScale() const {
    Node* n = node();
    if (!n) return 1;
    switch (main_.scalingMode) {
        case ParticleSystemScalingMode::Hierarchy:
            return std::fabs(n->lossyScale().x);
        case ParticleSystemScalingMode::Local:
            return std::fabs(n->localScale().x);
        case ParticleSystemScalingMode::Shape:
            return 1;
    }
    return 1;
}

// The curve multiplies the start size: a start size of 2 with a curve value of 0.5 gives 1.
float ParticleSystem::SizeOf(const Particle& p) const {
    float s = p.startSize;
    if (sizeOverLifetime_.enabled) s *= sizeOverLifetime_.size.Evaluate(p.normalizedAge(), Lerp01(p.randomSeed, 1));
    return s;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime_.enabled) c *= colorOverLifetime_.color.Evaluate(p.normalizedAge(), Lerp01(p.randomSeed, 2));
    return c;
}

// Returns null when the sheet is off or has no sprites. With 4 sprites, 2 cycles and a frame value
// of 0.625, cycles is 1.25, its fraction 0.25, and the index 1; a start frame of 3 then wraps it
// to 0.
std::shared_ptr<Sprite> ParticleSystem::SpriteOf(const Particle& p) const {
    if (!textureSheet_.enabled || textureSheet_.sprites.empty()) return nullptr;
    const int count = textureSheet_.spriteCount();
    const float f = textureSheet_.frameOverTime.Evaluate(p.normalizedAge(), Lerp01(p.randomSeed, 3));
    const float cycles = f * static_cast<float>(std::max(1, textureSheet_.cycleCount));
    float frac = cycles - std::floor(cycles);
    if (f >= 1 && frac == 0) frac = 0.9999f;  // the end of the last cycle shows the last frame
    int index = static_cast<int>(frac * count);
    index += static_cast<int>(textureSheet_.startFrame.Evaluate(0, Lerp01(p.randomSeed, 4)));
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 of 4 sprites becomes 3.
    index = ((index % count) + count) % count;
    return textureSheet_.sprites[static_cast<size_t>(index)];
}

Vector3 ParticleSystem::WorldGravity() const { return Vector3{0, -kGravity * main_.gravityModifier, 0}; }

// Creates up to count particles. Without worldOrigin they go straight into particles_. With it,
// they are sub-emission at that world point and wait in incoming_, so this system's next update
// does not age or move them before they have joined. A tint multiplies the start colour.
void ParticleSystem::EmitAt(int count, const Vector3* worldOrigin, const Color* tint) {
    Node* n = node();
    if (!n) return;
    const float duration = std::max(kMinDuration, main_.duration);
    // Start curves are read at the position in the loop. Advance writes time_ after its emission
    // loop, so all particles of one step share the value from before it.
    const float tnorm = static_cast<float>(std::clamp(time_ / duration, 0.0, 1.0));
    // The emitter's frame: node rotation and, by scaling mode, its scale.
    Matrix4x4 emitter;
    // Stays at one except in Shape mode, where the emitter matrix carries no scale and the spawn
    // offset has to be scaled separately.
    Vector3 shapeScale = Vector3::one();
    switch (main_.scalingMode) {
        case ParticleSystemScalingMode::Hierarchy:
            emitter = n->localToWorldMatrix();
            break;
        case ParticleSystemScalingMode::Local:
            emitter = Matrix4x4::TRS(n->position(), n->rotation(), n->localScale());
            break;
        case ParticleSystemScalingMode::Shape:
            emitter = Matrix4x4::TRS(n->position(), n->rotation(), Vector3::one());
            shapeScale = n->lossyScale();
            break;
    }
    if (worldOrigin) {
        // Sub-emission: the emitter's orientation, placed at the parent particle.
        emitter(0, 3) = worldOrigin->x;
        emitter(1, 3) = worldOrigin->y;
        emitter(2, 3) = worldOrigin->z;
    }
    const Matrix4x4 toWorld = simulationToWorld();
    const Matrix4x4 fromWorld = toWorld.Inverse();
    // In Local space the emitter matrix equals simulationToWorld, so going to the world and back
    // would cancel out and is skipped. A worldOrigin moves the emitter matrix away from it, so
    // sub-emission takes the full path.
    const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local && !worldOrigin;
    const int cap = std::max(0, main_.maxParticles);
    std::vector<Particle>& into = worldOrigin ? incoming_ : particles_;
    // The cap covers both lists and the surplus is dropped: with 98 of 100 particles present, a
    // request for 5 creates 2.
    for (int i = 0; i < count && static_cast<int>(particles_.size() + incoming_.size()) < cap; ++i) {
        Vector3 pos, dir{0, 1, 0};
        if (shape_.enabled) {
            const float thickness = Mathf::Clamp01(shape_.radiusThickness);
            switch (shape_.shapeType) {
                // A flat fan opening upwards. The offset u also sets the tilt, so outer particles
                // lean further: u of 0.5 with an angle of 30 heads 15 degrees right of up. With
                // zero radius there is no offset to follow, so the tilt is drawn at random across
                // the fan. Zero thickness leaves just the two edges.
                case ParticleSystemShapeType::Cone: {
                    const float side = rng_.Value() < 0.5f ? -1.0f : 1.0f;
                    const float u = side * Mathf::Lerp(1 - thickness, 1, rng_.Value());
                    pos = {u * shape_.radius, 0, 0};
                    const float a = (shape_.radius > 0 ? u : rng_.Value() * 2 - 1) * shape_.angle * Mathf::Deg2Rad;
                    dir = {std::sin(a), std::cos(a), 0};
                    break;
                }
                // The square root spreads particles evenly over a full disc: half of them land
                // beyond 0.71 of the radius, where half of the area lies. Particles head outwards,
                // and the arc opens counterclockwise from +x.
                case ParticleSystemShapeType::Circle: {
                    const float theta = rng_.Value() * shape_.arc * Mathf::Deg2Rad;
                    const float r = shape_.radius * Mathf::Lerp(1 - thickness, 1, std::sqrt(rng_.Value()));
                    dir = {std::cos(theta), std::sin(theta), 0};
                    pos = dir * r;
                    break;
                }
                // A unit square around the centre, sized by the shape's scale below. Box and Edge
                // keep the upward heading set above.
                case ParticleSystemShapeType::Box:
                    pos = {rng_.Value() - 0.5f, rng_.Value() - 0.5f, 0};
                    break;
                case ParticleSystemShapeType::Edge:
                    pos = {(rng_.Value() * 2 - 1) * shape_.radius, 0, 0};
                    break;
            }
            if (shape_.randomDirectionAmount > 0) {
                const float a = rng_.Value() * 2 * Mathf::PI;
                const Vector3 random{std::cos(a), std::sin(a), 0};
                dir = Vector3::Lerp(dir, random, Mathf::Clamp01(shape_.randomDirectionAmount));
                // Blending halfway between opposite directions gives almost zero length, which has
                // no direction to normalize, so the random one is used alone.
                if (dir.Magnitude() < 1e-5f) dir = random;
            }
            // Scale, then rotation, then offset: the shape's position is neither scaled nor turned
            // by its own settings.
            pos = RotateZ(Vector3::Scale(pos, shape_.scale), shape_.rotation) + shape_.position;
            dir = RotateZ(Vector3::Scale(dir, Abs(shape_.scale)), shape_.rotation).Normalized();
        }
        pos = Vector3::Scale(pos, shapeScale);
        Particle p;
        // Each draw from rng_ advances the shared sequence, so adding, removing or reordering
        // draws here changes what a fixed seed produces.
        const float speed = main_.startSpeed.Evaluate(tnorm, rng_.Value());
        if (local) {
            p.position = pos;
            p.velocity = dir * speed;
        } else {
            // The emitter's scale applies to speed as well: in Hierarchy mode, a node scaled by 2
            // throws particles twice as fast through the world.
            Vector3 worldVel = emitter.MultiplyVector(dir * speed);
            // Inherited velocity applies on this path alone; particles simulated in Local space
            // already move along with the node.
            if (inheritVelocity_.enabled)
                worldVel += emitterVelocity_ * inheritVelocity_.curve.Evaluate(tnorm, rng_.Value());
            p.position = fromWorld.MultiplyPoint3x4(emitter.MultiplyPoint3x4(pos));
            p.velocity = fromWorld.MultiplyVector(worldVel);
        }
        p.startSize = main_.startSize.Evaluate(tnorm, rng_.Value());
        p.rotation = main_.startRotation.Evaluate(tnorm, rng_.Value());
        p.startColor = main_.startColor.Evaluate(tnorm, rng_.Value());
        if (tint) p.startColor *= *tint;
        // Keeps the lifetime above zero, so even a zero or negative setting yields a particle that
        // is born and later expires.
        p.startLifetime = std::max(1e-4f, main_.startLifetime.Evaluate(tnorm, rng_.Value()));
        p.remainingLifetime = p.startLifetime;
        p.randomSeed = rng_.Next();
        into.push_back(p);
        // Passes the local copy, because sub-emission may come back round to this system and grow
        // its lists. Chains of Birth emitters recurse here, each level adding a particle, so the
        // particle caps end even a circular chain.
        FireSubEmitters(ParticleSystemSubEmitterType::Birth, p);
    }
}

// Emits in each listed system of this type at the particle's place. The colour is taken at the
// particle's current age, so a Death emission inherits its final colour.
void ParticleSystem::FireSubEmitters(ParticleSystemSubEmitterType type, const Particle& p) {
    if (!subEmitters_.enabled) return;
    const Vector3 world = simulationToWorld().MultiplyPoint3x4(p.position);
    const Color color = ColorOf(p);
    for (auto& e : subEmitters_.emitters) {
        ParticleSystem* sub = e.system.Get();
        // A system that lists itself is skipped, which rules out direct feedback.
        if (!sub || sub == this || e.type != type || !sub->isActiveAndEnabled()) continue;
        int count = 0;
        // Bursts due at time zero set how many particles one event yields. Bursts of 3 at 0 and 10
        // at 0.5 give 3; if all bursts come later the result is none, and with no bursts at all it
        // is one.
        for (auto& b : sub->emission_.bursts)
            if (b.time <= 0)
                count += std::max(0, static_cast<int>(std::lround(b.count.Evaluate(0, sub->rng_.Value()))));
        sub->EmitAt(sub->emission_.bursts.empty() ? 1 : count, &world, e.inheritColor ? &color : nullptr);
    }
}

// Tests living particles against the trigger colliders, marking kills for the caller to remove.
// The callbacks total counts actions, not particles: one that triggers both inside and enter
// callbacks adds 2.
void ParticleSystem::CheckTriggers(std::vector<bool>& killed, int& callbacks) {
    if (!trigger_.enabled) return;
    // After this no reference in the list is empty, so the loop below can use the colliders
    // without a null test.
    trigger_.Prune();
    const auto& colliders = trigger_.colliders_;
    if (colliders.empty()) return;
    const Matrix4x4 toWorld = simulationToWorld();
    auto act = [&](ParticleSystemOverlapAction a, size_t i) {
        if (a == ParticleSystemOverlapAction::Kill) killed[i] = true;
        if (a == ParticleSystemOverlapAction::Callback) ++callbacks;
    };
    for (size_t i = 0; i < particles_.size(); ++i) {
        if (killed[i]) continue;
        Particle& p = particles_[i];
        const Vector3 w = toWorld.MultiplyPoint3x4(p.position);
        uint32_t mask = 0;
        // One bit per collider in a 32-bit mask, so colliders from the 33rd on are not tested.
        for (size_t c = 0; c < colliders.size() && c < 32; ++c)
            if (colliders[c]->OverlapPoint(Vector2{w.x, w.y})) mask |= 1u << c;
        act(mask ? trigger_.inside : trigger_.outside, i);
        // Enter needs a bit that is set now but was not before, exit the reverse. Going from 01 to
        // 10 in one step fires both, while inside or outside applies at every step.
        if (mask & ~p.insideMask) act(trigger_.enter, i);
        if (p.insideMask & ~mask) act(trigger_.exit, i);
        p.insideMask = mask;
    }
}

// Ages and moves the particles, applies triggers, removes those that are done, then fires deaths
// and the trigger callback.
void ParticleSystem::UpdateParticles(float dt) {
    if (particles_.empty() || dt <= 0) return;
    const Matrix4x4 toWorld = simulationToWorld();
    const Matrix4x4 fromWorld = toWorld.Inverse();
    // Velocities are stored in simulation space, so gravity is converted once here to keep
    // pointing down in the world, even under a rotated node.
    const Vector3 gravity = fromWorld.MultiplyVector(WorldGravity());
    // Stays identity when both the extra velocity and the simulation are local. World velocity is
    // brought into simulation space; otherwise the node's rotation turns it first, without its
    // scale.
    Matrix4x4 voltToSim = Matrix4x4::identity();
    if (velocityOverLifetime_.enabled) {
        const bool voltWorld = velocityOverLifetime_.space == ParticleSystemSimulationSpace::World;
        const bool simLocal = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
        if (voltWorld)
            voltToSim = fromWorld;
        else if (!simLocal && node())
            voltToSim = fromWorld * Matrix4x4::TRS(Vector3::zero(), node()->rotation(), Vector3::one());
    }
    // Two marks are needed: killed removes a particle, while aged says it ran out of time.
    // Particles killed by a trigger vanish without firing Death emitters.
    std::vector<bool> killed(particles_.size(), false);
    std::vector<bool> aged(particles_.size(), false);
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // An expired particle does not move in this step, so its Death emission starts where
            // it last stood.
            killed[i] = aged[i] = true;
            continue;
        }
        const float t = p.normalizedAge();
        p.velocity += gravity * dt;
        Vector3 extra;
        if (velocityOverLifetime_.enabled) {
            const float r = Lerp01(p.randomSeed, 5);
            extra = voltToSim.MultiplyVector(Vector3{velocityOverLifetime_.x.Evaluate(t, r),
                                                     velocityOverLifetime_.y.Evaluate(t, r),
                                                     velocityOverLifetime_.z.Evaluate(t, r)});
        }
        // Extra velocity moves the particle without being added to p.velocity, so it follows its
        // curve instead of building up: a value of 2 over 0.5 s moves it by 1.
        p.position += (p.velocity + extra) * dt;
        float spin = p.angularVelocity;
        if (rotationOverLifetime_.enabled) spin += rotationOverLifetime_.z.Evaluate(t, Lerp01(p.randomSeed, 6));
        p.rotation += spin * dt;
    }
    int callbacks = 0;
    CheckTriggers(killed, callbacks);
    std::vector<Particle> dead;
    // Closes the gaps in place and keeps the order. The write index cannot pass the read index, so
    // no unread particle is overwritten.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        if (killed[i]) {
            if (aged[i]) dead.push_back(particles_[i]);
            continue;
        }
        particles_[w++] = particles_[i];
    }
    particles_.resize(w);
    // Deaths fire from copies after the list is compact again, since sub-emitters may emit back
    // into this system.
    for (auto& p : dead) FireSubEmitters(ParticleSystemSubEmitterType::Death, p);
    // Comes last because a listener may destroy this system; Advance checks for that right after
    // the call.
    if (callbacks > 0) particleTriggered.Invoke(*this, callbacks);
}

void ParticleSystem::Advance(double dt) {
    Node* n = node();
    if (!n) return;
    const Vector3 wp = n->position();
    if (main_.emitterVelocityMode == ParticleSystemEmitterVelocityMode::Transform) {
        // Measured from the distance moved since the last step, and zero on the first step after a
        // restart or enable. In other modes the stored velocity is left as it is.
        emitterVelocity_ = haveLastPos_ && dt > 0 ? (wp - lastWorldPos_) / static_cast<float>(dt) : Vector3::zero();
    }
    lastWorldPos_ = wp;
    haveLastPos_ = true;

    Ref<ParticleSystem> self(this);
    UpdateParticles(static_cast<float>(dt));
    if (!self) return;
    // Queued particles join after the update, so they start with their full lifetime at the exact
    // spot of their birth.
    particles_.insert(particles_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();

    if (playing_ && emitting_ && dt > 0) {
        double remaining = dt;
        // The delay uses up just its share of the step: with 0.01 left and a step of 0.03,
        // emission still gets 0.02.
        if (delay_ > 0) {
            const double used = std::min(delay_, remaining);
            delay_ -= used;
            remaining -= used;
        }
        if (delay_ <= 0) {
            const double duration = std::max(kMinDuration, main_.duration);
            double t = time_;
            double end = t + remaining;
            // Each pass covers the time up to the end of the loop or of the step. With a duration
            // of 1, a time of 0.9 and 0.3 to spend, it covers 0.9 to 1 and then 0 to 0.2. The
            // guard caps how many loops one long step may run.
            for (int guard = 0; guard < 1000; ++guard) {
                const double segEnd = std::min(end, duration);
                if (emission_.enabled) {
                    // The burst list may change while playing; resizing keeps the counts of
                    // existing slots and starts new ones at zero.
                    if (burstCycles_.size() != emission_.bursts.size()) burstCycles_.resize(emission_.bursts.size(), 0);
                    for (size_t b = 0; b < emission_.bursts.size(); ++b) {
                        const ParticleBurst& burst = emission_.bursts[b];
                        for (;;) {
                            const int done = burstCycles_[b];
                            // A cycle count of zero or less sets no limit, so the burst repeats
                            // until the loop ends.
                            if (burst.cycleCount > 0 && done >= burst.cycleCount) break;
                            // A burst at 0.5 with an interval of 0.2 is due at 0.5, 0.7 and 0.9.
                            // The smallest interval keeps a burst with no cycle limit and a zero
                            // interval from repeating forever at one moment.
                            const double at = burst.time + done * std::max(0.0001f, burst.repeatInterval);
                            if (at > segEnd || at >= duration) break;
                            // Counted before the probability roll, so a failed roll uses up its
                            // cycle. Otherwise the continue below would roll again for the same
                            // moment.
                            burstCycles_[b] = done + 1;
                            if (burst.probability < 1 && rng_.Value() >= burst.probability) continue;
                            const float c = burst.count.Evaluate(static_cast<float>(at / duration), rng_.Value());
                            EmitAt(std::max(0, static_cast<int>(std::lround(c))), nullptr, nullptr);
                        }
                    }
                    const float rate = emission_.rateOverTime.Evaluate(static_cast<float>(t / duration), rng_.Value());
                    // Carries fractions between steps so low rates are not lost: at 10 per second
                    // and steps of 0.06 s, the first step holds 0.6 and emits none, the second
                    // reaches 1.2 and emits one, keeping 0.2.
                    emitCarry_ += std::max(0.0f, rate) * (segEnd - t);
                    const int emit = static_cast<int>(std::floor(emitCarry_));
                    emitCarry_ -= emit;
                    EmitAt(emit, nullptr, nullptr);
                }
                t = segEnd;
                if (t < duration) break;
                if (!main_.loop) {
                    // Ends emission but not the run: playing_ stays true until the last particle
                    // is gone.
                    emitting_ = false;
                    t = duration;
                    break;
                }
                // A new loop: the bursts repeat.
                t -= duration;
                end -= duration;
                std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
                // The step ended right on the loop boundary. Stopping here leaves bursts due at
                // time zero to the next step.
                if (end <= t) break;
            }
            time_ = t;
        }
    }
    // Covers both a natural end and an earlier Stop whose particles have now died out.
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

// Makes sure a renderer exists and registers with the engine. Play leaves out children, since each
// enabled system starts itself here, and sub-emitters wait for their parents' particles.
void ParticleSystem::OnEnable() {
    if (!GetComponent<ParticleSystemRenderer>()) node()->AddComponent<ParticleSystemRenderer>();
    if (App* app = App::Current()) ParticleEngine::Of(*app).Add(this);
    haveLastPos_ = false;
    if (main_.playOnAwake && !IsSubEmitterOfParent()) Play(false);
}

// Ends the run without its stop action: both stop flags are cleared, so disabling cannot trigger a
// Destroy or a callback later.
void ParticleSystem::OnDisable() {
    if (App* app = App::Current()) ParticleEngine::Of(*app).Remove(this);
    particles_.clear();
    incoming_.clear();
    playing_ = emitting_ = paused_ = false;
    finished_ = stopActionDue_ = false;
}

// Covers settings only; running state such as the particle lists, the time and the play flags is
// left out.
void ParticleSystem::Describe(Fields& f) {
    f.Field("main", main_);
    f.Field("emission", emission_);
    f.Field("shape", shape_);
    f.Field("velocityOverLifetime", velocityOverLifetime_);
    f.Field("inheritVelocity", inheritVelocity_);
    f.Field("colorOverLifetime", colorOverLifetime_);
    f.Field("sizeOverLifetime", sizeOverLifetime_);
    f.Field("rotationOverLifetime", rotationOverLifetime_);
    f.Field("textureSheetAnimation", textureSheet_);
    f.Field("trigger", trigger_);
    f.Field("subEmitters", subEmitters_);
    f.Field("useAutoRandomSeed", autoSeed_);
    f.Field("randomSeed", seed_);
}

QLLBY_REGISTER_COMPONENT(ParticleSystem);

// Operations authored callback lists may call; they include the systems below, as from code.
namespace {
// The value exists so that its initializer runs and registers the methods during static
// initialization; nothing needs to read it.
[[maybe_unused]] const bool kMethodsRegistered = [] {
    // The static cast relies on the methods being registered under this type's name, so the
    // component passed in must be a ParticleSystem.
    auto on = [](Component& c) -> ParticleSystem& { return static_cast<ParticleSystem&>(c); };
    ComponentRegistry::AddMethod(ParticleSystem::kTypeName, "Play",
                                 [on](Component& c, const CallbackArg&) { on(c).Play(); });
    ComponentRegistry::AddMethod(ParticleSystem::kTypeName, "Stop",
                                 [on](Component& c, const CallbackArg&) { on(c).Stop(); });
    ComponentRegistry::AddMethod(ParticleSystem::kTypeName, "Clear",
                                 [on](Component& c, const CallbackArg&) { on(c).Clear(); });
    // The integer argument is the particle count; Emit ignores zero and negative values.
    ComponentRegistry::AddMethod(ParticleSystem::kTypeName, "Emit",
                                 [on](Component& c, const CallbackArg& a) { on(c).Emit(a.i); });
    return true;
}();
}  // namespace

}  // namespace platform
