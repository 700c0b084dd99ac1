// Milk and juice played by touch through the real App loop: in the café, fruits dropped into the
// blender jug and blended by a tap, a cone filled at the flavour machine and the candy machine
// tapped for a sweet, a bottle filled with orange juice and labelled at the press; on the farm, the kettle held at the cow and then over the milk machine,
// whose button fills the glass.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/instantiate.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "props/food/zov_drinkable.h"
#include "props/food/zov_fruit.h"
#include "props/food/zov_ice_cream_cone.h"
#include "props/food/zov_juicer.h"
#include "props/food/zov_juicer_bottling.h"
#include "props/food/zov_milk_bottle_machine.h"
#include "props/food/zov_milk_kettle.h"
#include "props/food/zov_milkable_animal.h"
#include "props/food/zov_drink_refill_pitcher.h"
#include "props/food/zov_vending_candy.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

// Drives the café and farm props with simulated touches and checks what the props report
// afterwards. The fixture turns world points into screen pixels, feeds pointer events to the app's
// input and steps the app frame by frame, so a drop or a tap takes effect through the running
// scene. The cases open a location, let it settle, look props up by name and then act on them in
// sequence, later steps relying on what earlier ones left behind. One case skips touch and checks
// the press's bottling table against the juices instead.
constexpr float kDt = 1.0f / 60.0f;

class MilkAndJuicePlayTest : public testing_support::AppTest {
protected:
    // The persistent path goes to the temporary folder first, so that whatever is loaded or saved
    // afterwards stays out of real user data. The resolution set here is what ToScreen relies on:
    // 1280 by 720 puts the screen centre at (640, 360).
    void SetUp() override {
        FileSystem::SetPersistentDataPath(data.path());
        ASSERT_TRUE(ProjectSettings::Load());
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        Renderer::Of(app);
    }
    void TearDown() override { FileSystem::SetPersistentDataPath(""); }
    // Steps the app and advances the game clocks by the same amount, one frame at a time, so the
    // two time sources never drift apart. At 60 frames per second, Run(90) plays one and a half
    // seconds.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kDt);
            clocks.Advance(kDt);
        }
    }
    // Checks a root by its own name before searching below it, and returns the first match in root
    // order. The result is null when the active scene has no such node, so callers must check it
    // before using it.
    Node* Anywhere(const std::string& name) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects()) {
            if (n->name() == name) return n;
            if (Node* found = n->FindDeep(name)) return found;
        }
        return nullptr;
    }
    // Assumes a view 10 units high: 720 pixels / 10 = 72 pixels per unit, with y growing upwards.
    // With the camera at the origin, (1, -1) becomes (712, 288). The camera is looked up on each
    // call, so the result stays right if it has moved; without a camera the origin is used.
    Vector2 ToScreen(float x, float y) {
        Node* camera = Anywhere("Main Camera");
        const float cx = camera ? camera->position().x : 0, cy = camera ? camera->position().y : 0;
        return {640 + 72 * (x - cx), 360 + 72 * (y - cy)};
    }
    // Presses on the prop's origin, moves in 20 steps, holds, then releases, which takes 2 + 20 +
    // 6 + 1 = 29 frames with the default hold. The given point is where the finger ends, not
    // necessarily where the prop does. A null prop fails the test but returns from this helper
    // alone; the calling test carries on.
    void DragTo(Node* prop, float x, float y, int holdFrames = 6) {
        ASSERT_TRUE(prop);
        const Vector2 from = ToScreen(prop->position().x, prop->position().y);
        Input::Of(app).PointerDown(0, from);
        Run(2);
        // The target is converted anew at each step in case the camera moves. The division is in
        // floating point: step 1 covers 5% of the way and step 20 lands exactly on the target.
        for (int i = 1; i <= 20; ++i) {
            Input::Of(app).PointerMove(0, from + (ToScreen(x, y) - from) * (i / 20.0f));
            Run(1);
        }
        // Repeats the move event at the same point to keep the drag alive, for props that work
        // only while held over something.
        for (int i = 0; i < holdFrames; ++i) {
            Input::Of(app).PointerMove(0, ToScreen(x, y));
            Run(1);
        }
        Input::Of(app).PointerUp(0, ToScreen(x, y));
        Run(1);
    }
    // A frame runs between press and release, so the app sees them as separate events.
    void TapWorld(float x, float y) {
        Input::Of(app).PointerDown(0, ToScreen(x, y));
        Run(1);
        Input::Of(app).PointerUp(0, ToScreen(x, y));
        Run(1);
    }

    testing_support::TempDir data;
    testing_support::GameClocks clocks;
    LogCapture log;
};

// Gives an empty string for a null node or one without a parent, so a failed lookup shows up as a
// mismatch rather than a crash.
std::string ParentName(Node* n) { return n && n->parent() ? n->parent()->name() : std::string(); }

