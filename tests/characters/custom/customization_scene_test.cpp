// The built-in customisation screen and the play scene's side panel, driven by touch as a child
// would: pick a character, open it, tint it, save, reset; open and close the panel.
#include <gtest/gtest.h>

#include <fstream>

#include <sstream>

#include "characters/custom/character_ui_controller.h"
#include "characters/looks/character_skin_controller.h"
#include "characters/panel/character_panel_ui.h"
#include "characters/zov_character_persister.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "characters/zov_character.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class BuiltInScreensScenario : public testing_support::AppTest {
protected:
    void SetUp() override {
        testing_support::UseShippedScenes(app, data.path());
    }
    void TearDown() override {
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        for (const auto& l : log.lines())
            if (l.level == LogLevel::Error) ADD_FAILURE() << l.text;
        FileSystem::SetPersistentDataPath("");
    }
    Node* Find(const std::string& path) {
        const size_t slash = path.find('/');
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == path.substr(0, slash)) return slash == std::string::npos ? n : n->Find(path.substr(slash + 1));
        return nullptr;
    }
    // The screen point at the middle of a node's rectangle (its own position without one).
    Vector2 On(Node* n) {
        const Camera* cam = Find("Main Camera") ? Find("Main Camera")->GetComponent<Camera>() : nullptr;
        Vector3 world = n->position();
        if (const auto* rt = n->GetComponent<RectTransform>()) {
            const Rect r = rt->rect();
            world = n->TransformPoint(Vector3{r.x + r.width / 2, r.y + r.height / 2, 0});
        }
        return RectTransformUtility::WorldToScreenPoint(cam, world);
    }
    void Tap(Vector2 p) {
        Input::Of(app).PointerDown(0, p);
        Step(1);
        Input::Of(app).PointerUp(0, p);
        Step(10);
    }
    ZovCharacterPersister* Persister() {
        return RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<ZovCharacterPersister>();
    }
    std::string CharactersFile() {
        std::ifstream in(ZovCharacterPersister::GetPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testing_support::TempDir data;
};

TEST_F(BuiltInScreensScenario, PickDressSaveAndResetOnTheCustomisationScreen) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("CharacterCustomization"));
    Step(30);
    const std::string list = "GameContent/UI/SelectionPage/List/Content/";
    ASSERT_TRUE(Find(list + "Sel_kid1"));
    Tap(On(Find(list + "Sel_kid1")));
    EXPECT_EQ(Persister()->GetActiveCharID(), "kid1");
    EXPECT_NE(CharactersFile().find("\"activeCharacterID\":\"kid1\""), std::string::npos);
    EXPECT_TRUE(Find("GameContent/UI/SelectionPage")->activeInHierarchy());

    Tap(On(Find(list + "Sel_kid1")));
    const std::string page = "GameContent/UI/CustomPage/";
    ASSERT_TRUE(Find(page + "KidSection")->activeInHierarchy());
    EXPECT_FALSE(Find(page + "AdultSection")->activeInHierarchy());
    EXPECT_FALSE(Find("GameContent/UI/SelectionPage")->activeInHierarchy());

    // The darkest end of the skin picture.
    auto* skin = Find(page + "KidSection/BigKid")->GetComponent<CharacterSkinController>();
    Node* strip = Find(page + "KidSection/KidSkinWheel");
    Tap(On(strip) + Vector2{110, 0});
    const std::vector<uint8_t> dark = skin->GetColorBytes();
    EXPECT_LT(dark[0], 120);
    const std::string before = CharactersFile();
    Tap(On(Find(page + "Save")));
    EXPECT_NE(CharactersFile(), before);
    EXPECT_EQ(Persister()->GetUnitDataByID("kid1")->m_skinColor, dark);
    EXPECT_TRUE(Find("GameContent/UI/SelectionPage")->activeInHierarchy()) << "saving returns to the list";
    EXPECT_EQ(Find(list + "Sel_kid1/kid1")->GetComponent<CharacterSkinController>()->GetColorBytes(), dark);

    // Open again, tint lighter, reset: the saved design comes back and nothing is written.
    Tap(On(Find(list + "Sel_kid1")));
    ASSERT_TRUE(Find(page + "KidSection")->activeInHierarchy());
    Tap(On(strip) - Vector2{110, 0});
    EXPECT_NE(skin->GetColorBytes(), dark);
    const std::string saved = CharactersFile();
    Tap(On(Find(page + "Reset")));
    EXPECT_EQ(skin->GetColorBytes(), dark);
    EXPECT_EQ(CharactersFile(), saved);
    Tap(On(Find(page + "BackToList")));
    EXPECT_TRUE(Find("GameContent/UI/SelectionPage")->activeInHierarchy());
}

