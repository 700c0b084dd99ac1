// The gameplay overlay in a play scene run through the real App loop.
#include "app/zov_gameplay_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/component_registry.h"
#include "tests/support/game_scene.h"

using namespace game_scene;

QLLBY_REGISTER_COMPONENT(TapLog);

namespace {

class GameplayUITest : public GameSceneTest {};

// Tree order here is U1, U2, then U2's child U3, and the call puts the reverse of that in front of
// what the list already held: U3, U2, U1, Prop. U3 is inactive, so a search of active nodes alone
// would lose it.
TEST_F(GameplayUITest, OverlayObjectsGoAheadOfTheListInReverseTreeOrderInactiveOnesIncluded) {
    ZovGameController* game = LoadGameplay(R"({"name": "Prop", "components": [{"type": "ZovObject"}]})",
                                           R"({"name": "U1", "components": [{"type": "ZovObject"}]},
                                              {"name": "U2", "components": [{"type": "ZovObject"}], "children": [
                                                {"name": "U3", "active": false, "components": [{"type": "ZovObject"}]}]})");
    ASSERT_TRUE(game);
    auto* ui = Find("Overlay")->GetComponent<ZovGameplayUI>();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_gameController.Get(), game) << "set by the game controller at its start";
    // The list starts with a scene object so the check shows that the call extends the list and
    // leaves Prop at the end.
    std::vector<ZovObject*> objects{Find("Prop")->GetComponent<ZovObject>()};
    ui->OnAddObjOutsideGameContent(objects);
    std::vector<std::string> names;
    for (ZovObject* o : objects) names.push_back(o->node()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"U3", "U2", "U1", "Prop"}));
}

TEST_F(GameplayUITest, NoTapReachesTheSceneWhileAnOverlayButtonIsHeld) {
    ZovGameController* game = LoadGameplay(TouchObject("Box", 0, 0, R"({"type": "TapLog", "tag": "t"})"));
    ASSERT_TRUE(game);
    auto* ui = Find("Overlay")->GetComponent<ZovGameplayUI>();
    ASSERT_TRUE(ui);
    ui->OnButtonPressed(true);
    Down(Px(0, 0));
    Up(Px(0, 0));
    EXPECT_TRUE(Journal().empty());
    // The same touch at the same pixel is the control: it is logged once the button is up, so the
    // empty journal above came from the held button and not from a tap that missed Box.
    ui->OnButtonPressed(false);
    Down(Px(0, 0));
    Up(Px(0, 0));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Box/t.tap"}));
}

}  // namespace
