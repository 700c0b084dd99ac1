// The rate counter and rate show props in a play scene whose engine object carries the rate
// prompt, its record and the app system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zov_rate_game_counter.h"
#include "app/zov_show_rate_game.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "outreach/rate_game_manager.h"
#include "outreach/rate_persister.h"
#include "tests/support/game_scene.h"
#include "tests/support/gameplay_scene.h"
#include "tests/support/play_test.h"

using play_testing::EventLog;

namespace {

class RatePropsTest : public game_scene::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The journal is reached through a static call and Ready counts its entries, so leftovers
        // of an earlier test would spoil the count.
        EventLog::Journal().clear();
        game_scene::WriteSystemTemplates(res, R"(, {"name": "Counter", "components": [{"type": "SaveCounter"}]},
            {"name": "Rate", "components": [{"type": "RatePersister"}]})");
        res.Write("Templates/Systems/App.json", R"({"name": "App", "components": [{"type": "QllbyZovSystem"}]})");
        // The prompt starts inactive, so Shown is false until something shows it. The threshold
        // that both tests work against is 3.
        res.Write("Templates/Systems/Rate.json", R"({"name": "Rate", "components": [{"type": "RateGameManager",
            "m_viewObj": {"ref": "Prompt"}, "m_showCounter": 3}], "children": [{"name": "Prompt", "active": false}]})");
        systemTemplates += R"(, "Templates/Systems/App", "Templates/Systems/Rate")";
    }
    // A switch that sends events, a lamp that counts its "ev_lamp_on" and, on reaching the
    // threshold, asks itself for the prompt, and a board showing it on "ev_board" (`check`: only
    // once the count is reached).
    void LoadRoom(bool check) {
        LoadGameplay(R"({"name": "Switch", "components": [{"type": "ZovObject"}, {"type": "EventLog"}]},
            {"name": "Lamp", "components": [{"type": "ZovObject"}, {"type": "ZovRateGameCounter",
              "m_onAddCount": [{"m_type": "Global", "m_senderId": "Switch", "m_eventId": "ev_lamp_on"}],
              "m_onExceedMaxEv": {"m_eventId": "ev_rate_ready"}}]},
            {"name": "Board", "components": [{"type": "ZovObject"}, {"type": "ZovShowRateGame", "m_isCheckCounter": )" +
                     std::string(check ? "true" : "false") + R"(,
              "m_shouldShowRateGame": [{"m_type": "Global", "m_senderId": "Switch", "m_eventId": "ev_board"}]}]},
            {"name": "Listener", "components": [{"type": "ZovObject"}, {"type": "EventLog"}]})");
        rate = RuvoEngine::Instance()->GetSystem<RateGameManager>();
        record = RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<RatePersister>();
        ASSERT_TRUE(rate && record);
    }
    // Steps one frame after the send, so that the props have had a frame to react before the test
    // looks.
    void Send(const std::string& ev) {
        Find("Content")->Find("Switch")->GetComponent<EventLog>()->Send(ev);
        Step(1);
    }
    // Counts only what Listener received: Switch has an EventLog too, so without the receiver
    // check one send could be counted twice.
    int Ready() {
        int n = 0;
        for (const auto& h : EventLog::Journal()) n += h.receiver == "Listener" && h.eventId == "ev_rate_ready";
        return n;
    }
    bool Shown() const { return rate->m_viewObj->activeSelf(); }

    RateGameManager* rate = nullptr;
    RatePersister* record = nullptr;
};

TEST_F(RatePropsTest, TheCounterCountsItsEventsAndSendsOnEveryCountFromTheThresholdOnEvenWhenRatingEnded) {
    LoadRoom(true);
    const int start = record->RateGameCount();
    Send("ev_lamp_off");
    EXPECT_EQ(record->RateGameCount(), start) << "another event counts nothing";
    // Sends only as many events as are missing to 3: from a start of 0 that is three. Counts 1 and
    // 2 send nothing, so Ready is 1 afterwards.
    for (int i = start + 1; i <= 3; ++i) Send("ev_lamp_on");
    EXPECT_EQ(record->RateGameCount(), 3);
    EXPECT_EQ(Ready(), 1);
    // Ending the rating stops neither the count nor the event: the next lamp event gives 4 and a
    // second ev_rate_ready. The prompt stays hidden, as the board listens for ev_board.
    record->SetStopRateGame(true);
    Send("ev_lamp_on");
    EXPECT_EQ(record->RateGameCount(), 4);
    EXPECT_EQ(Ready(), 2);
    EXPECT_FALSE(Shown());
}

TEST_F(RatePropsTest, TheShowPropRespectsTheThresholdOnlyWhenAskedAndNeverShowsOnceRatingEnded) {
    for (bool check : {true, false}) {
        SCOPED_TRACE(check);
        LoadRoom(check);
        // Each pass sets the count, the stop flag and the prompt itself, since the one before ends
        // with a count of 3 and rating ended.
        record->SetRateGameCount(0);
        record->SetStopRateGame(false);
        rate->Hide();
        Send("ev_board");
        EXPECT_EQ(Shown(), !check);
        record->SetRateGameCount(3);
        Send("ev_board");
        EXPECT_TRUE(Shown());
        // Showing sets the count back to 0. In the unchecked pass the prompt was up already, so
        // this drop from 3 is what proves that the second event was acted on.
        EXPECT_EQ(record->RateGameCount(), 0);
        rate->Hide();
        record->SetStopRateGame(true);
        // The count is at the threshold again, so only the ended rating can hold the prompt back.
        record->SetRateGameCount(3);
        Send("ev_board");
        EXPECT_FALSE(Shown());
    }
}

}  // namespace
