// Tracks driving their movers: joining the route, the ends of each mode, long frames, the turn
// after a node and the depth order of what rides them.
#include "props/rides/zov_path_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "props/rides/zov_path_mover.h"
#include "props/rides/zov_path_track_sortable.h"
#include "tests/props/general/props_scene.h"

namespace {

using platform::Node;

std::string Nodes(std::initializer_list<std::pair<float, float>> points) {
    std::string out;
    for (auto [x, y] : points)
        out += std::string(out.empty() ? "" : ", ") + R"({"node": [)" + std::to_string(x) + ", " + std::to_string(y) + ", 0]}";
    return out;
}

class PathTrackTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        res.Write("Data/Skate.json", R"({"m_speed": 1, "m_flipOnDirection": true, "m_defaultFacing": 1})");
    }
    // A track of that mode and those nodes, with movers standing at the given points.
    void Build(const std::string& mode, const std::string& nodes, std::initializer_list<std::pair<float, float>> movers,
               const std::string& extra = "") {
        std::string children;
        int i = 0;
        for (auto [x, y] : movers)
            children += std::string(children.empty() ? "" : ", ") + R"({"name": "M)" + std::to_string(i++) +
                        R"(", "pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
                        R"(, 0], "components": [{"type": "ZovPathMover", "m_enable": false, "m_moverData": "Data/Skate"}]})";
        LoadWithSwitch(R"({"name": "Track", "components": [{"type": "ZovObject"}, {"type": "ZovPathTrack", "m_pathMode": ")" +
                       mode + R"(", "m_path": [)" + nodes + "]" + extra + R"(}], "children": [)" + children + "]}");
        track = Get<ZovPathTrack>("Track");
        ASSERT_TRUE(track);
        // Authored still, so the scene's first frame leaves them where they joined.
        for (const auto& m : track->Movers()) m->m_enable = true;
    }
    ZovPathMover* Mover(int i = 0) { return Get<ZovPathMover>("Track/M" + std::to_string(i)); }
    Node* MoverNode(int i = 0) { return Mover(i)->node(); }
    // The track's own frames, without the rest of the scene.
    void Drive(int frames, float step) {
        for (int i = 0; i < frames; ++i) track->UpdateComponent(step);
    }

    ZovPathTrack* track = nullptr;
};

TEST_F(PathTrackTest, AMoverJoinsAtTheNodeItStandsNearOrElseAtItsProjection) {
    Build("Loop", Nodes({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {{0.2f, 0.1f}, {2, -1}, {4.5f, 2}, {0.26f, 0}, {-1, 2}});
    struct Case {
        int mover, index;
        float ctr, x, y;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},        // within 0.25 of node 0: on the node itself
        {1, 0, 0.5f, 2, 0},     // straight above the first segment
        {2, 1, 0.5f, 4, 2},
        {3, 0, 0.065f, 0.26f, 0},  // just outside the snap: projected
        {4, 3, 0.5f, 0, 2},     // the closing segment counts in a loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mover);
        EXPECT_EQ(Mover(c.mover)->PathIndex(), c.index);
        EXPECT_NEAR(Mover(c.mover)->PathCtr(), c.ctr, 1e-4);
        EXPECT_NEAR(MoverNode(c.mover)->localPosition().x, c.x, 1e-4);
        EXPECT_NEAR(MoverNode(c.mover)->localPosition().y, c.y, 1e-4);
        EXPECT_EQ(MoverNode(c.mover)->localPosition().z, 0);
    }
    EXPECT_EQ(track->Movers().size(), 5u);
}

TEST_F(PathTrackTest, EachModeDoesItsOwnThingAtTheEndsOfTheRoute) {
    struct Case {
        const char* mode;
        int frames;  // of 0.25 s at 1 unit per second
        int index;
        float x;
        float scaleX;
    };
    const Case cases[] = {
        {"Loop", 10, 2, 1.5f, 1},      // on past the last node, back along the closing segment
        {"Loop", 18, 0, 0.5f, 1},      // and round again without stopping
        {"Teleport", 7, 1, 1.75f, 1},
        {"Teleport", 8, 0, 0, 1},      // the last node sends it back to node 0
        {"Teleport", 9, 0, 0.25f, 1},
        {"Once", 8, 2, 2, 1},
        {"Once", 20, 2, 2, 1},         // and there it stays
        {"PingPong", 8, 1, 2, -1},     // turned at the far end, mirrored
        {"PingPong", 10, 1, 1.5f, -1},
        {"PingPong", 16, 0, 0, 1},     // turned at node 0, facing forward again
        {"PingPong", 17, 0, 0.25f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.frames));
        Build(c.mode, Nodes({{0, 0}, {1, 0}, {2, 0}}), {{0, 0}});
        Drive(c.frames, 0.25f);
        EXPECT_EQ(Mover()->PathIndex(), c.index);
        EXPECT_NEAR(MoverNode()->localPosition().x, c.x, 1e-4);
        EXPECT_EQ(MoverNode()->localScale().x, c.scaleX);
        EXPECT_EQ(MoverNode()->localScale().z, 0);
    }
}

