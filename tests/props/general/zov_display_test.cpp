// The picture display and the tap-spawn display beside it: pages that wrap, a missing picture
// that leaves the last one shown, and a button that makes the pictured object until its saved
// limit runs out.
#include "props/general/zov_display.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log_capture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "props/general/zov_tap_spawn_display.h"
#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// Builds a scale tween to 1.1. Its shortest and longest duration are both 0.5, so the length does
// not vary. The board gets one for a successful spawn and one for a refused spawn.
std::string Blink(const std::string& id) {
    return R"({"type": "TweenScale", "m_tweenData": {"m_id": ")" + id + R"("}, "m_type": "Transform",
        "m_scaleData": [{"m_scale": [1.1, 1.1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
          "m_timeData": {"m_duration": {"m_min": 0.5, "m_max": 0.5}}}}]})";
}

// A body picture under the parts, which the appearance puff sizes itself by.
std::string WithPicture(std::string object) {
    // The search text ends at the opening bracket and the inserted body ends with a comma, so
    // Parts must already have a child or the JSON breaks. If the text is missing, replace throws
    // std::out_of_range.
    const std::string parts = R"({"name": "Parts", "children": [)";
    return object.replace(object.find(parts), parts.size(),
                          parts + R"({"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Board/pic1"}]}, )");
}

class DisplayTest : public SpawnSceneTest {
protected:
    void SetUp() override {
        SpawnSceneTest::SetUp();
        // Pictures 1, 2, 3 and 5; the fourth is missing.
        const std::filesystem::path root(res.path());
        // The pictures are copied into the test's own resource root. The blank entry in sources is
        // skipped, which is what leaves pic4 missing.
        std::filesystem::create_directories(root / "Sprites/Board");
        const std::filesystem::path demo = std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo";
        const char* sources[] = {"box", "disc", "fish", "", "ground"};
        for (int i = 0; i < 5; ++i)
            if (*sources[i])
                std::filesystem::copy_file(demo / (std::string(sources[i]) + ".png"),
                                           root / ("Sprites/Board/pic" + std::to_string(i + 1) + ".png"));
        // Templates exist for pictures 1 and 5 alone, the first and fifth letters. Any other
        // picture number has no object to make.
        for (const char* letter : {"A", "E"})
            res.Write(std::string("Templates/Objects/Letters/Toy") + letter + ".json",
                      WithPicture(Dragged(std::string("Toy") + letter, 0, 0, R"("Toy")")));
    }
    // imageNum is the page the board opens on, out of five, and limit is the number of objects the
    // Make button may still produce. Both components sit on the board, and the spawner reads the
    // page from the display beside it. Made objects go to the tray's collider part.
    void LoadBoard(int imageNum, int limit, bool inactive = false) {
        Load(R"({"name": "Board", "components": [{"type": "ZovObject"},
              {"type": "ZovDisplay", "m_isInactive": )" + std::string(inactive ? "true" : "false") +
             R"(, "m_imageNum": )" + std::to_string(imageNum) + R"(, "m_startImageNum": 1, "m_totalImageNum": 5,
               "m_filePath": "Board/pic", "m_display": {"ref": "Parts/Picture", "component": "SpriteRenderer"},
               "m_nextDesignButton": {"ref": "Next", "component": "ZovTapArea"},
               "m_prevDesignButton": {"ref": "Prev", "component": "ZovTapArea"}},
              {"type": "ZovTapSpawnDisplay", "m_display": {"ref": ".", "component": "ZovDisplay"},
               "m_templatePath": "Letters/Toy", "m_tapSpawn": {"ref": "Make", "component": "ZovTapArea"},
               "m_spawnPlace": {"ref": "/Content/Tray/TrayColliderPart"}, "m_spawnLimit": )" +
             std::to_string(limit) + R"(}],
             "children": [{"name": "Parts", "components": [)" + Blink("tw_blink") + ", " + Blink("tw_block") + R"(],
                 "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer"}]}]},
               {"name": "Next", "pos": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true}, {"type": "ZovTapArea"}]},
               {"name": "Prev", "pos": [-1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true}, {"type": "ZovTapArea"}]},
               {"name": "Make", "pos": [0, -1, 0], "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true}, {"type": "ZovTapArea"}]}]},
            {"name": "Tray", "pos": [3, -2, 0], "components": [{"type": "ZovObject"},
              {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "TrayColliderPart"}}]}],
             "children": [{"name": "Parts"}, {"name": "TrayColliderPart", "components": [{"type": "BoxCollider2D",
               "size": [2, 1], "isTrigger": true, "enabled": false}, {"type": "ZovPlaceColliderPart"}]}]})");
        display = Get<ZovDisplay>("Board");
        spawn = Get<ZovTapSpawnDisplay>("Board");
        ASSERT_TRUE(display && spawn);
    }
    // Hands the same collider to both components, since each must decide for itself whether the
    // button is its own.
    void Tap(const char* button) {
        platform::Collider2D* c = Get<ZovTapArea>(std::string("Board/") + button)->Collider2D();
        display->OnTap(c);
        spawn->OnTap(c);
    }
    std::shared_ptr<platform::Sprite> Shown() { return Get<platform::SpriteRenderer>("Board/Parts/Picture")->sprite(); }
    // The tests compare sprites by pointer, so this relies on Load returning the same shared
    // sprite for a path that is already loaded.
    static std::shared_ptr<platform::Sprite> Picture(int n) {
        return platform::Resources::Load<platform::Sprite>("Sprites/Board/pic" + std::to_string(n));
    }
    std::vector<platform::Node*> Made() {
        std::vector<platform::Node*> out;
        // The puffs are placed under this same part, so children without a ZovObject are left out.
        // Empty child handles are skipped as well.
        for (auto& c : Find("Content")->Find("Tray/TrayColliderPart")->children())
            if (c.Get() && c.Get()->GetComponent<ZovObject>()) out.push_back(c.Get());
        return out;
    }

    ZovDisplay* display = nullptr;
    ZovTapSpawnDisplay* spawn = nullptr;
};

