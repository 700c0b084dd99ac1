/*
 * Plays a stove that takes sugar, flour and a fruit through its hopper and bakes the cake chosen
 * by the fruit. Feed drops an item, the matching light grows, and the complete recipe shuts the
 * door, lights the fire and finally puts a cake on the output surface, clearing the recipe. The
 * scene holds two equal stoves, so that text saved by one can be read by the other. A read is
 * followed by OnStartGame, after which the restored state is checked.
 */
#include "props/food/zov_stove_fruit_cake_maker.h"

#include <gtest/gtest.h>

#include <string>

#include "props/general/doors/zov_door.h"
#include "platform/render/sprite.h"
#include "props/home/zov_fireplace.h"
#include "tests/props/food/take_in_scene.h"

using namespace take_in_scene;

namespace {

// The y scale of a light tells its state: 1 is lit and 0.2 is unlit. The tween ids are built from
// the prefix, for example tw_sugar_active.
std::string Light(const std::string& prefix, float x) {
    return N(prefix + "Light", x, 1.5f,
             ScaleTween(("tw_" + prefix + "_active").c_str(), 1) + "," +
                 ScaleTween(("tw_" + prefix + "_inactive").c_str(), 0.2f));
}
// A stove with a hopper, an output surface, an oven door (open), a fire, a preview and its lights.
std::string Stove(const std::string& name, float x) {
    // The door component sits on the stove's own node and moves the child "Leaf"; it starts open
    // and is marked as controlled by another script. The fire's particles do not play on awake, so
    // a burning fire must have been lit by the stove.
    return N(name, x, 0,
             R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Hopper"}) +
                 R"(}, {"type": "ZovSurface", "m_unmoveCollideableData": )" + Parts({"Out"}) +
                 R"(}, {"type": "ZovStoveFruitCakeMaker", "m_materialID": "Cake", "m_numberItem": 0, "m_spawnSurface": )" +
                 Ref("Out", "ZovSurfacePart") + R"(, "m_door": {"ref": ".", "component": "ZovDoor"}, "m_fireplace": )" +
                 Ref("Fire", "ZovFireplace") + R"(, "m_fruitPreview": )" + Ref("Preview", "SpriteRenderer") +
                 R"(, "m_previewSize": [0.2, 0.2]},
                 {"type": "ZovDoor", "m_isControlledViaOtherScript": true, "m_openSfx": "door_open",
                  "m_closeSfx": "door_close", "m_doorDatas": [{"m_doorObject": [{"ref": "Leaf"}], "m_isOpen": true}]}, )" +
                 ScaleTween("tw_machineActive", 1.05f),
             Place("Hopper", 0, 1) + "," + SurfacePart("Out", 1.2f, -0.5f) + "," +
                 N("Leaf", 0, 0, ScaleTween("tw_open", 0.1f) + "," + ScaleTween("tw_close", 1)) + "," +
                 N("Fire", 0, -0.3f,
                   R"({"type": "ZovObject"}, {"type": "ZovFireplace", "m_sprites": [)" + Ref("Flame", "SpriteRenderer") +
                       R"(], "m_particle": )" + Ref("Flame", "ParticleSystem") + "}",
                   N("Flame", 0, 0, R"({"type": "SpriteRenderer"}, {"type": "ParticleSystem", "main": {"loop": true, "playOnAwake": false}})")) +
                 "," + N("Preview", -1, 1, R"({"type": "SpriteRenderer"})") + "," + Light("sugar", -0.5f) + "," +
                 Light("flour", 0) + "," + Light("fruit", 0.5f));
}
// The index decides what the stove sees in the item: 0 counts as sugar, 1 as flour, and 5, used
// for "Salt", is refused.
std::string Ingredient(const std::string& name, float x, int index) {
    return Item(name, x, 2, R"({"type": "ZovIngredient", "m_ingredientIndex": )" + std::to_string(index) + "}");
}
// The material key "Cake" equals the stove's m_materialID, and its value is the path of the cake
// to bake. Every berry shares the template path "Food/Berry", whatever its cake, and that path is
// what a save keeps to rebuild the preview.
std::string Berry(const std::string& name, float x, const char* cake) {
    return Item(name, x, 2,
                 Material({{"Cake", cake}}) + R"(, {"type": "TemplatePath", "m_path": "Food/Berry"})");
}

