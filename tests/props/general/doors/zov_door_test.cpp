#include "props/general/doors/zov_door.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/c_sound.h"
#include "play/engine/drag/drag_start_clearer.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "props/general/doors/zov_door_spawner.h"
#include "tests/props/general/props_scene.h"

using play_testing::EventLog;
using props_testing::Place;

namespace {

// A leaf turning for half a second to `deg`, under the tween id `id`.
std::string Turn(const char* id, int deg) {
    return std::string(R"({"type": "TweenRotation", "m_tweenData": {"m_id": ")") + id +
           R"("}, "m_type": "Transform", "m_rotationData": [{"m_rotation": )" + std::to_string(deg) +
           R"(, "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.5, "m_max": 0.5}}}}]})";
}
std::string Area(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}, {"type": "ZovTapArea"}]})";
}
std::string AreaRef(const std::string& name) { return R"({"ref": ")" + name + R"(", "component": "ZovTapArea"})"; }

class DoorTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"door_open", "door_close", "door_locked", "wing1", "wing2"});
    }

    // A wardrobe with doors A and B (closed unless told), each with its own opening and closing
    // areas; "Shared" opens either, "Body" belongs to neither. The shelf behind door A holds a cup
    // whose inside holds a spoon, each with a place of its own.
    void Load(bool openA = false, bool openB = false, const std::string& leafBTweens = "", bool spawner = false) {
        const std::string tweensB = leafBTweens.empty() ? Turn("tw_open", 90) + "," + Turn("tw_close", 0) : leafBTweens;
        auto door = [](const char* leaf, const char* open, const char* close, bool isOpen, const char* covered) {
            return std::string(R"({"m_doorObject": [{"ref": ")") + leaf + R"("}], "m_isOpen": )" +
                   (isOpen ? "true" : "false") + R"(, "m_doorOpenTapAreas": [)" + AreaRef(open) + "," +
                   AreaRef("Shared") + R"(], "m_doorCloseTapAreas": [)" + AreaRef(close) +
                   R"(], "m_coveredArea": [)" + covered + "]}";
        };
        const std::string spoon = R"({"name": "Spoon", "components": [{"type": "ZovObject"}], "children": [)" +
                                  Place("SpoonPlace") + "]}";
        const std::string cup = R"({"name": "Cup", "components": [{"type": "ZovObject"}], "children": [)" +
                                Place("CupPlace", spoon) + "]}";
        LoadWithSwitch(std::string(R"({"name": "Wardrobe", "components": [{"type": "ZovObject"},)") +
                       (spawner ? R"({"type": "ZovDoorSpawner"},)" : "") +
                       R"({"type": "ZovDoor", "m_openSfx": "door_open", "m_closeSfx": "door_close", "m_doorDatas": [)" +
                       door("LeafA", "OpenA", "CloseA", openA, R"({"ref": "Shelf", "component": "ZovPlaceCollider"})") +
                       "," + door("LeafB", "OpenB", "CloseB", openB, "") + R"(]}], "children": [
            {"name": "LeafA", "components": [)" + Turn("tw_open", 90) + "," + Turn("tw_close", 0) + R"(]},
            {"name": "LeafB", "components": [)" + tweensB + "]}," +
                       Area("OpenA", -1) + "," + Area("CloseA", -2) + "," + Area("OpenB", 1) + "," +
                       Area("CloseB", 2) + "," + Area("Shared", 3) + "," + Area("Body", 4) + "," +
                       Place("Shelf", cup) + "]}");
        door_ = Get<ZovDoor>("Wardrobe");
        ASSERT_NE(door_, nullptr);
        // The audio system outlives the scene: sounds of the scene before are cut.
        Sfx()->StopAllAudio();
        Step();
        EventLog::Journal().clear();
    }
    void Tap(const std::string& area) {
        door_->OnTap(Get<ZovTapArea>("Wardrobe/" + area)->Collider2D());
        Step();
    }
    // The door events the switch heard, in order.
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& h : EventLog::Journal())
            if (h.senderId == "Wardrobe") out.push_back(h.eventId);
        return out;
    }
    bool Open(int i) const { return door_->m_doorDatas[i].m_isOpen; }
    ZovPlaceCollider* PlaceAt(const std::string& path) { return Get<ZovPlaceCollider>(path); }

    ZovDoor* door_ = nullptr;
};

