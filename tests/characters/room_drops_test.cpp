// Drops in the room and the shop played by finger through the real App loop: a character let go in mid-air
// falls and lands like any prop and is found there on the next start; a prop that lands is drawn
// in front of what it lands among; a prop put into a hand sits in the raised hand, in front of
// the body, and the arm comes down when the prop is taken out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "platform/core/app.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "tests/characters/characters_room_rig.h"

using namespace platform;

namespace {

class DropsInTheRoom : public characters_room::RoomRunsTest {
protected:
    // The colour drawn at a world point in the next frame.
    static Color32 DrawnAt(App& app, Vector2 world) {
        Renderer& renderer = Renderer::Of(app);
        app.Step(kDt);
        const std::shared_ptr<Texture> frame = renderer.Capture();
        if (!frame) return {};
        const Vector2 px = Px(world);
        return frame->GetPixel32(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    static bool Is(Color32 c, uint32_t rgb) {
        return c.r == ((rgb >> 16) & 0xFF) && c.g == ((rgb >> 8) & 0xFF) && c.b == (rgb & 0xFF);
    }
    static constexpr uint32_t kCupBlue = 0x3A7BD5;
    static constexpr uint32_t kTeddyBrown = 0xC68642;
};

TEST_F(DropsInTheRoom, ACharacterLetGoInMidAirFallsOntoTheFloorAndIsFoundThereNextTime) {
    float landedX = 0, landedY = 0;
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid);
        Carry(app, kid->node(), {1.6f, 1.4f}, 2);
        // Let go, it is on its way down rather than hanging where the finger left it.
        const float released = World(kid->node()).y;
        Steps(app, 4);
        EXPECT_LT(World(kid->node()).y, released - 0.05f) << "it falls";
        Steps(app, 90);
        ZovGravityable* fall = kid->node()->GetComponent<ZovGravityable>();
        ASSERT_TRUE(fall);
        EXPECT_FALSE(fall->IsMoving());
        ASSERT_TRUE(kid->node()->parent());
        EXPECT_EQ(kid->node()->parent()->name(), "FloorSurfaceCol");
        // Its feet rest on the floor's top edge.
        const Node* bottom = kid->node()->FindChild("Bottom");
        const Node* floor = Find("FloorSurfaceCol");
        ASSERT_TRUE(bottom && floor);
        const float floorTop = floor->GetComponent<BoxCollider2D>()->bounds().max().y;
        EXPECT_NEAR(bottom->position().y, floorTop, 0.3f);
        landedX = World(kid->node()).x;
        landedY = World(kid->node()).y;
    });
    Run([&](App&) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid && kid->node()->parent());
        EXPECT_EQ(kid->node()->parent()->name(), "FloorSurfaceCol");
        EXPECT_NEAR(World(kid->node()).x, landedX, 0.01f);
        EXPECT_NEAR(World(kid->node()).y, landedY, 0.01f);
    });
}

// The cup let go over the teddy on the table lands among the things on the table and is drawn in
// front of them; the teddy let go just beside the bin comes down on the floor in front of the
// bin, not hidden behind it as if thrown away.
TEST_F(DropsInTheRoom, APropThatLandsIsDrawnInFrontOfWhatItLandsAmong) {
    Run([&](App& app) {
        Node* cup = Find("fr1Cup");
        Node* teddy = Find("fr1Teddy");
        ASSERT_TRUE(cup && teddy);
        const Vector2 teddyAt = World(teddy);
        Carry(app, cup, teddyAt + Vector2{0, 0.9f}, 60);
        ASSERT_EQ(cup->parent()->name(), "TableSurfaceCol");
        EXPECT_EQ(teddy->parent(), cup->parent()) << "the teddy lies on the table too";
        EXPECT_NEAR(World(cup).x, teddyAt.x, 0.05f);
        EXPECT_TRUE(Is(DrawnAt(app, World(cup) + Vector2{0.15f, 0}), kCupBlue)) << "the cup shows over the teddy";

        Node* bin = Find("Bin");
        ASSERT_TRUE(bin);
        // Taken by its edge that the cup leaves free.
        Carry(app, teddy, World(bin) + Vector2{0.6f, 1.6f}, 80, {0.33f, 0});
        ASSERT_FALSE(teddy->GetComponent<ZovObject>()->Trashed) << "let go beside the bin, not into it";
        ASSERT_EQ(teddy->parent()->name(), "FloorSurfaceCol");
        ASSERT_LT(World(teddy).x - 0.3f, World(bin).x + 0.45f) << "it overlaps the bin";
        EXPECT_TRUE(Is(DrawnAt(app, {World(teddy).x - 0.3f, World(teddy).y}), kTeddyBrown))
            << "the teddy shows over the bin";
    });
}