TEST_F(DisplayTest, ThePicturesWrapAtBothEndsAndAMissingOneLeavesTheLastShown) {
    LoadBoard(5, 0);
    // The opening picture follows m_imageNum, here 5, and not m_startImageNum, which is 1.
    EXPECT_EQ(Shown(), Picture(5));
    // Forward from the last page wraps to 1, and the step back below wraps from 1 to 5.
    Tap("Next");
    EXPECT_EQ(display->m_imageNum, 1);
    EXPECT_EQ(Shown(), Picture(1));
    EXPECT_EQ(Sounding("button"), 1);
    Tap("Prev");
    EXPECT_EQ(display->m_imageNum, 5);
    EXPECT_EQ(Shown(), Picture(5));
    // This goes from 5 to 4, the page whose picture is missing. The number moves on although the
    // shown sprite cannot.
    Tap("Prev");
    Tap("Make");  // not a page button
    EXPECT_EQ(display->m_imageNum, 4);
    EXPECT_EQ(Shown(), Picture(5)) << "no fourth picture: the fifth stays";
    Tap("Next");
    EXPECT_EQ(Shown(), Picture(5));
    // The save holds the page number, back at 5 after the last tap, and nothing about the sprite.
    EXPECT_EQ(display->ComponentSave(nullptr, nullptr, false), R"({"m_imageNum":5})");
}

TEST_F(DisplayTest, AnInactiveDisplayIgnoresItsButtonsButShowsALoadedPicture) {
    LoadBoard(2, 0, true);
    Tap("Next");
    EXPECT_EQ(display->m_imageNum, 2);
    EXPECT_EQ(Sounding("button"), 0);
    // Loading bypasses the inactive flag: both the number and the picture change, although taps
    // are ignored.
    display->ComponentJsonRead(R"({"m_imageNum":3})", nullptr);
    EXPECT_EQ(display->m_imageNum, 3);
    EXPECT_EQ(Shown(), Picture(3));
}

TEST_F(DisplayTest, TheButtonMakesThePicturedObjectUntilItsSavedLimitRunsOut) {
    LoadBoard(5, 1);
    Tap("Make");
    Step();
    ASSERT_EQ(Made().size(), 1u);
    platform::Node* toy = Made()[0];
    // rfind with position 0 tests for a prefix, so the made object's name may carry a suffix.
    // Picture 5 gives the letter E.
    EXPECT_EQ(toy->name().rfind("ToyE", 0), 0u) << toy->name();
    auto* made = toy->GetComponent<ZovObject>();
    ASSERT_TRUE(made && made->Bottom());
    EXPECT_NEAR(toy->localPosition().x, 0, 1e-5);
    // The object is raised by the depth of its bottom below its own origin, so that the bottom and
    // not the centre rests on the place.
    EXPECT_NEAR(toy->localPosition().y, std::fabs(made->Bottom()->NormalizedBottomPos.y), 1e-5);
    EXPECT_GT(toy->localPosition().y, 0.4f) << "its bottom sits on the place's origin";
    EXPECT_EQ(Puffs(toy->parent()), 2);
    EXPECT_TRUE(Obj("Board")->Tweener().IsTweenPlaying("tw_blink"));
    // One spawn took the limit from 1 to 0, and the remaining count is what gets saved.
    EXPECT_EQ(spawn->ComponentSave(nullptr, nullptr, false), R"({"m_limit":0})");

    Step(40);
    // With the limit at 0 the tap makes nothing and answers with the block sound and tween
    // instead.
    Tap("Make");
    Step();
    EXPECT_EQ(Made().size(), 1u);
    EXPECT_EQ(Sounding("block"), 1);
    EXPECT_TRUE(Obj("Board")->Tweener().IsTweenPlaying("tw_block"));

    // The next visit reads the used-up limit.
    LoadBoard(1, 1);
    // The saved 0 replaces the authored limit of 1, so the very first tap of this visit is
    // refused.
    spawn->ComponentJsonRead(R"({"m_limit":0})", nullptr);
    Tap("Make");
    Step();
    EXPECT_TRUE(Made().empty());
    EXPECT_TRUE(Obj("Board")->Tweener().IsTweenPlaying("tw_block"));
}

// Numbers 1 to 26 have a letter, so 27 and 0 fall just outside on either side. Number 2 has the
// letter B but no template. The two failures log different messages.
TEST_F(DisplayTest, APictureNumberWithoutALetterOrTemplateMakesNothingAndKeepsTheLimit) {
    struct Case {
        int imageNum;
        const char* log;
    };
    // A loaded number out of range stays until the next page turn; 2 names a missing template.
    for (const Case c : {Case{27, "no letter"}, Case{0, "no letter"}, Case{2, "Letters/ToyB"}}) {
        SCOPED_TRACE(c.imageNum);
        LoadBoard(1, 3);
        // The number has to come from a save, because turning pages wraps within 1 to 5 and could
        // not reach 27 or 0.
        display->ComponentJsonRead(R"({"m_imageNum":)" + std::to_string(c.imageNum) + "}", nullptr);
        platform::LogCapture logs;
        Tap("Make");
        Step();
        EXPECT_TRUE(logs.Contains(c.log));
        EXPECT_TRUE(Made().empty());
        // A failed spawn must not use up the limit, or a missing template would cost the player an
        // object.
        EXPECT_EQ(spawn->m_spawnLimit, 3);
    }
}

}  // namespace