TEST_F(BuiltInScreensScenario, ThePlaySceneSidePanelOpensAndClosesByItsButtons) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("Gameplay"));
    Step(30);
    Node* panel = Find("Overlay/CharPanelCanvas/CharPanel");
    ASSERT_TRUE(panel);
    auto* ui = panel->GetComponent<CharacterPanelUI>();
    EXPECT_FALSE(panel->activeSelf());
    Tap(On(Find("Overlay/CharPanelCanvas/CharPanelOpen")));
    Step(20);
    EXPECT_TRUE(ui->IsShow);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(panel->GetComponent<RectTransform>()->anchoredPosition().x, 0, 1e-3);
    Tap(On(Find("Overlay/CharPanelCanvas/CharPanel/CharPanelClose")));
    Step(20);
    EXPECT_FALSE(ui->IsShow);
    EXPECT_FALSE(panel->activeSelf());
}

// The room's side panel holds the characters of other places (the shop's, and the one of no
// place); a leftward drag on one brings it into the room.
TEST_F(BuiltInScreensScenario, ACharacterOfAnotherLocationIsDraggedOutOfThePanel) {
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
    Step(30);
    const std::string view = "Overlay/CharPanelCanvas/CharPanel/View/Content/";
    // The shop's, the café's, the theme park's, the hiking field's, the bathroom's and the one of no place.
    for (int i = 0; i < 6; ++i) {
        Node* slot = Find(view + "Slot" + std::to_string(i));
        ASSERT_TRUE(slot && slot->childCount() == 1) << i;
    }
    EXPECT_FALSE(Find(view + "Slot6")->activeSelf()) << "the spare slots are closed";
    Tap(On(Find("Overlay/CharPanelCanvas/CharPanelOpen")));
    Step(20);
    Node* slot0 = Find(view + "Slot0");
    Node* adult = slot0->GetChild(0);
    auto* character = adult->GetComponent<ZovCharacter>();
    ASSERT_TRUE(character);
    EXPECT_EQ(character->CurrentScene, "ferlastore1");

    const Vector2 from = On(slot0);
    Input::Of(app).PointerDown(0, from);
    Step(1);
    for (int i = 1; i <= 12; ++i) {
        Input::Of(app).PointerMove(0, from + Vector2{-40.0f * i, -10.0f * i});
        Step(1);
    }
    Input::Of(app).PointerUp(0, from + Vector2{-480, -120});
    Step(20);
    EXPECT_NE(adult->parent(), slot0);
    EXPECT_EQ(character->CurrentScene, "ferlaroom1");
    // Let go in mid-air in the room: it comes down onto the floor.
    ASSERT_TRUE(adult->parent());
    EXPECT_EQ(adult->parent()->name(), "FloorSurfaceCol");
    EXPECT_NEAR(adult->localScale().x, 1, 1e-4);
    // Under the finger where it left the panel.
    const Camera* cam = Find("Main Camera")->GetComponent<Camera>();
    const Vector2 at = RectTransformUtility::WorldToScreenPoint(cam, adult->position());
    EXPECT_LT(at.x, 1280 - 260) << "left of the panel";
    // The list closed the gap: the next character moved up into slot 0.
    ASSERT_EQ(slot0->childCount(), 1);
    EXPECT_NE(slot0->GetChild(0), adult);
}

}  // namespace