class FruitCakeTest : public TakeInSceneTest {
protected:
    void SetUp() override {
        TakeInSceneTest::SetUp();
        // The template is written before the kitchen loads, so that a restored stove can find the
        // fruit by its path.
        res.Write("Templates/Objects/Food/Berry.json", Berry("Berry", 0, "Food/Slice"));
        LoadKitchen(Stove("Stove", -2) + "," + Stove("Again", 2.5f) + "," + Ingredient("Sugar", -3, 0) + "," +
                    Ingredient("Flour", -2.5f, 1) + "," + Ingredient("Salt", -2.2f, 5) + "," +
                    Berry("Cherry", -1.5f, "Food/Fried") + "," + Berry("Plum", -1, "Food/Slice") + "," +
                    Ingredient("Sugar2", -0.5f, 0));
        stove = Get<ZovStoveFruitCakeMaker>("Stove");
    }
    // Returns whether the machine took the item. The hopper's path is made from the machine's node
    // name, so the same call serves "Stove" by default and "Again" when that is passed.
    bool Feed(const std::string& item, ZovStoveFruitCakeMaker* m = nullptr) {
        m = m ? m : stove;
        return DropTo(m, item, m->Owner()->node()->name() + "/Hopper");
    }
    float LightY(const std::string& stoveName, const char* prefix) {
        return Find("Content")->Find(stoveName + "/" + prefix + "Light")->localScale().y;
    }
    // Reads the door's own flag and not the scale of the leaf, so the answer does not depend on
    // how far the tween has run.
    bool DoorOpen(const std::string& s = "Stove") { return Get<ZovDoor>(s)->m_doorDatas[0].m_isOpen; }
    bool Burning(const std::string& s = "Stove") { return Get<ZovFireplace>(s + "/Fire")->IsOn(); }

    ZovStoveFruitCakeMaker* stove = nullptr;
};

// The ingredients may come in any order: flour goes first here. The waits of 0.3 s let a light
// finish its tween before its scale is compared.
TEST_F(FruitCakeTest, FlourSugarAndAFruitLightUpOneByOneAndTheCakeBakesBehindTheClosedDoorOverTheFire) {
    EXPECT_FALSE(Feed("Salt")) << "neither sugar, flour nor a fruit for this stove";
    ASSERT_TRUE(Feed("Flour"));
    Seconds(0.3f);
    EXPECT_NEAR(LightY("Stove", "flour"), 1, 1e-3);
    EXPECT_NEAR(LightY("Stove", "sugar"), 0.2f, 1e-3);
    ASSERT_TRUE(Feed("Sugar"));
    Seconds(0.3f);
    EXPECT_NEAR(LightY("Stove", "sugar"), 1, 1e-3);
    EXPECT_NEAR(LightY("Stove", "fruit"), 0.2f, 1e-3);
    Seconds(0.3f);
    EXPECT_TRUE(DoorOpen()) << "no fruit yet: nothing bakes";

    ASSERT_TRUE(Feed("Cherry"));
    // The recipe's cake is known as soon as the fruit is accepted, before any baking time has
    // passed.
    EXPECT_EQ(stove->CakePath(), "Food/Fried");
    EXPECT_NE(Get<platform::SpriteRenderer>("Stove/Preview")->sprite(), nullptr) << "the fruit shows in the window";
    const auto& shown = Get<platform::SpriteRenderer>("Stove/Preview")->sprite();
    ASSERT_TRUE(shown);
    // The preview is scaled to fit its 0.2 box by the sprite's width: a sprite 0.5 wide would get
    // the scale 0.2 / 0.5 = 0.4.
    EXPECT_NEAR(Find("Content")->Find("Stove/Preview")->localScale().x, 0.2f / shown->bounds().size().x, 1e-4)
        << "fitted into its box";
    // Half a second lies inside the bake, so door, fire and the busy flag can be checked; the
    // further 0.25 s below takes it past the end.
    Seconds(0.5f);
    EXPECT_FALSE(DoorOpen()) << "the door shuts while it bakes";
    EXPECT_TRUE(Burning()) << "and the fire burns";
    EXPECT_TRUE(Get<ZovDoor>("Stove")->IsBusy());
    // The refusal must leave "Sugar2" usable, since the same item is fed again at the end of the
    // test and must be taken then.
    EXPECT_FALSE(Feed("Sugar2")) << "nothing goes in while it bakes";
    Seconds(0.25f);
    ASSERT_EQ(ObjectsIn("Stove/Out"), 1);
    // The fried item is the taller one: its bottom sits lower.
    EXPECT_NEAR(FirstIn("Stove/Out")->node()->Find("Bottom")->localPosition().y, -0.1f, 1e-4) << "the cherry's cake";
    EXPECT_TRUE(DoorOpen());
    EXPECT_FALSE(Burning());
    EXPECT_FALSE(Get<ZovDoor>("Stove")->IsBusy());
    EXPECT_FALSE(stove->HasSugar() || stove->HasFlour() || !stove->CakePath().empty()) << "the recipe is cleared";
    EXPECT_EQ(Get<platform::SpriteRenderer>("Stove/Preview")->sprite(), nullptr);
    // The lights need their inactive tweens to run before they are back at 0.2, although the
    // recipe itself is already empty.
    Seconds(0.3f);
    for (const char* light : {"sugar", "flour", "fruit"}) EXPECT_NEAR(LightY("Stove", light), 0.2f, 1e-3) << light;
    EXPECT_TRUE(Feed("Sugar2")) << "and it takes the next recipe";
}

