#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/vector3.h"
#include "platform/particles/min_max_curve.h"
#include "platform/particles/min_max_gradient.h"

namespace platform {

class Collider2D;
class Sprite;

enum class ParticleSystemSimulationSpace { Local, World, Custom };
// How the node's scale reaches the effect. Hierarchy: the whole world scale (positions, speeds
// and sizes); Local: only the node's own local scale; Shape: only the emitter shape's positions.
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemEmitterVelocityMode { Transform, Custom };
// 2D emitters in the node's x-y plane; particles leave along +y unless the shape says otherwise.
enum class ParticleSystemShapeType { Cone, Circle, Box, Edge };
enum class ParticleSystemOverlapAction { Ignore, Kill, Callback };
enum class ParticleSystemSubEmitterType { Birth, Death };

// One live particle. Positions and velocities are in the simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0;         // degrees about z
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;
    Color startColor = Color::white();
    float startLifetime = 1;
    float remainingLifetime = 1;
    uint32_t randomSeed = 0;
    uint32_t insideMask = 0;  // trigger colliders the particle was inside after the last step

    float age() const { return startLifetime - remainingLifetime; }
    float normalizedAge() const { return startLifetime > 0 ? age() / startLifetime : 1.0f; }
};

struct ParticleBurst {
    float time = 0;
    MinMaxCurve count = MinMaxCurve(30);
    int cycleCount = 1;  // 0: repeat for the whole duration
    float repeatInterval = 0.01f;
    float probability = 1;
    void Describe(Fields& f);
};

struct ParticleMainModule {
    float duration = 5;
    bool loop = true;
    MinMaxCurve startDelay = 0;
    MinMaxCurve startLifetime = 5;
    MinMaxCurve startSpeed = 5;
    MinMaxCurve startSize = 1;
    MinMaxCurve startRotation = 0;  // degrees
    MinMaxGradient startColor = Color::white();
    float gravityModifier = 0;  // times the world's gravity, 9.81 units/s² down
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Node> customSimulationSpace;
    float simulationSpeed = 1;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    ParticleSystemEmitterVelocityMode emitterVelocityMode = ParticleSystemEmitterVelocityMode::Transform;
    bool useUnscaledTime = false;
    void Describe(Fields& f);
};

struct ParticleEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;  // particles per second, over the system's duration
    std::vector<ParticleBurst> bursts;
    void Describe(Fields& f);
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25;           // cone: spread of the directions at the rim, degrees
    float radius = 1;           // cone base, circle; half length of an edge
    float radiusThickness = 1;  // 0 emits from the rim only, 1 from the whole area
    float arc = 360;            // circle, degrees counter-clockwise from +x
    float randomDirectionAmount = 0;
    Vector3 position;
    float rotation = 0;      // degrees about z
    Vector3 scale{1, 1, 1};  // box size, and a stretch of every shape
    void Describe(Fields& f);
};

struct ParticleVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x, y, z;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;  // Local or World
    void Describe(Fields& f);
};

// New particles take the emitter's velocity times the multiplier (world and custom spaces).
struct ParticleInheritVelocityModule {
    bool enabled = false;
    MinMaxCurve curve = 0;
    void Describe(Fields& f);
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color = Gradient();
    void Describe(Fields& f);
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = MinMaxCurve(1, AnimationCurve::Linear(0, 1, 1, 1));
    void Describe(Fields& f);
};

struct ParticleRotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve z = 0;  // degrees per second
    void Describe(Fields& f);
};

// Sprite mode: each particle shows one of the sprites, picked by frameOverTime over its life.
struct ParticleTextureSheetAnimationModule {
    bool enabled = false;
    std::vector<std::shared_ptr<Sprite>> sprites;
    MinMaxCurve frameOverTime = MinMaxCurve(1, AnimationCurve::Linear(0, 0, 1, 1));  // 0..1 of the frames
    MinMaxCurve startFrame = 0;                                                      // in frames
    int cycleCount = 1;

    int spriteCount() const { return static_cast<int>(sprites.size()); }
    void AddSprite(std::shared_ptr<Sprite> sprite) { sprites.push_back(std::move(sprite)); }
    void RemoveSprite(int index);
    void SetSprite(int index, std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> GetSprite(int index) const;
    void Describe(Fields& f);
};

// Tests every particle's centre against the colliders each step. Inside: within at least one
// collider; outside: within none. Enter and exit compare with the previous step. A collider that
// is destroyed is dropped from the list; a disabled one contains nothing.
struct ParticleTriggerModule {
    bool enabled = false;
    ParticleSystemOverlapAction inside = ParticleSystemOverlapAction::Ignore;
    ParticleSystemOverlapAction outside = ParticleSystemOverlapAction::Ignore;
    ParticleSystemOverlapAction enter = ParticleSystemOverlapAction::Ignore;
    ParticleSystemOverlapAction exit = ParticleSystemOverlapAction::Ignore;
    float radiusScale = 1;  // kept for authored data; particles test as points

