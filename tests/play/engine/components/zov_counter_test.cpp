/*
 * Runs the counter components in small JSON scenes and checks what they count and announce. A test
 * builds its scene, sends events from the "Switch" object, then reads the component's fields, the
 * journal shared by the event logs, or which tweens are playing. The JSON is glued together from
 * fragments, so the commas and brackets at the seams belong to whichever helper or test supplies
 * the piece. Loading saved component state is tested by calling ComponentLoad directly with a
 * hand-made record.
 */
#include "play/engine/components/zov_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/engine/components/zov_counter_tween.h"
#include "play/persistence/component_data.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::EventLog;
using play_testing::PlayTest;

namespace {

// A receiver pattern for events sent by the "Switch" object.
std::string FromSwitch(const std::string& ev, const std::string& extra = "") {
    // `extra` is pasted straight after the closing quote of the event id, so it must bring its own
    // leading comma: "ev_add" with `, "m_delta": 1` ends as `"m_eventId": "ev_add", "m_delta":
    // 1}`.
    return R"({"m_type": "Global", "m_senderId": "Switch", "m_eventId": ")" + ev + "\"" + extra + "}";
}

class ZovCounterTest : public PlayTest {
protected:
    // A scene of the switch that sends, and a counter object with the given counter fields.
    ZovCounter* Scene(const std::string& counterFields) {
        // `counterFields` follows a comma, so it must hold at least one field. The tail then
        // closes the counter, the component list, the Abacus, the child list and the content, in
        // that order.
        content = Load(R"({"name": "Content", "children": [
            {"name": "Switch", "components": [{"type": "ZovObject"}]},
            {"name": "Abacus", "components": [{"type": "ZovObject"}, {"type": "ZovCounter", )" + counterFields + "}]}]}");
        content->Find("Switch")->AddComponent<EventLog>();
        content->Find("Abacus")->AddComponent<EventLog>();
        Start(content);
        return content->Find("Abacus")->GetComponent<ZovCounter>();
    }
    // Dereferences `content`, so Scene must have run first.
    void Send(const std::string& ev) { content->Find("Switch")->GetComponent<EventLog>()->Send(ev); }
    // What the counter announced, in order.
    std::vector<std::string> Announced() const {
        std::vector<std::string> out;
        // Both objects carry a log, so the receiver is checked as well as the sender: an
        // announcement is taken as Switch heard it, not a second time from the Abacus's own log.
        for (auto& h : EventLog::Journal())
            if (h.receiver == "Switch" && h.senderId == "Abacus") out.push_back(h.eventId);
        return out;
    }

    Node* content = nullptr;
};

// Five adds of 1 against a maximum of 3. Counts 1 and 2 announce just the count; 3, 4 and 5
// announce "ev_full" first and then the count. So reaching the maximum already counts as exceeding
// it, and the counter is not clamped there. The count is appended to the authored id, giving
// "ev_n3".
TEST_F(ZovCounterTest, AuthoredCounterAnnouncesExceedingFromTheMaximumOnAndEveryCount) {
    ZovCounter* c = Scene(R"("m_deltaEvs": [)" + FromSwitch("ev_add", R"(, "m_delta": 1)") + R"(],
        "m_hasMaxEv": true, "m_maxCounter": 3, "m_onExceedMaxEv": {"m_eventId": "ev_full"},
        "m_hasCountEv": true, "m_onCountedEv": {"m_eventId": "ev_n"})");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (int i = 0; i < 5; ++i) Send("ev_add");
    EXPECT_EQ(c->m_cur, 5);
    EXPECT_EQ(Announced(), (std::vector<std::string>{"ev_n1", "ev_n2", "ev_full", "ev_n3", "ev_full", "ev_n4",
                                                      "ev_full", "ev_n5"}));
    // Events of another sender, or another id, are not counted.
    content->Find("Abacus")->GetComponent<EventLog>()->Send("ev_add");
    Send("ev_other");
    EXPECT_EQ(c->m_cur, 5);
}

