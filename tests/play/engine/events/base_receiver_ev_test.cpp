/*
 * Checks how a receiver decides whether a sent event concerns it, what sent events carry, and how
 * receiver records are filled from code and from JSON. Matching depends only on the receiver, the
 * sent event, the scope it arrives under and a flag to skip the scope, so a table covers it
 * without loading a scene. The JSON test captures the log around all its reads and finally
 * requires that no warning or error was written.
 */
#include "play/engine/events/base_receiver_ev.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log_capture.h"
#include "platform/data/json_record.h"
#include "play/engine/events/audio_visual_ev.h"
#include "play/engine/events/stickable_ev.h"

namespace {

using CT = ComparisonType;
using ES = EventScope;

// The receiver is written as scope, sender pattern, sender comparison, event pattern, event
// comparison. The separate scope field is the relation under which the event arrives, so a row can
// make the two agree or differ.
struct MatchCase {
    const char* what;
    BaseReceiverEv receiver;
    const char* sentSender;
    const char* sentEvent;
    ES scope;
    bool ignoreScope;
    bool expected;
};

TEST(BaseReceiverEvTest, MatchesByScopeSenderAndEventPatterns) {
    // Rows differ from a match in one respect where they can, so a false result points at its
    // cause. In "global ignores its own object" the sender and the event both match, which leaves
    // Internal against Global as the only reason to refuse. In "global with matching sender" the
    // scopes agree and "box" equals "BOX" because Match ignores case.
    const MatchCase cases[] = {
        {"internal ignores the sender pattern", {ES::Internal, "Other", CT::Match, "ev_open", CT::Match}, "Me", "ev_open", ES::Internal, false, true},
        {"sibling ignores an unrelated sender", {ES::Sibling, "Box", CT::Match, "ev_open", CT::Match}, "Box", "ev_open", ES::Global, false, false},
        {"global ignores its own object", {ES::Global, "Box", CT::Match, "ev_open", CT::Match}, "Box", "ev_open", ES::Internal, false, false},
        {"global with matching sender", {ES::Global, "box", CT::Match, "ev_open", CT::Match}, "BOX", "ev_open", ES::Global, false, true},
        {"global with another sender", {ES::Global, "Box", CT::Match, "ev_open", CT::Match}, "Lid", "ev_open", ES::Global, false, false},
        {"sender by StartsWith", {ES::Sibling, "Lamp", CT::StartsWith, "ev_on", CT::Match}, "Lamp_2", "ev_on", ES::Sibling, false, true},
        {"event differing in case matches with Match", {ES::Internal, "", CT::Match, "ev_open", CT::Match}, "", "EV_Open", ES::Internal, false, true},
        {"longer event matches StartsWith", {ES::Internal, "", CT::Match, "ev_open", CT::StartsWith}, "", "ev_open_door", ES::Internal, false, true},
        {"longer event fails Match", {ES::Internal, "", CT::Match, "ev_open", CT::Match}, "", "ev_open_door", ES::Internal, false, false},
        {"Contain", {ES::Internal, "", CT::Match, "open", CT::Contain}, "", "ev_open_door", ES::Internal, false, true},
        {"EndsWith", {ES::Internal, "", CT::Match, "_door", CT::EndsWith}, "", "ev_open_door", ES::Internal, false, true},
        {"EndsWith fails", {ES::Internal, "", CT::Match, "_lid", CT::EndsWith}, "", "ev_open_door", ES::Internal, false, false},
        {"NotEqual holds for another id", {ES::Internal, "", CT::Match, "ev_close", CT::NotEqual}, "", "ev_open", ES::Internal, false, true},
        {"NotEqual fails for the same id", {ES::Internal, "", CT::Match, "ev_open", CT::NotEqual}, "", "ev_open", ES::Internal, false, false},
        {"ignored scope skips scope and sender", {ES::Global, "Box", CT::Match, "ev_open", CT::Match}, "Lid", "ev_open", ES::Internal, true, true},
        {"ignored scope still needs the event", {ES::Global, "Box", CT::Match, "ev_open", CT::Match}, "Box", "ev_shut", ES::Global, true, false},
    };
    for (const MatchCase& c : cases) {
        BaseSenderEv sent(c.sentEvent);
        sent.SetSenderID(c.sentSender);
        // The row's text goes into the message because EXPECT lets the loop run on after a
        // failure, and several rows may report.
        EXPECT_EQ(c.receiver.Matches(sent, c.scope, c.ignoreScope), c.expected) << c.what;
    }
}

// The text form lists the event first and the sender second. Only the event id decides whether an
// event can be sent: the empty one is refused.
TEST(BaseReceiverEvTest, SentEventsReportThemselvesAndEmptyIdsAreNotSendable) {
    BaseSenderEv ev("ev_ring");
    ev.SetSenderID("Phone");
    EXPECT_EQ(ev.ToString(), "Event ID = ev_ring, Sender ID = Phone");
    EXPECT_TRUE(ev.IsSendable());
    EXPECT_FALSE(BaseSenderEv("").IsSendable());
    // A new event made from another carries its event id, not its sender.
    StickableSenderEv made(ev);
    EXPECT_EQ(made.m_eventId, "ev_ring");
    // The source event already had the sender "Phone", so an empty string here proves that it was
    // left behind and not merely unset.
    EXPECT_EQ(made.m_senderId, "");
}

TEST(BaseReceiverEvTest, RuntimeStickRuleUsesUnitScaleAndNoDuration) {
    // The pair {0.5, 1} is not the scale: m_scaleTo comes out as {1, 1} and the duration as 0, and
    // this constructor is given neither of them.
    StickableEv rule("ev_col_lid_pot_submit", "ev_lid_on", {0.5f, 1}, 30, StickMode::BottomCenterToParent, true);
    EXPECT_EQ(rule.m_eventId, "ev_col_lid_pot_submit");
    EXPECT_EQ(rule.m_onStickedEv.m_eventId, "ev_lid_on");
    EXPECT_EQ(rule.m_scaleTo, (platform::Vector2{1, 1}));
    EXPECT_EQ(rule.m_duration, 0);
    EXPECT_EQ(rule.m_rotation, 30);
    EXPECT_EQ(rule.m_stickMode, StickMode::BottomCenterToParent);
    EXPECT_TRUE(rule.m_lockPosAndRotationWhenSticking);
}

// Receiver records are authored: every field by its own name, enums by name or number.
TEST(BaseReceiverEvTest, RecordsReadFromAuthoredJsonByFieldName) {
    // Has to exist before the first read, since the last check counts what both reads logged.
    platform::LogCapture log;
    AudioVisualEv av;
    ASSERT_TRUE(platform::JsonRecord::FromJsonValue(platform::Json::parse(R"({
        "m_type": "Sibling", "m_senderId": "Radio", "m_compareSenderType": "StartsWith",
        "m_eventId": "ev_play", "m_compareEvType": 3,
        "m_tween": {"m_tweenId": "tw_bounce"}, "m_stopAllTweens": true, "m_tweensToStop": ["tw_a", "tw_b"],
        "m_sfxs": [{"m_sfxName": "boing"}], "m_onDoneTweenEv": {"m_eventId": "ev_bounced"}})"), av));
    EXPECT_EQ(av.m_type, EventScope::Sibling);
    EXPECT_EQ(av.m_senderId, "Radio");
    EXPECT_EQ(av.m_compareSenderType, ComparisonType::StartsWith);
    // The JSON gives this comparison as the number 3 and the sender's as the name "StartsWith";
    // both forms end up as enum values.
    EXPECT_EQ(av.m_compareEvType, ComparisonType::EndsWith);
    EXPECT_EQ(av.m_tween.m_tweenId, "tw_bounce");
    EXPECT_TRUE(av.m_stopAllTweens);
    EXPECT_EQ(av.m_tweensToStop, (std::vector<std::string>{"tw_a", "tw_b"}));
    // ASSERT stops the test here if the list is empty, because the next line indexes its first
    // element.
    ASSERT_EQ(av.m_sfxs.size(), 1u);
    EXPECT_EQ(av.m_sfxs[0].m_sfxName, "boing");
    EXPECT_EQ(av.m_onDoneTweenEv.m_eventId, "ev_bounced");

    StickableEv stick;
    // Unlike the rule built in code above, the scale here is taken from the record. Two-element
    // arrays become vectors in x, y order, so [1, 2] gives x 1 and y 2.
    ASSERT_TRUE(platform::JsonRecord::FromJsonValue(
        platform::Json::parse(R"({"m_eventId": "ev_in", "m_stickMode": "TransformToTransform", "m_offset": [1, 2],
                                  "m_scaleTo": [0.5, 0.5], "m_onStickedEv": {"m_eventId": "ev_stuck"}})"),
        stick));
    EXPECT_EQ(stick.m_stickMode, StickMode::TransformToTransform);
    EXPECT_EQ(stick.m_offset, (platform::Vector2{1, 2}));
    EXPECT_EQ(stick.m_scaleTo, (platform::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(stick.m_onStickedEv.m_eventId, "ev_stuck");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
