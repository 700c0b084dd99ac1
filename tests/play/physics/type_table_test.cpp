/*
 * Feeds small type tables to ZovCommonObjectCollisionDataChecker and checks what it derives for a
 * type: its inheritance chain and the collider rules merged along it. Helpers build the tables in
 * memory and turn the resulting rules back into ids for comparison. One shared table serves the
 * ordinary cases, looping tables check that bad data ends with a warning, and the last test takes
 * the same path from JSON on disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log_capture.h"
#include "platform/resources/resources.h"
#include "play/physics/colliders/common_object_collision_data.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "tests/support/test_app.h"

namespace {

using T = ObjectType;

// Sets the collider id alone, which is enough because the in-memory tests compare rules by id.
CommonObjectCollideWith Rule(const std::string& id) {
    CommonObjectCollideWith r;
    r.m_colliderID = id;
    return r;
}

// Keeps the ids in the order given, which the rule order checks rely on. An empty list gives a row
// with a base but no rules, as in the three-type loop.
CommonObjectCol Row(T type, T base, std::vector<std::string> ids) {
    CommonObjectCol row;
    row.m_type = type;
    row.m_inheritedFrom = base;
    for (auto& id : ids) row.m_collideWith.push_back(Rule(id));
    return row;
}

std::shared_ptr<CommonObjectCollisionData> Table(std::vector<CommonObjectCol> rows) {
    auto t = std::make_shared<CommonObjectCollisionData>();
    t->m_commonObjectColsData = std::move(rows);
    return t;
}

std::vector<std::string> Ids(const std::vector<CommonObjectCollideWith>& rules) {
    std::vector<std::string> out;
    for (auto& r : rules) out.push_back(r.m_colliderID);
    return out;
}

// Holdable <- Drink <- Juice; Food with a second row; Fruit's base has no row.
ZovCommonObjectCollisionDataChecker Kitchen() {
    // Drink stands before its base Holdable, so finding a chain can't depend on a base being
    // listed first. NonCommon has no row and so ends a chain.
    return ZovCommonObjectCollisionDataChecker(Table({
        Row(T::Drink, T::Holdable, {"DrinkPlaceColliderPart"}),
        Row(T::Holdable, T::NonCommon, {"TableSurfaceCol", "GarbageColliderPart"}),
        Row(T::Fruit, T::Seed, {"BowlColliderPart"}),
        Row(T::DrinkPitcher, T::Drink, {"PitcherColliderPart"}),
        Row(T::Food, T::Holdable, {"PlateColliderPart"}),
        Row(T::Food, T::NonCommon, {"OvenColliderPart"}),
    }));
}

TEST(TypeTableTest, InheritanceChecks) {
    const ZovCommonObjectCollisionDataChecker checker = Kitchen();
    struct Case {
        std::vector<T> types;
        T target;
        bool want;
    };
    const Case cases[] = {
        {{T::Drink}, T::Holdable, true},
        {{T::Drink}, T::Drink, true},
        {{T::Holdable}, T::Drink, false},
        {{T::DrinkPitcher}, T::Holdable, true},  // two levels up
        {{T::DrinkPitcher}, T::Drink, true},
        {{T::Drink}, T::DrinkPitcher, false},
        {{T::Fruit}, T::Fruit, true},
        {{T::Fruit}, T::Seed, false},  // a base without a row adds nothing, not even itself
        {{T::Seed}, T::Seed, false},   // no row: no chain
        {{T::NonCommon}, T::NonCommon, false},
        {{T::NonCommon, T::Drink}, T::Holdable, true},  // any type of the list
        {{T::Knife, T::Holdable}, T::Drink, false},
        {{}, T::Holdable, false},
        {{T::Food}, T::Holdable, true},  // from the first of its two rows
    };
    for (const Case& c : cases) {
        std::string label;
        for (T t : c.types) label += std::to_string(static_cast<int>(t)) + " ";
        EXPECT_EQ(checker.CheckInheritance(c.types, c.target), c.want)
            << "[" << label << "] -> " << static_cast<int>(c.target);
    }
}

// The expected chain runs from the root down to the type, and the rules follow that order.
// DrinkPitcher has Holdable's two rules, then Drink's one, then its own, four in all. Food stands
// in its chain twice, once for each row, so both PlateColliderPart and OvenColliderPart are kept.
TEST(TypeTableTest, RulesListTheRootFirstAndEveryRowOfAType) {
    const ZovCommonObjectCollisionDataChecker checker = Kitchen();
    struct Case {
        T type;
        std::vector<T> chain;
        std::vector<std::string> rules;
    };
    const Case cases[] = {
        {T::Holdable, {T::Holdable}, {"TableSurfaceCol", "GarbageColliderPart"}},
        {T::Drink, {T::Holdable, T::Drink}, {"TableSurfaceCol", "GarbageColliderPart", "DrinkPlaceColliderPart"}},
        {T::DrinkPitcher,
         {T::Holdable, T::Drink, T::DrinkPitcher},
         {"TableSurfaceCol", "GarbageColliderPart", "DrinkPlaceColliderPart", "PitcherColliderPart"}},
        {T::Fruit, {T::Fruit}, {"BowlColliderPart"}},
        {T::Food,
         {T::Holdable, T::Food, T::Food},
         {"TableSurfaceCol", "GarbageColliderPart", "PlateColliderPart", "OvenColliderPart"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A missing key ends the test here, before at() is called on it.
        ASSERT_TRUE(checker.InheritanceData.count(c.type));
        EXPECT_EQ(checker.InheritanceData.at(c.type), c.chain);
        EXPECT_EQ(Ids(checker.ColWith.at(c.type)), c.rules);
    }
    // Seed is named only as Fruit's base, which does not give it an entry.
    EXPECT_FALSE(checker.InheritanceData.count(T::Seed));
    // Its own rules only, from its first row.
    ASSERT_NE(checker.GetCollideWithData(T::Food), nullptr);
    // ColWith holds four rules for Food; this lookup leaves out Holdable's two and the second
    // row's OvenColliderPart.
    EXPECT_EQ(Ids(*checker.GetCollideWithData(T::Food)), (std::vector<std::string>{"PlateColliderPart"}));
    EXPECT_EQ(checker.GetCollideWithData(T::Seed), nullptr);
}

// A chain that loops must end before a type repeats. From Hat the way goes to Beard and back to
// Hat, so the chain is {Beard, Hat}; from Key it goes through Bag and Toy to Key again, giving
// {Toy, Bag, Key}.
TEST(TypeTableTest, AnInheritanceLoopIsLoggedAndItsChainStops) {
    struct Case {
        const char* name;
        std::vector<CommonObjectCol> rows;
        T type;
        std::vector<T> chain;
    };
    const Case cases[] = {
        {"self", {Row(T::Toy, T::Toy, {"BoxColliderPart"})}, T::Toy, {T::Toy}},
        {"pair",
         {Row(T::Hat, T::Beard, {"HeadColliderPart"}), Row(T::Beard, T::Hat, {"ChinColliderPart"})},
         T::Hat,
         {T::Beard, T::Hat}},
        {"three",
         {Row(T::Key, T::Bag, {}), Row(T::Bag, T::Toy, {}), Row(T::Toy, T::Key, {})},
         T::Key,
         {T::Toy, T::Bag, T::Key}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the checker, so the warning counted comes from this
        // table and not an earlier one.
        platform::LogCapture log;
        const ZovCommonObjectCollisionDataChecker checker(Table(c.rows));
        EXPECT_EQ(checker.InheritanceData.at(c.type), c.chain);
        EXPECT_GE(log.CountContaining(platform::LogLevel::Warning, "loops back"), 1);
    }
    // A second row for Food and a base without a row are not loops, so neither may log a warning.
    platform::LogCapture log;
    const ZovCommonObjectCollisionDataChecker sound = Kitchen();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

class TypeTableFileTest : public testing_support::AppTest {};

TEST_F(TypeTableFileTest, LoadsRowsByNameFromResources) {
    testing_support::TempDir res;
    // The second row names its base as text, so loading must turn the name into the enum value for
    // the chain to work.
    res.Write("Data/Kitchen.json", R"({"m_commonObjectColsData": [
        {"m_type": "Holdable", "m_collideWith": [{"m_colliderID": "Table", "m_comparisonType": "StartsWith",
            "m_stickMode": "TransformToTransform", "m_moveTransform": "Handle", "m_stickOffset": [0.5, -1]}]},
        {"m_type": "Drink", "m_inheritedFrom": "Holdable",
         "m_collideWith": [{"m_colliderID": "CupSurfaceCol", "m_isTrigger": true}]}]})");
    res.Write("Data/Broken.json", "[1, 2]");
    // Load takes a path relative to this root and without the .json ending, so the root is set
    // first.
    platform::Resources::SetRoot(res.path());
    auto table = platform::Resources::Load<CommonObjectCollisionData>("Data/Kitchen");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->m_commonObjectColsData.size(), 2u);
    const CommonObjectCollideWith& first = table->m_commonObjectColsData[0].m_collideWith.at(0);
    EXPECT_EQ(first.m_comparisonType, ComparisonType::StartsWith);
    EXPECT_EQ(first.m_stickMode, StickMode::TransformToTransform);
    EXPECT_EQ(first.m_moveTransform, "Handle");
    EXPECT_FLOAT_EQ(first.m_stickOffset.y, -1);
    const ZovCommonObjectCollisionDataChecker checker(table);
    EXPECT_TRUE(checker.CheckInheritance({T::Drink}, T::Holdable));
    EXPECT_EQ(Ids(checker.ColWith.at(T::Drink)), (std::vector<std::string>{"Table", "CupSurfaceCol"}));

    // Well-formed JSON with an array at the top is refused: the result is null and a warning names
    // the path.
    EXPECT_FALSE(platform::Resources::Load<CommonObjectCollisionData>("Data/Broken"));
    EXPECT_GE(log.CountContaining(platform::LogLevel::Warning, "Data/Broken"), 1);
}

}  // namespace
