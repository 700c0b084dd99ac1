// The road cabinet: scenery rows from the horizon while it is held, their depth order, and the
// steering wheel with the car it moves.
#include "props/rides/zov_racing_arcade_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "play/engine/input/swipe_event_data.h"
#include "props/rides/zov_path_track_sortable.h"
#include "props/rides/zov_racing_arcade_drag.h"
#include "tests/props/general/props_scene.h"

namespace {

using platform::Node;

// Builds a small cabinet with two scenery samples, a steering wheel and a car, and drives its two
// components by calling their handlers directly. Holding the press moves cloned scenery along the
// road and adds rows at the horizon; the late update then clears finished pieces and sorts the
// rest. Which samples appear is random, so Draws predicts them from a seed and Expect compares the
// prediction with the pieces at the end of the list. The steering tests use the drag component
// alone, where a drag sets the steering and a frame moves the wheel and the car.
class RacingArcadeTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithObjectCreator();
    }
    // The settings text is pasted into the controller's object right after its sample list, so it
    // must start with a comma.
    void Build(const std::string& settings = "") {
        auto piece = [](const char* name) {
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "SpriteRenderer"}, {"type": "ZovPathTrackSortable"}]})";
        };
        LoadWithSwitch(R"({"name": "Cabinet", "components": [{"type": "ZovObject"},
            {"type": "ZovRacingArcadeController", "m_sortParent": {"ref": "Road"},
             "m_hideOnPressObject": [{"ref": "Hint"}],
             "m_backgroundSamples": [
               {"background": {"ref": "Road/Tree"}, "endPos": [-4, -2, 0], "hideScale": 0.1, "initialScale": 0.5, "maxScale": 1.5},
               {"background": {"ref": "Road/Sign"}, "endPos": [4, -2, 0], "hideScale": 0.1, "initialScale": 0.5, "maxScale": 1.5}])" +
                       settings + R"(},
            {"type": "ZovRacingArcadeDrag", "m_car": {"ref": "Car"}, "m_center": 1, "m_steer": {"ref": "Wheel"}, "m_defaultAngle": 10}],
          "children": [{"name": "Road", "children": [)" + piece("Tree") + "," + piece("Sign") + R"(]},
            {"name": "Hint"}, {"name": "Car", "pos": [1, -3, 0]}, {"name": "Wheel"}]})");
        cabinet = Get<ZovRacingArcadeController>("Cabinet");
        drag = Get<ZovRacingArcadeDrag>("Cabinet");
        ASSERT_TRUE(cabinet && drag);
    }
    // The samples each row would take with the generator seeded so: (sample, row depth).
    static std::vector<std::pair<int, float>> Draws(uint32_t seed, const std::vector<float>& rows) {
        // The loops must ask for random values in the controller's own order: rows outside,
        // samples inside, and one value per sample even when it is not taken. A sample appears
        // when its value falls in the lower 50 percent.
        platform::Random::InitState(seed);
        std::vector<std::pair<int, float>> out;
        for (float d : rows)
            for (int sample = 0; sample < 2; ++sample)
                if (platform::Random::Value() * 100 < 50) out.emplace_back(sample, d);
        // Seeding again lets the controller draw the same values, so the call under test must come
        // next, with nothing random in between.
        platform::Random::InitState(seed);
        return out;
    }
    // New pieces are expected at the end of the list; from is the number that stood there before.
    void Expect(const std::vector<std::pair<int, float>>& draws, size_t from) {
        const auto& pieces = cabinet->Backgrounds();
        ASSERT_EQ(pieces.size(), from + draws.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            SCOPED_TRACE(i);
            const MovingBackground& p = pieces[from + i];
            EXPECT_EQ(p.background->name(), draws[i].first == 0 ? "Tree_clone" : "Sign_clone");
            EXPECT_TRUE(p.background->activeSelf());
            // Progress runs from 0 at depth 10, the horizon, to 1 at depth -10. A row at depth 7
            // gives (7 - 10) / -20 = 0.15.
            EXPECT_NEAR(p.ctr, (draws[i].second - 10) / -20.0f, 1e-4);
            EXPECT_EQ(p.depth, 20);
        }
    }
    Node* Part(const std::string& path) { return Find("Content")->Find("Cabinet/" + path); }

    ZovRacingArcadeController* cabinet = nullptr;
    ZovRacingArcadeDrag* drag = nullptr;
};

