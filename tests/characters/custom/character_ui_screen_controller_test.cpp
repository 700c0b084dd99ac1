/*
 * Checks how the customisation screen adapts to the shape of the display. A pure function maps the
 * width-to-height ratio to a bucket and a camera size, and the first test probes its limits. The
 * second loads a small scene at several resolutions and runs the fitter, which sets two cameras
 * and lets three adjusters move the background, characters, grid and bottom panels. The resolution
 * has to be set before the fitter is initialised, since the ratio comes from it.
 */
#include "characters/custom/character_ui_screen_controller.h"

#include <gtest/gtest.h>

#include "characters/custom/screen_controller_modify_characters.h"
#include "characters/custom/screen_controller_select_character.h"
#include "characters/custom/screen_controller_ui_modify_characters.h"
#include "platform/render/screen.h"
#include "platform/ui/grid_layout_group.h"
#include "tests/support/game_scene.h"

using namespace platform;
using namespace game_scene;

namespace {

using Bucket = CharacterUIScreenController::Bucket;

TEST(CharacterUIScreenFit, RatioBuckets) {
    struct Case {
        float ratio;
        std::optional<Bucket> bucket;
        float size;
    };
    // The values sit on both sides of the limits, and a lower limit belongs to its own bucket:
    // 1.519 is still IPad and 1.52 is IpadMini, 2.439 is IphoneX and 2.44 SmallerDevice. Below 1.3
    // there is no bucket at all, while 3.0 shows none ending the top one.
    const Case cases[] = {
        {1.29f, std::nullopt, 0},          {1.3f, Bucket::IPad, 8},           {4.0f / 3, Bucket::IPad, 8},
        {1.519f, Bucket::IPad, 8},         {1.52f, Bucket::IpadMini, 8},      {1.769f, Bucket::IpadMini, 8},
        {16.0f / 9, Bucket::AndroidCommon, 8}, {1.99f, Bucket::AndroidCommon, 8}, {2.0f, Bucket::IphoneX, 7},
        {2.439f, Bucket::IphoneX, 7},      {2.44f, Bucket::SmallerDevice, 7}, {3.0f, Bucket::SmallerDevice, 7},
    };
    for (const Case& c : cases) {
        const auto fit = CharacterUIScreenController::FitFor(c.ratio);
        ASSERT_EQ(fit.has_value(), c.bucket.has_value()) << c.ratio;
        // With no bucket there is nothing to compare; the assertion above has already confirmed
        // that none was expected.
        if (!fit) continue;
        EXPECT_EQ(fit->bucket, *c.bucket) << c.ratio;
        EXPECT_EQ(fit->cameraSize, c.size) << c.ratio;
    }
}

// The screen fitter with one adjuster of each kind, on a screen of the given size.
class ScreenFitTest : public GameSceneTest {
protected:
    // Loads a fresh scene for every size, so what one case moved can't show up in the next. The
    // nodes start at distinctive values, such as (3, 3) for the bottom panels and 6 per row, so an
    // adjuster that did nothing can be told from one that wrote a default.
    void Fit(int w, int h) {
        Screen::SetResolution(app, w, h);
        extraRoots = R"({"name": "Fitter", "components": [{"type": "CharacterUIScreenController",
              "m_gameContent": {"ref": "/Content"}, "m_mainCamera": {"ref": "/Camera", "component": "Camera"},
              "m_characterCamera": {"ref": "/CharCam", "component": "Camera"}}]},
            {"name": "CharCam", "components": [{"type": "Camera", "orthographicSize": 5}]},)";
        LoadGameplay(R"({"name": "BG", "pos": [1, 1, 0]}, {"name": "Adult", "pos": [3, 2, 0]}, {"name": "Kid", "pos": [4, 2, 0]},
            {"name": "Grid", "components": [{"type": "RectTransform"}, {"type": "GridLayoutGroup", "constraintCount": 6}]},
            {"name": "Ui", "components": [{"type": "RectTransform"}], "children": [
              {"name": "BottomAdult", "components": [{"type": "RectTransform", "anchoredPosition": [3, 3]}]},
              {"name": "BottomKid", "components": [{"type": "RectTransform", "anchoredPosition": [3, 3]}]}]},
            {"name": "Adjust", "components": [
              {"type": "ScreenControllerModifyCharacters", "m_charBG": {"ref": "/Content/BG"},
               "m_adultCustomization": {"ref": "/Content/Adult"}, "m_kidCustomization": {"ref": "/Content/Kid"}},
              {"type": "ScreenControllerSelectCharacter",
               "m_characterScrollContent": {"ref": "/Content/Grid", "component": "GridLayoutGroup"}},
              {"type": "ScreenControllerUIModifyCharacters", "m_content": {"ref": "/Content/Ui", "component": "RectTransform"},
               "m_panelBottomAdult": {"ref": "/Content/Ui/BottomAdult", "component": "RectTransform"},
               "m_panelBottomKid": {"ref": "/Content/Ui/BottomKid", "component": "RectTransform"}}]})");
        auto* fitter = Find("Fitter")->GetComponent<CharacterUIScreenController>();
        // The scene has no starter to initialise the fitter, so it is done by hand once all the
        // nodes it refers to exist.
        fitter->InitSceneController(nullptr);
    }
};