TEST_F(DoorTest, TheTapWalkTogglesTheFirstFreeDoorWhoseAreaWasPressedElseReplaysTheLastFreeOne) {
    struct Case {
        const char* name;
        bool lockA, lockB;
        std::vector<const char*> taps;  // one frame apart
        bool openA, openB;
        int opens, closes, locked;
        std::vector<std::string> starts;
    };
    const Case cases[] = {
        {"opening area", false, false, {"OpenA"}, true, false, 1, 0, 0, {"ev_LeafA_open_start"}},
        // A is still turning: its closing area is not its to answer, so B (the last free) replays.
        {"moving door", false, false, {"OpenA", "CloseA"}, true, false, 1, 1, 0,
         {"ev_LeafA_open_start", "ev_LeafB_close_start"}},
        {"outside every area", false, false, {"Body"}, false, false, 0, 1, 0, {"ev_LeafB_close_start"}},
        {"two doors on one collider", false, false, {"Shared"}, true, false, 1, 0, 0, {"ev_LeafA_open_start"}},
        {"locked door before a free one", true, false, {"OpenB"}, false, true, 1, 0, 1, {"ev_LeafB_open_start"}},
        // A moving and B locked: no door is free, so only the locked sound answers.
        {"no free door", false, true, {"OpenA", "Body"}, true, false, 1, 0, 1, {"ev_LeafA_open_start"}},
        // Each locked door in the walk answers with the locked sound.
        {"two locked doors", true, true, {"Body"}, false, false, 0, 0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        door_->m_doorDatas[0].IsLock = c.lockA;
        door_->m_doorDatas[1].IsLock = c.lockB;
        for (const char* t : c.taps) Tap(t);
        EXPECT_EQ(Open(0), c.openA);
        EXPECT_EQ(Open(1), c.openB);
        EXPECT_EQ(Sounding("door_open", true), c.opens);
        EXPECT_EQ(Sounding("door_close", true), c.closes);
        EXPECT_EQ(Sounding("door_locked"), c.locked);
        std::vector<std::string> starts;
        for (const std::string& e : Events())
            if (e.ends_with("_start")) starts.push_back(e);
        EXPECT_EQ(starts, c.starts);
    }
}

TEST_F(DoorTest, AMovingDoorAnswersAgainOnceItsTweenIsDoneAndTheGatesHoldTapsBack) {
    Load();
    Tap("OpenA");
    EXPECT_TRUE(door_->m_doorDatas[0].m_isAnimating);
    Step(40);
    EXPECT_FALSE(door_->m_doorDatas[0].m_isAnimating);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ev_LeafA_open_start", "ev_LeafA_open_done"}));
    // Shown: the closing area is live, the opening one is not.
    EXPECT_TRUE(Get<ZovTapArea>("Wardrobe/CloseA")->IsActive());
    EXPECT_FALSE(Get<ZovTapArea>("Wardrobe/OpenA")->IsActive());
    Tap("CloseA");
    EXPECT_FALSE(Open(0));

    for (int gate = 0; gate < 3; ++gate) {
        SCOPED_TRACE(gate);
        Load();
        if (gate == 0) door_->SetBusy(true);
        if (gate == 1) door_->m_isControlledViaOtherScript = true;
        if (gate == 2) door_->SetIsActive(false);
        Tap("OpenA");
        EXPECT_FALSE(Open(0));
        EXPECT_TRUE(Events().empty());
    }
}

TEST_F(DoorTest, OpenDoorOnAnOpenDoorPlaysItAllAgainAndABadIndexDoesNothing) {
    Load(true);
    door_->OpenDoor(0);
    Step(40);
    door_->OpenDoor(0);
    Step();
    EXPECT_EQ(Sounding("door_open", true), 1);  // the second, the first being over by now
    Step(40);
    EXPECT_TRUE(Open(0));
    EXPECT_EQ(Events(), (std::vector<std::string>{"ev_LeafA_open_start", "ev_LeafA_open_done", "ev_LeafA_open_start",
                                                  "ev_LeafA_open_done"}));

    // Busy, locked and moving do not stop a script.
    door_->SetBusy(true);
    door_->m_doorDatas[1].IsLock = true;
    door_->OpenDoor(1);
    EXPECT_TRUE(Open(1));
    EventLog::Journal().clear();
    door_->OpenDoor(2);
    door_->CloseDoor(-1);
    Step();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Open(0));
}

TEST_F(DoorTest, AShutDoorBlocksThePlacesBehindItAndWhatLiesThereUntilItOpensOrTheObjectIsDragged) {
    Load();
    const char* places[] = {"Wardrobe/Shelf", "Wardrobe/Shelf/Part/Cup/CupPlace",
                            "Wardrobe/Shelf/Part/Cup/CupPlace/Part/Spoon/SpoonPlace"};
    for (const char* p : places) {
        SCOPED_TRACE(p);
        ASSERT_NE(PlaceAt(p), nullptr);
        ASSERT_EQ(PlaceAt(p)->Disablers().size(), 1u);
        EXPECT_EQ(PlaceAt(p)->Disablers()[0].m_disabler.Get(), door_);
        EXPECT_TRUE(PlaceAt(p)->Disablers()[0].m_clearWhenStartDrag);
    }
    // Covering again registers nothing twice.
    door_->CloseDoor(0);
    EXPECT_EQ(PlaceAt(places[0])->Disablers().size(), 1u);

    // Lifting the cup frees its own place; the shelf stays covered.
    DragStartClearer::ClearColliderDisablers(Obj("Cup"));
    EXPECT_TRUE(PlaceAt(places[1])->IsAccessible());
    EXPECT_FALSE(PlaceAt(places[0])->IsAccessible());

    door_->OpenDoor(0);
    for (const char* p : places) EXPECT_TRUE(PlaceAt(p)->IsAccessible()) << p;
}

