/*
 * Drives three puzzles through scenes built from JSON text: buttons pressed in order, toggles
 * turned to a code, and a room of lasers with an alarm. In the first two, a panel judges the entry
 * and tells a ZovSecretDoor on a bookcase, which opens or shuts the ZovDoor beside it after its
 * delay; the laser tests skip the panel and call the room's ReadCombination themselves. A
 * fixture's Load must come first, since it sets the component pointer the tests work with. Time
 * moves only through Step, so the checks depend on exact step counts around each pause, delay and
 * fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/log_capture.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "props/general/doors/zov_door.h"
#include "props/general/puzzles/zov_button_combination.h"
#include "props/general/puzzles/zov_button_light.h"
#include "props/general/puzzles/zov_button_toggle.h"
#include "props/general/puzzles/zov_laser_room.h"
#include "props/general/puzzles/zov_secret_door.h"
#include "props/general/puzzles/zov_toggle_combination.h"
#include "tests/props/general/puzzles/puzzle_scene.h"

using play_testing::EventLog;
using puzzle_testing::Chest;

namespace {

// Numbers the names from 1 and puts a comma before each entry but the first, so the result fits
// straight between the brackets of a JSON array. Refs("B", 2, "X") gives {"ref": "B1",
// "component": "X"}, {"ref": "B2", "component": "X"}; a count of 0 gives an empty string and so an
// empty array.
std::string Refs(const std::string& prefix, int count, const char* component) {
    std::string out;
    for (int i = 1; i <= count; ++i)
        out += std::string(i > 1 ? ", " : "") + R"({"ref": ")" + prefix + std::to_string(i) + R"(", "component": ")" +
               component + "\"}";
    return out;
}

// Shared base of the puzzle fixtures below. It holds no scene of its own: the helpers look nodes
// up by path at each call, so they stay right after a test loads a second scene.
class CombinationTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"button", "door_open", "door_close", ZovButtonCombination::kRightDigitSfx,
                    ZovButtonCombination::kWrongSfx, ZovLaserRoom::kAlarmSfx, ZovLaserRoom::kCorrectSfx,
                    ZovLaserRoom::kClingSfx},
                   16);
    }
    // Gives a test a clean start for counting. The first step lets start-up sounds begin so that
    // they can be stopped, and the journal is cleared last so that events from both steps are
    // dropped too.
    void Settle() {
        Step();
        Sfx()->StopAllAudio();
        Step();
        EventLog::Journal().clear();
    }
    bool BookcaseOpen() { return Get<ZovDoor>("Bookcase")->m_doorDatas[0].m_isOpen; }
    // The path starts below the "Content" node, as in "Panel/B1", and must lead to a node with a
    // SpriteRenderer. Fades are measured through this alpha, 1 being fully lit and 0 dark.
    float Alpha(const std::string& path) {
        return Find("Content")->Find(path)->GetComponent<platform::SpriteRenderer>()->color().a;
    }
    // Keeps the order of the journal and any repeats, so comparing the result with a list checks
    // the sequence and the number of events, not just that they occurred.
    std::vector<std::string> Heard(const std::string& sender) {
        std::vector<std::string> out;
        for (const auto& h : EventLog::Journal())
            if (h.senderId == sender) out.push_back(h.eventId);
        return out;
    }
};

// ---- Button combination and secret door -------------------------------------------------------

class ButtonCombinationTest : public CombinationTest {
protected:
    // Four buttons opening a bookcase after `delay`.
    void Load(const std::string& code, bool duplicates, float delay = 0) {
        std::string buttons;
        for (int i = 1; i <= 4; ++i)
            buttons += std::string(i > 1 ? "," : "") + R"({"name": "B)" + std::to_string(i) +
                       R"(", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Demo/box"},
                {"type": "ZovButtonLight", "m_sprites": [{"ref": ".", "component": "SpriteRenderer"}]}]})";
        // The panel finds its reader through "../Bookcase", so the two nodes must stay siblings,
        // while the "B" references name the panel's own children. The delay sits on the secret
        // door, not on the panel: the panel judges at once and the door acts later.
        LoadWithSwitch(Chest("Bookcase", false, R"(, {"type": "ZovSecretDoor", "m_door": {"ref": ".", "component": "ZovDoor"},
                "m_delay": )" + std::to_string(delay) + "}") +
                       R"(, {"name": "Panel", "components": [{"type": "ZovObject"}, {"type": "ZovButtonCombination",
                "m_reader": {"ref": "../Bookcase", "component": "ZovSecretDoor"}, "m_combinationCode": ")" +
                       code + R"(", "m_allowDuplicate": )" + (duplicates ? "true" : "false") + R"(, "m_buttons": [)" +
                       Refs("B", 4, "ZovButtonLight") + "]}], \"children\": [" + buttons + "]}");
        // Fetched again on each Load, because the pointer belongs to the scene just built. Settle
        // follows, so the presses of a test are counted from silence and an empty journal.
        combination = Get<ZovButtonCombination>("Panel");
        ASSERT_TRUE(combination);
        Settle();
    }
    ZovButtonLight* Button(int k) { return Get<ZovButtonLight>("Panel/B" + std::to_string(k)); }
    // Includes one step after the tap. Tests that need the state straight after the tap, before
    // any time has passed, call OnTap themselves.
    void Press(int k) {
        Button(k)->OnTap(nullptr);
        Step();
    }

    ZovButtonCombination* combination = nullptr;
};

TEST_F(ButtonCombinationTest, TheRightOrderLightsEachButtonClingsPerDigitAndOpensThenAllGoDarkAfterThePause) {
    Load("3142", false);
    // The check ahead of each press, the fourth included, shows that three right digits are not
    // enough to open the door.
    for (int k : {3, 1, 4, 2}) {
        EXPECT_FALSE(BookcaseOpen());
        Press(k);
        EXPECT_FLOAT_EQ(Alpha("Panel/B" + std::to_string(k)), 1) << "lit at once";
    }
    EXPECT_EQ(Sounding(ZovButtonCombination::kRightDigitSfx), 4);
    EXPECT_EQ(Sounding(ZovButtonCombination::kWrongSfx), 0);
    EXPECT_TRUE(BookcaseOpen());
    // Being lit and taking presses are separate states: during the pause the buttons are still on
    // but not active, so a new entry cannot start until they have gone dark.
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Button(k)->IsActive()) << "held during the pause";

    // The pause lasts 0.8 seconds. Press has already used one step of it, so stopping three short
    // stays inside the pause, and the four steps that follow carry the test just past its end.
    Step(static_cast<int>(0.8f / kDt) - 3);
    EXPECT_TRUE(Button(1)->IsOn()) << "still in the pause";
    Step(4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(Button(k)->IsOn());
        EXPECT_TRUE(Button(k)->IsActive());
    }
    // Switching off only starts the fade; the alpha needs these further steps to reach 0.
    Step(20);
    EXPECT_FLOAT_EQ(Alpha("Panel/B1"), 0) << "faded out";
    EXPECT_TRUE(combination->CurrentCombination().empty());
    EXPECT_TRUE(BookcaseOpen()) << "the door keeps what it was told";

    // Entered again, a wrong code now closes it.
    Press(2);
    // The code starts with 3, so pressing 2 is wrong at its first digit and is reported without
    // waiting for four presses. That report is what shuts the bookcase.
    EXPECT_EQ(Sounding(ZovButtonCombination::kWrongSfx), 1);
    EXPECT_FALSE(BookcaseOpen());
}

TEST_F(ButtonCombinationTest, AWrongFirstDigitBuzzesAndReportsAtOnceAndALitButtonPressedAgainDoesNothing) {
    Load("3142", false);
    // Opened by hand so that a report of false has a visible effect; on a shut door it would
    // change nothing. Settle then removes the sound of this opening.
    Get<ZovDoor>("Bookcase")->OpenDoor(0);
    Settle();
    Press(1);
    EXPECT_EQ(Sounding(ZovButtonCombination::kWrongSfx), 1);
    EXPECT_EQ(Sounding(ZovButtonCombination::kRightDigitSfx), 0);
    EXPECT_FALSE(BookcaseOpen()) << "told false at once";
    EXPECT_GT(combination->CheckingCooldown(), 0.7f);
    // Button 3 would be the right first digit, so only the pause started by the wrong press can
    // keep it dark.
    Press(3);
    EXPECT_FALSE(Button(3)->IsOn()) << "the pause holds every button";
    Step(60);
    EXPECT_TRUE(combination->CurrentCombination().empty());

    Press(3);
    Press(3);
    // Without duplicates a lit button ignores taps. Had the second press counted, the entry would
    // read "33".
    EXPECT_EQ(combination->CurrentCombination(), "3") << "a lit button takes no second press";
    EXPECT_TRUE(Button(3)->IsOn());
}

TEST_F(ButtonCombinationTest, WithDuplicatesEachPressFlashesSoOneButtonGivesTwoDigitsInARow) {
    Load("1123", true, 0.5f);
    // Tapped directly rather than through Press, because the step in Press would already have
    // begun to fade the light before its alpha is read.
    Button(1)->OnTap(nullptr);
    EXPECT_FLOAT_EQ(Alpha("Panel/B1"), 1) << "lit by the press";
    EXPECT_FALSE(Button(1)->IsOn()) << "switched off again, fading";
    Step(15);
    EXPECT_FLOAT_EQ(Alpha("Panel/B1"), 0);
    EXPECT_TRUE(Button(1)->IsActive());
    // The button goes off by itself when duplicates are allowed. If that were taken for a press,
    // the entry would already read "11" here.
    EXPECT_EQ(combination->CurrentCombination(), "1") << "the end of the fade is not a press";
    // Together with the first tap these make 1, 1, 2, 3, the whole code.
    for (int k : {1, 2, 3}) Press(k);
    // Four presses, each switching the button on and off again, make eight sounds.
    EXPECT_EQ(Sounding("button"), 8) << "each press sounds on and off";
    EXPECT_EQ(Sounding(ZovButtonCombination::kRightDigitSfx), 4);
    EXPECT_FALSE(BookcaseOpen()) << "the door waits out its delay";
    Step(static_cast<int>(0.5f / kDt) + 1);
    EXPECT_TRUE(BookcaseOpen());
}

// ---- Toggle combination -----------------------------------------------------------------------

class ToggleCombinationTest : public CombinationTest {
protected:
    // `pictures` per toggle; the combination opens a bookcase after a second.
    void Load(const std::vector<int>& pictures, const std::string& code, const std::string& saved = "") {
        std::string toggles;
        for (size_t i = 0; i < pictures.size(); ++i) {
            std::string sprites;
            // The same picture is repeated because only the number of sprites matters: it sets how
            // many positions the toggle has.
            for (int p = 0; p < pictures[i]; ++p) sprites += std::string(p ? "," : "") + "\"Sprites/Demo/box\"";
            toggles += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i + 1) +
                       R"(", "components": [{"type": "SpriteRenderer"}, {"type": "ZovButtonToggle", "m_toggleProperty":
                [{"m_renderer": {"ref": ".", "component": "SpriteRenderer"}, "m_spriteList": [)" + sprites + "]}]}]}";
        }
        LoadWithSwitch(Chest("Bookcase", false, R"(, {"type": "ZovSecretDoor", "m_door": {"ref": ".", "component": "ZovDoor"},
                "m_delay": 1})") +
                       R"(, {"name": "Panel", "components": [{"type": "ZovObject"}, {"type": "ZovToggleCombination",
                "m_reader": {"ref": "../Bookcase", "component": "ZovSecretDoor"}, "m_combinationCode": ")" +
                       code + R"(", "m_buttons": [)" + Refs("T", static_cast<int>(pictures.size()), "ZovButtonToggle") +
                       "]}], \"children\": [" + toggles + "]}");
        combination = Get<ZovToggleCombination>("Panel");
        ASSERT_TRUE(combination);
        // The record is read into the finished scene and OnStartGame is then called so that it
        // takes effect. Without a record both calls are skipped and the toggles stay as drawn.
        if (!saved.empty()) {
            // As a saved scene hands it over before the game starts.
            combination->ComponentJsonRead(saved, &json);
            combination->OnStartGame();
        }
    }
    ZovButtonToggle* Toggle(int i) { return Get<ZovButtonToggle>("Panel/T" + std::to_string(i)); }
    // Walks T1, T2 and so on until a name is not found, so it needs no toggle count. Each toggle
    // adds its index in decimal, which gives one character per toggle as long as indices stay
    // below 10.
    std::string Shown() {
        std::string s;
        for (int i = 1; Find("Content")->Find("Panel/T" + std::to_string(i)); ++i) s += std::to_string(Toggle(i)->GetIndex());
        return s;
    }
    // The index must be one the toggle can reach, that is below its number of pictures, or the
    // loop does not end. No step is taken, as a tap changes the index at once.
    void TapUntil(int i, int index) {
        while (Toggle(i)->GetIndex() != index) Toggle(i)->OnTap(nullptr);
    }

    JsonDataSerializer json;
    ZovToggleCombination* combination = nullptr;
};

TEST_F(ToggleCombinationTest, AFreshPuzzleNeverStartsOnTheSolutionAndTellsTheReaderOnlyOfChanges) {
    // Two toggles of two pictures have just four combinations, so a dozen seeds give the draw
    // plenty of chances to land on the solution if nothing kept it off.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random::InitState(seed);
        Load({2, 2}, "01");
        EXPECT_NE(Shown(), "01");
        EXPECT_EQ(combination->CurrentCombination(), Shown());
        EXPECT_FALSE(combination->IsCorrect());
    }
    // Works on the scene left by the last seed. Whatever was drawn there, these taps bring the
    // toggles to "01".
    TapUntil(1, 0);
    TapUntil(2, 1);
    EXPECT_TRUE(combination->IsCorrect());
    EXPECT_FALSE(BookcaseOpen()) << "after the reader's delay";
    Step(static_cast<int>(1 / kDt) + 1);
    EXPECT_TRUE(BookcaseOpen());
    Toggle(1)->OnTap(nullptr);
    EXPECT_FALSE(combination->IsCorrect());
    Step(static_cast<int>(1 / kDt) + 1);
    EXPECT_FALSE(BookcaseOpen());
    // Wrong to wrong tells the reader nothing.
    Get<ZovDoor>("Bookcase")->OpenDoor(0);
    // The toggles already show "11", and this tap leads to another wrong combination. The door
    // opened by hand stays open, because a report of false would have shut it once the delay was
    // over.
    Toggle(2)->OnTap(nullptr);
    Step(static_cast<int>(1 / kDt) + 1);
    EXPECT_TRUE(BookcaseOpen());

    // Toggles of one picture each allow only the solution: it is kept, with a line saying so.
    platform::LogCapture log;
    Load({1, 1}, "00");
    EXPECT_EQ(Shown(), "00");
    // Showing the solution from the start does not count as solving it, even where no other
    // combination exists.
    EXPECT_FALSE(combination->IsCorrect());
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "no other combination"), 1);
}

// Where every draw met the solution: counting on from all zeros finds the first other one.
TEST(ToggleCombinationFallback, TheFirstCombinationOtherThanTheSolutionInButtonOrder) {
    // One row: the pictures per toggle, the combination to avoid and the one expected back.
    struct Case {
        std::vector<int> pictures;
        const char* solution;
        const char* first;
    };
    // Counting starts at all zeros with the last toggle moving fastest. For {2, 3} and "00" the
    // start is the solution, so the next, "01", is taken; for {3, 2} and "01" the start already
    // differs. In {2, 1} the last toggle has one position, so the count carries to "10". With {1,
    // 1} nothing else exists and the solution itself comes back.
    const Case cases[] = {
        {{2, 3}, "00", "01"},  {{3, 2}, "01", "00"}, {{1, 2}, "00", "01"},
        {{2, 1}, "00", "10"},  {{1, 1}, "00", "00"}, {{}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solution);
        EXPECT_EQ(ZovToggleCombination::FirstOtherCombination(c.pictures, c.solution), c.first);
    }
}

TEST_F(ToggleCombinationTest, ASavedSolutionOpensTheDoorAtStartWithoutTheDelayAndShortOrDamagedSavesKeepTheRest) {
    Load({3, 3, 3}, "210", R"({"m_combination":"210"})");
    EXPECT_TRUE(combination->IsCorrect());
    EXPECT_TRUE(BookcaseOpen()) << "at once";
    EXPECT_EQ(Shown(), "210");
    EXPECT_EQ(combination->ComponentSave(&json, nullptr, false), R"({"m_combination":"210"})");
    // Moves the last toggle off 0. Only the opening from a save skips the reader's delay; this
    // closing has to wait the full second again.
    Toggle(3)->OnTap(nullptr);
    Step(static_cast<int>(1 / kDt) + 1);
    EXPECT_FALSE(BookcaseOpen()) << "leaving the solution closes it";

    struct Case {
        const char* saved;
        std::string kept;  // toggles set from the save, "?" for those left as drawn
    };
    // A record too short leaves the toggles after its end alone, and a character that is no digit
    // skips just its own toggle: "2x1" still sets the third.
    for (const Case& c : {Case{R"({"m_combination":"2"})", "2??"}, Case{R"({"m_combination":"2x1"})", "2?1"}}) {
        SCOPED_TRACE(c.saved);
        // The same seed before both loads makes both draw alike, so the first load shows which
        // indices the second should keep wherever the record sets nothing.
        platform::Random::InitState(7);
        Load({3, 3, 3}, "210");
        const std::string drawn = Shown();
        platform::Random::InitState(7);
        Load({3, 3, 3}, "210", c.saved);
        EXPECT_FALSE(combination->IsCorrect());
        EXPECT_FALSE(BookcaseOpen());
        const std::string shown = Shown();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shown[i], c.kept[i] == '?' ? drawn[i] : c.kept[i]) << i;
        EXPECT_EQ(combination->ComponentSave(&json, nullptr, false), R"({"m_combination":")" + shown + "\"}")
            << "what the toggles show";
    }
}

// ---- Laser room -------------------------------------------------------------------------------

class LaserRoomTest : public CombinationTest {
protected:
    // Only ComponentJsonRead is called for a record, with no OnStartGame after it: the room takes
    // on the saved state as it is read.
    void Load(const std::string& saved = "") {
        std::string lasers;
        for (int i = 1; i <= 3; ++i)
            lasers += R"(, {"name": "L)" + std::to_string(i) + R"(", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Demo/box"}]})";
        LoadWithSwitch(R"({"name": "Room", "components": [{"type": "ZovObject"}, {"type": "ZovLaserRoom",
                "m_alarmLight": {"ref": "Alarm", "component": "SpriteRenderer"}, "m_lasers": [)" +
                       Refs("L", 3, "SpriteRenderer") + R"(]}], "children": [{"name": "Alarm", "components":
                [{"type": "SpriteRenderer", "sprite": "Sprites/Demo/disc"}]})" + lasers + "]}");
        room = Get<ZovLaserRoom>("Room");
        ASSERT_TRUE(room);
        if (!saved.empty()) room->ComponentJsonRead(saved, &json);
    }
    float Laser(int i) { return Alpha("Room/L" + std::to_string(i)); }

    JsonDataSerializer json;
    ZovLaserRoom* room = nullptr;
};

TEST_F(LaserRoomTest, ARightCodeDimsTheLasersAQuarterSecondApartAndSilencesTheAlarmAWrongOneBringsThemBack) {
    Load();
    Settle();
    EXPECT_TRUE(room->IsAlarmOn());
    EXPECT_TRUE(room->IsBlinking());
    room->ReadCombination(true);
    // No step has passed since the call, so the three events go out at once although the lasers
    // dim one after another.
    EXPECT_EQ(Heard("Room"), (std::vector<std::string>{"ev_off", "ev_off", "ev_off"}));
    EXPECT_EQ(Sounding(ZovLaserRoom::kCorrectSfx), 1);
    EXPECT_EQ(Sounding(ZovLaserRoom::kClingSfx), 1) << "waiting out its tenth of a second";
    EXPECT_FALSE(room->IsAlarmOn());
    EXPECT_FLOAT_EQ(Alpha("Room/Alarm"), 0);
    // Each laser starts after its delay and takes half a second.
    struct Probe {
        float at;
        float l1, l2, l3;
    };
    // A fade of half a second changes the alpha by kDt / 0.5 in each step, which is 2 * kDt.
    const float step = 2 * kDt;
    float t = 0;
    EXPECT_NEAR(Laser(1), 1 - step, 1e-4) << "the first steps at once";
    // The expected counts fit sixty steps a second. At 0.45 seconds 27 steps have run, plus the
    // one taken at once, so laser 1 is 28 steps down; laser 2 began a quarter second or 15 steps
    // later and is at 13; laser 3 has not begun.
    for (const Probe& p : {Probe{0.2f, 1 - 13 * step, 1, 1}, Probe{0.45f, 1 - 28 * step, 1 - 13 * step, 1},
                           Probe{0.75f, 0, 1 - 31 * step, 1 - 16 * step}, Probe{1.05f, 0, 0, 0}}) {
        SCOPED_TRACE(p.at);
        // Time carries over from one probe to the next. The half step of slack keeps rounding in
        // the sum from adding or losing a step.
        for (; t + kDt / 2 < p.at; t += kDt) Step();
        EXPECT_NEAR(Laser(1), p.l1, 0.05f);
        EXPECT_NEAR(Laser(2), p.l2, 0.05f);
        EXPECT_NEAR(Laser(3), p.l3, 0.05f);
    }
    EXPECT_FALSE(room->IsBlinking());
    Step(60);
    EXPECT_FLOAT_EQ(Alpha("Room/Alarm"), 0) << "the light stays dark";

    // Wrong while dimming: the running transitions stop and the lasers come back.
    Sfx()->StopAllAudio();
    EventLog::Journal().clear();
    // A right code repeated in a solved room sends its events again, which is why three more
    // "ev_off" come before the "ev_on" ones.
    room->ReadCombination(true);
    Step(10);
    room->ReadCombination(false);
    EXPECT_EQ(Heard("Room"), (std::vector<std::string>{"ev_off", "ev_off", "ev_off", "ev_on", "ev_on", "ev_on"}));
    EXPECT_TRUE(room->IsAlarmOn());
    EXPECT_EQ(Sounding(ZovLaserRoom::kAlarmSfx, true), 1) << "the alarm blinks with its sound";
    Step(60);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(Laser(i), 1) << i;
    EXPECT_EQ(room->ComponentSave(&json, nullptr, false), "1");
}

TEST_F(LaserRoomTest, TheAlarmLightBlinksInAOneSecondCycleSoundingAtEachFadeIn) {
    Load();
    Settle();
    EXPECT_EQ(Sounding(ZovLaserRoom::kAlarmSfx, true), 0) << "armed at set-up without the first sound";
    // The steps of Settle belong to the cycle too, so two fewer are taken here to stop near the
    // brightest point. Another half second reaches the darkest, and the last four steps cross into
    // the second cycle, where the first sound is due.
    Step(static_cast<int>(0.5f / kDt) - 2);
    EXPECT_GT(Alpha("Room/Alarm"), 0.9f);
    Step(static_cast<int>(0.5f / kDt));
    EXPECT_LT(Alpha("Room/Alarm"), 0.1f);
    EXPECT_EQ(Sounding(ZovLaserRoom::kAlarmSfx, true), 0);
    Step(4);
    EXPECT_EQ(Sounding(ZovLaserRoom::kAlarmSfx, true), 1) << "the next fade-in sounds";
}

TEST_F(LaserRoomTest, ARoomSavedDisarmedLoadsDarkAndSilentAndBadTextLeavesItArmed) {
    Load("0");
    // The journal has not been cleared since loading, so these events come from reading the
    // record.
    EXPECT_EQ(Heard("Room"), (std::vector<std::string>{"ev_off", "ev_off", "ev_off"}));
    // Longer than one blink cycle, so an alarm still running would have lit up and sounded by now.
    Step(90);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(Laser(i), 0);
    EXPECT_FLOAT_EQ(Alpha("Room/Alarm"), 0);
    EXPECT_FALSE(room->IsBlinking());
    for (const char* clip : {ZovLaserRoom::kAlarmSfx, ZovLaserRoom::kCorrectSfx, ZovLaserRoom::kClingSfx})
        EXPECT_EQ(Sounding(clip) + Sounding(clip, true), 0) << clip;
    EXPECT_EQ(room->ComponentSave(&json, nullptr, false), "0");
    // The last argument asks for an editor save, which ignores the current state: the same
    // disarmed room has just saved "0" for the game.
    EXPECT_EQ(room->ComponentSave(&json, nullptr, true), "1") << "an editor save is always armed";

    for (const char* bad : {"", "x", "1.5", "{}"}) {
        SCOPED_TRACE(bad);
        Load(bad);
        EXPECT_TRUE(room->IsAlarmOn());
        EXPECT_FLOAT_EQ(Laser(2), 1);
    }
    Load("7");
    EXPECT_TRUE(room->IsAlarmOn()) << "any whole number but 0 is armed";
}

}  // namespace