    int colliderCount() const;
    void AddCollider(Collider2D* collider);
    void RemoveCollider(int index);
    void RemoveCollider(Collider2D* collider);
    void SetCollider(int index, Collider2D* collider);
    Collider2D* GetCollider(int index) const;
    void Describe(Fields& f);

private:
    friend class ParticleSystem;
    void Prune() const;
    mutable std::vector<Ref<Collider2D>> colliders_;
};

struct ParticleSubEmitter {
    Ref<class ParticleSystem> system;
    ParticleSystemSubEmitterType type = ParticleSystemSubEmitterType::Death;
    bool inheritColor = false;
    void Describe(Fields& f);
};

// Birth sub-emitters emit when a parent particle is born, death ones where it dies. A sub-emitter
// emits its own time-0 bursts (or one particle when it has none), shaped by its own shape module,
// at that point. Sub-emitter systems never play by themselves.
struct ParticleSubEmittersModule {
    bool enabled = false;
    std::vector<ParticleSubEmitter> emitters;

    int subEmittersCount() const { return static_cast<int>(emitters.size()); }
    ParticleSystem* GetSubEmitterSystem(int index) const;
    ParticleSystemSubEmitterType GetSubEmitterType(int index) const;
    void AddSubEmitter(ParticleSystem* system, ParticleSystemSubEmitterType type, bool inheritColor = false);
    void RemoveSubEmitter(int index);
    void SetSubEmitterSystem(int index, ParticleSystem* system);
    void Describe(Fields& f);
};

// A 2D particle effect, simulated once per frame after LateUpdate by the frame's game time
// (unscaled when main().useUnscaledTime). Drawing is the ParticleSystemRenderer's: particles are
// sprites in that renderer's sorting; headless the simulation runs all the same.
//
// A particle is born at the end of the step that emits it (a burst at time T in the step whose
// end reaches T) and ages from the next step on, so it is seen for its whole lifetime.
// Playing: Play starts emission (after the start delay); a non-looping system stops emitting
// after its duration, a looping one never does. Stop(StopEmitting) ends emission and lets the
// particles live out; StopEmittingAndClear also kills them. isPlaying stays true until emission
// has ended and the last particle is dead; then the stop action runs once: Destroy destroys the
// node (at the end of the frame), Disable deactivates it, Callback calls OnParticleSystemStopped
// on every Behaviour of the node, disabled ones included. A stop that happens inside a call (a
// Stop with clear, a Clear) runs the action in that frame's simulation pass, never inside the call.
// Play, Stop, Pause, Clear and IsAlive include the systems below by default (sub-emitters excluded
// from Play). Deactivating the node clears the system without a stop action; playOnAwake plays it
// again when it is enabled.
//
// Randomness comes from a generator per system seeded from the platform Random at each fresh
// Play (or from randomSeed when useAutoRandomSeed is off), so seeded runs repeat exactly.
// A write to the start settings affects particles born after it only.
class ParticleSystem : public Component {
    QLLBY_COMPONENT(ParticleSystem)

public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule& main() { return main_; }
    const ParticleMainModule& main() const { return main_; }
    ParticleEmissionModule& emission() { return emission_; }
    const ParticleEmissionModule& emission() const { return emission_; }
    ParticleShapeModule& shape() { return shape_; }
    const ParticleShapeModule& shape() const { return shape_; }
    ParticleVelocityOverLifetimeModule& velocityOverLifetime() { return velocityOverLifetime_; }
    const ParticleVelocityOverLifetimeModule& velocityOverLifetime() const { return velocityOverLifetime_; }
    ParticleInheritVelocityModule& inheritVelocity() { return inheritVelocity_; }
    const ParticleInheritVelocityModule& inheritVelocity() const { return inheritVelocity_; }
    ParticleColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
    const ParticleColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }
    ParticleSizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
    const ParticleSizeOverLifetimeModule& sizeOverLifetime() const { return sizeOverLifetime_; }
    ParticleRotationOverLifetimeModule& rotationOverLifetime() { return rotationOverLifetime_; }
    const ParticleRotationOverLifetimeModule& rotationOverLifetime() const { return rotationOverLifetime_; }
    ParticleTextureSheetAnimationModule& textureSheetAnimation() { return textureSheet_; }
    const ParticleTextureSheetAnimationModule& textureSheetAnimation() const { return textureSheet_; }
    ParticleTriggerModule& trigger() { return trigger_; }
    const ParticleTriggerModule& trigger() const { return trigger_; }
    ParticleSubEmittersModule& subEmitters() { return subEmitters_; }
    const ParticleSubEmittersModule& subEmitters() const { return subEmitters_; }

