// The shipped gardens, played through touches as a child would: digging, sowing, watering,
// picking, a return visit and the second garden's fixtures; and the authoring their props rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "platform/core/log_capture.h"
#include "platform/data/template.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/stick/i_stickable.h"
#include "props/nature/zov_advance_soil.h"
#include "props/nature/zov_garden_shelf.h"
#include "props/nature/zov_miracle_seed.h"
#include "props/nature/zov_miracle_seed_maker.h"
#include "props/nature/zov_pest.h"
#include "props/nature/zov_pest_spawner.h"
#include "props/nature/zov_plant.h"
#include "props/nature/zov_plant_growable.h"
#include "props/nature/zov_seed.h"
#include "props/nature/zov_soil.h"
#include "props/general/zov_shower.h"
#include "props/nature/zov_water_shower.h"
#include "props/nature/zov_watering_bucket.h"
#include "props/nature/zov_weather_control.h"
#include "props/nature/zov_well.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"
#include "tests/support/tween_ids.h"

using platform::LogLevel;
using platform::Node;
using platform::Vector2;

namespace {

// Open falls back on this name, so a test that gives no location plays the first garden.
constexpr const char* kGarden = "ferla_kingdom_garden";
// The sprinkler, weather station, shelf and miracle-seed maker stand in the second garden.
constexpr const char* kGardenPlant = "ferla_kingdom_gardenplant";

// Each test opens a location, finds objects by their authored names and moves them with pointer
// events on the touch coordinates of the screen. Steps are frames at 60 to the second, so a hold
// of 90 is 1.5 s.
class GardenLocation : public testing_support::AppTest {
protected:
    void SetUp() override { testing_support::UseShippedScenes(app, data.path()); }
    // The path is set through a static call and would outlast the fixture, while the temporary
    // directory in `data` goes when the fixture is destroyed. Clearing it keeps later tests from
    // pointing at a removed directory.
    void TearDown() override { platform::FileSystem::SetPersistentDataPath(""); }

    // Tests call this a second time after Save to play a return visit. Pointers taken before that
    // call belong to the earlier scene, so they are fetched again afterwards. The 30 frames give
    // the new scene half a second to start up. A failed ASSERT here leaves this helper, not the
    // test that called it.
    void Open(const char* location = kGarden) {
        ASSERT_TRUE(testing_support::OpenLocation(app, location));
        Step(30);
    }
    ZovGameController* Game() { return testing_support::PlayController(app); }
    Node* Deep(const std::string& name) {
        // A root is compared by its own name before its descendants are searched, and the first
        // match in root order wins, so a looked-up name has to be unique in the scene.
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (Node* found = n->name() == name ? n : n->FindDeep(name)) return found;
        return nullptr;
    }
    template <class T>
    T* Comp(const std::string& object) {
        // Gives null when the object, its ZovObject or the component is missing, which is why
        // callers assert the result before using it. The type may be a base class: Above asks
        // DigBed1 for a ZovSoil although the bed is a ZovAdvanceSoil.
        Node* n = Deep(object);
        ZovObject* o = n ? n->GetComponent<ZovObject>() : nullptr;
        return o ? o->ComponentSystem().GetComponent<T>() : nullptr;
    }
    // The camera shows 10 units on 720 pixels, centred on the origin.
    static Vector2 Px(const platform::Vector3& world) { return {640 + 72 * world.x, 360 + 72 * world.y}; }
    // 720 pixels over 10 units give 72 pixels a unit, and y grows upwards. World (0, 2) becomes
    // pixel (640, 504), as 360 + 72 * 2 = 504.
    static Vector2 Px(float x, float y) { return {640 + 72 * x, 360 + 72 * y}; }

