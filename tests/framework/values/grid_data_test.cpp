/*
 * Checks two small value records: GridData, whose index operator chooses between row and column,
 * and ImageData, which can be copied under another name. Both are compared with their exact JSON
 * text, so field names and their order are part of what must stay stable.
 */
#include "framework/values/grid_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/values/image_data.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"

namespace {

TEST(GridDataTest, IndexZeroIsTheRowAndAnyOtherTheColumn) {
    GridData g(2, 3);
    EXPECT_EQ(g[0], 2);
    EXPECT_EQ(g[1], 3);
    EXPECT_EQ(g[5], 3);
    EXPECT_EQ(g[-1], 3);
    g[0] = 7;
    // The operator returns a reference, so writing through index 9 changes m_col.
    g[9] = 8;
    EXPECT_EQ(g.m_row, 7);
    EXPECT_EQ(g.m_col, 8);
    EXPECT_TRUE(g.IsEqual(GridData(7, 8)));
    EXPECT_FALSE(g.IsEqual(GridData(8, 7)));
    EXPECT_EQ(platform::JsonRecord::ToJson(g), R"({"m_row":7,"m_col":8})");
}

TEST(ImageDataTest, CopiesPlacementUnderANewName) {
    const ImageData src("sun", {1, 2}, {3, 4}, 45);
    const ImageData copy("moon", src);
    EXPECT_EQ(copy.m_spriteName, "moon");
    EXPECT_EQ(copy.m_pos, (platform::Vector2{1, 2}));
    EXPECT_EQ(copy.m_size, (platform::Vector2{3, 4}));
    EXPECT_EQ(copy.m_rotation, 45);

    const std::string json = platform::JsonRecord::ToJson(copy);
    // Vectors are saved as arrays, and whole values keep their decimal point because they are
    // floating point.
    EXPECT_EQ(json, R"({"m_spriteName":"moon","m_pos":[1.0,2.0],"m_size":[3.0,4.0],"m_rotation":45.0})");
    ImageData back;
    ASSERT_EQ(platform::JsonRecord::FromJson(json, back), platform::JsonRecord::ParseResult::Ok);
    EXPECT_EQ(back.m_spriteName, "moon");
    EXPECT_EQ(back.m_size, (platform::Vector2{3, 4}));
}

}  // namespace
