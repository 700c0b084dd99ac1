/*
 * Runs particle systems frame by frame at a fixed 0.125 s step and checks particle counts, play
 * state, stop messages and particle values against numbers worked out by hand. MakeSystem gives a
 * silent, motionless system; a test switches on just what it studies, calls Play, and then either
 * lets bursts and rates emit during Frames or calls Emit, which adds particles at once. Ageing,
 * death and the stop action happen while frames are stepped, so most expectations depend on how
 * many frames have passed. Further tests cover child systems, sub-emitters, simulation spaces,
 * scaling, loading from JSON with cloning, and calls by registered name.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/instantiate.h"
#include "platform/data/scene_file.h"
#include "platform/particles/particle_engine.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/render/sprite.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

constexpr float kDt = 0.125f;  // exact in binary: emission times and lifetimes land on frames

// Counts the stopped messages it gets, like the game's particle stopper.
class StopListener : public Behaviour {
public:
    int stopped = 0;
    // Holds the app's frame count at each message, so tests can check when it came as well as how
    // often.
    std::vector<uint64_t> frames;
    void OnParticleSystemStopped() override {
        ++stopped;
        frames.push_back(App::Current()->frameCount());
    }
};

class ParticleSystemTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        // A fixed seed keeps the random draws below, such as the fifty start colours, the same
        // from run to run.
        Random::InitState(1234);
    }
    // A system that emits nothing unless a test asks for it, lives 0.5 s per particle, no motion.
    ParticleSystem* MakeSystem(const char* name = "Fx", Node* parent = nullptr, bool play = false) {
        Node* n = Node::Create(name, parent);
        // Configured while inactive, so that when play is true the system starts at
        // SetActive(true) below with these values already in place. Callers may still change
        // settings afterwards, as long as they do so before the first frame that needs them.
        n->SetActive(false);
        auto* ps = n->AddComponent<ParticleSystem>();
        auto& m = ps->main();
        m.playOnAwake = play;
        m.duration = 1;
        m.loop = false;
        m.startLifetime = 0.5f;
        m.startSpeed = 0;
        ps->emission().rateOverTime = 0;
        ps->shape().enabled = false;
        n->SetActive(true);
        return ps;
    }
    // Steps n frames of 0.125 s each: 8 frames make one second, and the default half-second
    // particle life is 4.
    void Frames(int n) { Step(n, kDt); }
};

struct CountCase {
    const char* name;
    std::function<void(ParticleSystem&)> setup;
    std::vector<int> counts;  // particle count after each frame
    int stoppedAfterFrame;    // frame (1-based) whose pass sent OnParticleSystemStopped, 0 for never
};

TEST_F(ParticleSystemTest, CountsAndStoppedCallbackThroughBurstsRatesAndLoops) {
    // A particle does not age in the frame that bears it. A 0.5 s life therefore uses up the next
    // four frames: born in frame 1, still counted after frame 4, gone in frame 5. A system stops
    // once its duration is over and its last particle is dead, whichever comes later.
    const std::vector<CountCase> cases = {
        {"one burst lives out its lifetime, then the system stops",
         [](ParticleSystem& ps) {
             // The duration ends with frame 2, but the particles live until frame 5, so the stop
             // waits for them.
             ps.main().duration = 0.25f;
             ps.emission().bursts = {ParticleBurst{0, 10}};
         },
         {10, 10, 10, 10, 0, 0},
         5},
        {"particles outliving their burst: the system stops only at the end of its duration",
         [](ParticleSystem& ps) {
             // Here the default duration of 1 s is the later of the two: the particles are gone in
             // frame 5, and the system plays on empty until frame 8.
             ps.emission().bursts = {ParticleBurst{0, 10}};
         },
         {10, 10, 10, 10, 0, 0, 0, 0},
         8},
        {"a rate emits the carried fraction frame by frame",
         [](ParticleSystem& ps) {
             // 10 per second is 1.25 per frame. The running total goes 1.25, 2.5, 3.75, 5, 6.25,
             // 7.5, 8.75, 10, and the count is its whole part; dropping the fraction each frame
             // would give only 8 at the end.
             ps.emission().rateOverTime = 10;
             // Long enough that no particle dies during the count. It also keeps the system
             // playing past its 1 s duration, hence the 0 for the stop frame.
             ps.main().startLifetime = 10;
         },
         {1, 2, 3, 5, 6, 7, 8, 10},
         0},
        {"cycles repeat a burst at its interval",
         [](ParticleSystem& ps) {
             ParticleBurst b{0, 5};
             // The three cycles fall at 0, 0.25 and 0.5 s. A burst fires in the frame whose end
             // reaches its time, which gives frames 1, 2 and 4.
             b.cycleCount = 3;
             b.repeatInterval = 0.25f;
             ps.emission().bursts = {b};
             ps.main().startLifetime = 10;
         },
         {5, 10, 10, 15, 15, 15},
         0},
        {"a looping system bursts again every loop and never stops",
         [](ParticleSystem& ps) {
             ps.main().loop = true;
             // A loop is 4 frames long and a particle is gone two frames after its birth. The
             // burst at time 0 belongs to the first frame of each loop, so it fires in frames 1, 5
             // and 9, with two empty frames before each repeat.
             ps.main().duration = 0.5f;
             ps.main().startLifetime = 0.25f;
             ps.emission().bursts = {ParticleBurst{0, 4}};
         },
         {4, 4, 0, 0, 4, 4, 0, 0, 4},
         0},
        {"the start delay holds emission back",
         [](ParticleSystem& ps) {
             // The delay runs out at the end of frame 2, and the burst at time 0 fires in that
             // same frame. Its particles die four frames later, in frame 6, after the 0.25 s
             // duration has also passed.
             ps.main().startDelay = 0.25f;
             ps.main().duration = 0.25f;
             ps.emission().bursts = {ParticleBurst{0, 3}};
         },
         {0, 3, 3, 3, 3, 0},
         6},
        {"a burst at a later time fires in the frame whose end reaches it",
         [](ParticleSystem& ps) {
             // Frame 2 ends at 0.25 s and fires the first burst; 0.3 s lies inside frame 3, which
             // ends at 0.375 s. The deaths are staggered in the same way: two particles go in
             // frame 6, the last one in frame 7.
             ps.emission().bursts = {ParticleBurst{0.25f, 2}, ParticleBurst{0.3f, 1}};
         },
         {0, 2, 3, 3, 3, 1, 0, 0},
         8},
        {"a burst with probability 0 never fires; the system still stops after its duration",
         [](ParticleSystem& ps) {
             ParticleBurst b{0, 3};
             b.probability = 0;
             ps.emission().bursts = {b};
         },
         {0, 0, 0, 0, 0, 0, 0, 0},
         8},
        {"max particles caps every emission",
         [](ParticleSystem& ps) {
             ps.main().duration = 0.25f;
             ps.main().maxParticles = 7;
             // Both bursts fall in frame 1, which ends at exactly 0.125 s. The first fills the
             // system to 7 of its 10, and the second finds no room. What was cut off is not made
             // up later, since the count drops straight to 0 in frame 5.
             ps.emission().bursts = {ParticleBurst{0, 10}, ParticleBurst{0.125f, 10}};
         },
         {7, 7, 7, 7, 0},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = MakeSystem();
        ps->main().stopAction = ParticleSystemStopAction::Callback;
        auto* listener = ps->node()->AddComponent<StopListener>();
        c.setup(*ps);
        ps->Play();
        // Taken after Play and before the first step, so a message in the first frame has a
        // difference of 1, matching the 1-based numbers in the table.
        const uint64_t start = app.frameCount();
        for (size_t f = 0; f < c.counts.size(); ++f) {
            Frames(1);
            EXPECT_EQ(ps->particleCount(), c.counts[f]) << "frame " << f + 1;
        }
        // Zero means the system must still be playing when the listed frames run out, not merely
        // that no message was seen.
        if (c.stoppedAfterFrame == 0) {
            EXPECT_EQ(listener->stopped, 0);
            EXPECT_TRUE(ps->isPlaying());
        } else {
            ASSERT_EQ(listener->stopped, 1);
            EXPECT_EQ(listener->frames[0] - start, static_cast<uint64_t>(c.stoppedAfterFrame));
            EXPECT_FALSE(ps->isPlaying());
            EXPECT_FALSE(ps->IsAlive());
        }
        // Removed at once so that this case's system and listener take no part in the next one.
        Object::DestroyImmediate(ps->node());
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndStopWithClearEndsAtOnce) {
    ParticleSystem* ps = MakeSystem();
    // Looping, so the play can end only through the Stop calls below.
    ps->main().loop = true;
    ps->main().stopAction = ParticleSystemStopAction::Callback;
    ps->emission().bursts = {ParticleBurst{0, 6}};
    auto* listener = ps->node()->AddComponent<StopListener>();
    listener->SetEnabled(false);  // disabled behaviours hear it too
    ps->Play();
    Frames(1);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still running while its particles live";
    EXPECT_TRUE(ps->IsAlive());
    // Together with the next single frame this makes the four ageing steps of a 0.5 s life: the
    // particles survive three of them, and the message comes with the fourth.
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_EQ(listener->stopped, 0);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(listener->stopped, 1);
    Frames(8);
    EXPECT_EQ(listener->stopped, 1) << "once per play";

    // Play again, then stop with clear from game code: the message comes in that frame's pass.
    struct Stopper : Behaviour {
        ParticleSystem* ps = nullptr;
        StopListener* listener = nullptr;
        // Starts at -1, a value no message count can have, so a stopper that never reached its
        // Stop call would fail the check below.
        int heardDuringStop = -1;
        void Update() override {
            // Update runs before the frame's emission. In the first frame it therefore sees no
            // particles and returns, and in the second it sees the six born in the first.
            if (ps->particleCount() == 0) return;
            ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
            heardDuringStop = listener->stopped;
        }
    };
    ps->Play();
    auto* stopper = Node::Create("Stopper")->AddComponent<Stopper>();
    stopper->ps = ps;
    stopper->listener = listener;
    Frames(1);  // emits
    EXPECT_EQ(ps->particleCount(), 6);
    const uint64_t frame = app.frameCount();
    Frames(1);  // the stopper clears it in Update
    // The 1 is the message from the earlier play. A message sent from inside Stop would already
    // have made it 2.
    EXPECT_EQ(stopper->heardDuringStop, 1) << "never from inside the Stop call";
    EXPECT_EQ(listener->stopped, 2);
    // The message still belongs to the frame in which Stop was called; it is not put off to the
    // following one.
    EXPECT_EQ(listener->frames[1], frame + 1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ClearWhileStoppingEndsThePlay) {
    ParticleSystem* ps = MakeSystem();
    ps->main().stopAction = ParticleSystemStopAction::Callback;
    // Far longer than the test, so particles disappear only through Clear.
    ps->main().startLifetime = 10;
    ps->emission().bursts = {ParticleBurst{0, 3}};
    auto* listener = ps->node()->AddComponent<StopListener>();
    ps->Play();
    Frames(1);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting()) << "clearing a playing system only removes its particles";
    // Emit adds its two particles immediately. They are what keeps the system playing after Stop,
    // until the second Clear.
    ps->Emit(2);
    ps->Stop();
    Frames(1);
    EXPECT_EQ(listener->stopped, 0) << "two particles still live";
    ps->Clear();
    // With emission already stopped, removing the last particles ends the play within the Clear
    // call itself. Only the message waits for the next frame's pass.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(listener->stopped, 0);
    Frames(1);
    EXPECT_EQ(listener->stopped, 1);
}

TEST_F(ParticleSystemTest, DestroyAndDisableStopActions) {
    ParticleSystem* destroyed = MakeSystem("Destroyed");
    destroyed->main().stopAction = ParticleSystemStopAction::Destroy;
    destroyed->main().duration = 0.25f;
    destroyed->emission().bursts = {ParticleBurst{0, 1}};
    // A Ref turns false once its node is destroyed, so it can be tested afterwards; the raw
    // pointer must not be used again after the fifth frame.
    Ref<Node> gone(destroyed->node());
    ParticleSystem* disabled = MakeSystem("Disabled");
    disabled->main().stopAction = ParticleSystemStopAction::Disable;
    disabled->main().duration = 0.25f;
    disabled->emission().bursts = {ParticleBurst{0, 1}};
    destroyed->Play();
    disabled->Play();
    // Burst in frame 1 and a 0.5 s life: both systems still have their particle after frame 4 and
    // lose it in frame 5, when their stop actions run.
    Frames(4);
    EXPECT_TRUE(gone);
    Frames(1);
    EXPECT_FALSE(gone) << "destroyed at the end of the frame its last particle died";
    EXPECT_FALSE(disabled->node()->activeSelf());
}

TEST_F(ParticleSystemTest, DeactivatingClearsWithoutStopActionAndPlayOnAwakeReplays) {
    ParticleSystem* ps = MakeSystem("Fx", nullptr, true);
    ps->main().stopAction = ParticleSystemStopAction::Callback;
    ps->emission().bursts = {ParticleBurst{0, 4}};
    auto* listener = ps->node()->AddComponent<StopListener>();
    EXPECT_TRUE(ps->isPlaying()) << "play on awake";
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
    // Deactivation clears the particles and ends the play at once, without a frame. It does not
    // count as a stop, so the listener has heard nothing by the end of the test.
    ps->node()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Activating again starts a fresh play because playOnAwake is set; its burst at time 0 fires
    // anew in the next frame.
    ps->node()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(listener->stopped, 0);
}

TEST_F(ParticleSystemTest, ChildrenFollowPlayStopAndIsAliveButSubEmittersDoNot) {
    ParticleSystem* spark = MakeSystem("Spark");  // enabled first: the engine still runs it after its parent
    ParticleSystem* parent = MakeSystem("Parent");
    // Being a child is not what sets the spark apart, since Child is one too. Its entry in the
    // sub-emitter list is what keeps Play from starting it.
    spark->node()->SetParent(parent->node());
    ParticleSystem* child = MakeSystem("Child", parent->node());
    for (auto* ps : {parent, child, spark}) ps->main().duration = 0.25f;
    parent->emission().bursts = {ParticleBurst{0, 2}};
    child->emission().bursts = {ParticleBurst{0, 3}};
    child->main().startLifetime = 1;
    spark->emission().bursts = {ParticleBurst{0, 4}};
    spark->main().startLifetime = 0.25f;
    parent->subEmitters().enabled = true;
    parent->subEmitters().AddSubEmitter(spark, ParticleSystemSubEmitterType::Death);
    EXPECT_EQ(parent->subEmitters().subEmittersCount(), 1);
    EXPECT_EQ(parent->subEmitters().GetSubEmitterSystem(0), spark);

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(spark->isPlaying()) << "a sub-emitter is driven by its parent's particles";
    Frames(1);
    EXPECT_EQ(parent->particleCount(), 2);
    EXPECT_EQ(child->particleCount(), 3);
    // Frame 5 in all. Two dying parent particles each trigger the spark's burst of 4, which makes
    // 8.
    Frames(4);  // the parent's particles die: each emits the spark's burst where it was
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(spark->particleCount(), 8);
    EXPECT_TRUE(parent->IsAlive()) << "children count";
    EXPECT_FALSE(parent->IsAlive(false));
    Frames(1);
    EXPECT_EQ(spark->particleCount(), 8) << "sparks born in a frame age from the next one";
    // The sparks were born in frame 5 and have a 0.25 s life, so they age in frames 6 and 7 and
    // are gone after the latter.
    Frames(1);
    EXPECT_EQ(spark->particleCount(), 0);
    EXPECT_TRUE(parent->IsAlive());
    // Child particles born in frame 1 with a 1 s life last until frame 9, and until then they
    // alone keep the parent's IsAlive true.
    Frames(2);  // the child's one-second particles end
    EXPECT_FALSE(parent->IsAlive());

    parent->Play();
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
    // StopsByItself looks at the settings of the parent and its children, not at the current play:
    // it answers true here although everything has just been stopped.
    EXPECT_TRUE(parent->StopsByItself());
    child->main().loop = true;
    EXPECT_FALSE(parent->StopsByItself()) << "a looping child never ends";
}

TEST_F(ParticleSystemTest, SeededRandomRepeatsExactly) {
    // Seeds the global generator, creates a new system and returns a flat list of position and
    // size values. The values are copied out before the system is destroyed, so runs can be
    // compared with each other.
    auto run = [&](uint32_t seed) {
        Random::InitState(seed);
        ParticleSystem* ps = MakeSystem();
        ps->main().startSpeed = MinMaxCurve(1, 3);
        ps->main().startSize = MinMaxCurve(0.1f, 0.4f);
        ps->shape().enabled = true;
        ps->shape().shapeType = ParticleSystemShapeType::Circle;
        ps->emission().bursts = {ParticleBurst{0, 20}};
        ps->Play();
        Frames(2);
        std::vector<float> out;
        for (auto& p : ps->GetParticles()) out.insert(out.end(), {p.position.x, p.position.y, p.startSize});
        Object::DestroyImmediate(ps->node());
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    // 20 particles with three floats each. The exact size also rules out two empty lists passing
    // as equal.
    ASSERT_EQ(a.size(), 60u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, StartColourModesAndWritesAffectNewParticlesOnly) {
    ParticleSystem* ps = MakeSystem();
    ps->main().startLifetime = 10;
    // Looping keeps the system's time running; nothing is emitted on its own, so the particle list
    // holds the Emit calls in order: index 0, then 1 to 50, then 51.
    ps->main().loop = true;
    ps->Play();
    ps->main().startColor = Color::red();
    ps->Emit(1);
    ps->main().startColor = MinMaxGradient(Color::black(), Color::white());
    ps->Emit(50);
    // A gradient start colour follows the system's time through its duration.
    ps->main().startColor = Gradient({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {1, 1}});
    Frames(4);  // half the duration
    ps->Emit(1);
    auto particles = ps->GetParticles();
    ASSERT_EQ(particles.size(), 52u);
    EXPECT_EQ(particles[0].startColor, Color::red()) << "later writes leave born particles alone";
    float lo = 1, hi = 0;
    for (size_t i = 1; i <= 50; ++i) {
        const Color& c = particles[i].startColor;
        // A colour between black and white uses one random factor for its channels, so it stays
        // grey. Separate draws would give red and green different values.
        EXPECT_EQ(c.r, c.g);
        lo = std::min(lo, c.r);
        hi = std::max(hi, c.r);
    }
    // Fifty draws should spread over the range; a colour stuck at one end or at the middle would
    // fail one of these two bounds.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    // Four frames are 0.5 s of a 1 s duration, so the gradient is read halfway between red and
    // blue.
    EXPECT_NEAR(particles[51].startColor.r, 0.5f, 1e-4f);
    EXPECT_NEAR(particles[51].startColor.b, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, OverLifetimeModulesShapeWhatIsDrawn) {
    ParticleSystem* ps = MakeSystem();
    ps->main().startLifetime = 1;
    ps->main().startSize = 2;
    ps->main().startColor = Color{1, 1, 1, 1};
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().color = Gradient({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {0, 1}});
    ps->sizeOverLifetime().enabled = true;
    ps->sizeOverLifetime().size = MinMaxCurve(1, AnimationCurve::Linear(0, 1, 1, 0.5f));
    auto& sheet = ps->textureSheetAnimation();
    sheet.enabled = true;
    for (const char* n : {"a", "b", "c", "d"}) sheet.AddSprite(Sprite::Placeholder(std::string("Sprites/Test/") + n));
    // Leaves three sprites, so a, b and c each cover a third of the life. With d still there,
    // three quarters of the life would give d instead of c.
    sheet.RemoveSprite(3);
    EXPECT_EQ(sheet.spriteCount(), 3);
    ps->rotationOverLifetime().enabled = true;
    ps->rotationOverLifetime().z = 90;
    ps->Play();
    ps->Emit(1);
    Frames(2);  // a quarter of its life
    const Particle& p = ps->GetParticles()[0];
    // At age 0.25 of 1 s, alpha has fallen from 1 to 0.75 and the size factor from 1 to 0.875. The
    // sprite index is 0.25 * 3 = 0.75, cut to 0, and the rotation is 90 degrees per second for
    // 0.25 s.
    EXPECT_NEAR(ps->ColorOf(p).a, 0.75f, 1e-4f);
    EXPECT_NEAR(ps->SizeOf(p), 2 * 0.875f, 1e-4f);
    EXPECT_EQ(ps->SpriteOf(p)->name(), "a");
    EXPECT_NEAR(p.rotation, 22.5f, 1e-4f);
    Frames(4);  // three quarters
    // 0.75 * 3 = 2.25, so index 2.
    EXPECT_EQ(ps->SpriteOf(ps->GetParticles()[0])->name(), "c");
    sheet.SetSprite(2, Sprite::Placeholder("Sprites/Test/z"));
    // The sprite is looked up when asked for, not fixed at birth, so a replacement shows on
    // particles already alive.
    EXPECT_EQ(ps->SpriteOf(ps->GetParticles()[0])->name(), "z");
}

TEST_F(ParticleSystemTest, GravityAndVelocityOverLifetimeMoveParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->main().startLifetime = 10;
    ps->main().gravityModifier = 1;
    ps->velocityOverLifetime().enabled = true;
    ps->velocityOverLifetime().x = 2;
    ps->Play();
    ps->Emit(1);
    Frames(8);  // one second
    const Particle& p = ps->GetParticles()[0];
    // Only gravity builds up in the stored velocity. The 2 units per second from the module move
    // the particle without being written into it.
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.position.x, 2, 1e-4f) << "velocity over lifetime is added, not accumulated";
    // Each frame changes the velocity first and then moves by the new one, so step k moves by k *
    // 9.81 / 64. The 36 such parts add up to about -5.52, where the continuous formula would give
    // -4.905.
    EXPECT_NEAR(p.position.y, -9.81f * kDt * kDt * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8), 1e-3f);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    Node* holder = Node::Create("Holder");
    struct Row {
        ParticleSystemSimulationSpace space;
        float worldXAfterMove;
    };
    for (Row r : {Row{ParticleSystemSimulationSpace::Local, 5}, Row{ParticleSystemSimulationSpace::World, 0},
                  Row{ParticleSystemSimulationSpace::Custom, -3}}) {
        SCOPED_TRACE(static_cast<int>(r.space));
        // The previous row left the holder at -3. It must be back at the origin before Emit, or
        // the Custom particle would be born with an offset.
        holder->SetPosition({0, 0, 0});
        ParticleSystem* ps = MakeSystem();
        ps->main().startLifetime = 10;
        ps->main().simulationSpace = r.space;
        ps->main().customSimulationSpace = holder;
        ps->Play();
        ps->Emit(1);
        // Emitter and holder move apart after the birth, so the final x names the space: 5
        // followed the emitter, -3 followed the holder, and 0 stayed in the world.
        ps->node()->SetPosition({5, 0, 0});
        holder->SetPosition({-3, 0, 0});
        Frames(1);
        const Vector3 world = ps->simulationToWorld().MultiplyPoint3x4(ps->GetParticles()[0].position);
        EXPECT_NEAR(world.x, r.worldXAfterMove, 1e-4f);
        Object::DestroyImmediate(ps->node());
    }
}

TEST_F(ParticleSystemTest, ScalingModeDecidesWhichScaleReachesTheEffect) {
    Node* parent = Node::Create("Parent");
    parent->SetLocalScale({2, 2, 1});
    struct Row {
        ParticleSystemScalingMode mode;
        float sizeScale;
        float edgeX;  // world x of a particle born at the edge's end (local x 1)
    };
    // The parent scales by 2 and the node by 3. Hierarchy uses both (6), Local only the node's own
    // (3), and Shape leaves the size at 1 while the birth position still gets both.
    for (Row r : {Row{ParticleSystemScalingMode::Hierarchy, 6, 6}, Row{ParticleSystemScalingMode::Local, 3, 3},
                  Row{ParticleSystemScalingMode::Shape, 1, 6}}) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        ParticleSystem* ps = MakeSystem("Fx", parent);
        ps->node()->SetLocalScale({3, 3, 1});
        ps->main().scalingMode = r.mode;
        ps->main().startLifetime = 10;
        ps->shape().enabled = true;
        ps->shape().shapeType = ParticleSystemShapeType::Edge;
        // Radius 0 shrinks the edge to a single point, so the birth position is exactly the
        // shape's offset and not a random spot along a line.
        ps->shape().radius = 0;
        ps->shape().position = {1, 0, 0};
        ps->Play();
        ps->Emit(1);
        EXPECT_FLOAT_EQ(ps->sizeScale(), r.sizeScale);
        const Vector3 world = ps->simulationToWorld().MultiplyPoint3x4(ps->GetParticles()[0].position);
        EXPECT_NEAR(world.x, r.edgeX, 1e-4f);
        Object::DestroyImmediate(ps->node());
    }
}

TEST_F(ParticleSystemTest, EmitterVelocityIsInheritedInWorldSpace) {
    ParticleSystem* ps = MakeSystem();
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main().startLifetime = 10;
    ps->inheritVelocity().enabled = true;
    ps->inheritVelocity().curve = 1;
    ps->Play();
    Frames(1);
    ps->node()->SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_NEAR(ps->emitterVelocity().x, 8, 1e-4f) << "one unit in one 1/8 s frame";
    ps->Emit(1);
    // A world-space particle takes the emitter's velocity at birth. Its start speed is 0, so the 8
    // comes from inheritance alone.
    EXPECT_NEAR(ps->GetParticles()[0].velocity.x, 8, 1e-4f);

    ps->main().emitterVelocityMode = ParticleSystemEmitterVelocityMode::Custom;
    ps->SetEmitterVelocity({0, -2, 0});
    // In Custom mode this jump must not count; measured from movement, it would give an x velocity
    // in the hundreds.
    ps->node()->SetPosition({50, 0, 0});
    Frames(1);
    ps->Emit(1);
    EXPECT_NEAR(ps->GetParticles()[1].velocity.y, -2, 1e-4f);
    EXPECT_NEAR(ps->GetParticles()[1].velocity.x, 0, 1e-4f);
}

TEST_F(ParticleSystemTest, InstantiateCarriesEveryModuleSetting) {
    auto tree = SceneFile::BuildTree(Json::parse(R"({"name": "Puff", "components": [
        {"type": "ParticleSystem",
         "main": {"duration": 2, "loop": false, "startLifetime": [0.5, 1], "startSpeed": 3,
                  "startSize": {"curve": [[0, 1], [1, 2]], "multiplier": 0.5},
                  "startColor": {"min": "#FF0000", "max": "#0000FF"}, "gravityModifier": 0.5,
                  "simulationSpace": "World", "scalingMode": "Hierarchy", "playOnAwake": false,
                  "maxParticles": 50, "stopAction": "Callback"},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": [2, 4], "cycleCount": 2}]},
         "shape": {"shapeType": "Circle", "radius": 0.25, "arc": 180},
         "colorOverLifetime": {"enabled": true, "color": {"gradient": {"colorKeys": [["#FFFFFF", 0]], "alphaKeys": [[1, 0], [0, 1]]}}},
         "trigger": {"enabled": true, "inside": "Kill"},
         "useAutoRandomSeed": false, "randomSeed": 99},
        {"type": "ParticleSystemRenderer", "sortingLayer": "Props", "order": 4}]})"),
                                     "puff");
    ASSERT_NE(tree, nullptr);
    // No warning or error means the loader accepted the description without complaint.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    Node* clone = Instantiate(tree.get());
    auto* ps = clone->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const auto* source = tree->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->main().startLifetime, source->main().startLifetime);
    EXPECT_EQ(ps->main().startSize, source->main().startSize);
    EXPECT_EQ(ps->main().startSize.mode, ParticleSystemCurveMode::Curve);
    EXPECT_EQ(ps->main().startColor, MinMaxGradient(Color::red(), Color::blue()));
    EXPECT_EQ(ps->main().simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->main().stopAction, ParticleSystemStopAction::Callback);
    ASSERT_EQ(ps->emission().bursts.size(), 1u);
    EXPECT_EQ(ps->emission().bursts[0].count, MinMaxCurve(2, 4));
    EXPECT_EQ(ps->shape().shapeType, ParticleSystemShapeType::Circle);
    EXPECT_EQ(ps->colorOverLifetime().color, source->colorOverLifetime().color);
    EXPECT_EQ(ps->trigger().inside, ParticleSystemOverlapAction::Kill);
    EXPECT_EQ(ps->randomSeed(), 99u);
    EXPECT_FALSE(ps->isPlaying());
    auto* r = clone->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortingLayerName(), "Props");
    // The renderer from the description is used as it is; the system does not add a second one
    // beside it.
    EXPECT_EQ(clone->GetComponents<ParticleSystemRenderer>().size(), 1u);

    // A fixed seed gives the same particles every play.
    auto play = [&] {
        ps->Play();
        // The burst is at 0.5 s, which the fourth frame's end just reaches, so fewer frames would
        // return an empty list.
        Frames(4);
        std::vector<float> sizes;
        // The values collected are start lifetimes, drawn at random between 0.5 and 1, which makes
        // them a fair test of the seed.
        for (auto& p : ps->GetParticles()) sizes.push_back(p.startLifetime);
        // Clears as well as stops, so the second play starts empty and its list holds only its own
        // particles.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        return sizes;
    };
    auto first = play();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, play());
}

TEST_F(ParticleSystemTest, ASystemWithoutRendererGetsOne) {
    // MakeSystem adds only the ParticleSystem, so a renderer found here was supplied by the
    // system.
    ParticleSystem* ps = MakeSystem();
    EXPECT_EQ(ps->node()->GetComponents<ParticleSystemRenderer>().size(), 1u);
    EXPECT_EQ(ParticleEngine::Of(app).systemCount(), 1u);
}

TEST_F(ParticleSystemTest, CallbackListsPlayAndEmitThroughRegisteredOperations) {
    ParticleSystem* ps = MakeSystem();
    ps->main().startLifetime = 10;
    // Methods are found by component type name and method name and then called with the component
    // and one argument. Play gets an empty CallbackArg, while Emit reads its count from an Int
    // one.
    const auto* play = ComponentRegistry::FindMethod(*ps, "ParticleSystem", "Play");
    const auto* emit = ComponentRegistry::FindMethod(*ps, "ParticleSystem", "Emit");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(emit, nullptr);
    (*play)(*ps, CallbackArg{});
    EXPECT_TRUE(ps->isPlaying());
    CallbackArg five;
    five.kind = CallbackArg::Kind::Int;
    five.i = 5;
    (*emit)(*ps, five);
    // Emit acts within the call, so no frame is needed before counting.
    EXPECT_EQ(ps->particleCount(), 5);
}

}  // namespace
