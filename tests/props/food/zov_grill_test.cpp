/*
 * Checks how a grill passes its heat on to cookware and skewers, and how a skewer behaves while it
 * lies on one. The scene has an always hot grill, a cold grill that starts with a loaded skewer,
 * and a counter with a pan and a spare skewer. Heat arrives by two routes: the grill's landing
 * callback for cookware and the skewer's own place callback for skewers. The tests call these
 * directly instead of moving objects, so node paths stay as they were built.
 */
#include "props/food/zov_grill.h"

#include <gtest/gtest.h>

#include <string>

#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/food/zov_cookware.h"
#include "props/food/zov_skewer.h"
#include "tests/props/food/cooking_scene.h"

using namespace cooking_scene;

namespace {

// Browned() looks for the sprite under Parts/Body, so this layout has to match it.
std::string Sausage(const std::string& name) {
    return N(name, 0, 0, R"({"type": "ZovObject"}, {"type": "ZovCookFood"})", N("Parts", 0, 0, "", Sprite("Body")));
}
// A skewer with a place of its own for food; `food` lies in it.
std::string Skewer(const std::string& name, const std::string& food) {
    // The spike sits under Parts, so food on a skewer is found at Parts/Spike/ followed by its
    // name.
    return Prop(name, 0, 0, R"("Skewer")",
                R"({"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Parts/Spike"}) +
                    R"(}, {"type": "ZovSkewer", "m_smokeParticles": [)" + Ref("Smoke", "ParticleSystem") + "]}",
                Place("Spike", 0, 0, food), Smoke());
}
// A grill with a surface and two skewer places; `always` keeps it hot.
std::string Grill(const std::string& name, float x, bool always, const std::string& inPlace1) {
    // The surface Top and the two skewer places are separate colliders of the same grill; the
    // tests depend on a skewer telling them apart.
    return N(name, x, 0, R"({"type": "ZovObject"}, {"type": "ZovSurface", "m_unmoveCollideableData": )" +
                             Parts({"Top"}) + R"(}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                             Parts({"SkewerPlace1", "SkewerPlace2"}) +
                             R"(}, {"type": "ZovGrill", "m_isAlwaysCanCook": )" + (always ? "true" : "false") +
                             R"(, "m_smokeParticles": [)" + Ref("Smoke", "ParticleSystem") + "]}",
             SurfacePart("Top", 0, 0.3f) + "," + Place("SkewerPlace1", -0.5f, 0.6f, inPlace1) + "," +
                 Place("SkewerPlace2", 0.5f, 0.6f) + "," + Smoke());
}

// Kebab lies in a grill place from the start, while Spare begins on a plain node and so belongs to
// no grill.
class GrillTest : public CookingSceneTest {
protected:
    void SetUp() override {
        CookingSceneTest::SetUp();
        LoadKitchen(Grill("HotGrill", -3, true, "") + "," + Grill("ColdGrill", 3, false, Skewer("Kebab", Sausage("Meat"))) +
                    "," + N("Counter", 0, -2, "",
                            Prop("Pan", 0, 0, R"("Cookware")", R"({"type": "ZovCookware", "m_type": "Pan"})") + "," +
                                Skewer("Spare", Sausage("Veg"))));
        // Lets the loaded scene run a few frames before a test reads smoke or grill links.
        Seconds(0.1f);
    }
    // Browning lowers the blue channel; below one half counts as browned.
    bool Browned(const std::string& path) { return SpriteAt(path + "/Parts/Body")->color().b < 0.5f; }
    bool Blocked(const std::string& path) { return !Get<ZovPlaceCollider>(path)->IsAccessible(); }
};

TEST_F(GrillTest, AnAlwaysHotGrillSmokesFromTheStartAndHeatsCookwareLandingOnIt) {
    EXPECT_TRUE(Get<ZovGrill>("HotGrill")->CanCook());
    EXPECT_TRUE(Smoking("HotGrill/Smoke"));
    EXPECT_FALSE(Smoking("ColdGrill/Smoke"));
    auto* pan = Get<ZovCookware>("Counter/Pan");
    // The cold grill goes first: once the hot one has heated the pan, CanCook() could no longer
    // show that the cold one leaves it unheated.
    Get<ZovGrill>("ColdGrill")->OnObjectLanded(Get<ZovGravityable>("Counter/Pan"));
    EXPECT_FALSE(pan->CanCook());
    Get<ZovGrill>("HotGrill")->OnObjectLanded(Get<ZovGravityable>("Counter/Pan"));
    EXPECT_TRUE(pan->CanCook());
}

TEST_F(GrillTest, ASkewerWithFoodSmokesEvenOnAColdGrillAndHoldsItsFoodUntilPickedUp) {
    const std::string kebab = "ColdGrill/SkewerPlace1/Kebab";
    auto* skewer = Get<ZovSkewer>(kebab);
    // The link to the grill exists without any callback from the test, because the skewer was
    // loaded in the grill's place.
    EXPECT_EQ(skewer->Grill(), Get<ZovGrill>("ColdGrill"));
    EXPECT_FALSE(skewer->CanCook());
    EXPECT_TRUE(Smoking(kebab + "/Smoke"));
    EXPECT_TRUE(Blocked(kebab)) << "no food goes on or off it";
    // Spare carries food too, so it is lying on a grill, not having food, that blocks the place.
    EXPECT_FALSE(Blocked("Counter/Spare"));

    // Picking the skewer up undoes everything checked above: smoke, block and grill link. One
    // frame is run before they are read.
    skewer->OnStartDrag();
    Step();
    EXPECT_FALSE(Smoking(kebab + "/Smoke"));
    EXPECT_FALSE(Blocked(kebab));
    EXPECT_EQ(skewer->Grill(), nullptr);
}

TEST_F(GrillTest, ASkewerLaidOnAHotGrillCooksItsFoodAndOtherPlacesAreNotAGrill) {
    auto* spare = Get<ZovSkewer>("Counter/Spare");
    // Top belongs to a grill as well, yet touching it must not link the skewer, since it is a
    // surface and not a skewer place.
    spare->OnPlaceSubmit(nullptr, Touch("", "ColdGrill/Top"));
    EXPECT_EQ(spare->Grill(), nullptr) << "only a skewer place lays it on a grill";
    spare->OnPlaceSubmit(nullptr, Touch("", "HotGrill/SkewerPlace2"));
    EXPECT_EQ(spare->Grill(), Get<ZovGrill>("HotGrill"));
    // The skewer has no heat setting in this scene; it can cook because the grill it now lies on
    // is always hot.
    EXPECT_TRUE(spare->CanCook());
    EXPECT_TRUE(Blocked("Counter/Spare"));
    // Browning takes time, so the colour is read only after half a second of cooking.
    Seconds(0.5f);
    EXPECT_TRUE(Browned("Counter/Spare/Parts/Spike/Veg"));
    EXPECT_TRUE(Smoking("Counter/Spare/Smoke"));
}

}  // namespace
