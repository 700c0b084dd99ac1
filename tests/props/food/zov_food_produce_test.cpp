/*
 * Checks a food cabinet whose button hands out the food shown on its display and whose door opens
 * and closes with that. The fixture loads one fridge, and ShowsDoor compares the door flag with
 * the nodes and the display that must follow it. Dispensing moves a food from the pool of the
 * current picture to the shelf and opens the door, and the removal callback closes it again. The
 * first test runs its cases on the same fridge, so the pools drain from case to case. The second
 * covers saving the door state and reading it back.
 */
#include "props/food/zov_food_produce.h"

#include <gtest/gtest.h>

#include <string>

#include "play/engine/input/zov_tap_area.h"
#include "props/general/zov_display.h"
#include "tests/props/food/food_machines_scene.h"

using namespace cooking_scene;

namespace {

std::string Food(const std::string& name) { return Prop(name, 0, 0, R"("Food")", ""); }

// A cabinet of three foods (the third pool empty) on a display of four pictures.
std::string Fridge() {
    // Picture n draws on pool n - 1, so pictures 1 to 3 have pools and picture 4 has none. PoolA
    // begins with a plain node, Label, to show that it is passed over in favour of A1.
    return N("Fridge", 0, 0,
             R"({"type": "ZovObject"}, {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Shelf"}}]},
                {"type": "ZovFoodProduce", "m_display": )" + Ref("Display", "ZovDisplay") +
                 R"(, "m_foodPoolsData": [{"m_foodPool": {"ref": "PoolA"}}, {"m_foodPool": {"ref": "PoolB"}}, {"m_foodPool": {"ref": "PoolC"}}],
                "m_spawnSurface": )" + Ref("Shelf", "ZovSurfacePart") + R"(, "m_tapSpawn": )" + Ref("Button", "ZovTapArea") +
                 R"(, "m_openDoor": {"ref": "Open"}, "m_closeDoor": {"ref": "Closed"}, "m_objectToHideWhenOpen": [{"ref": "Sign"}],
                "m_smokeParticle": )" + Ref("Smoke", "ParticleSystem") + "}",
             N("Display", 0, 1,
               R"({"type": "SpriteRenderer"}, {"type": "ZovDisplay", "m_totalImageNum": 4, "m_display": {"ref": ".", "component": "SpriteRenderer"},
                  "m_nextDesignButton": )" + Ref("Next", "ZovTapArea") + "}",
               TapArea("Next", 0.5f, 0)) +
                 "," + SurfacePart("Shelf", 0, -0.5f) + "," + TapArea("Button", 1, 0) + "," + N("Open", 0, 0, "") + "," +
                 N("Closed", 0, 0, "") + "," + N("Sign", 0, 0, "") + "," + Smoke() + "," +
                 N("PoolA", 0, -20, "", N("Label", 0, 0, "") + "," + Food("A1") + "," + Food("A2")) + "," +
                 N("PoolB", 2, -20, "", Food("B1")) + "," + N("PoolC", 4, -20, ""));
}

class FoodProduceTest : public food_machines_scene::FoodMachinesTest {
protected:
    void SetUp() override {
        FoodMachinesTest::SetUp();
        LoadMachines(Fridge());
        fridge = Get<ZovFoodProduce>("Fridge");
        display = Get<ZovDisplay>("Fridge/Display");
    }
    // Taps are told apart by collider, so the button's own collider is passed.
    void Dispense() { fridge->OnTap(Get<ZovTapArea>("Fridge/Button")->Collider2D()); }
    // The closed door, the sign and an active display go together, and the open door excludes all
    // three.
    void ShowsDoor(bool open) {
        EXPECT_EQ(fridge->IsOpen(), open);
        EXPECT_EQ(At("Fridge/Open")->activeSelf(), open);
        EXPECT_EQ(At("Fridge/Closed")->activeSelf(), !open);
        EXPECT_EQ(At("Fridge/Sign")->activeSelf(), !open);
        EXPECT_EQ(display->IsActive(), !open);
    }
    // Reads the last child, the one added most recently, and gives an empty name for an empty
    // shelf.
    std::string OnShelf() {
        platform::Node* shelf = At("Fridge/Shelf");
        return shelf->childCount() ? shelf->GetChild(shelf->childCount() - 1)->name() : "";
    }

