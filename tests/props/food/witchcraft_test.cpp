/*
 * Builds a scene of cauldrons, coloured gems and phials as JSON and plays the chain from gem to
 * brew to phial to candle. A gem fed to the cauldron sets a target colour that the shown brew
 * reaches over time, a phial held over the pot fills and takes on that target, and a tap on the
 * full phial creates a candle of the same colour. The tests drive the contacts by hand and then
 * run frames, so the waits between calls decide which stage is observed. The rest covers refused
 * materials, candles that cannot be created, the colour text used in saves, and the growth of the
 * bubbles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/text_format.h"
#include "props/food/witch_color.h"
#include "props/food/zov_candle_phial.h"
#include "props/food/zov_witch_candle.h"
#include "props/food/zov_witch_cauldron.h"
#include "tests/props/food/take_in_scene.h"

using namespace take_in_scene;

namespace {

// With `bubbles` at 0 both the Bubbles node and the m_bubbleParent reference are left out, so the
// JSON never refers to a node that is not there. Otherwise the sprites are named B0, B1 and so on,
// and the tests look them up by those paths.
std::string Cauldron(const std::string& name, float x, int bubbles) {
    std::string list;
    for (int i = 0; i < bubbles; ++i) list += (i ? "," : "") + Sprite("B" + std::to_string(i));
    return N(name, x, 0,
             R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Pot"}) +
                 R"(}, {"type": "ZovWitchCauldron", "m_liquidRenderer": )" + Ref("Brew", "SpriteRenderer") +
                 (bubbles ? R"(, "m_bubbleParent": {"ref": "Bubbles"})" : "") + "}",
             Place("Pot", 0, 0.5f) + "," + Sprite("Brew") + (bubbles ? "," + N("Bubbles", 0, 0.3f, "", list) : ""));
}
// `id` names the machine the material is meant for, and `color` is pasted in as raw JSON, so it
// has to be a complete array such as [1, 0, 0, 1].
std::string Gem(const std::string& name, float x, const std::string& id, const std::string& color) {
    return Item(name, x, 2, R"({"type": "ZovWitchcraftMaterial", "m_materialDatas": [{"m_materialID": ")" + id +
                                 R"(", "m_color": )" + color + R"(, "m_objectPath": ""}]})");
}
// `candle` is the creation path of what a tap pours, relative to Templates/Objects and without the
// extension: "Witch/Candle" is the Candle.json that SetUp writes.
std::string Phial(const std::string& name, float x, const std::string& candle = "Witch/Candle") {
    return Prop(name, x, 2, R"("Drink")",
                R"({"type": "ZovStickable"}, {"type": "ZovCandlePhial", "m_drinkID": "brew",
                  "m_textureMask": {"ref": "LiquidMask", "component": "SpriteMask"}, "m_texturePlace": {"ref": "LiquidPlace"},
                  "m_texture": {"ref": "LiquidPlace/Liquid", "component": "SpriteRenderer"},
                  "m_candle": ")" + candle + R"("})",
                "",
                R"({"name": "LiquidMask", "components": [{"type": "SpriteMask", "sprite": "Sprites/box"}]},
                   {"name": "LiquidPlace", "children": [{"name": "Liquid", "components": [{"type": "SpriteRenderer",
                     "sprite": "Sprites/box", "color": "#FFFFFF"}]}]})");
}

// Serves both as the template on disk and as the prop "Mould" placed in the scene, so a poured
// candle and a placed one have the same parts.
std::string Candle(const std::string& name, float x = 0, float y = 0) {
    return Prop(name, x, y, R"("Holdable")",
                R"({"type": "ZovWitchCandle", "m_sprite": {"ref": "Parts/Body", "component": "SpriteRenderer"}})");
}

class WitchcraftTest : public TakeInSceneTest {
protected:
    void SetUp() override {
        TakeInSceneTest::SetUp();
        // The template has to be on disk before a phial is tapped, because the candle is created
        // from it at run time.
        res.Write("Templates/Objects/Witch/Candle.json", Candle("Candle"));
        // "Two" and "Bare" differ from the main cauldron in bubble count. "Pebble" is made for
        // another machine, "Lost" names a template that is never written, and "Astray" uses a path
        // that climbs out of its folder.
        LoadKitchen(Cauldron("Cauldron", -2, 6) + "," + Cauldron("Two", 1, 2) + "," + Cauldron("Bare", 3.5f, 0) + "," +
                    Gem("Ruby", -3, "Cauldron", "[1, 0, 0, 1]") + "," + Gem("Sapphire", -2.6f, "Cauldron", "[0, 0, 1, 1]") +
                    "," + Gem("Emerald", -2.2f, "Cauldron", "[0, 1, 0, 1]") + "," +
                    Gem("Pebble", -1.8f, "MiracleSeedMaker", "[1, 1, 0, 1]") + "," + Phial("Phial", -1) + "," +
                    Phial("Other", -0.5f) + "," + Phial("Lost", 0.5f, "Witch/Missing") + "," +
                    Phial("Astray", 1.5f, "../Witch/Candle") + "," + Candle("Mould", 5, 3));
        cauldron = Get<ZovWitchCauldron>("Cauldron");
        phial = Get<ZovCandlePhial>("Phial");
    }
    bool Feed(const std::string& item) { return DropTo(cauldron, item, "Cauldron/Pot"); }
    // The tolerance of 0.02 is about five steps of an 8-bit channel, so colours that went through
    // the hex text still match: 0.5 comes back as 128/255, about 0.502.
    static void Near(const platform::Color& a, const platform::Color& b, float eps = 0.02f) {
        EXPECT_NEAR(a.r, b.r, eps);
        EXPECT_NEAR(a.g, b.g, eps);
        EXPECT_NEAR(a.b, b.b, eps);
        EXPECT_NEAR(a.a, b.a, eps);
    }
    // Candles poured so far, wherever they rest.
    std::vector<ZovWitchCandle*> Poured() {
        std::vector<ZovWitchCandle*> out;
        // Searches from the scene roots, inactive nodes included, since a new candle need not rest
        // under Content. "Mould" is left out because it was placed by the scene and not poured.
        for (auto& root : platform::App::Current()->scenes().activeScene()->roots())
            for (ZovWitchCandle* c : root->GetComponentsInChildren<ZovWitchCandle>(true))
                if (c->Owner()->node()->name() != "Mould") out.push_back(c);
        return out;
    }
    int Candles() { return static_cast<int>(Poured().size()); }
    // Held over the cauldron until full.
    void Fill(ZovCandlePhial* p) {
        // One contact is enough to start the filling, and the frames that follow carry it on. A
        // failed assertion here leaves only this helper, so the calling test would still go on.
        p->OnDragged(nullptr, Touch(p->Owner()->node()->name(), "Cauldron/Pot"));
        Seconds(4);
        ASSERT_TRUE(p->IsFull());
    }

    ZovWitchCauldron* cauldron = nullptr;
    ZovCandlePhial* phial = nullptr;
};

TEST_F(WitchcraftTest, EachMaterialTurnsTheBrewToItsColourInHalfASecondFromWhateverWasShowing) {
    using platform::Color;
    Near(cauldron->ShownColor(), Color::white());
    ASSERT_TRUE(Feed("Ruby"));
    Near(cauldron->GetColor(), Color(1, 0, 0, 1));  // the target changes at once
    Near(cauldron->ShownColor(), Color::white());  // the brew follows after the take-in
    Seconds(0.45f);
    EXPECT_TRUE(InTrash(Obj("Ruby")));
    // The two waits add up to one second, enough for the take-in and then the half-second turn.
    Seconds(0.55f);
    Near(cauldron->ShownColor(), Color(1, 0, 0, 1));
    Near(Get<platform::SpriteRenderer>("Cauldron/Bubbles/B0")->color(), Color(1, 0, 0, 1));  // the bubbles too

    ASSERT_TRUE(Feed("Sapphire"));
    Seconds(0.45f);
    // 0.7 seconds after the feed the turn has begun but not ended, so red and blue are both still
    // present. Feeding the Emerald at this moment makes the next turn start from a mixed colour.
    Seconds(0.25f);
    const Color half = cauldron->ShownColor();
    EXPECT_GT(half.r, 0.2f);
    EXPECT_GT(half.b, 0.2f) << "half-way from red to blue";
    ASSERT_TRUE(Feed("Emerald"));
    Seconds(1.1f);
    Near(cauldron->ShownColor(), Color(0, 1, 0, 1));  // no mixing: the last material decides
    // The save holds the target colour as RRGGBBAA hex.
    EXPECT_EQ(cauldron->ComponentSave(nullptr, nullptr, false), R"({"m_color":"#00FF00FF"})");
}

TEST_F(WitchcraftTest, AMaterialForAnotherMachineIsRefusedAndAPhialIsTakenButNotSwallowed) {
    EXPECT_FALSE(cauldron->IsValidStickingObj(Obj("Pebble")));
    ASSERT_TRUE(Feed("Phial"));
    Seconds(1);
    EXPECT_FALSE(InTrash(Obj("Phial")));
    EXPECT_EQ(Sounding("garbage", true), 0);
}

TEST_F(WitchcraftTest, APhialOverTheCauldronFillsWithTheBrewAndATapOnAFullOnePoursACandleOfThatColour) {
    ASSERT_TRUE(Feed("Ruby"));
    // Two frames are too few for the brew to turn, which is what lets the check below tell the
    // target colour from the shown one.
    Step(2);
    phial->OnDragged(nullptr, Touch("Phial", "Cauldron/Pot"));
    EXPECT_EQ(Sounding("pour", true), 1);
    Near(phial->GetColor(), platform::Color(1, 0, 0, 1));  // the target colour, while the brew still turns
    Seconds(1);
    phial->OnExitPlace(nullptr, Touch("Phial", "Cauldron/Pot"));
    const float part = phial->Level();
    // The level is a height that rises from TextureEmptyTargetY, below zero, up to 0 when full, so
    // a part-filled phial lies strictly between the two.
    EXPECT_GT(part, phial->TextureEmptyTargetY());
    EXPECT_LT(part, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(phial->Level(), part) << "taken away early it keeps its level";
    phial->OnTap(nullptr);
    Step(2);
    EXPECT_EQ(Candles(), 0) << "only a full phial makes a candle";

    phial->OnDragged(nullptr, Touch("Phial", "Cauldron/Pot"));
    Seconds(4);
    ASSERT_TRUE(phial->IsFull());
    const std::string saved = phial->ComponentSave(nullptr, nullptr, false);
    // An m_filled of 0.0 means full, as it stores the level height and not an amount.
    EXPECT_EQ(saved, R"({"m_color":"#FF0000FF","m_filled":0.0})") << saved;
    phial->OnTap(nullptr);
    Step(3);
    ASSERT_EQ(Candles(), 1);
    EXPECT_TRUE(phial->IsEmpty());
    ZovWitchCandle* candle = Poured()[0];
    // Tests only that the name starts with "Candle", leaving room for a suffix on the created
    // object.
    EXPECT_EQ(candle->Owner()->node()->name().rfind("Candle", 0), 0u) << candle->Owner()->node()->name();
    Near(candle->m_sprite->color(), platform::Color(1, 0, 0, 1));
    EXPECT_EQ(candle->ComponentSave(nullptr, nullptr, false), R"({"m_color":"#FF0000FF"})");

    auto* other = Get<ZovCandlePhial>("Other");
    other->ComponentJsonRead(saved, nullptr);
    EXPECT_TRUE(other->IsFull()) << "a saved phial comes back full";
    Near(other->GetColor(), platform::Color(1, 0, 0, 1));
    // The two fields are read independently: the unreadable colour is dropped while the level of
    // -0.25 is still applied.
    other->ComponentJsonRead(R"({"m_color":"not a colour","m_filled":-0.25})", nullptr);
    Near(other->GetColor(), platform::Color(1, 0, 0, 1));  // a bad colour text is kept out
    EXPECT_NEAR(other->Level(), -0.25f, 1e-6);
}

TEST_F(WitchcraftTest, ACandleThatCannotBeMadeLeavesThePhialFullWithOnlyTheCreatorsLine) {
    struct Case {
        // `said` is a piece of text the creator's error line must contain: the path itself for the
        // missing template, the word "refused" for the one that climbs out.
        const char* phial;
        const char* said;
    };
    for (const Case& c : {Case{"Lost", "Witch/Missing"}, Case{"Astray", "refused"}}) {
        SCOPED_TRACE(c.phial);
        auto* p = Get<ZovCandlePhial>(c.phial);
        Fill(p);
        // Counted after the filling, so that only messages caused by the tap are measured.
        const int errors = log.Count(platform::LogLevel::Error), warnings = log.Count(platform::LogLevel::Warning);
        p->OnTap(nullptr);
        Step(3);
        EXPECT_EQ(Candles(), 0);
        EXPECT_TRUE(p->IsFull()) << "still full, to try again";
        EXPECT_EQ(log.Count(platform::LogLevel::Error), errors + 1) << "the creator's line, no other";
        EXPECT_EQ(log.CountContaining(platform::LogLevel::Error, c.said), 1);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), warnings);
    }
}

TEST_F(WitchcraftTest, ColourTextsRoundTripAndABadTextLeavesTheColourAsItWas) {
    struct Case {
        platform::Color color;
        const char* text;
    };
    // Channels are rounded to the nearest of 255 steps: 0.5 gives 127.5 and so 80 in hex, 0.25
    // gives 63.75 and so 40.
    for (const Case& c : {Case{{1, 0, 0, 1}, "#FF0000FF"}, Case{{0, 0.5f, 1, 0.25f}, "#0080FF40"},
                          Case{{0.2f, 0.4f, 0.6f, 1}, "#336699FF"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(witch_color::ToText(c.color), c.text);
        platform::Color back = platform::Color::white();
        ASSERT_TRUE(witch_color::FromText(c.text, back));
        // Compares texts and not floats, because 0.5 does not survive the 8-bit step exactly.
        EXPECT_EQ(witch_color::ToText(back), c.text);
    }
    auto* bare = Get<ZovWitchCauldron>("Bare");
    bare->ComponentJsonRead(R"({"m_color":"#0000FFFF"})", nullptr);
    bare->ComponentJsonRead(R"({"m_color":"purple-ish"})", nullptr);
    // The read colour is checked after the start call, whereas the candle further down shows its
    // colour straight from the read.
    bare->OnStartGame();
    Near(bare->ShownColor(), platform::Color(0, 0, 1, 1));  // a saved brew shows at once; the bad text changed nothing
    auto* candle = Get<ZovWitchCandle>("Mould");
    candle->ComponentJsonRead(R"({"m_color":"#00FF00FF"})", nullptr);
    candle->ComponentJsonRead(R"({"m_color":"nope"})", nullptr);
    Near(candle->m_sprite->color(), platform::Color(0, 1, 0, 1));
}

TEST_F(WitchcraftTest, ASaveMidTakeInTrashesTheMaterialAndTheNextStartShowsItsColour) {
    ASSERT_TRUE(Feed("Sapphire"));
    // Three frames in, the take-in is still running, so it is the save call that puts the gem in
    // the trash. Saving therefore changes the scene as well as returning text.
    Step(3);
    const std::string saved = cauldron->ComponentSave(nullptr, nullptr, false);
    EXPECT_TRUE(InTrash(Obj("Sapphire")));
    EXPECT_EQ(saved, R"({"m_color":"#0000FFFF"})");
    auto* bare = Get<ZovWitchCauldron>("Bare");
    bare->ComponentJsonRead(saved, nullptr);
    bare->OnStartGame();
    Near(bare->ShownColor(), platform::Color(0, 0, 1, 1));
    Seconds(1);
    Near(cauldron->ShownColor(), platform::Color(0, 0, 1, 1));  // play goes on after the save
}

TEST_F(WitchcraftTest, BubblesKeepRisingAndTwoBubblesPrewarmNone) {
    auto* two = Get<ZovWitchCauldron>("Two");
    EXPECT_EQ(two->BubbleCount(), 2u);
    EXPECT_EQ(Get<ZovWitchCauldron>("Bare")->BubbleCount(), 0u);
    // None was given a head start: the one that grows started from nothing a frame or two ago.
    EXPECT_LE(two->GrowingBubbles(), 1u);
    for (const char* b : {"Two/Bubbles/B0", "Two/Bubbles/B1"})
        EXPECT_LT(Find("Content")->Find(b)->localScale().x, 0.3f) << b;
    int popped = 0;
    // Starting from zero means the first frame cannot count as a pop, since a scale is only
    // counted when it falls below the one before.
    float last[6] = {};
    for (int i = 0; i < 180; ++i) {
        Step();
        for (int b = 0; b < 6; ++b) {
            const float s = Find("Content")->Find("Cauldron/Bubbles/B" + std::to_string(b))->localScale().x;
            if (s < last[b]) ++popped;
            last[b] = s;
        }
    }
    EXPECT_GT(popped, 0) << "a bubble grows to full size and pops";
    EXPECT_GE(cauldron->GrowingBubbles(), 1u) << "there is always one growing";
}

}  // namespace
