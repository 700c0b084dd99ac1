// A child's play in the authored room, through the real App loop with injected touches: props
// dragged onto the table, a shelf place, the water and into the bin; then the room is left and
// found again as it was left.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "app/zov_game_navigation.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "props/food/zov_drink_refill_pitcher.h"
#include "props/food/zov_drinkable.h"
#include "props/general/doors/zov_door.h"
#include "props/general/puzzles/zov_button_toggle.h"
#include "props/general/puzzles/zov_item_place_checker.h"
#include "props/general/puzzles/zov_jigsaw_combination.h"
#include "props/general/puzzles/zov_key.h"
#include "props/general/puzzles/zov_keyhole.h"
#include "props/general/puzzles/zov_keyreader.h"
#include "props/general/puzzles/zov_laser_room.h"
#include "props/general/puzzles/zov_orb_place.h"
#include "props/general/zov_display.h"
#include "props/general/zov_fan.h"
#include "props/general/zov_pedestrian_traffic_light.h"
#include "props/general/zov_shower.h"
#include "props/general/zov_tap_atm.h"
#include "props/general/zov_tap_light.h"
#include "props/general/zov_tap_phone.h"
#include "props/general/zov_tv.h"
#include "props/general/zov_vending_machine.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

// Table, shelf place, water and bin, each reached by a real drag; then the room is left through
// its door and entered again, and every prop is back where and as it was left.
TEST_F(LocationPlayTest, DropsLandStickFloatAndTrashAndTheRoomComesBackAsLeft) {
    Open("ferlaroom1");
    Node* cup = Anywhere("fr1Cup");
    Node* teddy = Anywhere("fr1Teddy");
    Node* toyBox = Anywhere("fr1ToyBox");
    ASSERT_TRUE(cup && teddy && toyBox);

    DragTo(cup, -3.9f, 0.8f);
    Run(90);
    EXPECT_EQ(ParentName(cup), "TableSurfaceCol") << "released in the air, it falls onto the table below";
    EXPECT_NEAR(cup->position().x, -3.9f, 1e-3);
    EXPECT_NEAR(cup->position().y, -1.0f, 1e-3) << "its bottom rests on the table top";

    DragTo(teddy, 3.6f, 1.5f);
    Run(60);
    ASSERT_EQ(ParentName(teddy), "ShelfPlaceColliderPart2") << "dropped on a shelf place, it stays there";
    EXPECT_NEAR(teddy->position().x, 3.6f, 1e-3);
    EXPECT_NEAR(teddy->position().y - 0.45f, teddy->parent()->position().y, 1e-3) << "bottom on the place";

    DragTo(cup, 7.5f, -0.8f);
    Run(60);
    ASSERT_EQ(ParentName(cup), "WaterSurface");
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 90; ++i) {
        Run(1);
        low = std::min(low, cup->position().y);
        high = std::max(high, cup->position().y);
    }
    EXPECT_GT(high - low, 0.01f) << "it bobs on the water";
    EXPECT_LT(high, -1.5f) << "and does not fly off";
    EXPECT_GT(low, -2.5f) << "nor sink";

    DragTo(toyBox, -7.6f, -2.4f);
    Run(120);
    EXPECT_EQ(ParentName(toyBox), "TrashPool") << "the bin takes it away";
    EXPECT_FALSE(Prop("fr1ToyBox"));

    const Vector3 teddyAt = teddy->position();
    const float cupX = cup->position().x;
    ASSERT_TRUE(ToTheShopAndBack(150));

    teddy = Anywhere("fr1Teddy");
    cup = Anywhere("fr1Cup");
    ASSERT_TRUE(teddy && cup);
    EXPECT_EQ(ParentName(teddy), "ShelfPlaceColliderPart2");
    EXPECT_NEAR(teddy->position().x, teddyAt.x, 1e-3);
    EXPECT_NEAR(teddy->position().y, teddyAt.y, 1e-3);
    EXPECT_EQ(ParentName(cup), "WaterSurface") << "still floating";
    EXPECT_NEAR(cup->position().x, cupX, 1e-3);
    // Thrown away at home, it is put back on the next visit: on the floor, somewhere along it.
    Node* toyBoxBack = Anywhere("fr1ToyBox");
    ASSERT_TRUE(toyBoxBack) << "what was thrown away at home comes back";
    EXPECT_EQ(ParentName(toyBoxBack), "FloorSurfaceCol");

    // A prop on a shelf place can be taken off it again after the reload.
    DragTo(teddy, -3.0f, 0.5f);
    Run(90);
    EXPECT_EQ(ParentName(teddy), "TableSurfaceCol");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The room's doors and toys, by touch: a wardrobe door and the birdhouse hatch swing open, the
