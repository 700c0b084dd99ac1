/*
 * Checks how JSON records and collision events carry their data into play. Kinds written as names
 * or numbers are loaded through JsonRecord, then a whole nested event is loaded and its fields
 * compared. The last test builds an event in code from a base event and a data record, clones it
 * through the base type and matches the clone against receivers. The loading tests also count
 * captured log messages, so a load that succeeds but warns still fails.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log_capture.h"
#include "platform/data/json_record.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/collision_sender_ev.h"
#include "play/physics/drag_collider_exit_type.h"
#include "play/physics/object_type.h"

namespace {

// Authored data names kinds by name or number; both must land on the same fixed value.
TEST(CollisionRecordsTest, KindsReadByNameAndNumber) {
    struct Case {
        const char* json;
        ObjectType want;
    };
    const Case cases[] = {
        {R"("NonCommon")", ObjectType::NonCommon}, {R"("Character")", ObjectType::Character},
        {R"(10)", ObjectType::Character},          {R"("DrinkPitcher")", ObjectType::DrinkPitcher},
        {R"(16)", ObjectType::DrinkPitcher},       {R"("FruitFaceMask")", ObjectType::FruitFaceMask},
        {R"(71)", ObjectType::SauceKetchup},       {R"("SauceKetchup")", ObjectType::SauceKetchup},
    };
    for (const Case& c : cases) {
        // A fresh capture per case ties a warning or error to the JSON text that caused it.
        platform::LogCapture log;
        MoveCollideableData data;
        // The case text is spliced in raw, so its own quotes decide the JSON type: 10 gives
        // {"m_objectType": [10]}, a number, while "Character" with its quotes gives a string.
        ASSERT_TRUE(platform::JsonRecord::FromJsonValue(
            platform::Json::parse(std::string(R"({"m_objectType": [)") + c.json + "]}"), data))
            << c.json;
        // Must stop the test on failure, because the next check reads element 0.
        ASSERT_EQ(data.m_objectType.size(), 1u) << c.json;
        EXPECT_EQ(data.m_objectType[0], c.want) << c.json;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0) << c.json;
    }
    // Data may hold the bare number, so renumbering an enumerator would silently change what
    // existing records mean.
    EXPECT_EQ(static_cast<int>(ObjectType::SauceKetchup), 71);
    EXPECT_EQ(static_cast<int>(DragColliderExitType::ForceExit), 4);
}

TEST(CollisionRecordsTest, CollisionEventLoadsItsDataByFieldName) {
    platform::LogCapture log;
    CollisionSenderEv ev;
    ASSERT_TRUE(platform::JsonRecord::FromJsonValue(platform::Json::parse(R"({
        "m_eventId": "ev_col_Cup_PlateColliderPart_drag",
        "m_data": {
            "m_colliderData": {"ID": "Cup", "m_objectType": ["Holdable", "Drink"]},
            "m_otherColliderData": {"ID": "PlateColliderPart", "m_maxZovObjectChild": 2,
                "m_isBottomScreenBorder": true, "m_onlyAccepted": ["cup"], "m_notAccepted": ["fork", "knife"],
                "m_surfaceCenterLanded": true, "m_isWaterSurface": true, "m_isOuterSpace": true}}})"),
                                                    ev));
    EXPECT_EQ(ev.m_eventId, "ev_col_Cup_PlateColliderPart_drag");
    EXPECT_EQ(ev.m_data.m_colliderData.ID, "Cup");
    // Vector equality also checks order: the kinds stay in the order they were authored.
    EXPECT_EQ(ev.m_data.m_colliderData.m_objectType,
              (std::vector<ObjectType>{ObjectType::Holdable, ObjectType::Drink}));
    const UnmoveCollideableData& other = ev.m_data.m_otherColliderData;
    EXPECT_EQ(other.ID, "PlateColliderPart");
    EXPECT_EQ(other.m_maxZovObjectChild, 2);
    EXPECT_TRUE(other.m_isBottomScreenBorder);
    EXPECT_EQ(other.m_onlyAccepted, (std::vector<std::string>{"cup"}));
    EXPECT_EQ(other.m_notAccepted, (std::vector<std::string>{"fork", "knife"}));
    EXPECT_TRUE(other.m_surfaceCenterLanded);
    EXPECT_TRUE(other.m_isWaterSurface);
    EXPECT_TRUE(other.m_isOuterSpace);
    // Unauthored, the deep-water tint is opaque white.
    EXPECT_EQ(other.m_waterColor, (platform::Color32{255, 255, 255, 255}));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
}

// The kind constructor starts a new event (id only) with the data; deliveries clone all of it.
TEST(CollisionRecordsTest, KindConstructorTakesIdOnlyAndCloneKeepsData) {
    BaseSenderEv stem("ev_col_Cup_Plate");
    // Set only to show that it is dropped: the event built from this one below starts with an
    // empty sender.
    stem.SetSenderID("Kitchen");
    OnCollideData data;
    data.m_colliderData.InitCollideableData("Cup");
    data.m_otherColliderData.InitCollideableData("Plate");
    CollisionSenderEv ev(stem, data);
    EXPECT_EQ(ev.m_eventId, "ev_col_Cup_Plate");
    EXPECT_EQ(ev.SenderId(), "");
    ev.SetSenderID("Cup");

    std::unique_ptr<BaseSenderEv> copy = ev.Clone();
    // Clone hands back a base pointer, so the cast proves the copy is still a collision event with
    // its data. The pointer is borrowed from copy, which must outlive it.
    auto* col = dynamic_cast<CollisionSenderEv*>(copy.get());
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->SenderId(), "Cup");
    EXPECT_EQ(col->m_data.m_colliderData.ID, "Cup");
    EXPECT_EQ(col->m_data.m_otherColliderData.ID, "Plate");

    // Matched like any event: scope, sender and id, never the data.
    EXPECT_FALSE(
        BaseReceiverEv(EventScope::Internal, "Other", ComparisonType::Match, "ev_col_cup", ComparisonType::StartsWith)
            .Matches(*col, EventScope::Internal, false));
    // Only the capital C differs from the refused receiver above, so StartsWith respects case. The
    // sender "Other" is not "Cup", yet the event is accepted, so an Internal receiver does not
    // compare senders.
    EXPECT_TRUE(
        BaseReceiverEv(EventScope::Internal, "Other", ComparisonType::Match, "ev_col_Cup", ComparisonType::StartsWith)
            .Matches(*col, EventScope::Internal, false));
    // Sender and id prefix both fit here; the receiver is refused because its Global scope differs
    // from the Sibling delivery.
    EXPECT_FALSE(
        BaseReceiverEv(EventScope::Global, "Cup", ComparisonType::Match, "ev_col_Cup", ComparisonType::StartsWith)
            .Matches(*col, EventScope::Sibling, false));
    // Match ignores case, unlike StartsWith: "cup" fits the sender "Cup", and the upper-case id
    // fits "ev_col_Cup_Plate".
    EXPECT_TRUE(
        BaseReceiverEv(EventScope::Sibling, "cup", ComparisonType::Match, "EV_COL_CUP_PLATE", ComparisonType::Match)
            .Matches(*col, EventScope::Sibling, false));
}

}  // namespace