// From 1, the first take gives 0 and announces "ev_empty" before "ev_n0". The second gives -1 and
// announces the count alone, because zero is announced on arrival, not for values below it.
TEST_F(ZovCounterTest, ReachesZeroOnceAndCountsOnIntoNegativeWithASignedSuffix) {
    ZovCounter* c = Scene(R"("m_cur": 1, "m_deltaEvs": [)" + FromSwitch("ev_take", R"(, "m_delta": -1)") + "," +
                          FromSwitch("ev_reset", R"(, "m_resetFirst": true, "m_delta": 2)") + R"(],
        "m_hasReachZeroEv": true, "m_onReachZeroEv": {"m_eventId": "ev_empty"},
        "m_hasCountEv": true, "m_onCountedEv": {"m_eventId": "ev_n"},
        "m_maxEvs": [)" + FromSwitch("ev_cap", R"(, "m_max": 7)") + "]");
    Send("ev_take");
    Send("ev_take");
    // The reset comes before the delta: 0 + 2 gives "ev_n2", where -1 + 2 would have given
    // "ev_n1".
    Send("ev_reset");
    // Changes the maximum to 7 without announcing anything, so the expected list ends at "ev_n2".
    Send("ev_cap");
    EXPECT_EQ(Announced(), (std::vector<std::string>{"ev_empty", "ev_n0", "ev_n-1", "ev_n2"}));
    EXPECT_EQ(c->m_maxCounter, 7);
}

// The delta entry matches by the prefix "ev_", so it also matches the two events that switch the
// counter. The outcome depends on the switch being applied before the count: "ev_go" turns the
// counter on and is itself counted, while "ev_stop" turns it off and is not.
TEST_F(ZovCounterTest, AnActivatorEntrySwitchesTheCounterOnAndTheSameEventCounts) {
    ZovCounter* c = Scene(R"("m_isInactive": true,
        "m_activateEvs": [)" + FromSwitch("ev_go", R"(, "m_flag": true)") + "," +
                          FromSwitch("ev_stop", R"(, "m_flag": false)") + R"(],
        "m_deltaEvs": [)" + FromSwitch("ev_", R"(, "m_compareEvType": "StartsWith", "m_delta": 1)") + "]");
    EXPECT_FALSE(c->IsActive());
    Send("ev_add");
    EXPECT_EQ(c->m_cur, 0);
    Send("ev_go");
    EXPECT_TRUE(c->IsActive());
    EXPECT_EQ(c->m_cur, 1);
    Send("ev_stop");
    EXPECT_FALSE(c->IsActive());
    EXPECT_EQ(c->m_cur, 1);
}

TEST_F(ZovCounterTest, LoadedActiveFlagWinsOverTheAuthoredOne) {
    ZovCounter* c = Scene(R"("m_isInactive": false)");
    ASSERT_TRUE(c->IsActive());
    // The second value of the record is the active flag: 0 switches the component off and 1 on,
    // and m_isInactive follows it.
    c->ComponentLoad(ComponentData{"ZovCounter", 0, ""});
    EXPECT_FALSE(c->IsActive());
    EXPECT_TRUE(c->m_isInactive);
    c->ComponentLoad(ComponentData{"ZovCounter", 1, ""});
    EXPECT_TRUE(c->IsActive());
    // Counters save nothing of their own.
    EXPECT_EQ(c->ComponentSave(nullptr, nullptr, false), "");
}

// A component with a save record of its own: what the load hands it.
class Dial : public ZovComponentActive {
    QLLBY_COMPONENT(Dial)

public:
    void ComponentJsonRead(const std::string& json, IDataSerializer*) override { read = json; }
    // Starts as a word no record contains, so a load that never handed anything on can be told
    // from one that handed on an empty record.
    std::string read = "unread";
};