    bool useAutoRandomSeed() const { return autoSeed_; }
    void SetUseAutoRandomSeed(bool on) { autoSeed_ = on; }
    uint32_t randomSeed() const { return seed_; }
    void SetRandomSeed(uint32_t seed) { seed_ = seed; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emitting, or any particle of it (or of the systems below) alive.
    bool IsAlive(bool withChildren = true) const;
    // Emits now, from the shape, whether or not the system plays.
    void Emit(int count);
    // Advances by t now (in steps of at most 1/30 s), starting it first when restart is set.
    void Simulate(float t, bool withChildren = true, bool restart = false);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current loop of the duration.
    float time() const { return static_cast<float>(time_); }
    std::span<const Particle> GetParticles() const { return particles_; }
    // Particles' positions into world space (a particle position is in the simulation space).
    Matrix4x4 simulationToWorld() const;
    // The size multiplier the scaling mode gives drawn particles.
    float sizeScale() const;
    // The current size, colour and sprite of a particle, with the over-lifetime modules applied.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    std::shared_ptr<Sprite> SpriteOf(const Particle& p) const;

    // The velocity new particles inherit in world space; settable in Custom mode.
    Vector3 emitterVelocity() const { return emitterVelocity_; }
    void SetEmitterVelocity(const Vector3& v) { emitterVelocity_ = v; }

    // Raised after a step in which trigger callbacks happened, with the number of particles.
    Event<ParticleSystem&, int> particleTriggered;

    // Whether every system of this subtree ends by itself (non-looping), so its stop action runs.
    bool StopsByItself(bool withChildren = true) const;

    // One simulation step (the engine calls this); then a pending stop action runs.
    void Step(float dt);
    // Listed as a sub-emitter by a system on this node or above it.
    bool IsSubEmitterOfParent() const;

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Rng {
        uint32_t s[4] = {1, 2, 3, 4};
        void Seed(uint32_t seed);
        uint32_t Next();
        float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    };

    std::vector<ParticleSystem*> Subtree(bool withChildren) const;
    void Restart();
    void Advance(double dt);
    // Sub-emission (a world origin given) lands in the incoming list, joined after this system's
    // next ageing pass, so every particle starts ageing on the step after its birth.
    void EmitAt(int count, const Vector3* worldOrigin, const Color* tint);
    void UpdateParticles(float dt);
    void CheckTriggers(std::vector<bool>& killed, int& callbacks);
    void FireSubEmitters(ParticleSystemSubEmitterType type, const Particle& p);
    void Finish();
    void RunStopAction();
    Vector3 WorldGravity() const;

    ParticleMainModule main_;
    ParticleEmissionModule emission_;
    ParticleShapeModule shape_;
    ParticleVelocityOverLifetimeModule velocityOverLifetime_;
    ParticleInheritVelocityModule inheritVelocity_;
    ParticleColorOverLifetimeModule colorOverLifetime_;
    ParticleSizeOverLifetimeModule sizeOverLifetime_;
    ParticleRotationOverLifetimeModule rotationOverLifetime_;
    ParticleTextureSheetAnimationModule textureSheet_;
    ParticleTriggerModule trigger_;
    ParticleSubEmittersModule subEmitters_;
    bool autoSeed_ = true;
    uint32_t seed_ = 0;

    std::vector<Particle> particles_;
    std::vector<Particle> incoming_;
    Rng rng_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool stopActionDue_ = false;  // a Play happened and its stop action has not run yet
    bool finished_ = false;       // stopped with no particles: the action runs in the next pass
    double time_ = 0;
    double delay_ = 0;
    double emitCarry_ = 0;
    std::vector<int> burstCycles_;  // cycles fired per burst in this loop
    Vector3 lastWorldPos_;
    bool haveLastPos_ = false;
    Vector3 emitterVelocity_;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::ParticleSystemSimulationSpace, {"Local", 0}, {"World", 1}, {"Custom", 2});
QLLBY_ENUM_NAMES(platform::ParticleSystemScalingMode, {"Hierarchy", 0}, {"Local", 1}, {"Shape", 2});
QLLBY_ENUM_NAMES(platform::ParticleSystemStopAction, {"None", 0}, {"Disable", 1}, {"Destroy", 2}, {"Callback", 3});
QLLBY_ENUM_NAMES(platform::ParticleSystemEmitterVelocityMode, {"Transform", 0}, {"Custom", 1});
QLLBY_ENUM_NAMES(platform::ParticleSystemShapeType, {"Cone", 0}, {"Circle", 1}, {"Box", 2}, {"Edge", 3});
QLLBY_ENUM_NAMES(platform::ParticleSystemOverlapAction, {"Ignore", 0}, {"Kill", 1}, {"Callback", 2});
QLLBY_ENUM_NAMES(platform::ParticleSystemSubEmitterType, {"Birth", 0}, {"Death", 1});