    // Picks the object up where it stands and carries it until the object itself (lifted above
    // the finger while dragged) stands at `to`; keeps it there for `hold` frames, then releases it
    // unless told otherwise.
    void Carry(Node* object, Vector2 to, int hold, bool release = true) {
        // The press lands on the object's own position, so that point must be free to grab. The
        // frame after it lets the drag begin before the offset between finger and object is
        // measured.
        Vector2 finger = Px(object->position());
        auto& in = platform::Input::Of(app);
        in.PointerDown(0, finger);
        Step(1);
        // The finger moves by what the object still lacks, not to `to` itself. With the object 40
        // pixels above the finger, the finger ends 40 pixels below the target. The second pass
        // measures again and takes up whatever lift or lag the first one missed.
        for (int pass = 0; pass < 2; ++pass) {
            const Vector2 at = Px(object->position());
            const Vector2 target = finger + (to - at);
            const Vector2 start = finger;
            // Twelve moves with a frame after each make the drag a path, not a jump. Dividing by
            // 12.0f keeps the fraction from being cut to zero, and i = 12 lands on the target.
            for (int i = 1; i <= 12; ++i) {
                finger = start + (target - start) * (i / 12.0f);
                in.PointerMove(0, finger);
                Step(1);
            }
        }
        // Tools work while they are held over their target, so this wait is where the digging and
        // pouring happen, before the finger lifts.
        Step(hold);
        if (!release) return;
        in.PointerUp(0, finger);
        Step(1);
    }
    void Tap(const std::string& object, const std::string& part = "") {
        // `part` is a path below the object, for things that are tapped somewhere other than their
        // own position. The object and the part must exist, since both are dereferenced unchecked.
        // Press and release get a frame each so that both are seen.
        const Vector2 at = Px((part.empty() ? Deep(object) : Deep(object)->Find(part))->position());
        auto& in = platform::Input::Of(app);
        in.PointerDown(0, at);
        Step(1);
        in.PointerUp(0, at);
        Step(1);
    }
    Vector2 Above(const std::string& soil, float dy) {
        // Aims from the soil's drop area, not from the soil's own position, because the drop area
        // is what takes the tools. `dy` is in world units: 0.3 is 21.6 pixels.
        const platform::Vector3 area = Comp<ZovSoil>(soil)->m_dropArea->node()->position();
        return Px(area.x, area.y + dy);
    }