TEST_F(ScreenFitTest, EachBucketMovesTheAdjustersItNames) {
    struct Case {
        const char* what;
        int w, h;
        float camera;
        Vector2 bg;
        float bgScale;
        float adultX;
        int perRow;
        float uiScale;
        Vector2 bottom;
    };
    // The sizes cover each bucket once: 1024 / 768 is 1.33 (IPad), 1280 / 800 is 1.6 (IpadMini),
    // 1920 / 1080 is 1.78 (AndroidCommon), 2340 / 1080 is 2.17 (IphoneX) and 2600 / 1000 is 2.6
    // (SmallerDevice). A square screen is below 1.3 and leaves everything at its starting value.
    const Case cases[] = {
        {"4:3", 1024, 768, 8, {-5.8f, 0.8f}, 1.05f, 3, 4, 0.9f, {0, 45}},
        {"16:10", 1280, 800, 8, {-5.8f, 0.8f}, 1.05f, 3, 5, 0.95f, {0, 45}},
        {"16:9: cameras only", 1920, 1080, 8, {1, 1}, 1, 3, 6, 1, {3, 3}},
        {"19.5:9: cameras only", 2340, 1080, 7, {1, 1}, 1, 3, 6, 1, {3, 3}},
        {"very wide", 2600, 1000, 7, {-5.8f, 0.8f}, 1, 0.1f, 7, 0.85f, {0, -25}},
        {"too narrow: nothing", 1000, 1000, 3, {1, 1}, 1, 3, 6, 1, {3, 3}},
    };
    for (const Case& c : cases) {
        Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(Find("Camera")->GetComponent<Camera>()->orthographicSize(), c.camera) << c.what;
        // A camera value of 3 marks the case where nothing is fitted. The character camera then
        // keeps its own starting size of 5; in the other cases both cameras get the same size.
        EXPECT_FLOAT_EQ(Find("CharCam")->GetComponent<Camera>()->orthographicSize(), c.camera == 3 ? 5 : c.camera)
            << c.what;
        EXPECT_NEAR(Find("BG")->position().x, c.bg.x, 1e-4) << c.what;
        EXPECT_NEAR(Find("BG")->position().y, c.bg.y, 1e-4) << c.what;
        EXPECT_NEAR(Find("BG")->localScale().x, c.bgScale, 1e-4) << c.what;
        EXPECT_NEAR(Find("Adult")->localPosition().x, c.adultX, 1e-4) << c.what;
        // An adultX of 3 means the characters weren't moved, so the kid is still at its own 4. On
        // the very wide screen both go to 0.1.
        EXPECT_NEAR(Find("Kid")->localPosition().x, c.adultX == 3 ? 4 : c.adultX, 1e-4) << c.what;
        // Only x may change: the height of 2 has to survive even where the adult is moved.
        EXPECT_NEAR(Find("Adult")->localPosition().y, 2, 1e-4) << c.what;
        EXPECT_EQ(Find("Grid")->GetComponent<GridLayoutGroup>()->constraintCount(), c.perRow) << c.what;
        EXPECT_NEAR(Find("Ui")->localScale().x, c.uiScale, 1e-4) << c.what;
        for (const char* p : {"Ui/BottomAdult", "Ui/BottomKid"}) {
            const Vector2 a = Find(p)->GetComponent<RectTransform>()->anchoredPosition();
            EXPECT_NEAR(a.x, c.bottom.x, 1e-4) << c.what << " " << p;
            EXPECT_NEAR(a.y, c.bottom.y, 1e-4) << c.what << " " << p;
        }
    }
}

}  // namespace
