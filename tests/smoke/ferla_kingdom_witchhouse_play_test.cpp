// The witch's house played by touch through the real App loop: toadstool, moonflower and frog leaf
// dropped into the cauldron each turn the brew to their colour, a phial held in the brew fills with
// it and a tap on the full phial pours a candle of that colour; then the house is left (once with a
// leaf still going in) and found again as it was left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/text_format.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "props/food/zov_candle_phial.h"
#include "props/food/zov_witch_candle.h"
#include "props/food/zov_witch_cauldron.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kHouse = "ferla_kingdom_witchhouse";
Color Html(const char* text) {
    Color c = Color::white();
    TextFormat::TryParseHtmlColor(text, c);
    return c;
}
const Color kLilac = Html("#B39DDB");
const Color kRed = Html("#E53935");
const Color kBlue = Html("#1E88E5");
const Color kGreen = Html("#43A047");

class WitchHousePlayTest : public LocationPlayTest {
protected:
    ZovWitchCauldron* Cauldron() { return On<ZovWitchCauldron>(Prop("Cauldron")); }
    Color Brew() { return On<SpriteRenderer>(Prop("Cauldron/Parts/Brew"))->color(); }
    ZovCandlePhial* Phial(const std::string& name) { return On<ZovCandlePhial>(Anywhere(name)); }
    bool Gone(const std::string& name) {
        Node* n = Anywhere(name);
        auto* o = n ? n->GetComponent<ZovObject>() : nullptr;
        return !o || o->Trashed;
    }
    // Candles poured from phials, wherever they rest.
    std::vector<ZovWitchCandle*> Poured() {
        std::vector<ZovWitchCandle*> out;
        for (ZovWitchCandle* c : Prop("")->GetComponentsInChildren<ZovWitchCandle>(true))
            if (c->Owner()->name().starts_with(ZovCandlePhial::kCandleTag) && !c->Owner()->Trashed) out.push_back(c);
        return out;
    }
    // Let go over the cauldron's mouth.
    void IntoCauldron(const std::string& prop, int settle) {
        Node* mouth = Prop("Cauldron/TakeInHopper");
        DropAt(Anywhere(prop), mouth->position().x, mouth->position().y);
        Run(settle);
    }
    // A finger carries the prop through the world point (x, y), lingers there for `frames` and
    // carries it on to (toX, toY) where it lets go; the prop rides kLift above the finger.
    void CarryThrough(Node* prop, float x, float y, int frames, float toX, float toY) {
        ASSERT_TRUE(prop);
        Vector2 finger = Screen(prop->position().x, prop->position().y);
        Input::Of(app).PointerDown(0, finger);
        Run(2);
        auto moveTo = [&](Vector2 to) {
            const Vector2 from = finger;
            for (int i = 1; i <= 20; ++i) {
                finger = from + (to - from) * (i / 20.0f);
                Input::Of(app).PointerMove(0, finger);
                Run(1);
            }
        };
        moveTo(Screen(x, y - kLift));
        for (int i = 0; i < frames; ++i) {
            Input::Of(app).PointerMove(0, finger);
            Run(1);
        }
        moveTo(Screen(toX, toY - kLift));
        Input::Of(app).PointerUp(0, finger);
        Run(1);
    }
    void ExpectClean() {
        for (const auto& line : log.lines())
            if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
    }
    static void Near(const Color& a, const Color& b) {
        EXPECT_NEAR(a.r, b.r, 0.01f);
        EXPECT_NEAR(a.g, b.g, 0.01f);
        EXPECT_NEAR(a.b, b.b, 0.01f);
        EXPECT_NEAR(a.a, b.a, 0.01f);
    }
};