// "Cherry" would give "Food/Fried", but "Plum" comes later and replaces it with "Food/Slice".
// Flour is left out so that the recipe stays incomplete and can be saved.
TEST_F(FruitCakeTest, TheLastFruitDecidesTheCakeAndARecipeComesBackWithItsPreviewAndLightsAtOnce) {
    ASSERT_TRUE(Feed("Sugar"));
    ASSERT_TRUE(Feed("Cherry"));
    ASSERT_TRUE(Feed("Plum"));
    EXPECT_EQ(stove->CakePath(), "Food/Slice");
    Step(2);
    const std::string saved = stove->ComponentSave(nullptr, nullptr, false);
    EXPECT_NE(saved.find(R"("m_hasSugar":1)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("m_templatePath":"Food/Berry")"), std::string::npos) << saved;
    // The base part is stored as a JSON text inside the JSON, hence the escaped quotes.
    EXPECT_NE(saved.find(R"("m_baseSaveModel":"{\"m_numberItem\":0}")"), std::string::npos) << saved;
    EXPECT_TRUE(InTrash(Obj("Plum"))) << "the fruit in flight is not saved";

    auto* again = Get<ZovStoveFruitCakeMaker>("Again");
    // The text saved by "Stove" goes into the other stove, whose preview and lights had nothing to
    // show, so what appears there comes from the save.
    again->ComponentJsonRead(saved, nullptr);
    again->OnStartGame();
    EXPECT_NE(Get<platform::SpriteRenderer>("Again/Preview")->sprite(), nullptr) << "rebuilt from the fruit's template";
    EXPECT_NEAR(LightY("Again", "sugar"), 1, 1e-3) << "lit at once";
    EXPECT_NEAR(LightY("Again", "fruit"), 1, 1e-3);
    EXPECT_NEAR(LightY("Again", "flour"), 0.2f, 1e-3);
    EXPECT_TRUE(DoorOpen("Again"));

    // With flour the recipe is complete: it bakes at once at a visit, without door or fire.
    ASSERT_TRUE(Feed("Flour", again));
    // Saved right after the flour is accepted, while the complete recipe is still held and no cake
    // has replaced it.
    const std::string full = again->ComponentSave(nullptr, nullptr, false);
    // The first stove is used again; its own recipe of sugar and plum gives way to the one read
    // from the text.
    auto* fresh = Get<ZovStoveFruitCakeMaker>("Stove");
    fresh->ComponentJsonRead(full, nullptr);
    // Counted beforehand, so that the check below asks for exactly one more cake, whatever lies on
    // the surface.
    const int before = ObjectsIn("Stove/Out");
    fresh->OnStartGame();
    Step(3);
    EXPECT_EQ(ObjectsIn("Stove/Out"), before + 1);
    // A cake made at a visit appears without a puff, in keeping with the door staying open and the
    // fire staying out.
    EXPECT_EQ(Puffs(FirstIn("Stove/Out")), 0);
    EXPECT_TRUE(DoorOpen());
    EXPECT_FALSE(Burning());
    EXPECT_TRUE(fresh->CakePath().empty());
    // An array is valid JSON but not the object a save consists of, so it must not bring a recipe
    // back.
    fresh->ComponentJsonRead("[1,2]", nullptr);
    EXPECT_TRUE(fresh->CakePath().empty()) << "bad text reads nothing";
}

}  // namespace