TEST_F(DoorTest, ASavedDoorIsShownAtOnceWithItsEventsOnceAndNoSound) {
    Load(true, true);
    door_->CloseDoor(1);
    Step(40);
    const std::string saved = door_->ComponentSave(nullptr, nullptr, false);
    EXPECT_EQ(saved, R"({"m_isOpen":[true,false]})");

    struct Case {
        const char* json;
        bool openA, openB;
    };
    const Case cases[] = {
        {R"({"m_isOpen":[false]})", false, true},                  // a shorter list: B keeps its state
        {R"({"m_isOpen":[true,false,true,true]})", true, false},  // extra entries have no door
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Load(true, true);
        door_->ComponentJsonRead(c.json, nullptr);
        EXPECT_EQ(Open(0), c.openA);
        EXPECT_EQ(Open(1), c.openB);
        Step(40);
        EXPECT_FALSE(door_->m_doorDatas[0].m_isAnimating);
        EXPECT_EQ(Sounding("door_open", true) + Sounding("door_close", true), 0);
    }
    // The closed door A: its place is blocked, only its opening area is live, its leaf shut.
    Load(true, true);
    door_->ComponentJsonRead(R"({"m_isOpen":[false,true]})", nullptr);
    Step(40);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ev_LeafA_close_start", "ev_LeafA_close_done", "ev_LeafB_open_start",
                                                  "ev_LeafB_open_done"}));
    EXPECT_FALSE(PlaceAt("Wardrobe/Shelf")->IsAccessible());
    EXPECT_TRUE(Get<ZovTapArea>("Wardrobe/OpenA")->IsActive());
    EXPECT_FALSE(Get<ZovTapArea>("Wardrobe/CloseA")->IsActive());
    EXPECT_NEAR(Find("Content")->Find("Wardrobe/LeafA")->localRotationZ(), 0, 1e-3f);
    EXPECT_NEAR(Find("Content")->Find("Wardrobe/LeafB")->localRotationZ(), 90, 1e-3f);
}

TEST_F(DoorTest, ADoorWithoutTheTweenItNeedsMovesAtOnceInsteadOfStickingForGood) {
    // Leaf B opens by tween but has no closing one.
    Load(false, false, Turn("tw_open", 90));
    Tap("OpenB");
    Step(40);
    Tap("CloseB");
    EXPECT_FALSE(Open(1));
    EXPECT_FALSE(door_->m_doorDatas[1].m_isAnimating);
    Tap("OpenB");
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(Events(), (std::vector<std::string>{"ev_LeafB_open_start", "ev_LeafB_open_done", "ev_LeafB_close_start",
                                                  "ev_LeafB_close_done", "ev_LeafB_open_start"}));
}

TEST_F(DoorTest, TheSpawnerFluttersOnlyWhenTheTapOpensTheFirstDoor) {
    struct Case {
        const char* name;
        bool openA;
        const char* tap;
        bool flutter;
    };
    const Case cases[] = {
        {"opens door 0", false, "OpenA", true},
        {"closes door 0", true, "CloseA", false},
        {"door 0 already open", true, "OpenB", false},
        {"another door opens", false, "OpenB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.openA, false, "", true);
        // Through the input controller's walk: the spawner hears the tap before the door.
        auto* area = Get<ZovTapArea>("Wardrobe/" + std::string(c.tap));
        Get<ZovDoorSpawner>("Wardrobe")->OnTap(area->Collider2D());
        door_->OnTap(area->Collider2D());
        Step();
        Step();
        EXPECT_EQ(Sounding("wing1", true), c.flutter ? 2 : 0);
        EXPECT_EQ(Sounding("wing2", true), c.flutter ? 2 : 0);
    }
}

TEST_F(DoorTest, TheFlutterIsWing1ThenWing2EveryTwentiethOfASecond) {
    Load(false, false, "", true);
    auto* area = Get<ZovTapArea>("Wardrobe/OpenA");
    Get<ZovDoorSpawner>("Wardrobe")->OnTap(area->Collider2D());
    door_->OnTap(area->Collider2D());
    Step();  // the spawner looks at the door a frame after the tap and asks for the four sounds
    // Audible (no longer waiting out a delay) at the middle of each gap: wing1 at 0 and 0.1 s,
    // wing2 at 0.05 and 0.15 s.
    auto audible = [&](const std::string& clip) {
        int n = 0;
        for (const auto& g : Sfx()->soundTransforms())
            for (const auto& s : g.m_transformSources)
                if (CSound* c = s.Get(); c && c->IsBusy() && !c->HasDelay() && c->GetAudioName() == clip) ++n;
        return n;
    };
    const struct {
        int steps;
        int wing1, wing2;
    } samples[] = {{3, 1, 0}, {5, 1, 1}, {5, 2, 1}, {5, 2, 2}};
    int at = 0;
    for (const auto& sample : samples) {
        Step(sample.steps, 0.01f);
        at += sample.steps;
        SCOPED_TRACE(std::to_string(at * 10) + " ms");
        EXPECT_EQ(audible("wing1"), sample.wing1);
        EXPECT_EQ(audible("wing2"), sample.wing2);
    }
}

}  // namespace
