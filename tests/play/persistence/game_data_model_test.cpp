/*
 * Checks the saved form of scene objects: how a node's pose is rounded and folded into a record,
 * and how records are written to and read from JSON text. Rounding and folding are tested on their
 * own, then through a record made from a node. Writing is compared with the exact text, and
 * reading is tried on damaged lists and missing values.
 */
#include "play/persistence/game_data_model.h"

#include <gtest/gtest.h>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/node.h"
#include "tests/support/test_app.h"

using platform::Node;

namespace {

class GameDataModelTest : public testing_support::AppTest {
protected:
    JsonDataSerializer serializer;
};

TEST_F(GameDataModelTest, PositionsAndScalesKeepThreeDecimalsWithHalvesToEven) {
    struct Case {
        float in;
        // A double, compared exactly: 0.1f has to come out as the double 0.1 and not as
        // 0.10000000149, which the float really holds.
        double out;
    };
    // 1.0625 and 1.1875 are exact halves at the third decimal in binary too.
    for (const Case& c : {Case{1.23456f, 1.235}, Case{1.0625f, 1.062}, Case{1.1875f, 1.188}, Case{-1.0625f, -1.062},
                          Case{0.1f, 0.1}, Case{-0.0004f, 0.0}, Case{12345.678f, 12345.678}})
        EXPECT_EQ(ObjectCoreData::Round3(c.in), c.out) << c.in;
}

TEST_F(GameDataModelTest, RotationsAreFoldedNearZero) {
    struct Case {
        float in, out;
    };
    // Negative angles gain a full turn, but one within about 0.005 of a full turn ends up just
    // below zero: -0.006 becomes 359.994, while -0.005 stays.
    for (const Case& c : {Case{-90, 270}, Case{359.999f, 359.999f - 360}, Case{359.99f, 359.99f}, Case{0, 0},
                          Case{-0.005f, -0.005f}, Case{-0.006f, 359.994f}, Case{180, 180}})
        EXPECT_NEAR(ObjectCoreData::FoldRotation(c.in), c.out, 1e-4) << c.in;
}

TEST_F(GameDataModelTest, ARecordTakesItsNodesLocalPose) {
    NewScene();
    Node* parent = Node::Create("Shelf");
    // This offset must not show in the record: the cup's world x would be 6.23456.
    parent->SetLocalPosition({5, 5, 0});
    Node* node = Node::Create("Cup", parent);
    node->SetLocalPosition({1.23456f, -2.5f, 7});
    node->SetLocalScale({0.5f, 1.0625f, 3});
    node->SetLocalRotationZ(-90);
    const ObjectChildData record(node, "Shelf", "Cups/Blue");
    EXPECT_EQ(record.m_objectName, "Cup");
    EXPECT_EQ(record.m_position, (std::vector<double>{1.235, -2.5}));
    EXPECT_EQ(record.m_scale, (std::vector<double>{0.5, 1.062}));
    EXPECT_NEAR(record.m_rotation, 270, 1e-3);
    EXPECT_EQ(record.m_parent, "Shelf");
    EXPECT_EQ(record.m_templatePath, "Cups/Blue");
}

TEST_F(GameDataModelTest, TheFileFormIsCompactInFieldOrderWithoutRunTimeLinks) {
    ZovGamePersisterData data;
    data.m_mainData = std::make_shared<ObjectData>();
    data.m_mainData->m_objectName = "GameplayGroup";
    auto child = std::make_shared<ObjectChildData>();
    child->m_objectName = "Parts";
    // The component's state is itself JSON kept as a string, so its quotes come out escaped.
    child->m_saveableComponent = {{"KeptCount", 1, R"({"value":2})"}};
    data.m_mainData->m_childData = {child};
    // Links to a record already in the child list; the text below holds it only once.
    data.m_mainData->m_partsData = child;
    data.m_tapSize = {6, 2.5f};
    // A null entry is left out, so the list is written empty.
    data.m_moveableObjects = {nullptr};
    EXPECT_EQ(serializer.ToJson(data, false),
              R"({"m_mainData":{"m_objectName":"GameplayGroup","m_position":[0.0,0.0],"m_scale":[1.0,1.0],)"
              R"("m_rotation":0.0,"m_parent":"","m_templatePath":"","m_originalScene":"","m_childData":[)"
              R"({"m_objectName":"Parts","m_position":[0.0,0.0],"m_scale":[1.0,1.0],"m_rotation":0.0,"m_parent":"",)"
              R"("m_templatePath":"","m_originalScene":"","m_saveableComponent":[{"m_componentID":"KeptCount",)"
              R"("m_active":1,"m_jsonStringData":"{\"value\":2}"}]}]},"m_tapSize":{"x":6.0,"y":2.5},)"
              R"("m_moveableObjects":[]})");

    data.ResetData();
    EXPECT_EQ(serializer.ToJson(data, false),
              R"({"m_mainData":null,"m_tapSize":{"x":0.0,"y":0.0},"m_moveableObjects":[]})");
}

TEST_F(GameDataModelTest, ReadingKeepsTheGoodRecordsOfAListAndDefaultsMissingValues) {
    const auto data = serializer.LoadJsonText<ZovGamePersisterData>(
        R"({"m_mainData":{"m_objectName":"G","m_childData":[null,7,{"m_objectName":"A","m_position":[3]}]},)"
        R"("m_moveableObjects":[{"m_objectName":"Cup","m_scale":[]},"junk",null,{"m_objectName":"Pot"}]})");
    ASSERT_TRUE(data.m_mainData);
    ASSERT_EQ(data.m_mainData->m_childData.size(), 1u);
    const ObjectChildData& a = *data.m_mainData->m_childData[0];
    EXPECT_EQ(a.m_objectName, "A");
    EXPECT_EQ(a.PositionX(), 3);
    EXPECT_EQ(a.PositionY(), 0) << "a short array reads as 0";
    ASSERT_EQ(data.m_moveableObjects.size(), 2u);
    // An empty scale reads as 1 on both axes, unlike a missing position; 0 would shrink the object
    // to nothing.
    EXPECT_EQ(data.m_moveableObjects[0]->ScaleX(), 1);
    EXPECT_EQ(data.m_moveableObjects[0]->ScaleY(), 1);
    EXPECT_EQ(data.m_moveableObjects[1]->m_objectName, "Pot");
    EXPECT_EQ(data.m_tapSize.x, 0);
    // Dropping an entry is not silent: the log names each list that lost one.
    EXPECT_TRUE(log.Contains("m_moveableObjects"));
    EXPECT_TRUE(log.Contains("m_childData"));
}

}  // namespace