TEST_F(PlayTest, LoadingAComponentRecordSetsItsStateThenHandsItsOwnRecordOn) {
    Node* content = Load(R"({"name": "Content", "children": [{"name": "Radio", "components": [{"type": "ZovObject"}]}]})");
    auto* dial = content->Find("Radio")->AddComponent<Dial>();
    dial->m_isInactive = true;
    Start(content);
    EXPECT_FALSE(dial->IsActive());
    dial->ComponentLoad(ComponentData{"Dial", 1, R"({"m_station":3})"});
    EXPECT_TRUE(dial->IsActive());
    EXPECT_FALSE(dial->m_isInactive);
    EXPECT_EQ(dial->read, R"({"m_station":3})");
}

// Three 1 s move tweens on the object and a counter tween that cycles through them.
class ZovCounterTweenTest : public PlayTest {
protected:
    ZovCounterTween* Scene(const std::string& fields) {
        std::string tweens;
        // The moves last a second and Rings steps no frames, so a tween that was started is still
        // playing when it is looked for. Every fragment ends in a comma because the counter tween
        // follows them in the component list.
        for (const char* id : {"tw_a", "tw_b", "tw_c"})
            tweens += R"({"type": "TweenMove", "m_tweenData": {"m_id": ")" + std::string(id) +
                      R"("}, "m_type": "Transform", "m_moveData": [{"m_pos": [1, 0], "m_tween": {"m_tweenType": "To",
                         "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 1, "m_max": 1}}}}]},)";
        content = Load(R"({"name": "Content", "children": [
            {"name": "Switch", "components": [{"type": "ZovObject"}]},
            {"name": "Bell", "components": [{"type": "ZovObject"}, )" + tweens +
                       R"({"type": "ZovCounterTween", "m_tweenEvs": [)" + FromSwitch("ev_ring") + "], " + fields + "}]}]}");
        content->Find("Switch")->AddComponent<EventLog>();
        Start(content);
        return content->Find("Bell")->GetComponent<ZovCounterTween>();
    }
    // The tween each ring starts, stopping it again before the next.
    std::vector<std::string> Rings(int n) {
        // The ids of all playing tweens are joined, so two running at once would show up as
        // "tw_atw_b" rather than pass for one. "-" stands for a ring that started nothing.
        std::vector<std::string> out;
        ZovTween& tw = Obj(content, "Bell")->Tweener();
        for (int i = 0; i < n; ++i) {
            content->Find("Switch")->GetComponent<EventLog>()->Send("ev_ring");
            std::string playing;
            for (const char* id : {"tw_a", "tw_b", "tw_c"})
                if (tw.IsTweenPlaying(id)) playing += id;
            out.push_back(playing.empty() ? "-" : playing);
            tw.Stop();
        }
        return out;
    }

    Node* content = nullptr;
};

TEST_F(ZovCounterTweenTest, SuccessiveEventsCycleThroughTheTweens) {
    Scene(R"("m_tweenIds": ["tw_a", "tw_b", "tw_c"])");
    EXPECT_EQ(Rings(4), (std::vector<std::string>{"tw_a", "tw_b", "tw_c", "tw_a"}));
}

// 7 modulo 3 is 1, so the first ring plays "tw_b" and the second "tw_c". The index then wraps,
// which leaves m_cur at 0.
TEST_F(ZovCounterTweenTest, AStartOutsideTheListIsTakenModuloItsLength) {
    ZovCounterTween* c = Scene(R"("m_tweenIds": ["tw_a", "tw_b", "tw_c"], "m_cur": 7)");
    EXPECT_EQ(Rings(2), (std::vector<std::string>{"tw_b", "tw_c"}));
    EXPECT_EQ(c->m_cur, 0);
}

// An empty list has no length to take a modulo by. It is reported in the log, and the rings
// neither start a tween nor move m_cur.
TEST_F(ZovCounterTweenTest, NoTweenIdsPlaysNothing) {
    ZovCounterTween* c = Scene(R"("m_tweenIds": [])");
    EXPECT_TRUE(log.Contains("has no tween ids"));
    EXPECT_EQ(Rings(2), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(c->m_cur, 0);
}

}  // namespace
