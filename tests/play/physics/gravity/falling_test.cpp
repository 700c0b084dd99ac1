#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/physics/gravity/gravityable_scale_logic.h"
#include "play/physics/gravity/zov_gravity_or_stick_decider.h"
#include "tests/play/physics/gravity_scene.h"

using namespace gravity_scene;
using platform::Vector2;

namespace {

// A table whose top is a 4 by 0.2 surface at y -2 (top edge -1.9).
const std::string kTable = Surface("Table", 0, -2, "[4, 0.2]");

class FallingTest : public GravitySceneTest {
protected:
    ZovGravityOrStickDecider* Decider() { return dynamic_cast<ZovGravityOrStickDecider*>(game->GravOrStickDecider()); }

    // Every frame's root height until the fall is over, and the frame each sound was first heard.
    struct Trace {
        std::vector<float> y;
        std::map<std::string, int> firstHeard;
    };
    Trace Run(ZovObject* o, int limit = 240) {
        Trace t;
        for (int i = 0; i < limit && (G(o)->IsMoving() || Gravity()->IsFalling(G(o))); ++i) {
            Step(1, dt);
            t.y.push_back(Y(o));
            Listen(t, i);
        }
        // A sound asked for in the last frame is heard on the next ones.
        for (int i = 0; i < 2; ++i) {
            Step(1, dt);
            Listen(t, static_cast<int>(t.y.size()) + i);
        }
        return t;
    }
    void Listen(Trace& t, int frame) {
        for (const char* clip : {"landed", "landed_low", "mud", "water_splash"})
            if (sfx->IsSoundPlaying(clip)) t.firstHeard.try_emplace(clip, frame);
    }
    static std::vector<float> Rises(const std::vector<float>& y) {
        std::vector<float> up;
        for (size_t i = 1; i < y.size(); ++i)
            if (y[i] > y[i - 1] + 1e-6f) up.push_back(y[i] - y[i - 1]);
        return up;
    }
};

// Dragged over the table and let go, the cup falls onto it: bottom on the table's top, under the
// table's part, recorded there, back at its own scale and upright, with the landing sound.
TEST_F(FallingTest, ReleasedCupLandsOnTheSurfaceBelow) {
    Load(kTable + ", " + Cup("Cup", -1, 1));
    ZovObject* cup = Obj("Cup");
    Grab(-1, 1);
    Move(Px(0.5f, 1));
    Step(15, dt);
    Up(Px(0.5f, 1));
    ZovSurfacePart* top = Part("Table/Parts/TableTop");
    EXPECT_EQ(cup->node()->parent(), top->node());
    EXPECT_EQ(Gravity()->GetSurfacePart(cup), top);
    EXPECT_EQ(top->ZovObjectCount, 1);
    const Trace t = Run(cup);
    EXPECT_FALSE(G(cup)->IsMoving());
    EXPECT_NEAR(BottomY(cup), -1.9f, 1e-3);
    // A small cup hangs centred under the finger.
    EXPECT_NEAR(X(cup), 0.5f, 1e-3);
    EXPECT_NEAR(cup->node()->localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(TransformExt::LocalRotation(cup->Parts().Trans()), 0.0f, 1e-2);
    EXPECT_TRUE(t.firstHeard.count("landed"));
}

// At 60 frames per second a drop of 0.5 ends without a bounce; one of 3 bounces (at most 0.17 up
// per frame), lands again with the low sound, makes one more hop of at most 0.06 per frame, rests.
TEST_F(FallingTest, BounceHeightsPerFrame) {
    struct Case {
        float height;
        size_t hops;
    };
    for (const Case c : {Case{0.5f, 0}, Case{3.0f, 2}}) {
        SCOPED_TRACE(c.height);
        Load(kTable + ", " + Cup("Cup", 0, -1.4f + c.height));
        ZovObject* cup = Obj("Cup");
        Decider()->Decide(cup, {});
        const Trace t = Run(cup);
        ASSERT_FALSE(t.y.empty());
        EXPECT_NEAR(t.y.back(), -1.4f, 1e-3);
        const std::vector<float> rises = Rises(t.y);
        EXPECT_TRUE(t.firstHeard.count("landed"));
        if (c.hops == 0) {
            EXPECT_TRUE(rises.empty());
            EXPECT_FALSE(t.firstHeard.count("landed_low"));
            continue;
        }
        ASSERT_FALSE(rises.empty());
        // Split the rising frames into hops: a hop ends where the object goes down again.
        std::vector<std::vector<float>> hops(1);
        for (size_t i = 1; i < t.y.size(); ++i) {
            const float d = t.y[i] - t.y[i - 1];
            if (d > 1e-6f) hops.back().push_back(d);
            else if (!hops.back().empty()) hops.emplace_back();
        }
        if (hops.back().empty()) hops.pop_back();
        ASSERT_EQ(hops.size(), c.hops);
        for (float d : hops[0]) EXPECT_LE(d, 0.17f + 1e-4f);
        for (float d : hops[1]) EXPECT_LE(d, 0.06f + 1e-4f);
        ASSERT_TRUE(t.firstHeard.count("landed_low"));
        EXPECT_LT(t.firstHeard.at("landed"), t.firstHeard.at("landed_low"));
    }
}

// The surface type picks the landing sound; mud and shallow water have no low landing sound.
TEST_F(FallingTest, LandingSoundsFollowTheSurfaceName) {
    struct Case {
        const char* surface;
        const char* heard;
        bool low;
    };
    for (const Case c : {Case{"MudSurface", "mud", false}, Case{"WaterShallowSurface", "water_splash", false},
                         Case{"Plank", "landed", true}}) {
        SCOPED_TRACE(c.surface);
        Load(Surface(c.surface, 0, -2, "[4, 0.2]") + ", " + Cup("Cup", 0, 1.6f));
        ZovObject* cup = Obj("Cup");
        Decider()->Decide(cup, {});
        const Trace t = Run(cup);
        EXPECT_TRUE(t.firstHeard.count(c.heard));
        EXPECT_EQ(t.firstHeard.count("landed_low") == 1, c.low);
    }
}

// Objects authored lying on a surface count as resting there from the start; a hop onto the same
// part rises 0.8 to 1.19, comes back down and leaves the count as it was.
TEST_F(FallingTest, RestingAtSceneStartAndHopBackOntoTheSamePart) {
    Load(Surface("Table", 0, -2, "[4, 0.2]", "", Cup("Cup", 0, 0.6f)));
    ZovObject* cup = Obj("Cup");
    ZovSurfacePart* top = Part("Table/Parts/TableTop");
    EXPECT_EQ(Gravity()->GetSurfacePart(cup), top);
    EXPECT_EQ(top->ZovObjectCount, 1);
    const float startY = Y(cup);
    G(cup)->SetRandom(platform::SystemRandom(7));
    G(cup)->Jump();
    EXPECT_TRUE(G(cup)->IsJumpReleasing);
    float top_ = startY;
    for (int i = 0; i < 120 && (G(cup)->IsJumpReleasing || G(cup)->IsMoving()); ++i) {
        Step(1, dt);
        top_ = std::max(top_, Y(cup));
    }
    EXPECT_FALSE(G(cup)->IsJumpReleasing);
    EXPECT_FALSE(G(cup)->IsMoving());
    EXPECT_GE(top_ - startY, 0.8f - 1e-3f);
    EXPECT_LE(top_ - startY, 1.19f + 1e-3f);
    EXPECT_NEAR(BottomY(cup), -1.9f, 1e-3);
    EXPECT_EQ(Gravity()->GetSurfacePart(cup), top);
    EXPECT_EQ(top->ZovObjectCount, 1);
}

// Nothing below but a shelf above: the third attempt searches upward and carries the cup up until
// its bottom rests on the shelf's bottom border.
TEST_F(FallingTest, ThirdAttemptRisesOntoTheSurfaceAbove) {
    Load(Surface("Shelf", 0, 2, "[4, 0.2]") + ", " + Cup("Cup", 0, 0));
    ZovObject* cup = Obj("Cup");
    Grab(0, 0);
    Move(Px(0, -1.5f));
    Up(Px(0, -1.5f));
    ZovSurfacePart* shelf = Part("Shelf/Parts/ShelfTop");
    ASSERT_EQ(Gravity()->GetSurfacePart(cup), shelf);
    Run(cup);
    EXPECT_NEAR(BottomY(cup), 1.9f, 1e-3);
}

// Within 2 units above a table with its centre beside it, the cup is refused on the plain attempt;
// the forced one takes it only on a table marked as the screen's bottom border, and then pulls
// it inside the table's edge.
TEST_F(FallingTest, ForcedAttemptOnlyOnTheScreensBottomBorder) {
    for (const bool border : {false, true}) {
        SCOPED_TRACE(border);
        Load(Surface("Table", 0, -2, "[2, 0.2]", border ? R"(, "m_isBottomScreenBorder": true)" : "") + ", " +
             Cup("Cup", 1.3f, -1));
        ZovObject* cup = Obj("Cup");
        Decider()->Decide(cup, {});
        ZovSurfacePart* top = Part("Table/Parts/TableTop");
        if (!border) {
            EXPECT_EQ(Gravity()->GetSurfacePart(cup), nullptr);
            EXPECT_EQ(cup->node()->parent(), Find("FrontGroup"));
            continue;
        }
        EXPECT_EQ(Gravity()->GetSurfacePart(cup), top);
        Run(cup);
        EXPECT_NEAR(cup->Bottom()->Box()->bounds().max().x, 1.0f, 1e-3);
        EXPECT_NEAR(BottomY(cup), -1.9f, 1e-3);
    }
}

// Hanging over a table's edge by more than half its width, the cup is refused and falls to the
// floor below.
TEST_F(FallingTest, OverhangBeyondHalfTheWidthFallsToTheNextSurface) {
    Load(Surface("Table", 0, 0, "[2, 0.2]") + ", " + Surface("Floor", 0, -2.5f, "[8, 0.2]") + ", " +
         Cup("Cup", 1.6f, 2));
    ZovObject* cup = Obj("Cup");
    Decider()->Decide(cup, {});
    EXPECT_EQ(Gravity()->GetSurfacePart(cup), Part("Floor/Parts/FloorTop"));
}

}  // namespace