TEST_F(MilkAndJuicePlayTest, FruitsBlendInTheJugAndTheCandyMachineGivesASweet) {
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlastore3"));
    Run(60);
    Node* jugNode = Anywhere("fs3Blender");
    ASSERT_TRUE(jugNode);
    auto* juicer = jugNode->GetComponent<ZovJuicer>();
    for (const char* fruit : {"fs3Strawberry", "fs3Banana"}) {
        Node* f = Anywhere(fruit);
        // The fruit rides above the finger: aim below the jug.
        DragTo(f, jugNode->position().x, jugNode->position().y - 0.6f);
        Run(30);
        EXPECT_EQ(ParentName(f), "JuicerPlaceColliderPart") << fruit;
    }
    // Stops here if a fruit missed the jug, as the blend's id and colour below depend on both
    // being inside.
    ASSERT_EQ(juicer->FruitInside().size(), 2u);
    TapWorld(jugNode->position().x, jugNode->position().y);
    EXPECT_TRUE(juicer->IsBlending());
    Run(90);
    EXPECT_FALSE(juicer->IsBlending());
    EXPECT_TRUE(juicer->IsFull());
    // Two fruits still give a single drink id, here that of the fruit dropped first.
    EXPECT_EQ(juicer->m_drinkID, "strawberry");
    const Color c = juicer->m_texture->color();
    // The expected colour is the average of the two fruits' colours. Red is (229 + 253) / 2 = 241,
    // about 0.945; green is 273 / 2, cut to 136 by integer division, about 0.533. The tolerance of
    // 0.01 absorbs that lost half step.
    EXPECT_NEAR(c.r, (0xE5 + 0xFD) / 2 / 255.0f, 0.01f);
    EXPECT_NEAR(c.g, (0x39 + 0xD8) / 2 / 255.0f, 0.01f);

    Node* machine = Anywhere("fs3CandyMachine");
    auto* candy = machine->GetComponent<ZovVendingCandy>();
    ASSERT_EQ(candy->CandiesLeft(), 3u);
    // On the body below the globe: the candies in it can be picked up themselves.
    TapWorld(machine->position().x, machine->position().y - 0.35f);
    EXPECT_TRUE(candy->IsShaking());
    // This tap comes while the machine is still shaking and must not release a second sweet: the
    // count goes from 3 to 2, not to 1.
    TapWorld(machine->position().x, machine->position().y - 0.35f);
    Run(60);
    EXPECT_FALSE(candy->IsShaking());
    EXPECT_EQ(candy->CandiesLeft(), 2u);
    // The flavour machine lays a strawberry serving on its cone; a second tap adds none.
    Node* coneNode = Anywhere("fs3Cone");
    ASSERT_TRUE(coneNode);
    Node* button = Anywhere("fs3IceMachine")->FindDeep("StrawberryButton");
    TapWorld(button->position().x, button->position().y);
    Run(10);
    TapWorld(button->position().x, button->position().y);
    Run(10);
    int servings = 0;
    // The creation puffs play in the place too.
    for (const auto& c : coneNode->Find("IcePlace")->children()) servings += c->GetComponent<ZovObject>() != nullptr;
    EXPECT_EQ(servings, 1);
    EXPECT_TRUE(coneNode->GetComponent<ZovIceCreamCone>()->IceCreamExisted());

    // Counts the sweets on the tray instead of naming one, so the test does not depend on which of
    // the three falls out.
    int onTray = 0;
    for (const char* name : {"fs3Candy1", "fs3Candy2", "fs3Candy3"}) onTray += ParentName(Anywhere(name)) == "PrizeTraySurfaceCol";
    EXPECT_EQ(onTray, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MilkAndJuicePlayTest, AnOrangeBottleIsLabelledAtThePress) {
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlastore3"));
    Run(60);
    Node* bottle = Anywhere("fs3Bottle1");
    Node* juicer = Anywhere("fs3Juicer");
    Node* pressNode = Anywhere("fs3BottlePress");
    ASSERT_TRUE(bottle && juicer && pressNode);
    auto* press = pressNode->GetComponent<ZovJuicerBottling>();
    Node* spout = juicer->FindDeep("JuicerSurfaceCol");
    DragTo(bottle, spout->position().x, spout->position().y - 0.3f);
    Run(30);
    EXPECT_EQ(ParentName(bottle), "JuicerSurfaceCol");
    Node* orange = juicer->FindDeep("OrangeButton");
    TapWorld(orange->position().x, orange->position().y);
    // Four seconds for the juice to run into the bottle before its contents are checked.
    Run(240);
    auto* drink = bottle->GetComponent<ZovDrinkable>();
    EXPECT_EQ(drink->m_drinkID, "orange");
    ASSERT_FALSE(drink->IsEmpty());

    Node* place = pressNode->FindDeep("JuiceBottlePlace");
    DragTo(bottle, place->position().x, place->position().y - 0.7f);
    Run(30);
    EXPECT_EQ(ParentName(bottle), "JuiceBottlePlace");
    ASSERT_TRUE(press->Bottle());
    Node* button = pressNode->FindDeep("Button");
    TapWorld(button->position().x, button->position().y);
    // Pressed again straight away; the count of one labelled bottle at the end shows that the
    // second press made no extra.
    TapWorld(button->position().x, button->position().y);
    EXPECT_TRUE(press->IsBusy());
    Run(90);
    EXPECT_FALSE(press->IsBusy());
    // The press has let go of the bottle it was given; the labelled one is a separate node under
    // its own place.
    EXPECT_EQ(press->Bottle(), nullptr);
    int labelled = 0;
    // The creation puff plays in the place too.
    for (const auto& c : pressNode->FindDeep("LabelledBottlePlace")->children()) {
        // Children without a drinkable give null here, and the check below skips them.
        auto* made = c->GetComponent<ZovDrinkable>();
        labelled += made && made->m_drinkID == "orange";
    }
    EXPECT_EQ(labelled, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Every juice the café makes, the orange jug's and each fruit's blend, has its labelled bottle.
TEST_F(MilkAndJuicePlayTest, ThePressLabelsEveryJuiceTheCafeMakes) {
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlastore3"));
    Run(30);
    auto* press = Anywhere("fs3BottlePress")->GetComponent<ZovJuicerBottling>();
    ASSERT_TRUE(press);
    // The fruit ids are read from the props in the scene, so a changed id is followed without
    // editing this list.
    std::vector<std::string> juices{"orange"};
    for (const char* fruit : {"fs3Strawberry", "fs3Banana", "fs3Kiwi"})
        juices.push_back(Anywhere(fruit)->GetComponent<ZovFruit>()->m_fruitID);
    for (const std::string& juice : juices) {
        SCOPED_TRACE(juice);
        const auto entry = std::find_if(press->m_bottlingData.begin(), press->m_bottlingData.end(),
                                        [&](const JuicerBottlingData& d) { return d.m_drinkID == juice; });
        // Must stop the test on a miss, because the entry is dereferenced on the next line.
        ASSERT_NE(entry, press->m_bottlingData.end());
        auto tpl = platform::Resources::Load<platform::Template>("Templates/Objects/" + entry->m_templatePath);
        ASSERT_TRUE(tpl);
        Node* made = platform::Instantiate(*tpl, nullptr);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetComponent<ZovDrinkable>()->m_drinkID, juice);
        // Removed at once so that the bottles do not pile up in the scene from one juice to the
        // next.
        platform::Object::DestroyImmediate(made);
    }
}

TEST_F(MilkAndJuicePlayTest, TheKettleFillsAtTheCowAndTheMilkMachineFillsTheGlass) {
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferla_outing_farm1"));
    Run(60);
    Node* kettleNode = Anywhere("fofrm1Kettle");
    Node* udder = Anywhere("AnimalMilkingPart");
    Node* machineNode = Anywhere("fofrm1MilkMachine");
    ASSERT_TRUE(kettleNode && udder && machineNode);
    auto* kettle = kettleNode->GetComponent<ZovDrinkRefillPitcher>();
    auto* cow = Anywhere("fofrm1Cow")->GetComponent<ZovMilkableAnimal>();
    auto* machine = machineNode->GetComponent<ZovMilkBottleMachine>();
    auto* glass = Anywhere("fofrm1Glass")->GetComponent<ZovDrinkable>();
    // Starting empty, the kettle can owe the milk found later only to the cow.
    ASSERT_TRUE(kettle->IsEmpty());

    // Held at the udder for two seconds; the kettle rides above the finger.
    DragTo(kettleNode, udder->position().x, udder->position().y - 0.7f, 120);
    EXPECT_FALSE(cow->IsMilking()) << "let go, the kettle left the cow";
    EXPECT_GT(kettle->Level(), -0.1f);
    EXPECT_EQ(kettle->m_drinkID, "milk");

    Node* funnel = machineNode->FindDeep("MilkBottleMachinePart");
    // Held over the funnel for 180 frames, three seconds, so that the milk has time to run into
    // the machine.
    DragTo(kettleNode, funnel->position().x, funnel->position().y - 0.7f, 180);
    EXPECT_TRUE(machine->CanPour());
    // Puts the kettle aside before the button is tapped; the glass is then filled from what the
    // machine took in.
    DragTo(kettleNode, -1.0f, -2.5f);
    Run(30);
    TapWorld(machineNode->FindDeep("Button")->position().x, machineNode->FindDeep("Button")->position().y);
    EXPECT_TRUE(glass->IsRefilling());
    Run(240);
    EXPECT_TRUE(glass->IsFull());
    EXPECT_EQ(glass->m_drinkID, "milk");
    // One glass uses up what the machine had, so it cannot pour again.
    EXPECT_FALSE(machine->CanPour());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
