// Sprite parts, the special costume and the skin of a character's look.
#include <gtest/gtest.h>

#include "platform/resources/resources.h"
#include "tests/characters/character_scene.h"

using namespace character_scene;
using platform::Node;
using platform::SpriteRenderer;

namespace {

// The tests drive the looks in two ways, by direct calls on a component and by events sent to the
// character, because the two differ in whether a hidden part is shown again.
class CharacterLooksTest : public CharacterSceneTest {
protected:
    // The pointers kept here belong to the scene loaded in this method, so a test that loads again
    // has to look them up again.
    void SetUp() override {
        CharacterSceneTest::SetUp();
        ASSERT_TRUE(Load("", "", CharacterJson("kid1")));
        hair = Find("kid1/Parts/Hair")->GetComponent<CharacterComponent>();
        front = Find("kid1/Parts/Hair/Front")->GetComponent<SpriteRenderer>();
    }
    // A renderer without a sprite gives "none", so a missing sprite can be compared like any other
    // name.
    static std::string SpriteName(const SpriteRenderer* r) {
        return r->sprite() ? platform::Resources::NameOf(r->sprite()->resourcePath()) : std::string("none");
    }
    void Send(const std::string& id) {
        BaseSenderEv ev(id);
        ev.SetSenderID("Mirror");
        Char("kid1")->OnReceiveEvent(ev, EventScope::Global);
    }