class DropsInTheShop : public DropsInTheRoom {
protected:
    DropsInTheShop() { location = "ferlastore1"; }
    static constexpr uint32_t kMugGreen = 0x43A047;
};

// The mug let go over the basket on the counter lands on the counter beside it and is drawn in
// front of the basket, not tucked behind it.
TEST_F(DropsInTheShop, TheMugLandedOnTheCounterShowsInFrontOfTheBasket) {
    Run([&](App& app) {
        // As laid out, each prop on the counter rests on its top, neither sunk into it nor above
        // it, so the order of what stands there matches where a prop would land.
        for (const char* name : {"fs1Mug", "fs1Basket"}) {
            Node* prop = Find(name);
            ASSERT_TRUE(prop && prop->parent()) << name;
            const auto* surface = prop->parent()->GetComponent<BoxCollider2D>();
            ASSERT_TRUE(surface) << name;
            EXPECT_NEAR(prop->FindChild("Bottom")->GetComponent<BoxCollider2D>()->bounds().min().y,
                        surface->bounds().max().y, 0.01f)
                << name << " on " << prop->parent()->name();
        }
        Node* mug = Find("fs1Mug");
        Node* basket = Find("fs1Basket");
        ASSERT_TRUE(mug && basket);
        const Vector2 basketAt = World(basket);
        Carry(app, mug, basketAt + Vector2{0, 0.9f}, 60);
        ASSERT_EQ(mug->parent()->name(), "CounterSurfaceCol");
        EXPECT_EQ(basket->parent(), mug->parent()) << "the basket stands on the counter too";
        EXPECT_NEAR(World(mug).x, basketAt.x, 0.05f);
        EXPECT_TRUE(Is(DrawnAt(app, World(mug) + Vector2{0.15f, 0}), kMugGreen)) << "the mug shows over the basket";
    });
}

// A prop under the finger is drawn over everything in the room, a character standing there too.
TEST_F(DropsInTheRoom, ACarriedPropShowsOverACharacter) {
    Run([&](App& app) {
        Node* cup = Find("fr1Cup");
        Node* adult = Find("adult1");
        ASSERT_TRUE(cup && adult);
        Input& in = Input::Of(app);
        Vector2 finger = World(cup);
        in.PointerDown(0, Px(finger));
        app.Step(kDt);
        const Vector2 to = World(adult->Find("Parts/Body"));
        for (int i = 1; i <= 20; ++i) {
            in.PointerMove(0, Px(finger + (to - finger) * (i / 20.0f)));
            app.Step(kDt);
        }
        Steps(app, 20);
        EXPECT_TRUE(Is(DrawnAt(app, World(cup) + Vector2{0.15f, 0}), kCupBlue));
        in.PointerUp(0, Px(to));
        Steps(app, 40);
    });
}

