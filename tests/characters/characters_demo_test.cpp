// The characters demo room as a child meets it: the characters stand where the defaults put
// them, the mirror changes the hair, and after quitting and starting again looks and places are
// back. Two runs of the app on one data folder.
#include <gtest/gtest.h>

#include <functional>

#include "characters/looks/character_component.h"
#include "characters/zov_character.h"
#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log_capture.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class CharactersDemoRuns : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        FileSystem::SetPersistentDataPath(data.path());
        // The scene's own layer controller, as the app registers it (other fixtures of this
        // program swap it for stand-ins and clear it).
        ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [](ZovGameController& game) {
            return std::make_unique<ZovLayerController>(&game, game.ObjectsRoot(), game.DragLayer());
        });
    }
    void TearDown() override {
        FileSystem::SetPersistentDataPath("");
        Log::SetEcho(true);
    }

    // One run of the app in the demo room, ended the way a quit ends it.
    void Run(const std::function<void(App&)>& play) {
        LogCapture log;
        {
            App app;
            ProjectSettings::ResetToDefaults();
            Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
            ProjectSettings::Load();
            app.scenes().SetBuildList(ProjectSettings::buildScenes());
            Screen::SetResolution(app, 1280, 720);
            ASSERT_TRUE(app.scenes().LoadSceneNow("CharactersDemo"));
            app.Step(1.0f / 60);
            play(app);
            app.RaiseQuit();
            app.Step(1.0f / 60);
        }
        Resources::UnloadAll();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }

    static Node* Find(const std::string& name) {
        for (auto& root : App::Current()->scenes().activeScene()->roots())
            if (Node* n = root->name() == name ? root.get() : root->FindDeep(name)) return n;
        return nullptr;
    }
    static int Hair(const std::string& id) {
        return Find(id)->FindChild("Parts")->Find("Head")->GetComponent<CharacterComponent>()->m_typeIndex;
    }
    static void Tap(App& app, Vector2 px) {
        Input::Of(app).PointerDown(0, px);
        app.Step(1.0f / 60);
        Input::Of(app).PointerUp(0, px);
        app.Step(1.0f / 60);
    }

    testing_support::TempDir data;
};

TEST_F(CharactersDemoRuns, TheMirrorChangesHairAndLooksAndPlacesComeBackNextTime) {
    // The camera shows 6 units on 720 pixels around (0, 0); the mirror hangs at (0, 0.4).
    const Vector2 mirror{640, 360 + 0.4f * 120};
    Run([&](App& app) {
        Node* adult = Find("adult1");
        Node* kid = Find("kid1");
        ASSERT_TRUE(adult && kid);
        EXPECT_EQ(adult->parent()->name(), "GameplayGroup");
        EXPECT_FLOAT_EQ(adult->localPosition().x, -2.6f);
        EXPECT_FLOAT_EQ(kid->localPosition().y, -1.5f);
        // Listed by no default of this room: parked in the pool.
        EXPECT_EQ(Find("adult2")->parent()->name(), "CharacterPool");
        EXPECT_EQ(Hair("adult1"), 1);
        EXPECT_EQ(Hair("kid1"), 2);
        // The kid's default design wears a hat in its hat slot.
        ASSERT_TRUE(Find("KidHat"));
        EXPECT_EQ(Find("KidHat")->parent()->name(), "HatSlot");

        Tap(app, mirror);
        EXPECT_EQ(Hair("adult1"), 2);
        EXPECT_EQ(Hair("kid1"), 2);
        Tap(app, mirror);
        EXPECT_EQ(Hair("adult1"), 3);
        EXPECT_EQ(Hair("kid1"), 3);
        EXPECT_EQ(Hair("adult2"), 3);  // the parked one hears it too, as in the side panel
        kid->SetLocalPosition({1, -1.25f, 0});
    });
    Run([&](App&) {
        EXPECT_EQ(Hair("adult1"), 3);
        EXPECT_EQ(Hair("kid1"), 3);
        Node* kid = Find("kid1");
        EXPECT_EQ(kid->parent()->name(), "GameplayGroup");
        EXPECT_FLOAT_EQ(kid->localPosition().x, 1);
        EXPECT_FLOAT_EQ(kid->localPosition().y, -1.25f);
        EXPECT_FLOAT_EQ(Find("adult1")->localPosition().x, -2.6f);
        EXPECT_EQ(Find("adult2")->parent()->name(), "CharacterPool");
        ASSERT_TRUE(Find("KidHat"));
        EXPECT_EQ(Find("KidHat")->parent()->name(), "HatSlot");
        EXPECT_TRUE(Find("KidHat")->IsChildOf(Find("kid1")));
    });
}

}  // namespace