    CharacterComponent* hair = nullptr;
    SpriteRenderer* front = nullptr;
};

TEST_F(CharacterLooksTest, RemovingAPartUnmarksItSoOnlyAChangeEventShowsItAgain) {
    // Variant 0 means no part: it clears the showing mark. Choosing variant 2 directly then loads
    // the sprite but leaves its alpha at 0, and the event for the same variant 2 makes it visible.
    hair->ChangeType(0);
    EXPECT_FALSE(hair->m_isShowing);
    EXPECT_FLOAT_EQ(front->color().a, 0);
    hair->ChangeType(2);
    EXPECT_EQ(SpriteName(front), "hair_2front");
    EXPECT_FLOAT_EQ(front->color().a, 0);
    Send("hair_2");
    EXPECT_TRUE(hair->m_isShowing);
    EXPECT_FLOAT_EQ(front->color().a, 1);

    // Hidden by hand: a new variant loads but stays hidden until shown by force.
    hair->HideComponent(false);
    hair->ChangeType(3);
    EXPECT_EQ(SpriteName(front), "hair_3front");  // both names are there: the first in name order
    EXPECT_FLOAT_EQ(front->color().a, 0);
    // The unforced call does not bring back a part that was hidden; the forced one does.
    hair->ShowComponent(false);
    EXPECT_FLOAT_EQ(front->color().a, 0);
    hair->ShowComponent(true);
    EXPECT_FLOAT_EQ(front->color().a, 1);

    // A variant without its sprite shows nothing.
    hair->ChangeType(5);
    // The sprite of variant 3 is cleared, not left in place under a new index.
    EXPECT_EQ(SpriteName(front), "none");
    EXPECT_FLOAT_EQ(front->color().a, 0);

    // The remove and hide events.
    hair->ChangeType(1);
    // Variant 1 resolves to a name without a number, unlike hair_2front and hair_3front.
    EXPECT_EQ(SpriteName(front), "hair_front");
    // Hiding keeps the variant and its sprite, so the part can come back as it was; the "off"
    // event further down resets the index to 0.
    Send("hair_hide");
    EXPECT_FALSE(hair->m_isShowing);
    EXPECT_EQ(hair->m_typeIndex, 1);
    EXPECT_TRUE(front->sprite());
    Send("hair_off");
    EXPECT_EQ(hair->m_typeIndex, 0);

    // A change event without a variant number after its id changes nothing, and says so.
    hair->ChangeType(2);
    for (const char* bad : {"hair_two", "hair_2.5", "hair_ 2"}) {
        SCOPED_TRACE(bad);
        log.Clear();
        Send(bad);
        // The index was 2 already, so for "hair_2.5" and "hair_ 2" it is the logged message that
        // tells a refusal from a change to 2.
        EXPECT_EQ(hair->m_typeIndex, 2);
        EXPECT_TRUE(log.Contains("does not end in a variant number"));
    }
    log.Clear();
}

TEST_F(CharacterLooksTest, AUnitTakesTheCustomPositionOfItsVariantWhenTheListCoversIt) {
    struct Case {
        int type;
        float y;
    };
    Node* unit = Find("kid1/Parts/Hair/Front");
    // No case expects 9, so the first check cannot pass on a position that was never set.
    unit->SetLocalPosition({0, 9, 0});
    // One unit runs through the cases in turn, so a position must also be undone: 4 leaves y at 3,
    // and 0 then has to bring it back to 1. Variant 7 lies beyond the list and gets 1 as well.
    for (const Case& c : std::vector<Case>{{2, 2}, {3, 3}, {4, 3}, {0, 1}, {1, 1}, {7, 1}}) {
        SCOPED_TRACE(c.type);
        hair->ChangeType(c.type);
        EXPECT_FLOAT_EQ(unit->localPosition().y, c.y);
    }
}

TEST_F(CharacterLooksTest, TintsKeepEachSpritesAlphaAndSkipWhatTakesNoTint) {
    auto* shirt = Find("kid1/Parts/Shirt")->GetComponent<CharacterComponent>();
    auto* body = Find("kid1/Parts/Shirt/Body")->GetComponent<SpriteRenderer>();
    auto* trim = Find("kid1/Parts/Shirt/Trim")->GetComponent<SpriteRenderer>();
    shirt->ChangeType(1);
    EXPECT_EQ(SpriteName(body), "shirt_1_body");
    EXPECT_EQ(SpriteName(trim), "shirt_1_trim");
    // The alpha of 0.25 is kept in the saved colour but not put on the sprite: the body stays at
    // alpha 1, and the trim takes no tint at all.
    shirt->ChangeColor({1, 0, 0, 0.25f});
    EXPECT_FLOAT_EQ(body->color().g, 0);
    EXPECT_FLOAT_EQ(body->color().a, 1);
    EXPECT_FLOAT_EQ(trim->color().g, 1);
    // 0.25 * 255 = 63.75, which is rounded to 64 and not cut to 63.
    EXPECT_EQ(shirt->GetComponentData().m_componentColor, (std::vector<uint8_t>{255, 0, 0, 64}));

    shirt->m_canChangeColor = false;
    shirt->ChangeColor({0, 0, 1, 1});
    // Still red from the first tint, as the blue one was refused.
    EXPECT_FLOAT_EQ(body->color().r, 1);

    // Saved and loaded back as the same entry.
    shirt->HideComponent(false);
    const CharacterComponentData saved = shirt->GetComponentData();
    EXPECT_EQ(saved.m_componentID, "shirt");
    EXPECT_EQ(saved.m_componentType, 1);
    EXPECT_FALSE(saved.m_componentIsShowing);
    // Loading an entry sets variant, tint and visibility together; green 128 becomes 128 / 255,
    // about 0.502.
    hair->SetComponentData(CharacterComponentData("hair", 3, {0, 128, 0, 255}, true));
    EXPECT_EQ(hair->m_typeIndex, 3);
    EXPECT_FLOAT_EQ(front->color().a, 1);
    EXPECT_NEAR(front->color().g, 128 / 255.0f, 1e-4);

    // The skin: the colour's alpha never changes the body's own transparency.
    auto* skin = Find("kid1")->GetComponent<CharacterSkinController>();
    auto* bodySprite = Find("kid1/Parts/Body")->GetComponent<SpriteRenderer>();
    skin->SetSkinColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_FLOAT_EQ(bodySprite->color().a, 0.5f);
    EXPECT_FLOAT_EQ(bodySprite->color().g, 0.4f);
    // 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153. The alpha byte is that of the given colour,
    // 255, not the 0.5 of the body sprite.
    EXPECT_EQ(skin->GetColorBytes(), (std::vector<uint8_t>{51, 102, 153, 255}));
}

TEST_F(CharacterLooksTest, TheCostumeSwitchesTheCoveredPartsOffWhileWorn) {
    auto* costume = Find("kid1/Parts/Costume")->GetComponent<CharacterComponentSpecialCostume>();
    auto* suit = Find("kid1/Parts/Costume/Suit")->GetComponent<SpriteRenderer>();
    auto* shirt = Find("kid1/Parts/Shirt/Body")->GetComponent<SpriteRenderer>();
    ASSERT_EQ(costume->m_specialUnits.size(), 1u);
    costume->ChangeType(2);
    EXPECT_EQ(SpriteName(suit), "suit_body");
    EXPECT_FLOAT_EQ(suit->color().a, 1);
    // Covering works through the renderer's enabled flag and not through alpha, so the shirt's own
    // colour and showing state are left alone. Hair is not covered and stays enabled.
    EXPECT_FALSE(shirt->enabled());
    EXPECT_TRUE(front->enabled());
    // A costume without art shows nothing but still covers.
    costume->ChangeType(3);
    EXPECT_FALSE(suit->sprite());
    EXPECT_FLOAT_EQ(suit->color().a, 0);
    EXPECT_FALSE(shirt->enabled());
    // Variant 0 takes the costume off, and this is what gives the covered parts back.
    costume->ChangeType(0);
    EXPECT_FALSE(suit->sprite());
    EXPECT_TRUE(shirt->enabled());
}

}  // namespace