TEST_F(RacingArcadeTest, ElevenRowsWaitOnTheRoadAndTheSamplesStayHidden) {
    Build();
    EXPECT_FALSE(Part("Road/Tree")->activeSelf());
    EXPECT_FALSE(Part("Road/Sign")->activeSelf());
    const auto draws = Draws(7, {-10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10});
    // Build has already set the cabinet up with unseeded draws, so it is set up again here;
    // starting the comparison at 0 also shows that the second set-up replaces the old pieces
    // instead of adding to them.
    cabinet->InitComponent(nullptr, cabinet->SceneController());
    Expect(draws, 0);
    // A piece at the horizon starts small, one half-way sits at its own place and size.
    for (const MovingBackground& p : cabinet->Backgrounds()) {
        // The two sizes come from the sample settings: hideScale 0.1 at the horizon and
        // initialScale 0.5 at half-way.
        if (p.ctr == 0) {
            EXPECT_NEAR(p.background->localScale().x, 0.1f, 1e-4);
        }
        if (std::abs(p.ctr - 0.5f) < 1e-4) {
            EXPECT_NEAR(p.background->localScale().x, 0.5f, 1e-4);
        }
        EXPECT_NEAR(p.sortable()->position().z, 10 - 20 * p.ctr, 1e-4);
    }
}

TEST_F(RacingArcadeTest, ALongFrameSpawnsEachRowAlreadyAdvancedByItsShare) {
    Build();
    const size_t before = cabinet->Backgrounds().size();
    // The 5 units driven leave the first row 3 units past the horizon and the second 1 unit, hence
    // depths 10 - 3 = 7 and 10 - 1 = 9.
    const auto draws = Draws(11, {7, 9});
    // 2.5 s at 2 units per second: rows were due after 2 and 4 units of the 5 driven.
    cabinet->OnPress(2.5f);
    // Counting from the old size also requires that the long frame itself takes no earlier piece
    // out of the list.
    Expect(draws, before);
    // One unit is left over after the second row, kept as a share of the 20 unit road: 1 / 20 =
    // 0.05.
    EXPECT_NEAR(cabinet->DistanceCtr(), 0.05f, 1e-4);
    // Without a press nothing moves.
    const float ctr = cabinet->Backgrounds().back().ctr;
    Step(30);
    EXPECT_EQ(cabinet->Backgrounds().back().ctr, ctr);
}

TEST_F(RacingArcadeTest, FinishedPiecesGoAndTheRestDrawNearestInFront) {
    Build();
    // 700 frames are about 11.7 s, or 23 units at 2 units per second, which is more than the
    // road's 20, so every starting piece has reached its end.
    for (int i = 0; i < 700; ++i) {
        cabinet->OnPress(1.0f / 60);
        cabinet->LateUpdateComponent(1.0f / 60);
    }
    const auto& sortables = cabinet->Sortables();
    ASSERT_FALSE(sortables.empty());
    for (size_t i = 0; i < sortables.size(); ++i) {
        EXPECT_EQ(sortables[i]->SortIndex(), static_cast<int>(i));
        if (i > 0) {
            // The far pieces, with the larger z, come first and get the lower index, so nearer
            // ones are drawn over them.
            EXPECT_GE(sortables[i - 1]->position().z, sortables[i]->position().z);
        }
    }
    for (const MovingBackground& p : cabinet->Backgrounds()) EXPECT_LE(p.ctr, 1.0f + 1e-4f);
    // With rows 2 units apart the 20 unit road holds 11, and one more is allowed for a row just
    // coming or going, each with at most two samples.
    EXPECT_LE(cabinet->Backgrounds().size(), 2u * 12);
}

