/*
 * Sends particles through a box collider and checks what the trigger module does with them when
 * they are inside, outside, entering or leaving. The fixture moves a particle one unit per 0.125 s
 * frame, so its position after each frame is a whole number that lies clearly in or out of the
 * box. A subscription records the particle count of each trigger callback, and the tests compare
 * this record and the surviving particles with the expected path. The later tests change the
 * collider list during play and let particles live in the box's own space.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider_2d.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

constexpr float kDt = 0.125f;
using Action = ParticleSystemOverlapAction;

// Particles rise one unit per frame from the origin through a box spanning y 1.5 .. 3.5.
class ParticleTriggerTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        Random::InitState(5);
        Node* water = Node::Create("Water");
        water->SetPosition({0, 2.5f, 0});
        box = water->AddComponent<BoxCollider2D>();
        box->SetSize({2, 2});
        box->SetIsTrigger(true);

        Node* n = Node::Create("Bubbles");
        n->SetActive(false);
        ps = n->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->main().startLifetime = 10;
        // 8 units per second times 0.125 s is the one unit per frame that the tables below count
        // on; changing either value shifts every expected frame.
        ps->main().startSpeed = 8;
        ps->emission().rateOverTime = 0;
        ps->shape().enabled = false;
        ps->trigger().enabled = true;
        ps->trigger().AddCollider(box);
        n->SetActive(true);
        // Adds one entry for each notification, holding the number of particles it reports.
        ps->particleTriggered.Subscribe([this](ParticleSystem&, int n) { callbacks.push_back(n); });
    }
    BoxCollider2D* box = nullptr;
    ParticleSystem* ps = nullptr;
    std::vector<int> callbacks;
};

TEST_F(ParticleTriggerTest, ActionsApplyByWhereEachParticleIs) {
    struct Case {
        const char* name;
        Action inside, outside, enter, exit;
        std::vector<int> counts;       // after frames 1..4 (y = 1, 2, 3, 4)
        std::vector<int> callbackLog;  // callbacks raised, one entry per step that had some
    };
    // The heights 1, 2, 3 and 4 are outside, inside, inside and outside. Entering happens in frame
    // 2 and leaving in frame 4. The inside action already applies in the frame of entry, which is
    // why killing inside empties the system in frame 2 and the inside callback comes twice.
    const std::vector<Case> cases = {
        {"kill inside", Action::Kill, Action::Ignore, Action::Ignore, Action::Ignore, {1, 0, 0, 0}, {}},
        {"kill outside", Action::Ignore, Action::Kill, Action::Ignore, Action::Ignore, {0, 0, 0, 0}, {}},
        {"callback on enter and exit",
         Action::Ignore,
         Action::Ignore,
         Action::Callback,
         Action::Callback,
         {1, 1, 1, 1},
         {1, 1}},
        {"callback while inside",
         Action::Callback,
         Action::Ignore,
         Action::Ignore,
         Action::Ignore,
         {1, 1, 1, 1},
         {1, 1}},
        {"kill on exit", Action::Ignore, Action::Ignore, Action::Ignore, Action::Kill, {1, 1, 1, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks.clear();
        // The same system serves all cases, so survivors of the last one must go before the next
        // particle is emitted, or they would add to its counts.
        ps->Clear();
        ps->trigger().inside = c.inside;
        ps->trigger().outside = c.outside;
        ps->trigger().enter = c.enter;
        ps->trigger().exit = c.exit;
        ps->Play();
        ps->Emit(1);
        for (size_t f = 0; f < c.counts.size(); ++f) {
            Step(1, kDt);
            EXPECT_EQ(ps->particleCount(), c.counts[f]) << "frame " << f + 1;
        }
        EXPECT_EQ(callbacks, c.callbackLog);
    }
}

TEST_F(ParticleTriggerTest, CollidersChangeAtRunTimeAndDestroyedOnesDropOut) {
    ps->trigger().inside = Action::Kill;
    auto& t = ps->trigger();
    EXPECT_EQ(t.colliderCount(), 1);
    EXPECT_EQ(t.GetCollider(0), box);

    // A disabled collider contains nothing.
    box->SetEnabled(false);
    ps->Play();
    ps->Emit(1);
    // The particle passes heights 2 and 3, within the box's bounds, and would have been killed
    // there had the collider been enabled.
    Step(3, kDt);
    EXPECT_EQ(ps->particleCount(), 1);
    box->SetEnabled(true);

    Node* other = Node::Create("Mouth");
    auto* second = other->AddComponent<BoxCollider2D>();
    t.AddCollider(second);
    t.RemoveCollider(box);
    EXPECT_EQ(t.colliderCount(), 1);
    EXPECT_EQ(t.GetCollider(0), second);
    // Index 0 replaces the only entry; index 1 is one past the end and makes the list grow to two.
    t.SetCollider(0, box);
    t.SetCollider(1, second);
    EXPECT_EQ(t.colliderCount(), 2);

    Object::DestroyImmediate(second);
    // Destroy takes effect with the step below, while DestroyImmediate above acts at once. Both
    // colliders must have left the list after that step, and neither pointer may be used from then
    // on.
    Object::Destroy(box->node());
    Step(1, kDt);
    EXPECT_EQ(t.colliderCount(), 0);
    EXPECT_EQ(t.GetCollider(0), nullptr);
    t.RemoveCollider(0);  // nothing left to remove, and no complaint
    ps->Emit(1);
    // The new particle rises to height 3 unharmed, and the first one is above the old box, so both
    // remain.
    Step(3, kDt);
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(ParticleTriggerTest, ParticlesInAColliderSpaceMoveWithIt) {
    // The brushing bubbles: simulated in the mouth's space, killed when they leave it.
    ps->main().startSpeed = 0;
    ps->main().simulationSpace = ParticleSystemSimulationSpace::Custom;
    ps->main().customSimulationSpace = box->node();
    ps->trigger().outside = Action::Kill;
    // The emitter sits at the box's centre, so the three particles are born inside and do not meet
    // the outside action.
    ps->node()->SetPosition({0, 2.5f, 0});
    ps->Play();
    ps->Emit(3);
    // The particles are stored relative to the box, so moving it by 10 carries them along. Fixed
    // in the world, they would now be outside and be killed.
    box->node()->SetPosition({10, 2.5f, 0});
    Step(2, kDt);
    ASSERT_EQ(ps->particleCount(), 3) << "they moved along with the box";
    const Vector3 w = ps->simulationToWorld().MultiplyPoint3x4(ps->GetParticles()[0].position);
    EXPECT_NEAR(w.x, 10, 1e-4f);
    ps->Emit(1);  // born at the emitter, which the box has left
    EXPECT_NEAR(ps->GetParticles()[3].position.x, -10, 1e-4f) << "stored in the box's space";
    Step(1, kDt);
    // The fourth particle is 10 units from the box's centre, far outside its half width of 1, so
    // this step kills it and leaves the first three.
    EXPECT_EQ(ps->particleCount(), 3);
}

}  // namespace