TEST_F(PathTrackTest, ALongFramePassesSeveralNodesAndKeepsTheLeftover) {
    Build("Once", Nodes({{0, 0}, {0.1f, 0}, {0.2f, 0}, {5, 0}}), {{0, 0}});
    Drive(1, 0.25f);
    EXPECT_EQ(Mover()->PathIndex(), 2);
    EXPECT_NEAR(MoverNode()->localPosition().x, 0.25f, 1e-4);
    EXPECT_NEAR(Mover()->PathCtr(), 0.05f / 4.8f, 1e-4);
    EXPECT_NEAR(Mover()->RotationCtr(), 0.75f, 1e-4);
}

TEST_F(PathTrackTest, AfterANodeTheMoverTurnsToTheNewSlopeOverOneUnit) {
    Build("Once", Nodes({{0, 0}, {1, 0}, {1, 1}, {1, 2}}), {{0, 0}});
    EXPECT_NEAR(MoverNode()->localRotationZ(), 0, 1e-3);
    const float expected[] = {0, 0, 0, 22.5f, 45, 67.5f, 90, 90};
    for (float angle : expected) {
        Drive(1, 0.25f);
        float z = MoverNode()->localRotationZ();
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, angle, 1e-2);
    }
}

TEST_F(PathTrackTest, SpeedModifierZeroStopsEveryMover) {
    Build("Loop", Nodes({{0, 0}, {4, 0}, {4, 4}}), {{1, 0}, {4, 2}});
    track->SetSpeedModifier(0);
    Drive(30, 0.1f);
    EXPECT_NEAR(MoverNode(0)->localPosition().x, 1, 1e-5);
    EXPECT_NEAR(MoverNode(1)->localPosition().y, 2, 1e-5);
    track->SetSpeedModifier(2);
    Drive(1, 0.25f);
    EXPECT_NEAR(MoverNode(0)->localPosition().x, 1.5f, 1e-4);
}

TEST_F(PathTrackTest, SegmentsOfNoLengthArePassedAtOnceInEveryMode) {
    for (const char* mode : {"Loop", "PingPong", "Teleport", "Once"}) {
        SCOPED_TRACE(mode);
        Build(mode, Nodes({{0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}}), {{0, 0}});
        Drive(1, 0.25f);
        EXPECT_NEAR(MoverNode()->localPosition().x, 0.25f, 1e-4);
        for (int i = 0; i < 200; ++i) {
            Drive(1, 0.1f);
            ASSERT_TRUE(std::isfinite(MoverNode()->localPosition().x));
            ASSERT_TRUE(std::isfinite(MoverNode()->localRotationZ()));
        }
    }
    // A route with no length at all: the mover stands still instead of looping for ever.
    for (const char* mode : {"Loop", "PingPong"}) {
        SCOPED_TRACE(mode);
        Build(mode, Nodes({{1, 1}, {1, 1}, {1, 1}}), {{1, 1}});
        Drive(5, 0.25f);
        EXPECT_EQ(MoverNode()->localPosition().x, 1);
        EXPECT_TRUE(std::isfinite(MoverNode()->localRotationZ()));
    }
}

TEST_F(PathTrackTest, SortablesDrawByDepthAndJoiningTwiceChangesNothing) {
    auto sortable = [](const char* name) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "SpriteRenderer"}, {"type": "ZovPathTrackSortable"}]})";
    };
    LoadWithSwitch(R"({"name": "Track", "components": [{"type": "ZovObject"}, {"type": "ZovPathTrack", "m_path": )" +
                   std::string("[") + Nodes({{0, 0}, {4, 0}}) +
                   R"(], "m_sortParent": {"ref": "Scenery"}}], "children": [{"name": "Scenery", "children": [)" +
                   sortable("A") + "," + sortable("B") + "," + sortable("C") + R"(]},
        {"name": "Loose", "pos": [1, 0, 0], "components": [{"type": "ZovPathMover", "m_enable": false}, {"type": "ZovPathTrackSortable"}]}]})");
    track = Get<ZovPathTrack>("Track");
    ASSERT_TRUE(track);
    // The first frames sorted the sortables already; from their list order as it stands now:
    const float depths[] = {1, 1, 2};
    const std::vector<platform::Ref<ZovPathTrackSortable>> before = track->Sortables();
    ASSERT_EQ(before.size(), 3u);
    for (int i = 0; i < 3; ++i) before[i]->m_position.z = depths[i];
    track->LateUpdateComponent(0);
    ASSERT_EQ(track->Sortables().size(), 3u);
    const int order[] = {2, 1, 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(track->Sortables()[k].Get(), before[order[k]].Get());
        EXPECT_EQ(track->Sortables()[k]->SortIndex(), track->LowestSortableIndex() + k);
    }
    EXPECT_EQ(track->LowestSortableIndex(), -1);

    // The mover below the track joined at set-up; adding it again changes nothing.
    Node* loose = Find("Content")->Find("Track/Loose");
    ASSERT_EQ(track->Movers().size(), 1u);
    track->AddObject(loose);
    track->AddObject(loose);
    EXPECT_EQ(track->Movers().size(), 1u);
    EXPECT_EQ(track->Sortables().size(), 4u);
    track->RemoveObject(loose);
    EXPECT_TRUE(track->Movers().empty());
    EXPECT_EQ(loose->GetComponent<ZovPathMover>()->Track(), nullptr);
    EXPECT_EQ(track->Sortables().size(), 3u);
}

}  // namespace