    testing_support::TempDir data;
};

TEST_F(GardenLocation, DigSowWaterAndPickThenTheGardenIsAsLeftOnReturn) {
    Open();
    ZovSoil* bed = Comp<ZovSoil>("Bed1");
    ASSERT_TRUE(bed && bed->CurrentTree()) << "the bed's default tree stands at the first visit";
    EXPECT_EQ(bed->CurrentTree()->Items().size(), 3u);

    auto* dig = Comp<ZovAdvanceSoil>("DigBed1");
    ASSERT_TRUE(dig);
    // Digging takes time over the bed, so the spade is held for 90 frames, where the seed bag and
    // the can below need 40.
    Carry(Deep("fkgrdSpade"), Above("DigBed1", 0.3f), 90);
    EXPECT_TRUE(dig->Dug());

    Carry(Deep("fkgrdSeedBagOrange"), Above("DigBed1", 0.6f), 40);
    EXPECT_EQ(dig->m_currentPlantSeed, "OrangeTree");
    EXPECT_TRUE(dig->m_seedSign->activeSelf()) << "the sign shows the seed";

    Carry(Deep("fkgrdWateringCan"), Above("DigBed1", 0.5f), 40);
    ZovPlant* tree = dig->CurrentTree();
    ASSERT_TRUE(tree) << "the water made a plant";
    EXPECT_FALSE(dig->m_seedSign->activeSelf());
    Step(90);
    // An ASSERT, because front() is called on this list further down and must not meet an empty
    // one.
    ASSERT_EQ(tree->Items().size(), 3u) << "the fruit come once the tree has grown";
    Step(200);

    Node* fruit = tree->Items().front()->Owner()->node();
    // The name is copied because the fruit's node belongs to the scene that the second Open
    // replaces.
    const std::string picked = fruit->name();
    Carry(fruit, Px(0, 2), 5);
    EXPECT_EQ(tree->Items().size(), 2u);

    Game()->Save();
    Open();
    dig = Comp<ZovAdvanceSoil>("DigBed1");
    ASSERT_TRUE(dig && dig->CurrentTree());
    EXPECT_TRUE(dig->Dug());
    EXPECT_EQ(dig->CurrentTree()->Items().size(), 2u);
    // Passes when no object has that name, or when one has it but hangs under no plant, so a loose
    // fruit lying in the garden is allowed. The first half also keeps the second from using a null
    // node.
    EXPECT_FALSE(Deep(picked) && Deep(picked)->GetComponentInParent<ZovPlant>(true)) << "the picked fruit stays picked";
    ASSERT_TRUE(Comp<ZovSoil>("Bed1")->CurrentTree()) << "the default tree is not made again";
    // Still three: the default tree's fruit were neither lost nor doubled by the return.
    EXPECT_EQ(Comp<ZovSoil>("Bed1")->CurrentTree()->Items().size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GardenLocation, ABucketHungOnTheWellComesUpFullAndWatersOneBed) {
    Open();
    auto* well = Comp<ZovWell>("Well");
    auto* bucket = Comp<ZovWateringBucket>("fkgrdBucket1");
    ASSERT_TRUE(well && bucket);
    EXPECT_EQ(well->CurrentBucket(), bucket);
    EXPECT_FALSE(bucket->IsFull());

    auto& in = platform::Input::Of(app);
    // The crank is pressed 0.3 units below the well's position, about 22 pixels, a point with no
    // node of its own that Tap could aim at.
    const Vector2 crank = Px(Deep("Well")->position().x, Deep("Well")->position().y - 0.3f);
    in.PointerDown(0, crank);
    Step(1);
    in.PointerUp(0, crank);
    Step(1);
    EXPECT_EQ(well->BucketDirection(), -1);
    // Distance over speed is the time of one way in seconds, times 60 for frames. If the rope were
    // 4 units long and the speed 2, that would be 120 frames. The 180 added frames cover the rest
    // of the trip, and the checks below need the bucket to have stopped by then.
    Step(static_cast<int>((well->OriginBucketPos() - ZovWell::m_depthest) / ZovWell::m_bucketSpeed * 60) + 60 + 120);
    EXPECT_EQ(well->BucketDirection(), 0) << "back at the top";
    EXPECT_TRUE(bucket->IsFull());
    EXPECT_TRUE(bucket->m_waterSign->activeSelf());

    auto* bed = Comp<ZovSoil>("Bed2");
    // The seed is set directly, since only the watering is under test here. It has to be in the
    // bed before the pour for a plant to come of it.
    bed->SetPlantSeed("Tulip");
    Carry(bucket->Owner()->node(), Above("Bed2", 0.5f), 40);
    EXPECT_FALSE(bucket->IsFull());
    ASSERT_TRUE(bed->CurrentTree());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GardenLocation, APestComesToTheTreeOfADugBedAndTheSprayKnocksItOver) {
    Open();
    auto* dig = Comp<ZovAdvanceSoil>("DigBed2");
    // Passing the whole digging time at once digs the bed in one call. Seed and water follow in
    // the same order as by hand.
    dig->DugProgress(ZovAdvanceSoil::kDigTime);
    dig->SetPlantSeed("AppleTree");
    dig->Poured();
    Step(2);
    ASSERT_TRUE(dig->CurrentTree());
    ZovPestSpawner* spawner = dig->PestSpawner();
    ASSERT_TRUE(spawner);
    // Waits at most 1020 frames, 17 s, and stops on the frame the pest appears. The assertion
    // below tells a pest from a timeout.
    for (int i = 0; i < 17 * 60 && !spawner->Pest(); ++i) Step(1);
    ZovPest* pest = spawner->Pest();
    ASSERT_TRUE(pest);
    Step(60);

    // A visit saved with the pest there comes back without it and without complaint.
    Game()->Save();
    // The count is compared with itself across the return, so warnings logged earlier in the test
    // do not matter.
    const int warnings = log.Count(LogLevel::Warning);
    Open();
    EXPECT_EQ(log.Count(LogLevel::Warning), warnings);
    dig = Comp<ZovAdvanceSoil>("DigBed2");
    ASSERT_TRUE(dig->CurrentTree() && dig->PestSpawner());
    EXPECT_FALSE(dig->PestSpawner()->Pest());
    for (int i = 0; i < 17 * 60 && !dig->PestSpawner()->Pest(); ++i) Step(1);
    pest = dig->PestSpawner()->Pest();
    ASSERT_TRUE(pest);
    Step(90);
    // The pest's position is read once, when the carry begins, so the 90 frames before it give the
    // pest time to finish arriving.
    Carry(Deep("fkgrdPestSpray"), Px(pest->Owner()->node()->position()), 5);
    EXPECT_TRUE(pest->IsDead());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GardenLocation, ThePropsCarryWhatTheirCodeAsksOf) {
    Open();
    // Tween ids are plain strings in the authored data, which the compiler cannot check against
    // the code.
    for (const char* soil : {"DigBed1", "DigBed2"}) EXPECT_TRUE(testing_support::HasTweenIds(Deep(soil), {"tw_dug", "tw_undug"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("fkgrdSpade"), {"tw_digging", "tw_stopdigging"}));
    for (const char* name : {"Bed1", "Bed2", "DigBed1", "DigBed2", "fkgrdPot1", "fkgrdPot2"}) {
        ZovObject* o = Deep(name)->GetComponent<ZovObject>();
        auto* soil = o->ComponentSystem().GetComponent<ZovSoil>();
        ASSERT_TRUE(soil) << name;
        // If another component implementing the trigger interface came first on the object, the
        // cast would give null or a different soil, and this comparison would fail.
        EXPECT_EQ(dynamic_cast<ZovSoil*>(o->ComponentSystem().GetComponent<IPlaceColliderTrigger>()), soil)
            << name << ": seeds and cans are handed the first place trigger";
    }
    EXPECT_TRUE(Comp<ZovSoil>("Bed1")->IsGround());
    EXPECT_FALSE(Comp<ZovSoil>("fkgrdPot1")->IsGround());
    for (const char* name : {"fkgrdBucket1", "fkgrdBucket2"}) {
        auto* bucket = Comp<ZovWateringBucket>(name);
        ASSERT_TRUE(bucket && bucket->m_anchor) << name;
        EXPECT_TRUE(bucket->Owner()->ComponentSystem().GetComponent<IStickable>()) << name << " can hang on the well";
    }
    for (const char* plant : {"AppleTree", "OrangeTree", "Tulip"}) {
        auto tpl = platform::Resources::Load<platform::Template>(std::string("Templates/Objects/SeedPlant/") + plant);
        ASSERT_TRUE(tpl) << plant;
        auto* grows = tpl->root()->GetComponent<ZovPlant>();
        // An empty list would let the loop below pass without checking a single item.
        ASSERT_TRUE(grows && !grows->m_toGrow.empty()) << plant;
        for (const ObjectToGrow& entry : grows->m_toGrow) {
            auto item = platform::Resources::Load<platform::Template>("Templates/Objects/" + entry.m_object);
            ASSERT_TRUE(item) << entry.m_object;
            EXPECT_TRUE(item->root()->GetComponent<ZovPlantGrowable>()) << entry.m_object;
            EXPECT_TRUE(entry.m_place) << plant << " places " << entry.m_object;
        }
        // The spawner is optional: a plant without one is accepted, but each pest that one lists
        // must load, be a ZovPest and have its three tweens.
        if (auto* spawner = tpl->root()->GetComponent<ZovPestSpawner>())
            for (const PestToSpawn& candidate : spawner->m_pestToSpawn) {
                auto pest = platform::Resources::Load<platform::Template>("Templates/Objects/" + candidate.m_object);
                ASSERT_TRUE(pest) << candidate.m_object;
                EXPECT_TRUE(pest->root()->GetComponent<ZovPest>()) << candidate.m_object;
                EXPECT_TRUE(testing_support::HasTweenIds(pest->root(), {"tw_spawn", "tw_dismiss", "tw_died"}));
            }
    }
}

TEST_F(GardenLocation, TheSprinklerGrowsAPotUnderItAndACardTurnsTheWeather) {
    Open(kGardenPlant);
    ZovSoil* pot = Comp<ZovSoil>("fkgrpPot1");
    ASSERT_TRUE(pot);
    Carry(Deep("fkgrpSeedBagTulip"), Above("fkgrpPot1", 0.6f), 40);
    ASSERT_EQ(pot->m_currentPlantSeed, "Tulip");
    EXPECT_FALSE(pot->CurrentTree()) << "no water yet";

    // The same tap switches the sprinkler on and later off. In the 100 frames between, its water
    // has to reach the pot that was sown first.
    Tap("Sprinkler");
    ASSERT_TRUE(Comp<ZovShower>("Sprinkler")->IsON());
    Step(100);
    EXPECT_TRUE(pot->CurrentTree()) << "the pot on the table is in the sprinkler's reach";
    Tap("Sprinkler");
    EXPECT_FALSE(Comp<ZovShower>("Sprinkler")->IsON());

    auto* weather = Comp<ZovWeatherControl>("WeatherStation");
    ASSERT_TRUE(weather && weather->CurrentWeather());
    EXPECT_EQ(weather->CurrentWeather()->m_weatherID, "sunny");
    EXPECT_TRUE(Deep("Sun")->activeSelf());
    Carry(Deep("fkgrpWeatherCardRainy"), Px(Deep("WeatherStation")->position()), 10);
    EXPECT_EQ(weather->CurrentWeather()->m_weatherID, "rainy");
    // The weather id has changed by the end of the carry, but the cloud and the sun are checked
    // only after a further second, once the change has had time to play.
    Step(60);
    EXPECT_TRUE(Deep("Cloud")->activeSelf());
    EXPECT_FALSE(Deep("Sun")->activeSelf());

    Game()->Save();
    Open(kGardenPlant);
    weather = Comp<ZovWeatherControl>("WeatherStation");
    EXPECT_EQ(weather->CurrentWeather()->m_weatherID, "rainy") << "the weather is kept";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GardenLocation, TheFixturesCarryWhatTheirCodeAsksOf) {
    Open(kGardenPlant);
    auto* weather = Comp<ZovWeatherControl>("WeatherStation");
    ASSERT_TRUE(weather);
    // The default is matched by id, so a misspelt one would name no entry of the list.
    EXPECT_TRUE(std::any_of(weather->m_weatherData.begin(), weather->m_weatherData.end(),
                            [&](const WeatherData& w) { return w.m_weatherID == weather->m_defaultWeatherID; }))
        << "the default weather names a weather";
    EXPECT_GE(weather->m_weatherData.size(), 2u);
    for (const WeatherData& w : weather->m_weatherData) {
        EXPECT_TRUE(testing_support::HasTweenIds(Deep("WeatherStation"), {w.m_tweenResetWeather, w.m_tweenShowWeather}))
            << w.m_weatherID;
        // Holds only when the list has an entry and its first reference is set. The emptiness test
        // comes first so that front() is not called on an empty list.
        EXPECT_FALSE(w.m_weatherObjects.empty() || !w.m_weatherObjects.front()) << w.m_weatherID;
    }
    EXPECT_TRUE(weather->m_sky);
    auto* sprinkler = Comp<ZovWaterShower>("Sprinkler");
    ASSERT_TRUE(sprinkler);
    EXPECT_EQ(sprinkler->m_staticSoils.size(), 2u);
    for (const auto& soil : sprinkler->m_staticSoils) EXPECT_TRUE(soil);
    // An ASSERT, as the next line takes front() of this list.
    ASSERT_EQ(sprinkler->m_surfaceTriggers.size(), 1u);
    EXPECT_TRUE(sprinkler->m_surfaceTriggers.front());
}

TEST_F(GardenLocation, TheShelfScrollsALevelPerPressAndTheMakerTurnsAMaterialIntoAMiracleSeed) {
    Open(kGardenPlant);
    auto* shelf = Comp<ZovGardenShelf>("GardenShelf");
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->CurrentIndex(), 0);
    Tap("ShelfDownButton");
    // Half a second lets the shelf finish a scroll before the index is read and the next button
    // pressed.
    Step(30);
    EXPECT_EQ(shelf->CurrentIndex(), 1);
    Tap("ShelfUpButton");
    Step(30);
    EXPECT_EQ(shelf->CurrentIndex(), 0);

    auto* maker = Comp<ZovMiracleSeedMaker>("MiracleSeedMaker");
    ASSERT_TRUE(maker);
    Carry(Deep("fkgrpMagicBerry"), Px(Deep("MiracleSeedMaterialPlace")->position()), 5);
    // One material is worth three seeds. Making one below leaves two.
    EXPECT_EQ(maker->ProduceLeft(), 3) << "the material charged the maker";
    Step(40);
    Carry(Deep("fkgrpEmptyMiracleSeed1"), Px(Deep("MiracleSeedBottlePlace")->position()), 5);
    ASSERT_TRUE(maker->Bottle()) << "the bottle is in the maker";
    Tap("MiracleSeedMaker", "TapArea");
    EXPECT_TRUE(maker->InProgress());
    // Production is given 2.5 s. The bottle is then replaced, so the result is looked up by
    // component under the bottle place and not through the old bottle.
    Step(150);
    EXPECT_FALSE(maker->InProgress());
    EXPECT_EQ(maker->ProduceLeft(), 2);
    auto* seed = Deep("MiracleSeedBottlePlace")->GetComponentInChildren<ZovMiracleSeed>();
    ASSERT_TRUE(seed) << "a miracle seed stands where the bottle was";

    auto* dig = Comp<ZovAdvanceSoil>("DigBed2");
    Carry(Deep("fkgrpSpade"), Above("DigBed2", 0.3f), 90);
    ASSERT_TRUE(dig->Dug());
    // The miracle seed does the work of both bag and can, so no watering follows. The bed still
    // has to be dug first.
    Carry(seed->Owner()->node(), Above("DigBed2", 0.6f), 45);
    EXPECT_TRUE(dig->CurrentTree()) << "sown and watered in one go";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