TEST_F(WitchHousePlayTest, EachMaterialColoursTheBrewAPhialPoursACandleOfItAndAReturnFindsAllAsLeft) {
    Open(kHouse);
    ZovWitchCauldron* cauldron = Cauldron();
    ASSERT_TRUE(cauldron);
    Near(Brew(), kLilac);
    EXPECT_GE(cauldron->GrowingBubbles(), 1u) << "the brew bubbles";

    IntoCauldron("fkwchToadstool", 60);
    EXPECT_TRUE(Gone("fkwchToadstool")) << "swallowed";
    Near(Brew(), kRed);
    IntoCauldron("fkwchMoonflower", 36);
    const Color turning = Brew();
    EXPECT_GT(turning.b, kRed.b + 0.1f);
    EXPECT_GT(turning.r, kBlue.r + 0.1f) << "half-way from red to blue";
    Run(30);
    Near(Brew(), kBlue);
    IntoCauldron("fkwchFrogLeaf", 60);
    Near(Brew(), kGreen);  // no mixing: the last one decides
    for (const Ref<Node>& bubble : Prop("Cauldron/Parts/Bubbles")->children())
        Near(On<SpriteRenderer>(bubble.Get())->color(), kGreen);

    // A phial is taken into the brew and fills there, but is not swallowed.
    ZovCandlePhial* phial = Phial("fkwchPhial1");
    Node* mouth = Prop("Cauldron/TakeInHopper");
    DragTo(Anywhere("fkwchPhial1"), mouth->position().x, mouth->position().y - kLift, 180);
    Run(60);
    EXPECT_EQ(ParentName(Anywhere("fkwchPhial1")), "TakeInHopper") << "it stands in the brew";
    EXPECT_FALSE(Gone("fkwchPhial1"));
    ASSERT_TRUE(phial->IsFull());
    Near(phial->GetColor(), kGreen);

    // Onto the table, and a tap pours the candle beside it.
    Node* table = Prop("Table/Parts/TableSurfaceCol");
    DropAt(Anywhere("fkwchPhial1"), table->position().x - 1.2f, table->position().y + 0.5f);
    Run(60);
    ASSERT_EQ(ParentName(Anywhere("fkwchPhial1")), "TableSurfaceCol");
    Node* at = Anywhere("fkwchPhial1");
    TapWorld(at->position().x, at->position().y);
    Run(90);
    ASSERT_EQ(Poured().size(), 1u);
    ZovWitchCandle* candle = Poured()[0];
    const std::string candleName = candle->Owner()->name();
    EXPECT_EQ(ParentName(candle->Owner()->node()), "TableSurfaceCol") << "it stands beside the phial";
    Near(candle->m_sprite->color(), kGreen);
    EXPECT_TRUE(phial->IsEmpty());
    TapWorld(at->position().x, at->position().y);
    Run(30);
    EXPECT_EQ(Poured().size(), 1u) << "an empty phial pours nothing";

    // The second phial, only partly filled, keeps its level and makes no candle.
    CarryThrough(Anywhere("fkwchPhial2"), mouth->position().x, mouth->position().y, 45, table->position().x - 0.2f,
                 table->position().y + 0.5f);
    Run(60);
    ASSERT_EQ(ParentName(Anywhere("fkwchPhial2")), "TableSurfaceCol");
    ZovCandlePhial* second = Phial("fkwchPhial2");
    const float part = second->Level();
    EXPECT_GT(part, second->TextureEmptyTargetY());
    EXPECT_LT(part, -0.01f);
    Node* other = Anywhere("fkwchPhial2");
    TapWorld(other->position().x, other->position().y);
    Run(30);
    EXPECT_EQ(Poured().size(), 1u);

    ASSERT_TRUE(AwayAndBack(kHouse, "ferlaroom1", 30));
    Near(Brew(), kGreen);  // the brew shows its colour from the start
    Near(Cauldron()->GetColor(), kGreen);
    ASSERT_EQ(Poured().size(), 1u);
    EXPECT_EQ(Poured()[0]->Owner()->name(), candleName);
    Near(Poured()[0]->m_sprite->color(), kGreen);
    EXPECT_TRUE(Phial("fkwchPhial1")->IsEmpty());
    Near(Phial("fkwchPhial1")->GetColor(), kGreen);
    EXPECT_NEAR(Phial("fkwchPhial2")->Level(), part, 0.001f) << "the part-filled phial as it was";
    Near(On<ZovWitchCandle>(Anywhere("fkwchCandle1"))->m_sprite->color(), Color::white());
    ExpectClean();
}

TEST_F(WitchHousePlayTest, ASaveWhileAMaterialGoesInLetsPlayGoOnAndLeavingMidTakeInKeepsItsColour) {
    Open(kHouse);
    IntoCauldron("fkwchToadstool", 6);
    ASSERT_FALSE(Gone("fkwchToadstool")) << "still on its way in";
    testing_support::PlayController(app)->Save();  // as a pause saves
    EXPECT_TRUE(Gone("fkwchToadstool")) << "settled by the save";
    Run(60);
    Near(Brew(), kRed);
    IntoCauldron("fkwchMoonflower", 60);
    Near(Brew(), kBlue);  // the cauldron goes on taking materials

    IntoCauldron("fkwchFrogLeaf", 6);
    ASSERT_FALSE(Gone("fkwchFrogLeaf"));
    ASSERT_TRUE(AwayAndBack(kHouse, "ferlaroom1", 30));
    Near(Brew(), kGreen);  // its colour was taken as it went in
    EXPECT_EQ(ParentName(Anywhere("fkwchFrogLeaf")), "ShelfSurfaceCol") << "swallowed, and the shelf has it again";
    ExpectClean();
}

}  // namespace