    // Both point into the scene loaded by SetUp and are not owned by the fixture.
    ZovFoodProduce* fridge = nullptr;
    ZovDisplay* display = nullptr;
};

TEST_F(FoodProduceTest, TheButtonHandsOutTheFoodOnTheDisplayAndTakingItClosesTheDoor) {
    EXPECT_FALSE(At("Fridge/PoolA/A1")->activeSelf()) << "pools are hidden";
    EXPECT_TRUE(At("Fridge/PoolA/Label")->activeSelf()) << "a plain node in a pool is not handed out";
    struct Case {
        int picture;
        const char* out;  // on the shelf after the tap, or nothing
        bool warned;
    };
    // The order matters because the fridge keeps its state. Picture 1 comes three times: it gives
    // A1, then A2, then nothing, as the pool has run dry. An empty pool stays silent, while
    // picture 4, which has no pool, logs a warning.
    const Case cases[] = {{2, "B1", false}, {3, "", false}, {4, "", true}, {1, "A1", false}, {1, "A2", false},
                          {1, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Sfx()->StopAllAudio();
        // Cleared for each case, or the warning from picture 4 would still be found in the cases
        // after it.
        log.Clear();
        display->m_imageNum = c.picture;
        Dispense();
        Step();
        EXPECT_EQ(log.Contains("no food for picture 4"), c.warned);
        const bool out = *c.out != 0;
        ShowsDoor(out);
        EXPECT_EQ(Sounding("open_fridge"), out ? 1 : 0);
        EXPECT_EQ(Smoking("Fridge/Smoke"), out);
        // With nothing handed out the door stayed shut, so there is no food to take and no closing
        // to check.
        if (!out) continue;
        EXPECT_EQ(OnShelf(), c.out);
        EXPECT_TRUE(At("Fridge/Shelf/" + std::string(c.out))->activeSelf());

        display->OnTap(Get<ZovTapArea>("Fridge/Display/Next")->Collider2D());
        EXPECT_EQ(display->m_imageNum, c.picture) << "the open door locks the display";
        // For the first picture 1 case A2 is still in the pool, so it is the open door that holds
        // it back.
        Dispense();
        EXPECT_EQ(At("Fridge/Shelf")->childCount(), 1) << "a tap while open does nothing";

        // The food leaves the shelf before the fridge is told, as when a player takes it. The next
        // case also needs the shelf empty, since it expects exactly one child.
        At("Fridge/Shelf/" + std::string(c.out))->SetParent(Find("Content"));
        fridge->OnObjectRemoved(nullptr);
        ShowsDoor(false);
        // Audio was last stopped at the start of the case, so the count covers this one closing.
        EXPECT_EQ(Sounding("close_fridge"), 1);
        EXPECT_FALSE(Smoking("Fridge/Smoke"));
    }
    EXPECT_FALSE(fridge->IsValidFallingObj(Obj("A1"))) << "nothing is put on the shelf by hand";
}

TEST_F(FoodProduceTest, TheDoorStateIsSavedAndComesBackWithoutSoundOrSmoke) {
    display->m_imageNum = 1;
    Dispense();
    EXPECT_EQ(fridge->ComponentSave(nullptr, nullptr, true), R"({"m_isOpen":1})");
    // The callback alone closes the door; the test takes no food off the shelf here.
    fridge->OnObjectRemoved(nullptr);
    EXPECT_EQ(fridge->ComponentSave(nullptr, nullptr, false), R"({"m_isOpen":0})");
    Sfx()->StopAllAudio();
    // Sound and smoke left from the opening above are stopped, so whatever the checks below find
    // would come from reading the save.
    Get<platform::ParticleSystem>("Fridge/Smoke")->Stop();
    struct Case {
        const char* saved;
        bool open;
    };
    // The value 2 does not count as open. The third case opens the door again, so that the fourth
    // has an open door to close.
    for (const Case c : {Case{R"({"m_isOpen":1})", true}, Case{R"({"m_isOpen":2})", false}, Case{R"({"m_isOpen":1})", true},
                         Case{"", false}, Case{"[1]", false}}) {
        SCOPED_TRACE(c.saved);
        fridge->ComponentJsonRead(c.saved, nullptr);
        ShowsDoor(c.open);
        EXPECT_EQ(Sounding("open_fridge") + Sounding("close_fridge"), 0);
        EXPECT_FALSE(Smoking("Fridge/Smoke"));
    }
}

}  // namespace