// lamp goes out, and coming back from the shop they are as left.
TEST_F(LocationPlayTest, TheRoomsDoorsAndLampAnswerTouchesAndAreAsLeftOnTheNextVisit) {
    Open("ferlaroom1");
    Node* leaf = Anywhere("LeafLeft");
    Node* hatch = Anywhere("Hatch");
    Node* glow = Anywhere("Glow");
    ASSERT_TRUE(leaf && hatch && glow);
    EXPECT_FLOAT_EQ(leaf->localScale().x, 1);

    TapWorld(-1.2f, -0.2f);  // the wardrobe's left door
    Run(60);
    EXPECT_NEAR(leaf->localScale().x, 0.15f, 1e-3);
    EXPECT_FLOAT_EQ(Anywhere("LeafRight")->localScale().x, 1) << "the other door stays shut";
    TapWorld(2.4f, 3.5f);  // the birdhouse
    Run(60);
    EXPECT_NEAR(hatch->localScale().x, 0.1f, 1e-3);
    TapWorld(-0.3f, 1.2f);  // the lamp
    Run(10);
    EXPECT_FALSE(glow->activeSelf());

    ASSERT_TRUE(ToTheShopAndBack(30));
    leaf = Anywhere("LeafLeft");
    hatch = Anywhere("Hatch");
    ASSERT_TRUE(leaf && hatch);
    EXPECT_NEAR(leaf->localScale().x, 0.15f, 1e-3);
    EXPECT_NEAR(hatch->localScale().x, 0.1f, 1e-3);
    EXPECT_FLOAT_EQ(Anywhere("LeafRight")->localScale().x, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The room and the shop are wider than the screen: a swipe on the bare wall scrolls the view
// with the finger, never past the location's edge.
TEST_F(LocationPlayTest, ASwipeOnTheBackgroundScrollsTheRoomAndTheShopToTheirEdges) {
    for (const std::string location : {"ferlaroom1", "ferlastore1"}) {
        SCOPED_TRACE(location);
        Open(location);
        Node* camera = Anywhere("Main Camera");
        ASSERT_TRUE(camera);
        ASSERT_FLOAT_EQ(camera->position().x, 0);
        const float edge = 10 - 5 * 1280.0f / 720.0f;  // half the width of 20 less half the view
        auto swipe = [&](float fromX, float toX) {
            Input::Of(app).PointerDown(0, {fromX, 640});
            Run(1);
            for (int i = 1; i <= 10; ++i) {
                Input::Of(app).PointerMove(0, {fromX + (toX - fromX) * (i / 10.0f), 640});
                Run(1);
            }
            Input::Of(app).PointerUp(0, {toX, 640});
            Run(1);
        };
        swipe(700, 640);  // 60 px, of which the first 20 only tell a drag from a tap
        EXPECT_GT(camera->position().x, 30.0f / 72) << "the scene follows the finger";
        EXPECT_LE(camera->position().x, 60.0f / 72 + 1e-4f);
        swipe(900, 300);
        EXPECT_NEAR(camera->position().x, edge, 1e-3) << "held at the right edge";
        swipe(200, 1100);
        EXPECT_NEAR(camera->position().x, -edge, 1e-3) << "and at the left one";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The shop after a few moves, as drawn: the mug on the shelf and the melon afloat in the tank,
// each showing its own colour where it now is (the melon through the water), and the counter
// where the mug stood is clear.
TEST_F(LocationPlayTest, TheShopIsDrawnWithThePropsWhereTheyWereDropped) {
    Open("ferlastore1");
    Node* mug = Anywhere("fs1Mug");
    Node* melon = Anywhere("fs1Melon");
    ASSERT_TRUE(mug && melon);
    const Vector3 mugWas = mug->position();
    DragTo(mug, 2.45f, 1.45f);
    Run(60);
    ASSERT_EQ(ParentName(mug), "ShelfPlaceColliderPart1");
    DragTo(melon, 6.5f, 2.0f);
    Run(300);  // the splash is over
    ASSERT_EQ(ParentName(melon), "WaterSurface");

    auto& renderer = Renderer::Of(app);
    const std::string shot = data.File("shop_after_moves.png");
    ASSERT_TRUE(renderer.SaveScreenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    auto frame = renderer.Capture();
    ASSERT_TRUE(frame);
    auto at = [&](float x, float y) {
        const Vector2 p = Screen(x, y);
        return frame->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto near = [](Color32 c, int r, int g, int b) {
        return std::abs(c.r - r) <= 6 && std::abs(c.g - g) <= 6 && std::abs(c.b - b) <= 6;
    };
    const Color32 onShelf = at(mug->position().x, mug->position().y + 0.2f);
    EXPECT_TRUE(near(onShelf, 0x43, 0xA0, 0x47)) << int(onShelf.r) << "," << int(onShelf.g) << "," << int(onShelf.b);
    const Color32 where = at(mugWas.x, mugWas.y + 0.2f);
    EXPECT_FALSE(near(where, 0x43, 0xA0, 0x47)) << "the mug left the counter";
    const Color32 afloat = at(melon->position().x, melon->position().y + 0.3f);
    // Under the water's tint: the melon's green times the water's blue.
    EXPECT_TRUE(near(afloat, 0x7C * 0x4F / 255, 0xB3 * 0xA8 / 255, 0x42 * 0xE0 / 255)) << int(afloat.r) << "," << int(afloat.g) << "," << int(afloat.b);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The mansion, reached through its door in the room: the orbs that fit light their sockets and
// open the chest, the button code slides the bookcase aside, the toggles' picture code turns the
// lasers off; after a trip back to the room all three are as left.
TEST_F(LocationPlayTest, TheMansionsLocksOpenByTouchAndAreAsLeftAfterTheRoom) {
    Open("ferlaroom1");
    TapWorld(4.7f, 2.5f);  // the door to the mansion
    ASSERT_TRUE(StepUntilLocation("ferla5_rich1"));
    Run(60);
    auto doorOpen = [&](const char* prop) { return Prop(prop)->GetComponent<ZovDoor>()->m_doorDatas[0].m_isOpen; };
    auto socketRight = [&](const char* socket) { return Prop(socket)->GetComponent<ZovOrbPlace>()->CorrectID(); };

    // A dragged prop is held above the finger: the finger goes below the socket.
    const float below = -0.8f;
    DragTo(Anywhere("f5rch1OrbBlue"), -4.0f, below);  // no socket wants blue
    Run(60);
    EXPECT_EQ(ParentName(Anywhere("f5rch1OrbBlue")), "OrbPlaceColliderPart");
    EXPECT_FALSE(socketRight("SocketGreen"));
    DragTo(Anywhere("f5rch1OrbBlue"), -7.0f, -1.2f);  // back onto the table
    Run(60);
    DragTo(Anywhere("f5rch1OrbRed"), -5.2f, below);
    Run(60);
    EXPECT_TRUE(socketRight("SocketRed"));
    EXPECT_FALSE(doorOpen("Chest")) << "one orb of two";
    DragTo(Anywhere("f5rch1OrbGreen"), -4.0f, below);
    Run(60);
    EXPECT_TRUE(socketRight("SocketGreen"));
    EXPECT_TRUE(doorOpen("Chest"));

    auto press = [&](int button) {
        const float x = 1.1f + (button % 2 == 1 ? -0.35f : 0.35f), y = 0.4f + (button <= 2 ? 0.35f : -0.35f);
        TapWorld(x, y);
        Run(5);
    };
    press(1);  // a wrong first digit
    Run(60);
    EXPECT_FALSE(doorOpen("Bookcase"));
    for (int button : {2, 4, 1, 3}) press(button);
    Run(60);
    EXPECT_TRUE(doorOpen("Bookcase")) << "after its delay";

    for (int i = 1; i <= 3; ++i) {
        auto* toggle = Prop("TogglePanel/Toggle" + std::to_string(i))->GetComponent<ZovButtonToggle>();
        const int wanted = "120"[i - 1] - '0';
        for (int taps = 0; taps < 3 && toggle->GetIndex() != wanted; ++taps) {
            TapWorld(2.6f + 0.8f * (i - 1), 3.3f);
            Run(3);
        }
        ASSERT_EQ(toggle->GetIndex(), wanted) << i;
    }
    Run(90);
    auto* lasers = Prop("LaserCorridor")->GetComponent<ZovLaserRoom>();
    EXPECT_FALSE(lasers->IsAlarmOn());
    EXPECT_FLOAT_EQ(Prop("LaserCorridor/Laser3")->GetComponent<SpriteRenderer>()->color().a, 0);

    TapWorld(7.2f, -1.9f);  // back to the room
    ASSERT_TRUE(StepUntilLocation("ferlaroom1"));
    Run(60);
    TapWorld(4.7f, 2.5f);
    ASSERT_TRUE(StepUntilLocation("ferla5_rich1"));
    Run(60);
    EXPECT_TRUE(doorOpen("Chest"));
    EXPECT_TRUE(socketRight("SocketRed") && socketRight("SocketGreen"));
    EXPECT_EQ(ParentName(Anywhere("f5rch1OrbGreen")), "OrbPlaceColliderPart");
    EXPECT_TRUE(doorOpen("Bookcase"));
    EXPECT_FALSE(Prop("LaserCorridor")->GetComponent<ZovLaserRoom>()->IsAlarmOn());
    EXPECT_FLOAT_EQ(Prop("LaserCorridor/Laser1")->GetComponent<SpriteRenderer>()->color().a, 0);
    EXPECT_FLOAT_EQ(Prop("LaserCorridor/AlarmLight")->GetComponent<SpriteRenderer>()->color().a, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The mansion's other locks by touch: the vault's jigsaw face wants its pieces in the numbered
// slots, the curios shelf one thing on each part before the box shows, the key turns in the
// locked door, and the cubes in the hint's order open a passage home; coming back, all are as left.
TEST_F(LocationPlayTest, TheMansionsVaultShelfKeyAndCubesWorkByTouchAndAreAsLeft) {
    Open("ferla5_rich1");
    auto component = [&]<class T>(const char* path, T*) { return Prop(path)->GetComponent<T>(); };
    auto doorOpen = [&](const char* prop) { return component(prop, (ZovDoor*)nullptr)->m_doorDatas[0].m_isOpen; };

    ScrollTo(-16);
    const float slotY = -1.1f + 0.3f;
    auto slotX = [](int slot) { return -11.2f - 0.8f + 0.8f * (slot - 1); };
    DropAt(Anywhere("f5rch1Piece2"), slotX(1), slotY);  // swapped
    DropAt(Anywhere("f5rch1Piece1"), slotX(2), slotY);
    Run(60);
    EXPECT_EQ(ParentName(Anywhere("f5rch1Piece2")), "PuzzlePlaceJigsaw1");
    EXPECT_FALSE(doorOpen("JigsawVault"));
    DropAt(Anywhere("f5rch1Piece2"), slotX(3), slotY);
    DropAt(Anywhere("f5rch1Piece1"), slotX(1), slotY);
    DropAt(Anywhere("f5rch1Piece2"), slotX(2), slotY);
    DropAt(Anywhere("f5rch1Piece3"), slotX(3), slotY);
    Run(90);
    EXPECT_TRUE(component("JigsawVault/PuzzleFace", (ZovJigsawCombination*)nullptr)->IsCorrect());
    EXPECT_TRUE(doorOpen("JigsawVault"));
    EXPECT_FALSE(Prop("JigsawVault/PuzzleFace")->activeSelf()) << "the face hides";
    TapWorld(-12.3f, -1.1f);  // the folded door
    Run(60);
    EXPECT_FALSE(doorOpen("JigsawVault"));
    EXPECT_TRUE(Prop("JigsawVault/PuzzleFace")->activeSelf());

    // The key door is locked: its key is carried over from beside the vault.
    Node* key = Anywhere("f5rch1Key");
    for (float x = key->position().x + 5; x < 14; x += 5) {  // stroke by stroke, as the view follows
        DropAt(key, x, -1.0f);
        Run(40);
    }
    DropAt(key, 15.3f + 0.35f, -1.95f);
    Run(20);
    auto* reader = component("KeyDoor", (ZovKeyreader*)nullptr);
    EXPECT_TRUE(reader->IsUnlocked()) << "the key is turning";
    EXPECT_FALSE(doorOpen("KeyDoor"));
    TapWorld(15.3f, -2.6f);  // the door, while the key turns
    Run(130);
    EXPECT_TRUE(doorOpen("KeyDoor"));
    EXPECT_FALSE(Prop("KeyDoor/KeyholePlaceColliderPart")->activeSelf()) << "the open keyhole hides";
    EXPECT_EQ(ParentName(key), "FloorSurfaceCol") << "the key dropped out";

    // One thing on each part of the shelf shows the box.
    DropAt(Anywhere("f5rch1Vase"), 10.0f - 0.6f, 0.6f + 0.45f);
    DropAt(Anywhere("f5rch1Jar"), 10.0f + 0.6f, 0.6f + 0.45f);
    Run(60);
    EXPECT_TRUE(component("CuriosShelf", (ZovItemPlaceChecker*)nullptr)->IsMet());
    EXPECT_NEAR(Prop("MagicBox/Body")->localScale().x, 1, 1e-3);
    EXPECT_TRUE(component("MagicBox", (ZovPlaceCollider*)nullptr)->Disablers().empty());

    // The hint: moon, star, sun.
    auto* passage = component("CubePassage", (ZovGameNavigation*)nullptr);
    EXPECT_FALSE(passage->IsActive());
    const char* cubes[] = {"f5rch1CubeMoon", "f5rch1CubeStar", "f5rch1CubeSun"};
    for (int i = 0; i < 3; ++i) DropAt(Anywhere(cubes[i]), 13.2f - 0.7f + 0.7f * i, -2.6f + 0.2f);
    Run(30);
    EXPECT_TRUE(passage->IsActive());

    TapWorld(13.2f, 1.0f);  // home through the passage
    ASSERT_TRUE(StepUntilLocation("ferlaroom1"));
    Run(60);
    TapWorld(4.7f, 2.5f);
    ASSERT_TRUE(StepUntilLocation("ferla5_rich1"));
    Run(60);
    EXPECT_FALSE(doorOpen("JigsawVault"));
    EXPECT_TRUE(Prop("JigsawVault/PuzzleFace")->activeSelf()) << "a solved vault shut by hand shows its face";
    EXPECT_TRUE(Prop("JigsawVault/OpenTap")->activeSelf());
    EXPECT_TRUE(doorOpen("KeyDoor"));
    EXPECT_FALSE(component("KeyDoor", (ZovDoor*)nullptr)->m_doorDatas[0].IsLock);
    EXPECT_NEAR(Prop("MagicBox/Body")->localScale().x, 1, 1e-3);
    EXPECT_TRUE(component("CubePassage", (ZovGameNavigation*)nullptr)->IsActive());
    EXPECT_EQ(ParentName(Anywhere("f5rch1CubeSun")), "PuzzleCubePlace3");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The key saved while it turns, when the app is paused and when the child walks out: it is saved
// where it lands, the door is unlocked, and after a pause the door still opens.
TEST_F(LocationPlayTest, TheMansionsKeySavedMidTurnLandsAndLeavesTheDoorUnlocked) {
    auto carryKey = [&] {
        Node* key = Anywhere("f5rch1Key");
        for (float x = key->position().x + 5; x < 14; x += 5) {
            DropAt(key, x, -1.0f);
            Run(40);
        }
        DropAt(key, 15.3f + 0.35f, -1.95f);
        Run(20);
        return key;
    };
    auto keyRecord = [&] {
        const auto text = FileSystem::ReadAllText(data.File("SceneData/ferla5_rich1.json"));
        const nlohmann::json saved = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        for (const auto& record : saved.value("m_moveableObjects", nlohmann::json::array()))
            if (record.value("m_objectName", "") == "f5rch1Key") return record;
        return nlohmann::json();
    };
    auto door = [&] { return Prop("KeyDoor")->GetComponent<ZovDoor>(); };

    Open("ferla5_rich1");
    Node* key = carryKey();
    ASSERT_TRUE(Prop("KeyDoor")->GetComponent<ZovKeyreader>()->IsUnlocked());
    testing_support::PlayController(app)->OnApplicationPause(true);
    EXPECT_EQ(keyRecord().value("m_parent", ""), "Floor/Parts/FloorSurfaceCol/") << "saved where it falls";
    Run(60);
    EXPECT_EQ(ParentName(key), "FloorSurfaceCol");
    EXPECT_TRUE(door()->m_doorDatas[0].m_isOpen) << "the lock goes on as if the turn had ended";

    FileSystem::DeleteFile(data.File("SceneData/ferla5_rich1.json"));
    Open("ferla5_rich1");
    carryKey();
    TapWorld(7.2f, -1.9f);  // out to the room while it turns
    ASSERT_TRUE(StepUntilLocation("ferlaroom1"));
    Run(30);
    EXPECT_EQ(keyRecord().value("m_parent", ""), "Floor/Parts/FloorSurfaceCol/");
    TapWorld(4.7f, 2.5f);
    ASSERT_TRUE(StepUntilLocation("ferla5_rich1"));
    Run(60);
    EXPECT_EQ(ParentName(Anywhere("f5rch1Key")), "FloorSurfaceCol");
    EXPECT_FALSE(door()->m_doorDatas[0].IsLock) << "unlocked";
    EXPECT_FALSE(door()->m_doorDatas[0].m_isOpen);
    ScrollTo(16);
    TapWorld(15.3f, -2.6f);
    Run(60);
    EXPECT_TRUE(door()->m_doorDatas[0].m_isOpen) << "a tap opens it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The café as a child plays it: an empty glass held under the dispenser fills with cola; held to
// the waiter's mouth it is drunk from; the orange pitcher tilted over it tops it up with orange;
// stood in the juice machine it fills with apple juice; the drinks machine hands out the drink
// picked on its display. Coming back, every glass and jug shows the level, colour and pattern it
// was left with.
TEST_F(LocationPlayTest, TheCafesMachinesFillAndPourAndTheGlassesAreAsLeftOnTheNextVisit) {
    Open("ferlastore3");
    Node* glassNode = Anywhere("fs3Glass");
    Node* jugNode = Anywhere("fs3Pitcher");
    ASSERT_TRUE(glassNode && jugNode);
    auto* glass = glassNode->GetComponent<ZovDrinkable>();
    auto* jug = jugNode->GetComponent<ZovDrinkRefillPitcher>();
    ASSERT_TRUE(glass->IsEmpty());

    Node* refill = Anywhere("fs3Dispenser")->Find("DrinkRefillerMachine");
    DragTo(glassNode, refill->position().x, refill->position().y, 150);
    Run(60);
    EXPECT_TRUE(glass->IsFull());
    EXPECT_EQ(glass->m_drinkID, "cola");
    EXPECT_EQ(glass->m_texture->sprite()->name(), "fs3_stripes_texture");
    EXPECT_EQ(glass->TextureColor(), Color32(0x5D, 0x40, 0x37, 255));

    Node* mouth = Anywhere("adult3")->FindDeep("MouthEat");
    ASSERT_TRUE(mouth);
    // The finger holds the glass by its lower half; the glass's rim reaches the mouth.
    DragTo(glassNode, mouth->position().x, mouth->position().y - 0.4f, 90);
    Run(60);
    EXPECT_LT(glass->Level(), -0.1f) << "drunk from";
    EXPECT_GT(glass->Level(), -0.6f);
    EXPECT_FALSE(glass->IsDrinking());
    EXPECT_FALSE(glass->IsFull());
    const float drunk = glass->Level();

    // Set down on the counter clear of the dispenser, and the jug held over it.
    DragTo(glassNode, -5.6f, -1.0f);
    Run(60);
    ASSERT_EQ(ParentName(glassNode), "CounterSurfaceCol");
    const float jugWas = jug->Level();
    DragTo(jugNode, glassNode->position().x, glassNode->position().y - 0.3f, 30);
    Run(60);
    EXPECT_GT(glass->Level(), drunk + 0.1f) << "poured into";
    EXPECT_LT(jug->Level(), jugWas - 0.05f);
    EXPECT_EQ(glass->m_drinkID, "orange");
    DragTo(jugNode, -3.4f, -1.0f);  // back where it stood, off the glass
    Run(60);

    // Stood in the juice machine, the glass fills with the juice of the button tapped.
    Node* juicer = Anywhere("fs3Juicer");
    Node* slot = juicer->FindDeep("JuicerSurfaceCol");
    DragTo(glassNode, slot->position().x, slot->position().y);
    Run(60);
    ASSERT_EQ(ParentName(glassNode), "JuicerSurfaceCol");
    Node* apple = juicer->FindDeep("AppleButton");
    TapWorld(apple->position().x, apple->position().y);
    Run(150);
    EXPECT_TRUE(glass->IsFull());
    EXPECT_EQ(glass->m_drinkID, "apple");

    Node* creator = Anywhere("fs3DrinkCreator");
    auto press = [&](const char* button) {
        Node* b = creator->FindDeep(button);
        TapWorld(b->position().x, b->position().y);
    };
    press("ButtonNext");
    press("ButtonSubmit");
    Run(60);
    Node* lemon = Anywhere("fs3CupLemon1");
    ASSERT_TRUE(lemon);
    EXPECT_EQ(ParentName(lemon), "CreatorSurfaceCol");
    EXPECT_TRUE(lemon->activeInHierarchy());
    EXPECT_FALSE(Anywhere("fs3CupCola1")->activeInHierarchy());

    const float glassLeft = glass->Level(), jugLeft = jug->Level();
    const std::string patternLeft = glass->m_texture->sprite()->name();
    const Color32 colourLeft = glass->TextureColor();
    TapWorld(-8.35f, 1.1f);  // the door to the shop
    ASSERT_TRUE(StepUntilLocation("ferlastore1"));
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlastore3"));
    Run(60);
    glass = Anywhere("fs3Glass")->GetComponent<ZovDrinkable>();
    jug = Anywhere("fs3Pitcher")->GetComponent<ZovDrinkRefillPitcher>();
    EXPECT_NEAR(glass->Level(), glassLeft, 1e-3);
    EXPECT_EQ(glass->m_drinkID, "apple");
    EXPECT_EQ(ParentName(glass->node()), "JuicerSurfaceCol");
    EXPECT_EQ(glass->m_texture->sprite()->name(), patternLeft);
    EXPECT_EQ(glass->TextureColor(), colourLeft);
    EXPECT_NEAR(jug->Level(), jugLeft, 1e-3);
    EXPECT_EQ(ParentName(Anywhere("fs3CupLemon1")), "CreatorSurfaceCol");
    EXPECT_TRUE(Anywhere("fs3CupLemon1")->activeInHierarchy());
    EXPECT_FALSE(Anywhere("fs3CupLemon2")->activeInHierarchy());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The shop's spawners, board and basket as a child finds them: a token in the slot brings out a
// duck, the ball machine swallows a token and its button hands out a ball, the board's button
// makes what it shows until its limit, a tap empties the basket; back from the room, all is as
// left and the used-up board stays used up.
TEST_F(LocationPlayTest, TheShopsSlotMachineBoardAndBasketAnswerAChildAndStayAsLeft) {
    Open("ferlastore1");
    auto* board = Anywhere("MenuBoard")->GetComponent<ZovDisplay>();
    ASSERT_TRUE(board);
    TapWorld(-7.2f, 0.35f);  // the board's next arrow
    Run(5);
    EXPECT_EQ(board->m_imageNum, 2);
    auto made = [&] {
        std::vector<std::string> out;
        for (auto& c : Anywhere("MenuShelfSurfaceCol")->children())
            if (c.Get()->GetComponent<ZovObject>()) out.push_back(c.Get()->name());
        return out;
    };
    for (int i = 0; i < 4; ++i) {
        TapWorld(-8.0f, 0.35f);  // its button
        Run(30);
    }
    ASSERT_EQ(made().size(), 3u) << "three made, the fourth tap refused";
    for (const std::string& name : made()) EXPECT_EQ(name.rfind("fs1MenuB", 0), 0u) << name;

    Node* duckToken = Anywhere("fs1TokenDuck");
    DragTo(duckToken, -2.0f, -2.3f - kLift);  // into the slot's mouth
    Run(20);
    EXPECT_EQ(ParentName(duckToken), "TokenSlotColliderPart");
    Node* duck = Anywhere("fs1PoolDuck1");
    ASSERT_TRUE(duck);
    EXPECT_FALSE(duck->activeInHierarchy()) << "waiting in its pool";
    Run(60);
    EXPECT_EQ(ParentName(duck), "SlotTraySurfaceCol") << "out on the tray a second after the token";
    EXPECT_TRUE(duck->activeInHierarchy());

    Node* mug = Anywhere("fs1Mug");
    DragTo(mug, 3.98f, -0.95f - kLift);  // into the basket
    Run(60);
    ASSERT_EQ(ParentName(mug), "BasketColliderPart1");
    TapWorld(4.3f, -1.4f);  // the basket
    Run(30);
    EXPECT_EQ(ParentName(mug), "TrashPool") << "the tap empties the basket";

    Node* ballToken = Anywhere("fs1TokenBall");
    DragTo(ballToken, 8.7f, -1.05f - kLift);  // into the machine's mouth
    Run(60);
    EXPECT_EQ(ParentName(ballToken), "TrashPool") << "swallowed";
    TapWorld(8.7f, -2.2f);  // its button
    Run(30);
    Node* ball = Anywhere("fs1PoolBall1");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ParentName(ball), "BallTraySurfaceCol");
    EXPECT_TRUE(ball->activeInHierarchy());

    ASSERT_TRUE(ThroughTheDoorAndBack("ferlaroom1", "ferlastore1"));
    EXPECT_EQ(Anywhere("MenuBoard")->GetComponent<ZovDisplay>()->m_imageNum, 2);
    EXPECT_EQ(made().size(), 3u);
    EXPECT_EQ(ParentName(Anywhere("fs1PoolDuck1")), "SlotTraySurfaceCol");
    EXPECT_TRUE(Anywhere("fs1PoolDuck1")->activeInHierarchy());
    EXPECT_FALSE(Anywhere("fs1PoolDuck2")->activeInHierarchy()) << "still in its pool";
    EXPECT_EQ(ParentName(Anywhere("fs1PoolBall1")), "BallTraySurfaceCol");
    TapWorld(-8.0f, 0.35f);  // the used-up board's button
    Run(30);
    EXPECT_EQ(made().size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The room's popper, comb and train: a tap bursts the popper, the comb sparkles and sounds while
// dragged, and the train's last part brings out the finished train, shown again on the next visit.
TEST_F(LocationPlayTest, TheRoomsPopperCombAndTrainAnswerAChildAndTheTrainStaysBuilt) {
    platform::AudioEngine::Of(app);
    Open("ferlaroom1");
    TapWorld(1.0f, -0.75f);  // the popper
    Run(2);
    EXPECT_TRUE(Anywhere("Confetti")->GetComponent<ParticleSystem>()->IsAlive());

    Node* comb = Anywhere("fr1Comb");
    ASSERT_TRUE(comb);
    SfxManager* sfx = RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>();
    const Vector2 from = Screen(comb->position().x, comb->position().y);
    Input::Of(app).PointerDown(0, from);
    Run(2);
    for (int i = 1; i <= 20; ++i) {
        Input::Of(app).PointerMove(0, from + Vector2{-4.0f * i, -6.0f * i});
        Run(1);
    }
    EXPECT_TRUE(comb->FindDeep("HairParticle")->GetComponent<ParticleSystem>()->isEmitting()) << "sparkles while dragged";
    EXPECT_TRUE(sfx->IsSoundPlaying("comb"));
    Input::Of(app).PointerUp(0, from + Vector2{-80, -120});
    Run(2);
    EXPECT_FALSE(comb->FindDeep("HairParticle")->GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_FALSE(sfx->IsSoundPlaying("comb"));

    Node* finished = Anywhere("ToyTrain")->Find("Parts/Finished/Cab");
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->activeSelf());
    const float slots[] = {-2.4f, -1.6f, -0.8f};
    for (int i = 0; i < 3; ++i) {
        Node* part = Anywhere("fr1ToyPart" + std::to_string(i + 1));
        DragTo(part, slots[i], 3.1f - kLift);
        Run(40);
        EXPECT_EQ(ParentName(part), "ToyPartColliderPart" + std::to_string(i + 1));
    }
    EXPECT_TRUE(finished->activeSelf()) << "the finished train";
    EXPECT_FALSE(Anywhere("fr1ToyPart1")->activeSelf()) << "in place of its parts";
    EXPECT_TRUE(sfx->IsSoundPlaying("toy_sound_magical"));

    ASSERT_TRUE(ThroughTheDoorAndBack("ferlastore1", "ferlaroom1", 30));
    EXPECT_TRUE(Anywhere("ToyTrain")->Find("Parts/Finished/Cab")->activeSelf());
    EXPECT_FALSE(Anywhere("fr1ToyPart3")->activeSelf());
    EXPECT_FALSE(sfx->IsSoundPlaying("toy_sound_magical")) << "shown again without the sound";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The room's tap props by touch: fans spin up, the shower sprays, the lamp goes out and the candle
// lights, the phone rings, the television steps through its channels, the die shows a face; back
// from the shop the fans, lights, shower and television are as left.
TEST_F(LocationPlayTest, TheRoomsTapPropsAnswerTouchesAndAreAsLeftOnTheNextVisit) {
    Open("ferlaroom1");
    ZovFan* fan = On<ZovFan>(Anywhere("CeilingFan"));
    ZovFan* deskFan = On<ZovFan>(Anywhere("DeskFan"));
    ZovTV* tv = On<ZovTV>(Anywhere("LivingTv"));
    ZovTapLight* lamp = On<ZovTapLight>(Anywhere("FloorLamp"));
    ZovTapLight* candle = On<ZovTapLight>(Anywhere("Candle"));
    ASSERT_TRUE(fan && deskFan && tv && lamp && candle);
    EXPECT_TRUE(lamp->IsOn()) << "the lamp starts lit";
    EXPECT_FALSE(candle->IsOn());

    const float blades = Anywhere("Blades")->localRotationZ();
    TapWorld(-2.2f, 3.5f);   // the ceiling fan
    TapWorld(-0.7f, 3.5f);   // the desk fan
    TapWorld(8.0f, 1.9f);    // the shower
    TapWorld(-8.6f, -0.9f);  // the lamp
    TapWorld(0.9f, -2.95f);  // the candle
    TapWorld(-8.6f, 1.1f);   // the phone
    EXPECT_TRUE(On<ZovTapPhone>(Anywhere("Phone"))->IsRinging());
    TapWorld(1.7f, 0.0f);    // the television, on its first channel
    TapWorld(1.7f, 0.0f);    // and the second
    TapWorld(1.7f, -0.95f);  // its keyboard only clicks
    Run(30);
    EXPECT_TRUE(fan->IsOn() && deskFan->IsOn());
    EXPECT_NE(Anywhere("Blades")->localRotationZ(), blades) << "the blades turn";
    EXPECT_TRUE(On<ZovShower>(Anywhere("Shower"))->IsON());
    EXPECT_FALSE(lamp->IsOn());
    EXPECT_TRUE(candle->IsOn());
    EXPECT_EQ(tv->Channel(), 1);
    EXPECT_TRUE(Anywhere("LivingTv")->Find("Screen")->activeSelf());

    BgmManager* music = RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<BgmManager>();
    ASSERT_EQ(music->CurrentBGM(), "room");
    TapWorld(3.4f, 3.0f);  // the radio steps to the next track
    Run(90);
    EXPECT_EQ(music->CurrentBGM(), "shop");

    std::set<int> shown;
    for (int roll = 0; roll < 12; ++roll) {
        TapWorld(5.0f, 2.8f);  // the die
        Run(2);
        int faces = 0;
        for (int n = 1; n <= 6; ++n)
            if (Anywhere("Die")->Find("Parts/Face" + std::to_string(n))->activeSelf()) {
                ++faces;
                shown.insert(n);
            }
        EXPECT_EQ(faces, 1) << "one face shows";
    }
    EXPECT_GE(shown.size(), 2u) << "the die rolls";
    Run(120);
    EXPECT_FALSE(On<ZovTapPhone>(Anywhere("Phone"))->IsRinging()) << "the ring is over";

    ASSERT_TRUE(ToTheShopAndBack(30));
    EXPECT_TRUE(On<ZovFan>(Anywhere("CeilingFan"))->IsOn());
    EXPECT_TRUE(On<ZovFan>(Anywhere("DeskFan"))->IsOn());
    EXPECT_TRUE(On<ZovShower>(Anywhere("Shower"))->IsON());
    EXPECT_FALSE(On<ZovTapLight>(Anywhere("FloorLamp"))->IsOn());
    EXPECT_TRUE(On<ZovTapLight>(Anywhere("Candle"))->IsOn());
    EXPECT_EQ(On<ZovTV>(Anywhere("LivingTv"))->Channel(), 1);
    TapWorld(1.7f, 0.0f);
    TapWorld(1.7f, 0.0f);
    EXPECT_EQ(On<ZovTV>(Anywhere("LivingTv"))->Channel(), -1) << "after the last channel it is off";
    EXPECT_FALSE(Anywhere("LivingTv")->Find("Screen")->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// In front of the shop: people cross for seven seconds, the cash machine and the drinks machine
// hand out onto their trays, a button draws the curtain off its shelf, and the hat becomes a
// rabbit.
TEST_F(LocationPlayTest, TheShopsStreetPropsAndMachinesAnswerTouches) {
    Open("ferlastore1");
    auto* light = On<ZovPedestrianTrafficLight>(Anywhere("PedestrianLight"));
    ASSERT_TRUE(light);
    TapWorld(-8.4f, 0.6f);
    EXPECT_TRUE(light->IsWalking());
    EXPECT_TRUE(Anywhere("PedestrianLight")->Find("Walk")->activeSelf());

    TapWorld(-3.3f, -0.3f);  // the cash machine
    Run(40);
    Node* tray = Anywhere("AtmTray");
    ASSERT_TRUE(tray);
    EXPECT_EQ(ObjectsOn(tray), "Banknote1") << "a banknote came out, with its puff";
    EXPECT_TRUE(tray->Find("Banknote1")->activeSelf());
    EXPECT_TRUE(tray->Find("Particle"));

    auto* vending = On<ZovVendingMachine>(Anywhere("VendingMachine"));
    ASSERT_TRUE(vending);
    TapWorld(4.7f, 0.35f);  // the lever
    EXPECT_TRUE(vending->IsOn());
    Run(20);
    TapWorld(3.7f, -0.85f);  // the first drink's button
    EXPECT_FALSE(vending->IsOn());
    Run(20);
    EXPECT_EQ(ObjectsOn(Anywhere("VendingTray")), "Drink1a");

    auto* shelf = On<ZovPlaceCollider>(Anywhere("CurtainShelf"));
    ASSERT_TRUE(shelf);
    EXPECT_FALSE(shelf->IsAccessible()) << "the curtain covers the shelf";
    TapWorld(-1.3f, 2.2f);  // the button beside it
    Run(5);
    EXPECT_TRUE(shelf->IsAccessible());
    EXPECT_FALSE(Anywhere("Curtain")->activeSelf());

    Node* hat = Anywhere("fs1Hat");
    ASSERT_TRUE(hat);
    TapWorld(hat->position().x, hat->position().y);
    Run(60);
    EXPECT_FALSE(Prop("fs1Hat")) << "the hat is gone";
    Node* ear = Anywhere("EarLeft");
    ASSERT_TRUE(ear) << "a rabbit hopped out";
    EXPECT_TRUE(ear->activeInHierarchy());

    Run(420);
    EXPECT_FALSE(light->IsWalking()) << "seven seconds later people stop";
    EXPECT_TRUE(Anywhere("PedestrianLight")->Find("Stop")->activeSelf());

    // Through the shop's door to the room and back: the rabbit stays a rabbit.
    TapWorld(-5.5f, -1.1f);
    ASSERT_TRUE(StepUntilLocation("ferlaroom1"));
    Run(150);
    TapWorld(-5.5f, -1.1f);
    ASSERT_TRUE(StepUntilLocation("ferlastore1"));
    Run(60);
    EXPECT_FALSE(Anywhere("fs1Hat")) << "the hat does not come back";
    EXPECT_TRUE(Anywhere("EarLeft"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
