// Location signs, covered scene exits and the home button in a play scene run through the real
// App loop; the location registry; the language picker.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/back_home.h"
#include "app/qllby_zov_locale.h"
#include "app/scene_transition_manager.h"
#include "app/store_constants.h"
#include "app/zov_game_navigation.h"
#include "app/zov_navigator_with_transition.h"
#include "app/zov_popup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/ui/canvas_group.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/game_scene.h"

using namespace game_scene;

QLLBY_REGISTER_COMPONENT(SaveCounter);

namespace {

// Adds to the play scene fixture a way to ask where an exit leads, which the sign, exit and home
// button tests share.
class NavigationTest : public GameSceneTest {
protected:
    SceneTransitionManager* Transition() { return RuvoEngine::Instance()->GetSystem<SceneTransitionManager>(); }
    // What leaving asked for once 0.1 s of game time has passed: the target scene, or "" when
    // nothing left.
    std::string LeftFor() {
        // Leaving the play scene sets the target only after a short wait, so it cannot be read at
        // once. An empty answer is therefore also checked after the wait and not too early.
        Step(7, kDt);
        return Transition()->TargetScene();
    }
};

// Taps one sign per row and compares the scene, the stored location and the journal. A refused
// sign must leave all three untouched.
TEST_F(NavigationTest, ASignLeadsIntoRegisteredLocationsOnly) {
    struct Case {
        std::string sceneId;
        bool inactive;
        std::string target, location;
    };
    // A sign leads to the Gameplay scene and names the location separately. FerlaRoom3 is stored
    // as ferlaroom3, so the id is put in lower case before it is looked up and kept.
    const std::vector<Case> cases{
        {"FerlaRoom3", false, "Gameplay", "ferlaroom3"},  // authored in any case
        {"ferla_kingdom_petcastle", false, "Gameplay", "ferla_kingdom_petcastle"},
        {"ferlaroom11", false, "", "start"},  // not in this build: coming soon
        {"ferlaroom2", true, "", "start"},    // an inactive sign ignores taps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneId);
        // The journal outlives a row, so it is emptied before the next scene is built.
        Journal().clear();
        ZovGameController* game = LoadGameplay(
            TouchObject("Sign", 0, 0,
                        R"({"type": "ZovGameNavigation", "m_sceneID": ")" + c.sceneId +
                            R"(", "m_tapSfx": "door", "m_isInactive": )" + (c.inactive ? "true" : "false") + "}"));
        ASSERT_TRUE(game);
        ZovPersister* persister = game->AppPersister();
        ASSERT_TRUE(persister);
        // A known value that no row leads to, so a sign that does nothing is seen to have left it
        // alone.
        persister->GameSceneName = "start";
        Down(Px(0, 0));
        Up(Px(0, 0));
        EXPECT_EQ(LeftFor(), c.target);
        EXPECT_EQ(persister->GameSceneName, c.location);
        // Saving goes with leaving: a row without a target expects an empty journal, the others
        // the release of a dragged object followed by one save.
        const std::vector<std::string> saved =
            c.target.empty() ? std::vector<std::string>{} : std::vector<std::string>{"releaseDragged", "save"};
        EXPECT_EQ(Journal(), saved);
        Step(150, kDt);  // let any switch finish before the next scene is built
        EXPECT_FALSE(Transition()->IsTransitioning());
    }
}

// Follows the popup's alpha through a full fade in, a fade out broken off half way, and a fade out
// to the end. The fade lasts 0.3 s, which is about 18 frames.
TEST_F(NavigationTest, AnUnknownLocationFadesTheComingSoonPopupInAndATapFadesItOut) {
    ZovGameController* game = LoadGameplay(TouchObject("Sign", 0, 0,
                                                       R"({"type": "ZovGameNavigation", "m_sceneID": "FerlaRoom11",
                        "m_popUpComingSoon": {"ref": "/Content/Soon", "component": "ZovPopup"}})") +
                                           R"(, {"name": "Soon", "components": [{"type": "ZovObject"},
              {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
              {"type": "ZovPopup"}]})");
    ASSERT_TRUE(game);
    auto* group = Find("Soon")->GetComponent<platform::CanvasGroup>();
    auto* popup = Find("Soon")->GetComponent<ZovPopup>();
    ASSERT_TRUE(group && popup);
    Down(Px(0, 0));
    Up(Px(0, 0));
    EXPECT_EQ(LeftFor(), "") << "nothing leaves";  // 7 frames of the 0.3 s fade have passed
    // About 7 of 18 frames have passed, near 0.39. The wide bounds only prove that the fade is
    // under way, neither untouched nor done.
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_FALSE(group->interactable()) << "taps are caught only once fully shown";
    // With the 7 frames before, this makes 19, one more than the fade needs.
    Step(12, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable() && group->blocksRaycasts());

    popup->Close();
    Step(9, kDt);  // half way
    const float half = group->alpha();
    EXPECT_NEAR(half, 0.5f, 0.06f);
    popup->Open();  // opening again starts from the reached alpha
    Step(1, kDt);
    // Opening again must neither jump to 1 nor start over from 0. After one frame the alpha may
    // only be slightly above the value reached, which the two bounds enclose.
    EXPECT_GT(group->alpha(), half);
    EXPECT_LT(group->alpha(), half + 0.1f);
    popup->Close();
    Step(19, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Once hidden the popup must let taps through again, or it would block the scene beneath it
    // unseen.
    EXPECT_FALSE(group->interactable() || group->blocksRaycasts());
}

