/*
 * Checks how a colour picker turns a point on a picture into a skin colour. The fixture builds a
 * small picture whose pixels all differ, loads a scene in which the wheel refers to a skin
 * controller, and the tests compare that skin's bytes. One test passes screen points straight to
 * the wheel, one sends touches through the scene, and the last checks the rounding of a float
 * channel with no scene at all. The picture has to be written before the scene loads, because the
 * scene names it by path.
 */
#include "characters/custom/character_ui_color_selection.h"

#include <gtest/gtest.h>

#include "characters/looks/character_skin_controller.h"
#include "platform/data/component_registry.h"
#include "platform/render/texture.h"
#include "tests/support/game_scene.h"

using namespace platform;
using namespace game_scene;

namespace {

// A 100 x 100 wheel centred on the 800 x 600 screen (x 350..450, y 250..350) showing a 4 x 4
// picture whose pixel (i, j) is (10 i, 10 j, 7, 255); it tints a skin.
class ColorWheelTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Texture picture(4, 4, "wheel");
        // Red grows with i and green with j, so the skin's bytes tell which pixel was read: {30,
        // 0, 7, 255} can only be pixel (3, 0).
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                picture.SetPixel32(i, j, Color32(static_cast<uint8_t>(10 * i), static_cast<uint8_t>(10 * j), 7, 255));
        const auto png = picture.EncodeToPNG();
        res.Write("Textures/wheel.png", std::string(png.begin(), png.end()));
        LoadGameplay(R"({"name": "Skin", "components": [{"type": "CharacterSkinController", "m_skinColor": [1, 1, 1, 1]}]})",
                     R"({"name": "Canvas", "components": [{"type": "RectTransform"},
                         {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}], "children": [
                       {"name": "Wheel", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
                         {"type": "RawImage", "texture": "Textures/wheel"}, {"type": "ZovObject"},
                         {"type": "CharacterUIColorSelection", "m_isChangeSkin": true,
                          "m_skinToChange": {"ref": "/Content/Skin", "component": "CharacterSkinController"}}],
                        "children": [{"name": "Marker", "active": false, "components": [{"type": "RectTransform"}]}]}]})");
        wheel = Find("Canvas/Wheel")->GetComponent<CharacterUIColorSelection>();
        skin = Find("Skin")->GetComponent<CharacterSkinController>();
    }
    Vector2 Marker() { return Find("Canvas/Wheel/Marker")->GetComponent<RectTransform>()->anchoredPosition(); }

    CharacterUIColorSelection* wheel = nullptr;
    CharacterSkinController* skin = nullptr;
};

TEST_F(ColorWheelTest, TheMarkerReadsThePixelUnderItAndStaysOnThePicture) {
    struct Case {
        const char* what;
        Vector2 screen;
        Vector2 marker;
        std::vector<uint8_t> skin;
    };
    // A point maps to a pixel by its share of the wheel: x 351 is 0.01 across, and 0.01 * 4 falls
    // in column 0; y 349 is 0.99 up, and 3.96 falls in row 3, so green is 30. The cases share one
    // scene and depend on their order, since the last two expect the colour read by the third.
    const Case cases[] = {
        {"first column, last row", {351, 349}, {-49, 49}, {0, 30, 7, 255}},
        {"middle: pixel (2, 2)", {400, 300}, {0, 0}, {20, 20, 7, 255}},
        {"just inside the right edge", {449.5f, 260}, {49.5f, -40}, {30, 0, 7, 255}},
        // On the border nothing is read: the colour stays as last read.
        {"dragged off to the right: kept on the edge", {600, 300}, {50, 0}, {30, 0, 7, 255}},
        {"far below and left: the corner", {0, 0}, {-50, -50}, {30, 0, 7, 255}},
    };
    for (const Case& c : cases) {
        wheel->MoveMarker(c.screen, nullptr);
        // The scene starts the marker inactive, so this also shows that moving it switches it on.
        EXPECT_TRUE(Find("Canvas/Wheel/Marker")->activeSelf()) << c.what;
        EXPECT_NEAR(Marker().x, c.marker.x, 1e-3) << c.what;
        EXPECT_NEAR(Marker().y, c.marker.y, 1e-3) << c.what;
        EXPECT_EQ(skin->GetColorBytes(), c.skin) << c.what;
    }
}

TEST_F(ColorWheelTest, AFingerOnThePictureTintsAsItMoves) {
    Down({360, 260});
    Move({440, 260});
    Move({440, 340});
    EXPECT_EQ(skin->GetColorBytes(), (std::vector<uint8_t>{30, 30, 7, 255}));
    Up({440, 340});
    wheel->SetIsActive(false);
    // This point lies on pixel (0, 3), so a wheel that still listened would turn the skin to {0,
    // 30, 7, 255}.
    Down({360, 340});
    Up({360, 340});
    EXPECT_EQ(skin->GetColorBytes(), (std::vector<uint8_t>{30, 30, 7, 255})) << "an inactive wheel ignores taps";
}

TEST(ColorWheelChannel, RoundsToNearestWithHalvesToEven) {
    // Products that land exactly on a half in float.
    const float half126 = 126.5f / 255.0f, half127 = 127.5f / 255.0f, half2 = 2.5f / 255.0f;
    // The halves-to-even cases prove something only if each product is an exact half in float, so
    // that is asserted first.
    ASSERT_EQ(half126 * 255.0f, 126.5f);
    ASSERT_EQ(half127 * 255.0f, 127.5f);
    ASSERT_EQ(half2 * 255.0f, 2.5f);
    struct Case {
        float v;
        int byte;
    };
    const Case cases[] = {{half126, 126}, {half127, 128}, {half2, 2}, {0.0f, 0},    {1.0f, 255},
                          {-0.3f, 0},     {1.7f, 255},    {0.2f, 51}, {0.999f, 255}};
    // 126.5 goes down to 126 and 127.5 up to 128, each to its even neighbour, while -0.3 and 1.7
    // are clamped to 0 and 255.
    for (const Case& c : cases) EXPECT_EQ(CharacterUIColorSelection::ChannelToByte(c.v), c.byte) << c.v;
}

}  // namespace
