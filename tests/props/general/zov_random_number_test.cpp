/*
 * Loads a dice object that sends events with a drawn number at the end of their names, and reads
 * them back from the event journal. It draws once at scene start if told to, and otherwise answers
 * events from Switch by the first entry that matches. A second fixture calls the drawing function
 * directly and checks the ends of its range and its seeding.
 */
#include "props/general/zov_random_number.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/props/general/props_scene.h"
#include "tests/support/seeded_random.h"

namespace {

using props_testing::FromSwitch;

class RandomNumberTest : public props_testing::PropsSceneTest {
protected:
    void Load(bool onStart, bool inactive = false) {
        // Emptied before the load, because the start event is sent during it; clearing afterwards
        // would lose it.
        play_testing::EventLog::Journal().clear();
        LoadWithSwitch(std::string(R"({"name": "Dice", "components": [{"type": "ZovObject"}, {"type": "ZovRandomNumber",
            "m_isInactive": )") + (inactive ? "true" : "false") + R"(, "m_randomOnStart": )" + (onStart ? "true" : "false") +
                       R"(, "m_minNumber": 1, "m_maxNumber": 3,
            "m_randomNumberEvs": [
              {"m_type": "Global", "m_senderId": "Switch", "m_eventId": "roll",
               "m_onRandomNumberEv": {"m_eventId": "ev_dice", "m_minNumber": 1, "m_maxNumber": 6}},
              {"m_type": "Global", "m_senderId": "Switch", "m_eventId": "roll",
               "m_onRandomNumberEv": {"m_eventId": "ev_never", "m_minNumber": 1, "m_maxNumber": 6}},
              {"m_type": "Global", "m_senderId": "Switch", "m_eventId": "coin",
               "m_onRandomNumberEv": {"m_eventId": "ev_coin", "m_minNumber": 5, "m_maxNumber": 5}}],
            "m_activateEvs": [)" + FromSwitch("wake", R"(, "m_flag": true)") + R"(]},
            {"type": "EventLog"}]})");
    }
    // The numbered events the dice sent, in order.
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& h : play_testing::EventLog::Journal())
            if (h.senderId == "Dice" && h.receiver == "Switch") out.push_back(h.eventId);
        return out;
    }
};

TEST_F(RandomNumberTest, AtStartItSendsEveryNumberOfItsRangeOverManyScenes) {
    std::set<std::string> seen;
    // With even, independent draws, the chance that 40 scenes miss one of the three numbers is
    // below one in a million.
    for (int i = 0; i < 40; ++i) {
        Load(true);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        seen.insert(sent[0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"ev_startrandom1", "ev_startrandom2", "ev_startrandom3"}));
}

TEST_F(RandomNumberTest, TheFirstMatchingEntryAnswersAndAnInactiveOneStaysSilentUntilWoken) {
    Load(false, true);
    EXPECT_TRUE(Sent().empty()) << "nothing at start without the flag";
    Send("roll");
    EXPECT_TRUE(Sent().empty());
    Send("wake");
    Send("roll");
    Send("coin");
    const auto sent = Sent();
    // The roll after waking and the coin give two events; ev_never, the second entry for roll,
    // adds none.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rfind("ev_dice", 0), 0u) << sent[0];
    // "ev_dice" has seven characters, so "ev_dice4" gives 4.
    const int n = std::stoi(sent[0].substr(7));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 6);
    EXPECT_EQ(sent[1], "ev_coin5");
}

class GetRandomTest : public testing_support::SeededRandomTest {};

TEST_F(GetRandomTest, DrawsInclusiveRangesFromAFreshGeneratorEachCall) {
    struct Case {
        int min, max;
    };
    // The last case ends at the largest int, where adding one to the maximum as an int would
    // overflow.
    for (const Case& c : {Case{1, 6}, Case{-3, -1}, Case{0, 0}, Case{2147483640, 2147483647}}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int n = ZovRandomNumber::GetRandom(c.min, c.max);
            ASSERT_GE(n, c.min);
            ASSERT_LE(n, c.max);
            seen.insert(n);
        }
        // Asks for a little less than the full range, to allow for an unlucky run: 5 of the 6
        // values from 1 to 6, and 6 of the 8 in the last case.
        EXPECT_GE(static_cast<int>(seen.size()), std::min(c.max - c.min, 6)) << c.min << ".." << c.max;
    }
    EXPECT_EQ(ZovRandomNumber::GetRandom(5, 2), 5) << "a reversed range gives its min";
    // Each call seeds a generator of its own from the next seed.
    platform::SystemRandom::SetEntropySource([next = uint64_t{kFirstSeed}]() mutable { return next++; });
    // The source counts up from kFirstSeed, so this call is seeded with that value. Next leaves
    // its upper bound out, hence 1000001 for a maximum of 1000000.
    EXPECT_EQ(ZovRandomNumber::GetRandom(1, 1000000), platform::SystemRandom(kFirstSeed).Next(1, 1000001));
}

}  // namespace