// The event to_map fits the exact entry and the StartsWith entry as well. It must lead to Map, so
// the order of the list decides.
TEST_F(NavigationTest, ACoveredExitTakesTheFirstMatchingEntry) {
    ZovGameController* game = LoadGameplay(R"({"name": "Exit", "components": [{"type": "ZovObject"},
        {"type": "ZovNavigatorWithTransition", "m_navSceneEvs": [
            {"m_eventId": "to_map", "m_sceneId": "Map"},
            {"m_eventId": "to_", "m_compareEvType": "StartsWith", "m_sceneId": "Elsewhere"}]}]})");
    ASSERT_TRUE(game);
    auto* nav = Find("Exit")->GetComponent<ZovNavigatorWithTransition>();
    ASSERT_TRUE(nav);
    // An event that fits no entry is reported as not handled and starts no exit.
    EXPECT_FALSE(nav->OnReceiveEvent(BaseSenderEv("wave"), EventScope::Internal));
    EXPECT_EQ(LeftFor(), "");
    EXPECT_TRUE(nav->OnReceiveEvent(BaseSenderEv("to_map"), EventScope::Internal));
    EXPECT_TRUE(game->GetUserInputController()->Disable) << "input is off at once";
    EXPECT_EQ(LeftFor(), "Map");
    // One release and one save, in this order: a held object is let go before the state is
    // written.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"releaseDragged", "save"}));
}

// The switcher turns down a scene that is not in the build. The play controller must then take
// back its leaving state, or the child would be stuck with input switched off.
TEST_F(NavigationTest, AnExitTheSwitcherRefusesLetsPlayGoOn) {
    ZovGameController* game = LoadGameplay(R"({"name": "Exit", "components": [{"type": "ZovObject"},
        {"type": "ZovNavigatorWithTransition", "m_navSceneEvs": [
            {"m_eventId": "to_nowhere", "m_sceneId": "Nowhere"}, {"m_eventId": "to_map", "m_sceneId": "Map"}]}]})");
    ASSERT_TRUE(game);
    auto* nav = Find("Exit")->GetComponent<ZovNavigatorWithTransition>();
    ASSERT_TRUE(nav);
    // True only means that an entry matched the event. The refusal shows in the single logged
    // error and in the missing target.
    EXPECT_TRUE(nav->OnReceiveEvent(BaseSenderEv("to_nowhere"), EventScope::Internal));
    EXPECT_EQ(LeftFor(), "") << "a scene outside the build gets no cover";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_FALSE(game->IsLeaving());
    EXPECT_FALSE(game->GetUserInputController()->Disable) << "the child can play on";
    // A second, valid exit still works, which proves that the refused one left nothing behind that
    // blocks leaving.
    EXPECT_TRUE(nav->OnReceiveEvent(BaseSenderEv("to_map"), EventScope::Internal));
    EXPECT_EQ(LeftFor(), "Map");
}

// The home button takes no target from its data here, only the event it answers to, and leads to
// Map.
TEST_F(NavigationTest, TheHomeButtonSavesAndLeavesForTheMapOnItsEvent) {
    ZovGameController* game = LoadGameplay(R"({"name": "Home", "components": [{"type": "ZovObject"},
        {"type": "BackHome", "m_backHomeEv": {"m_eventId": "home"}}]})");
    ASSERT_TRUE(game);
    auto* home = Find("Home")->GetComponent<BackHome>();
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->OnReceiveEvent(BaseSenderEv("away"), EventScope::Internal));
    EXPECT_EQ(LeftFor(), "");
    EXPECT_TRUE(home->OnReceiveEvent(BaseSenderEv("home"), EventScope::Internal));
    // The journal below still holds a single save, so the second press neither saves again nor
    // starts another exit.
    home->Home();  // a second press while leaving changes nothing
    EXPECT_EQ(LeftFor(), "Map");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"releaseDragged", "save"}));
}

TEST(StoreConstantsTest, RegistryHoldsEachLocationOnceComparedExactly) {
    const auto& ids = StoreConstants::SceneAvailability();
    EXPECT_EQ(ids.size(), 61u);
    // A set drops duplicates, so equal sizes mean that no id is listed twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    for (const std::string& id : ids) EXPECT_TRUE(StoreConstants::CheckSceneAvailability(id)) << id;
    // Near misses: a capital letter, a room that is not registered, an empty id and the mere
    // beginning of a registered one. The lookup itself does not change case, so a caller has to do
    // that first.
    for (const char* id : {"Ferlaroom1", "ferlaroom11", "", "ferla_kingdom"})
        EXPECT_FALSE(StoreConstants::CheckSceneAvailability(id)) << id;
}

// The picker needs no play scene, so these tests build a bare node in an empty one.
class LocaleTest : public testing_support::AppTest {};

// Runs the locale system on its own, started by hand instead of by the engine.
TEST_F(LocaleTest, ThePickerHidesAfterLoadingAndAfterAChoice) {
    NewScene();
    platform::Node* picker = platform::Node::Create("Picker");
    auto* locale = picker->AddComponent<QllbyZovLocale>();
    // The default has to be set before InitSystem, which takes it as the language and hides the
    // picker.
    locale->m_defaultLanguage = "en";
    locale->InitSystem();
    EXPECT_FALSE(picker->activeSelf());
    EXPECT_EQ(locale->Lang(), "en");
    // Shown first, so that the hiding after the choice is a real change.
    locale->Show(true);
    EXPECT_TRUE(picker->activeSelf());
    locale->SetLanguage("fr");
    EXPECT_EQ(locale->Lang(), "fr");
    EXPECT_FALSE(picker->activeSelf());
}

}  // namespace