TEST_F(RacingArcadeTest, BadSpacingsAndAFlatRoadBuildNothingEndless) {
    // With a spacing of 0 a loop over the rows would never get along the road, so no piece may be
    // built, neither at set-up nor by a long press.
    Build(R"(, "m_distanceOfBackground": 0)");
    EXPECT_TRUE(cabinet->Backgrounds().empty());
    EXPECT_GT(log.Count(platform::LogLevel::Warning), 0);
    cabinet->OnPress(5);
    EXPECT_TRUE(cabinet->Backgrounds().empty());

    // Equal depths make a road of length 0, where working out progress would divide by zero;
    // pieces must start at 0 and keep finite positions.
    Build(R"(, "m_nearestDepth": 3, "m_furthestDepth": 3)");
    for (const MovingBackground& p : cabinet->Backgrounds()) EXPECT_EQ(p.ctr, 0);
    const size_t rows = cabinet->Backgrounds().size();
    cabinet->OnPress(5);
    EXPECT_EQ(cabinet->Backgrounds().size(), rows);
    for (const MovingBackground& p : cabinet->Backgrounds()) EXPECT_TRUE(std::isfinite(p.background->localPosition().x));
    // The long press left the pieces in the list; after one more short press and a late update
    // they must all be gone.
    cabinet->OnPress(0.1f);
    cabinet->LateUpdateComponent(0);
    EXPECT_TRUE(cabinet->Backgrounds().empty());
}

TEST_F(RacingArcadeTest, TheHintHidesForExactlyAsLongAsThePress) {
    Build();
    EXPECT_TRUE(Part("Hint")->activeSelf());
    cabinet->OnStartPress();
    EXPECT_FALSE(Part("Hint")->activeSelf());
    cabinet->OnPress(0.1f);
    EXPECT_FALSE(Part("Hint")->activeSelf());
    cabinet->OnReleasePress();
    EXPECT_TRUE(Part("Hint")->activeSelf());
}

TEST_F(RacingArcadeTest, SteeringTurnsTheWheelAgainstItsSignAndKeepsTheCarInItsLane) {
    Build();
    Node* wheel = Part("Wheel");
    Node* car = Part("Car");
    auto at = [](float x) { return SwipeEventData{{0, 0}, {x, 300}}; };
    // How far the wheel stands from the expected angle, whole turns aside.
    auto off = [wheel](float expected) {
        // The difference can be a whole turn out, as -147.5 may read back as 212.5. The remainder
        // is then taken the short way round, so 350 counts as 10.
        const float d = std::fmod(wheel->localRotationZ() - expected, 360.0f);
        return std::min(std::abs(d), 360 - std::abs(d));
    };
    struct Case {
        const char* step;
        float x;  // finger x, or the seconds of a frame for "frame"
        float steering;
        float wheel;
    };
    // Full steering takes 500 units of finger travel, so 100 to 350 gives 0.5 and 900 is clamped
    // to 1. The wheel stands at 10 - 315 x steering, but turns only on a frame. Released, the
    // steering returns by 1 per second: 0.25 s takes 1 to 0.75. A new grab adds to that value, so
    // -250 gives 0.75 - 0.5 = 0.25.
    const Case cases[] = {
        {"start", 100, 0, 10},
        {"drag", 350, 0.5f, 10},
        {"frame", 0.1f, 0.5f, 10 - 157.5f},
        {"drag", 900, 1, 10 - 157.5f},
        {"frame", 0.1f, 1, 10 - 315},
        {"end", 0, 1, 10 - 315},
        {"frame", 0.25f, 0.75f, 10 - 236.25f},
        // Grabbed again while it springs back, the wheel goes on from where it is.
        {"start", 0, 0.75f, 10 - 236.25f},
        {"drag", -250, 0.25f, 10 - 236.25f},
        {"drag", -1000, -1, 10 - 236.25f},
        {"frame", 0.1f, -1, 10 + 315},
        {"end", 0, -1, 10 + 315},
        {"frame", 2, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.x));
        const std::string s = c.step;
        if (s == "start") drag->OnStartSDrag(at(c.x));
        else if (s == "drag") drag->OnDrag(at(c.x));
        else if (s == "end") drag->OnEndDrag(at(c.x));
        else drag->UpdateComponent(c.x);
        EXPECT_NEAR(drag->Steering(), c.steering, 1e-4);
        EXPECT_LT(off(c.wheel), 1e-2);
    }
    // The table ends with the steering back at 0, so a drag of 600 is clamped to full steering.
    // Held for 20 s, the car stops 2 units from its centre at 1: at 3 on one side and -1 on the
    // other.
    drag->OnStartSDrag(at(0));
    drag->OnDrag(at(600));
    for (int i = 0; i < 200; ++i) drag->UpdateComponent(0.1f);
    EXPECT_NEAR(car->localPosition().x, 3, 1e-4);
    drag->OnDrag(at(-600));
    for (int i = 0; i < 200; ++i) drag->UpdateComponent(0.1f);
    EXPECT_NEAR(car->localPosition().x, -1, 1e-4);
}

}  // namespace
