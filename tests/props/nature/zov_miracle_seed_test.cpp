/*
 * Runs the chain from material to bottle to finished seed to plant, in a scene with a machine, its
 * hopper, two materials, spare bottles and two soils. A material fed to the hopper gives the maker
 * a template path, a colour and a count of three; a tap uses one of the count and fills the
 * bottle, which is then trashed and replaced by the product. LoadMaker has to come first, because
 * it sets the maker and hopper pointers that the other helpers use. Nothing is really dragged: the
 * tests call the drag and submit callbacks themselves with trigger data made by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "platform/render/sprite_mask.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/nature/garden_lookup.h"
#include "props/food/zov_witchcraft_material.h"
#include "props/nature/zov_advance_soil.h"
#include "props/nature/zov_empty_miracle_seed.h"
#include "props/nature/zov_miracle_seed.h"
#include "props/nature/zov_miracle_seed_maker.h"
#include "props/nature/zov_miracle_seed_maker_material_place.h"
#include "props/nature/zov_plant.h"
#include "props/nature/zov_soil.h"
#include "tests/props/nature/garden_scene.h"

using garden_testing::Box;
using garden_testing::GardenSceneTest;

namespace {

// The name has to be the owner's name plus "Col" for bottles and materials: their ZovMoveCollider
// refers to it that way, and Data() finds the part by the same rule.
std::string Col(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider2D", "enabled": false}, {"type": "ZovMoveColliderPart"}]})";
}

// A fill shows in two places that the tests read: the local y of the Mask node and the colour of
// the Liquid renderer below it.
std::string Bottle(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovDraggable"},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": ")" + name + R"(Col"}}},
        {"type": "ZovStickable"},
        {"type": "ZovEmptyMiracleSeed", "m_mask": {"ref": "Parts/Mask", "component": "SpriteMask"},
         "m_texture": {"ref": "Parts/Mask/Liquid", "component": "SpriteRenderer"}}],
        "children": [{"name": "Parts", "children": [{"name": "Mask", "components": [{"type": "SpriteMask", "sprite": "Sprites/box"}],
            "children": [{"name": "Liquid", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/box"}]}]}]}, )" +
           Col(name + "Col") + "]}";
}

// Gives two entries so that the machine has to choose by m_materialID. The Cauldron entry comes
// first with another colour and path, so taking entries by position would show up in CurrentPath.
// `colour` is pasted in as a JSON array, and `product` ends the template path: "Red" gives
// MiracleSeeds/Red.
std::string Material(const std::string& name, const std::string& colour, const std::string& product, float x) {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, 2, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": ")" + name + R"(Col"}}},
        {"type": "ZovStickable"}, {"type": "ZovWitchcraftMaterial", "m_materialDatas": [
            {"m_materialID": "Cauldron", "m_color": [0, 0, 0, 1], "m_objectPath": "Nowhere"},
            {"m_materialID": "MiracleSeedMaker", "m_color": )" + colour + R"(, "m_objectPath": "MiracleSeeds/)" + product +
           R"("}]}], "children": [{"name": "Parts"}, )" + Col(name + "Col") + "]}";
}

class MiracleSeedTest : public GardenSceneTest {
protected:
    // Puts the box sprite and two seed templates into the test's resource folder, since bottles
    // and products refer to them by path. The two seeds differ only in name and path; both have
    // the seed type Bush.
    void SetUp() override {
        GardenSceneTest::SetUp();
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites");
        // copy_file throws when the target exists, so each test needs a resource folder that does
        // not hold the sprite yet.
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
        for (const char* seed : {"Red", "Blue"})
            res.Write(std::string("Templates/Objects/MiracleSeeds/") + seed + ".json", std::string(R"({"name": ")") + seed +
                      R"(Seed", "components": [{"type": "ZovObject"},
                {"type": "TemplatePath", "m_path": "MiracleSeeds/)" + seed + R"("},
                {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "SeedCol"}}},
                {"type": "ZovMiracleSeed", "m_seedType": "Bush", "m_content": {"ref": "Parts/Content"},
                 "m_baseTexture": {"ref": "Parts/Base", "component": "SpriteRenderer"}}],
                "children": [{"name": "Parts", "children": [{"name": "Content"},
                    {"name": "Base", "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 1]}]}]}, )" +
                          Col("SeedCol") + "]}");
    }
    // `inBottlePlace` is the JSON put inside the bottle place; by default it is a bottle, so the
    // machine has one from the start. A second call within a test loads the scene again and looks
    // up both pointers anew, which the reload test relies on.
    void LoadMaker(const std::string& inBottlePlace = Bottle("Bottle")) {
        SoundsForLoad({"garbage", "pour", "drink_machine", "drink_machine_lever", ZovMiracleSeed::kPourSfx});
        LoadGarden(R"({"name": "Maker", "components": [{"type": "ZovObject"},
            {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "BottlePlace"}}]},
            {"type": "ZovMiracleSeedMaker", "m_materialReciever": {"ref": "Hopper", "component": "ZovMiracleSeedMakerMaterialPlace"},
             "m_bottlePlace": {"ref": "BottlePlace", "component": "ZovPlaceColliderPart"}}, )" +
                   garden_testing::Scale("tw_start", "Parts", 1.1f, 0.2f) + ", " + garden_testing::Scale("tw_stop", "Parts", 1, 0.2f) +
                   R"(], "children": [{"name": "Parts"}, )" + Box("BottlePlace", "ZovPlaceColliderPart", "", inBottlePlace) +
                   R"(, {"name": "Hopper", "pos": [-2, 0, 0], "components": [{"type": "ZovObject"},
                {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "HopperPart"}}]},
                {"type": "ZovMiracleSeedMakerMaterialPlace"}], "children": [{"name": "Parts"}, )" +
                   Box("HopperPart", "ZovPlaceColliderPart") + "]}]}, " + Material("Ruby", "[1, 0, 0, 1]", "Red", -4) + ", " +
                   Material("Sapphire", "[0, 0, 1, 1]", "Blue", 4) + ", " + Bottle("Spare1") + ", " + Bottle("Spare2") + ", " + Bottle("Spare3") + ", " + Bed("Bed", -3) + ", " +
                   DigBed("DigBed", 0));
        maker = On<ZovMiracleSeedMaker>("Maker");
        hopper = On<ZovMiracleSeedMakerMaterialPlace>("Hopper");
    }
    // Pairs the object's move part with BottlePlace for "Maker" and with HopperPart for any other
    // place. The lookup starts at the named place, so that other name has to be an object with
    // HopperPart below it, such as "Hopper".
    ColliderTriggerData Data(const std::string& object, const std::string& place) {
        ColliderTriggerData data;
        data.collidedPart1 = Obj(object)->node()->Find(object + "Col")->GetComponent<ZovMoveColliderPart>();
        data.collidedPart2 = Obj(place)->node()->FindDeep(place == "Maker" ? "BottlePlace" : "HopperPart")
                                 ->GetComponent<ZovPlaceColliderPart>();
        return data;
    }
    // A failed ASSERT leaves only this helper, not the calling test: a refused material is
    // reported and never submitted, and the test runs on.
    void Feed(const std::string& material) {
        ASSERT_TRUE(hopper->IsValidStickingObj(Obj(material)));
        hopper->OnSubmitItem(nullptr, Data(material, "Hopper"));
    }
    // Null while an unfilled bottle stands in the place, because that carries a
    // ZovEmptyMiracleSeed and the search is for a ZovMiracleSeed.
    ZovObject* Product() {
        auto* seed = Obj("Maker")->node()->FindDeep("BottlePlace")->GetComponentInChildren<ZovMiracleSeed>();
        return seed ? seed->Owner() : nullptr;
    }
    // Taps, waits out the fill and puts a fresh bottle in.
    void MakeOne() {
        maker->OnTap(nullptr);
        Seconds(2.0f);
        // Trashing the product clears the bottle place. The next bottle has to come from the
        // caller, through OnSubmitItem.
        if (ZovObject* made = Product()) garden::Trash(game, made);
        Step(1);
    }

    ZovMiracleSeedMaker* maker = nullptr;
    ZovMiracleSeedMakerMaterialPlace* hopper = nullptr;
};

TEST_F(MiracleSeedTest, AMaterialIsSuckedInAndATapFillsTheBottleIntoAMiracleSeed) {
    LoadMaker();
    ASSERT_EQ(maker->Bottle(), On<ZovEmptyMiracleSeed>("Bottle")) << "the bottle found in the machine at start";
    maker->OnTap(nullptr);
    EXPECT_FALSE(maker->InProgress()) << "no material yet";
    EXPECT_EQ(Sounding("drink_machine", true), 0);

    Feed("Ruby");
    EXPECT_EQ(maker->CurrentPath(), "MiracleSeeds/Red");
    EXPECT_EQ(maker->ProduceLeft(), 3);
    EXPECT_TRUE(hopper->Entering(Obj("Ruby")));
    // Outlasts the flight into the hopper, which is still going on at 0.2 s in the save test.
    Seconds(0.6f);
    EXPECT_TRUE(InTrash(Obj("Ruby"))) << "sucked in and trashed";
    EXPECT_FALSE(hopper->Entering(Obj("Ruby")));

    maker->OnTap(nullptr);
    EXPECT_TRUE(maker->InProgress());
    EXPECT_EQ(maker->ProduceLeft(), 2);
    EXPECT_FALSE(Obj("Bottle")->ComponentSystem().GetComponent<ZovDraggable>()->IsActive());
    EXPECT_EQ(Sounding("drink_machine", true), 1);
    EXPECT_FALSE(hopper->IsValidStickingObj(Obj("Sapphire"))) << "no material while filling";
    Seconds(1.0f);
    auto* bottle = On<ZovEmptyMiracleSeed>("Bottle");
    // Somewhere between EmptyPos and 0 means that the fill has begun and is not complete. Ruby's
    // colour is [1, 0, 0, 1], so the tinted liquid has no blue.
    const float maskY = bottle->m_mask->node()->localPosition().y;
    EXPECT_GT(maskY, bottle->EmptyPos());
    EXPECT_LT(maskY, 0.0f) << "filling part way";
    EXPECT_FLOAT_EQ(bottle->m_texture->color().b, 0.0f) << "tinted with the material's colour";
    Seconds(1.0f);
    EXPECT_FALSE(maker->InProgress());
    EXPECT_TRUE(InTrash(Obj("Bottle")));
    ASSERT_TRUE(Product());
    EXPECT_EQ(maker->Bottle(), nullptr);
}

TEST_F(MiracleSeedTest, OneMaterialGivesThreeAndAFourthTapDoesNothing) {
    LoadMaker();
    Feed("Ruby");
    Seconds(0.6f);
    MakeOne();
    // The count is 2 here, after the first bottle. Spare1 takes it to 1 and Spare2 to 0; Spare3 is
    // put in and the loop breaks before a tap, so an untouched bottle is in the machine for the
    // fourth tap.
    for (const char* spare : {"Spare1", "Spare2", "Spare3"}) {
        ASSERT_FALSE(maker->Bottle());
        maker->OnSubmitItem(nullptr, Data(spare, "Maker"));
        ASSERT_EQ(maker->Bottle(), On<ZovEmptyMiracleSeed>(spare)) << "a bottle put in becomes the machine's";
        if (maker->ProduceLeft() == 0) break;
        MakeOne();
        EXPECT_TRUE(InTrash(Obj(spare)));
    }
    EXPECT_EQ(maker->ProduceLeft(), 0);
    // Silences what the earlier fills left playing, so that a sound found after the tap could only
    // come from that tap.
    Sfx()->StopAllAudio();
    maker->OnTap(nullptr);
    EXPECT_FALSE(maker->InProgress()) << "a fourth tap does nothing";
    EXPECT_EQ(Sounding("drink_machine", true), 0);
    EXPECT_FALSE(InTrash(Obj("Spare3")));

    maker->OnRemoveItem(nullptr, Data("Spare3", "Maker"));
    EXPECT_EQ(maker->Bottle(), nullptr) << "taking the bottle out forgets it";
}

TEST_F(MiracleSeedTest, ASecondMaterialReplacesTheFirstAndTakesItsCurve) {
    LoadMaker();
    Feed("Ruby");
    // Taps without waiting for the flight to end: the material counts from the moment it is
    // submitted, and the count drops from 3 to 2.
    maker->OnTap(nullptr);
    Seconds(2.0f);
    EXPECT_EQ(maker->ProduceLeft(), 2);
    Feed("Sapphire");
    EXPECT_EQ(maker->ProduceLeft(), 3) << "three again though two were left";
    EXPECT_EQ(maker->CurrentPath(), "MiracleSeeds/Blue");
    EXPECT_FLOAT_EQ(maker->Color().b, 1.0f);
    EXPECT_FALSE(hopper->IsValidStickingObj(Obj("Spare1"))) << "a bottle is no material";
}

TEST_F(MiracleSeedTest, ASaveTrashesAMaterialInFlightAndItsCurveStaysHarmless) {
    LoadMaker();
    Feed("Ruby");
    Seconds(0.2f);
    ASSERT_TRUE(hopper->Sucking());
    JsonDataSerializer json;
    hopper->ComponentSave(&json, nullptr, true);
    EXPECT_TRUE(hopper->Entering(Obj("Ruby"))) << "an editor save leaves it";
    // A game save, unlike the editor save before it, drops the material from Entering at once. The
    // wait then runs past the end of its curve, which has to finish without its material and leave
    // Sucking false.
    hopper->ComponentSave(&json, nullptr, false);
    EXPECT_FALSE(hopper->Entering(Obj("Ruby")));
    Seconds(0.6f);
    EXPECT_TRUE(InTrash(Obj("Ruby")));
    EXPECT_FALSE(hopper->Sucking());
}

TEST_F(MiracleSeedTest, TheRecordKeepsItsStateAndAReloadMidFillMakesTheProductAtOnce) {
    LoadMaker();
    Feed("Ruby");
    Seconds(0.6f);
    maker->OnTap(nullptr);
    Seconds(0.5f);
    JsonDataSerializer json;
    EXPECT_EQ(maker->ComponentSave(&json, nullptr, true), "") << "nothing for an editor save";
    const std::string saved = maker->ComponentSave(&json, nullptr, false);
    // m_produceLeft is 2 because the tap took one of the three when the fill began, not when it
    // ends. m_inProgress keeps the fact that the product for it is still owed.
    EXPECT_EQ(saved, R"({"m_path":"MiracleSeeds/Red","m_color":"#FF0000FF","m_inProgress":1,"m_produceLeft":2})");

    LoadMaker();
    // The record is read into a freshly loaded machine before the game starts. The product is not
    // there yet when OnStartGame returns, but three frames later it is, with no second fill. The
    // count stays at 2, as it was already lowered before the save.
    maker->ComponentJsonRead(saved, &json);
    maker->OnStartGame();
    EXPECT_EQ(Product(), nullptr);
    Step(3);
    ASSERT_TRUE(Product()) << "made at once after the reload";
    EXPECT_TRUE(InTrash(Obj("Bottle")));
    EXPECT_EQ(maker->ProduceLeft(), 2) << "no extra product used up";
    EXPECT_FALSE(maker->InProgress());

    // Red 1 is left from the record read earlier. The unreadable colour does not stop the other
    // fields from being taken, so the path still changes to Blue.
    maker->ComponentJsonRead(R"({"m_path":"MiracleSeeds/Blue","m_color":"not a colour","m_inProgress":0,"m_produceLeft":1})",
                             &json);
    EXPECT_FLOAT_EQ(maker->Color().r, 1.0f) << "a bad colour leaves the colour";
    EXPECT_EQ(maker->CurrentPath(), "MiracleSeeds/Blue");
}

TEST_F(MiracleSeedTest, AMiracleSeedDoesNothingOnAnUndugSoilAndGrowsAPlantOnADugOneAfterHalfASecond) {
    LoadMaker();
    // Without a creator the seed stays null, and the assert below ends the test instead of a call
    // through a null pointer.
    ZovObject* seedObj = game->m_runtimeObjectCreator ? garden::Creator(game)->CloneZovObject("MiracleSeeds/Red", nullptr,
                                                                                             {6, 2}, false, false)
                                                      : nullptr;
    ASSERT_TRUE(seedObj);
    Step(1);
    auto* seed = seedObj->ComponentSystem().GetComponent<ZovMiracleSeed>();
    auto* dig = On<ZovAdvanceSoil>("DigBed");
    // The 1 s wait is twice the time a pour takes, so a pour wrongly started on the undug soil
    // would have shown by then.
    seed->OnDragged(dig, {});
    Seconds(1.0f);
    EXPECT_FALSE(seed->CurrentSoil()) << "an undug soil takes nothing";
    EXPECT_TRUE(dig->m_currentPlantSeed.empty());

    dig->SetDug(true);
    // Hands over the whole digging time in one call, so the soil is dug without running frames.
    dig->DugProgress(ZovAdvanceSoil::kDigTime);
    ASSERT_TRUE(dig->Dug());
    seed->OnDragged(dig, {});
    // Stops just short of the half second: the sound plays but nothing is planted. The next 0.2 s
    // passes it, and the two frames after that let the tree appear.
    Seconds(0.4f);
    EXPECT_FALSE(dig->CurrentTree() || dig->PlantPending());
    EXPECT_EQ(Sounding(ZovMiracleSeed::kPourSfx), 1);
    Seconds(0.2f);
    Step(2);
    ASSERT_TRUE(dig->CurrentTree()) << "seeded and watered in one go";
    EXPECT_EQ(dig->m_currentPlantSeed, "Bush");
    EXPECT_EQ(Sounding(ZovMiracleSeed::kPourSfx), 0) << "stopped once poured";

    // Leaves the first soil before going to the next, as a real drag would. Bed is a plain ZovSoil
    // and takes the seed without digging.
    seed->OnExitPlace(dig, {});
    seed->OnDragged(On<ZovSoil>("Bed"), {});
    Seconds(0.7f);
    EXPECT_TRUE(On<ZovSoil>("Bed")->CurrentTree()) << "not used up: it pours again";
    EXPECT_FALSE(InTrash(seedObj)) << "not used up";
}

}  // namespace
