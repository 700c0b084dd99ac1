// The studio's shredder: a sheet put into its mouth slides down while it shakes and comes out as
// shredded paper; the sheet stays gone over later visits, also when the visit ended mid-shred.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "props/home/home_services.h"
#include "props/home/zov_paper.h"
#include "props/home/zov_shredder.h"
#include "tests/props/home/home_location.h"

using platform::LogLevel;

namespace {

// Opens the studio for each test and caches no component, so tests can reopen it without fetching
// anything again.
class ShredderTest : public home_testing::HomeLocation {
protected:
    ShredderTest() : HomeLocation("ferlastore6") {}
    void SetUp() override {
        HomeLocation::SetUp();
        Open();
    }
    platform::Node* Bin() { return Deep("ShredderBinSurfaceCol"); }
    // Drops the sheet just above the mouth and steps until shredding begins, so callers start
    // timing from the same moment. The wait gives up after 60 steps, or at once if the sheet has
    // no ZovPaper; callers check the outcome themselves.
    void IntoShredder(const std::string& paper) {
        Carry(Deep(paper), Deep("ShredderPlacePart")->position() + platform::Vector3{0, 0.3f, 0});
        // It starts once it has settled into the mouth.
        auto* sheet = Comp<ZovPaper>(paper);
        for (int i = 0; i < 60 && sheet && !sheet->IsShredding(); ++i) Step(1);
    }
    // Matches by name prefix, so a suffix after `fs6ShreddedPaper` does not matter. Emptied refs
    // count as 0.
    int ShreddedOnBin() {
        int n = 0;
        for (const auto& ref : Bin()->children()) n += ref.Get() && ref.Get()->name().starts_with("fs6ShreddedPaper") ? 1 : 0;
        return n;
    }
    void NoWarnings() {
        for (const auto& line : log.lines())
            if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
    }
};

TEST_F(ShredderTest, ASheetSlidesInWhileItShakesAndComesOutShreddedAndStaysGone) {
    ZovObject* paper = Obj("fs6Paper1");
    ASSERT_TRUE(paper);
    // Measured before the sheet goes in, as this is the position the shaking and the final stop
    // are compared with.
    const platform::Vector3 rest = Deep("Shredder")->FindChild("Parts")->localPosition();
    IntoShredder("fs6Paper1");
    ASSERT_EQ(paper->node()->parent(), Deep("ShredderPlacePart"));
    EXPECT_TRUE(paper->IsInAction);
    EXPECT_TRUE(home::ComponentOf<ZovPaper>(paper)->IsShredding());
    const float y0 = paper->node()->localPosition().y;
    Step(10);
    EXPECT_LT(paper->node()->localPosition().y, y0) << "sliding down";
    const platform::Vector3 shaking = Deep("Shredder")->FindChild("Parts")->localPosition();
    // Either axis will do, since a shake can pass through its rest value on one of them at the
    // moment of the check.
    EXPECT_TRUE(shaking.x != rest.x || shaking.y != rest.y) << "the machine shakes";
    Seconds(1.2f);
    EXPECT_TRUE(InTrash(paper));
    ASSERT_EQ(ShreddedOnBin(), 1);
    // The sheet records the shreds as what it turned into, by an id that begins with their name.
    ASSERT_EQ(paper->PuffInto.size(), 1u);
    EXPECT_TRUE(paper->PuffInto[0].starts_with("fs6ShreddedPaper"));
    // The machine gets another half second to settle before it is measured against its rest
    // position.
    Seconds(0.5f);
    const platform::Vector3 after = Deep("Shredder")->FindChild("Parts")->localPosition();
    EXPECT_NEAR(after.x, rest.x, 1e-3) << "still again";
    EXPECT_NEAR(after.y, rest.y, 1e-3);

    // Over two more visits the sheet does not come home beside its shreds.
    for (int visit = 0; visit < 2; ++visit) {
        Game()->Save();
        Open();
        EXPECT_FALSE(Deep("fs6Paper1")) << "visit " << visit;
        EXPECT_EQ(ShreddedOnBin(), 1);
    }
    NoWarnings();
}

TEST_F(ShredderTest, LeavingMidShredThrowsTheSheetAwayAtOnce) {
    IntoShredder("fs6Paper2");
    // Long enough to be under way but too short to finish: the ASSERT below proves that the sheet
    // still exists, so its later absence comes from the save.
    Seconds(0.3f);
    ASSERT_TRUE(Obj("fs6Paper2"));
    // Uses the save made on leaving, not plain Save(), because that is the step that must settle a
    // half-shredded sheet.
    Game()->SaveBeforeLeaving();
    // Opening comes first here, so visit 0 reads the leaving save and visit 1 reads an ordinary
    // save made after it.
    for (int visit = 0; visit < 2; ++visit) {
        Open();
        EXPECT_FALSE(Deep("fs6Paper2")) << "visit " << visit;
        EXPECT_TRUE(Deep("fs6Paper1")) << "the other sheet is untouched";
        Game()->Save();
    }
    NoWarnings();
}

}  // namespace