// In the hand the prop sits where the raised hand is and in front of the body, the same during
// play as after a restart; taken out again, the arm comes down.
TEST_F(DropsInTheRoom, AHeldPropSitsInTheRaisedHandAndTheArmDropsWhenItIsTaken) {
    const std::string handPath = "Parts/ArmRightGroup/HandRight/HandRightCollider";
    Vector2 heldAt;
    auto expectHeld = [&](App& app, Node* kid, Node* cup) {
        EXPECT_EQ(cup->parent(), kid->Find(handPath));
        EXPECT_NEAR(kid->Find("Parts/ArmRightGroup")->localRotationZ(), 53, 0.01f);
        EXPECT_NEAR(kid->Find("Parts/ArmRightGroup/HandRight")->localRotationZ(), 80, 0.01f);
        const Vector2 hand = World(kid->Find("Parts/ArmRightGroup/HandRight"));
        EXPECT_LT((World(cup) - hand).Magnitude(), 0.45f) << "in the hand, not beside it";
        EXPECT_NEAR(std::remainder(cup->eulerAngles().z, 360.0f), 0, 0.5f) << "upright";
        EXPECT_TRUE(Is(DrawnAt(app, World(cup) + Vector2{0.15f, 0}), kCupBlue)) << "in front of the body";
    };
    Run([&](App& app) {
        Node* kid = Find("kid1");
        Node* cup = Find("fr1Cup");
        ASSERT_TRUE(kid && cup);
        Carry(app, cup, World(kid->Find(handPath)));
        ASSERT_EQ(cup->parent(), kid->Find(handPath));
        EXPECT_TRUE(Char("kid1")->CharacterController()->IsRightHold);
        expectHeld(app, kid, cup);
        heldAt = World(cup);

        Carry(app, cup, World(Find("TableSurfaceCol")) + Vector2{0, 0.6f}, 60);
        EXPECT_EQ(cup->parent()->name(), "TableSurfaceCol");
        EXPECT_FALSE(Char("kid1")->CharacterController()->IsRightHold);
        EXPECT_NEAR(kid->Find("Parts/ArmRightGroup")->localRotationZ(), 0, 0.01f) << "the arm is down";
        EXPECT_NEAR(kid->Find("Parts/ArmRightGroup/HandRight")->localRotationZ(), 0, 0.01f);

        Carry(app, cup, World(kid->Find(handPath)));
        ASSERT_EQ(cup->parent(), kid->Find(handPath));
        expectHeld(app, kid, cup);
    });
    Run([&](App& app) {
        Node* kid = Find("kid1");
        Node* cup = Find("fr1Cup");
        ASSERT_TRUE(kid && cup);
        expectHeld(app, kid, cup);
        EXPECT_NEAR(World(cup).x, heldAt.x, 0.02f) << "where it was held before the restart";
        EXPECT_NEAR(World(cup).y, heldAt.y, 0.02f);
    });
}

// Each pose shows on its place: lying along the bed, standing inside the upright bed's frame,
// seated on the yoga mat rather than above it.
TEST_F(DropsInTheRoom, APoseShowsOnItsPlace) {
    Run([&](App& app) {
        Node* kid = Find("kid1");
        ASSERT_TRUE(kid);
        auto spriteOf = [](const char* object, const char* path) {
            return Find(object)->Find(path)->GetComponent<SpriteRenderer>()->bounds();
        };
        auto lowest = [&](std::initializer_list<const char*> parts) {
            float y = 1e9f;
            for (const char* p : parts) y = std::min(y, kid->Find(p)->GetComponent<SpriteRenderer>()->bounds().min().y);
            return y;
        };

        Carry(app, kid, World(Find("BedHorLeftPlaceColliderPart")));
        EXPECT_NEAR(std::remainder(kid->FindChild("Parts")->eulerAngles().z, 360.0f), 90, 1) << "lying, head to the pillow";
        const Bounds bed = spriteOf("Bed", "Parts/Frame");
        EXPECT_LT(kid->Find("Parts/Head")->position().x, World(kid).x) << "the head on the pillow's side";
        EXPECT_NEAR(World(kid).y, bed.max().y, 0.6f) << "on the bed, not in front of it";

        Carry(app, kid, World(Find("BedVerPlaceColliderPart")));
        const Bounds bunk = spriteOf("BunkBed", "Parts/Frame");
        EXPECT_LT(kid->Find("Parts/Head")->position().y, bunk.max().y);
        EXPECT_GT(lowest({"Parts/LegLeft/FootLeft", "Parts/LegRight/FootRight"}), bunk.min().y - 0.1f);
        EXPECT_LT(lowest({"Parts/LegLeft/FootLeft", "Parts/LegRight/FootRight"}), bunk.min().y + 0.4f) << "standing in the frame";

        Carry(app, kid, World(Find("YogaSitPosePlacePart")));
        const float mat = spriteOf("YogaMat", "Parts/Mat").max().y;
        EXPECT_NEAR(lowest({"Parts/LegLeft/FootLeft", "Parts/LegRight/FootRight", "Parts/LegLeft", "Parts/LegRight"}), mat,
                    0.15f) << "seated on the mat";
    });
}

}  // namespace
