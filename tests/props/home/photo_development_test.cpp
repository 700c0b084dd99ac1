// The studio's dark room: a film lights the photo machine once a blank sheet lies on its tray, a
// tap prints the sheet, two liquids finish a tray, and a printed sheet develops once in each of
// two finished trays of different ids before it hangs on the drying line with its picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/home/home_services.h"
#include "props/home/zov_film_liquid_tray.h"
#include "props/home/zov_film_liquid_tray_surface.h"
#include "props/home/zov_paper_photo.h"
#include "props/home/zov_paper_photo_surface.h"
#include "props/home/zov_photo_machine.h"
#include "tests/props/home/home_location.h"
#include "tests/support/tween_ids.h"

using platform::LogLevel;

namespace {

// Drives the dark room props of one opened location through simulated touches, carries and elapsed
// seconds, then reads their state back. Liquids and films go straight to the drag handlers of the
// trays and the machine, while printing is a real tap and sheets are really carried and dropped. A
// sheet's stage rises from 0 to 3 along the way, and many checks depend on how far a fade, slide
// or switch has run, so the waits belong to the scenario. Tests that save and reopen must call
// Find again before they use the cached component pointers.
class PhotoDevelopmentTest : public home_testing::HomeLocation {
protected:
    PhotoDevelopmentTest() : HomeLocation("ferlastore6") {}
    void SetUp() override {
        HomeLocation::SetUp();
        Open();
        // Comes after Open because it looks the components up by object name in the opened
        // location.
        Find();
    }
    void Find() {
        machine = Comp<ZovPhotoMachine>("PhotoMachine");
        tray1 = Comp<ZovFilmLiquidTray>("FilmTray1");
        tray2 = Comp<ZovFilmLiquidTray>("FilmTray2");
        onTray = Comp<ZovPaperPhoto>("fs6PhotoPaper1");
        spare = Comp<ZovPaperPhoto>("fs6PhotoPaper2");
        // A failed ASSERT leaves only Find. During SetUp gtest then skips the test body, but after
        // a reload inside a test the body would run on with null pointers.
        ASSERT_TRUE(machine && tray1 && tray2 && onTray && spare);
    }
    // Looks the tray up by name on each call, so it does not depend on the cached pointers. The
    // part argument lets a test aim the same liquid at a collider that must not accept it.
    void Pour(const std::string& liquid, const std::string& tray, const std::string& part = "FilmTrayColliderPart") {
        Comp<ZovFilmLiquidTray>(tray)->OnItemDragged(nullptr, Touch(liquid, tray, part));
    }
    void Film(const std::string& film) {
        machine->OnItemDragged(nullptr, Touch(film, "PhotoMachine", "PhotoMachineColliderPart"));
    }
    void PressPrint() { TapAt(Deep("PrintButtonArea")->position()); }
    // A finished tray, poured as a child pours.
    void Finish(const std::string& tray, const std::string& first, const std::string& second) {
        // The order matters: the first liquid colours the tray and a different allowed one
        // finishes it. Each wait of 2.1 s outlasts the 2 s fade, since a pour during a fade is
        // refused, and sheets already lying in the tray develop only when the second fade ends.
        Pour(first, tray);
        Seconds(2.1f);
        Pour(second, tray);
        Seconds(2.1f);
    }
    // The sheet on the machine's tray, printed with film 1.
    void PrintOnTray() {
        Film("fs6Film1");
        PressPrint();
        // Outlasts the run, because the sheet's drag is switched off while the machine works and a
        // following LayIn has to carry it.
        Seconds(2.2f);
    }
    // Drops the sheet from 0.6 above the tray's surface, shifted sideways by dx, and gives it 40
    // steps to settle. Success means the sheet's node has become a child of the surface; otherwise
    // the message names where it ended up. The ASSERT ends only this helper, not the calling test.
    void LayIn(ZovPaperPhoto* sheet, const std::string& tray, float dx = 0.25f) {
        Carry(sheet->Owner()->node(), Deep(tray)->FindDeep("FilmTraySurfaceCol")->position() + platform::Vector3{dx, 0.6f, 0});
        Step(40);
        ASSERT_EQ(sheet->Owner()->node()->parent(), Deep(tray)->FindDeep("FilmTraySurfaceCol"))
            << "lies in " << tray << ", not " << sheet->Owner()->node()->parent()->name() << " at "
            << sheet->Owner()->node()->position().x << "," << sheet->Owner()->node()->position().y << " drag "
            << home::ComponentOf<ZovDraggable>(sheet->Owner())->IsActive();
    }
    // Gives -1 for a missing renderer, so that a lost reference cannot pass for an invisible
    // sprite with alpha 0.
    static float Alpha(const platform::Ref<platform::SpriteRenderer>& r) { return r.Get() ? r->color().a : -1; }
    // Reduces a resource path to its last part: "Sprites/Props/Home/photo_1_3" becomes
    // "photo_1_3". A path without a slash comes back whole, because npos + 1 wraps to 0. An empty
    // result means there is no renderer or no sprite on it.
    static std::string SpriteName(const platform::Ref<platform::SpriteRenderer>& r) {
        if (!r.Get() || !r->sprite()) return {};
        const std::string& path = r->sprite()->resourcePath();
        return path.substr(path.find_last_of('/') + 1);
    }
    // Judges the indicator by its running tween, not by a flag on the machine, so the "on" tween
    // has to be still playing at the moment of the check.
    bool IndicatorOn() const { return machine->IndicatorTweener()->IsTweenPlaying("tw_indicator_on"); }
    void NoWarnings() {
        // Reports each line at Warning level or above as a failure of its own without stopping, so
        // one run shows them all.
        for (const auto& line : log.lines())
            if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
    }

    // Borrowed pointers, never deleted here; each Open must be followed by Find to refresh them.
    ZovPhotoMachine* machine = nullptr;
    ZovFilmLiquidTray* tray1 = nullptr;
    ZovFilmLiquidTray* tray2 = nullptr;
    ZovPaperPhoto* onTray = nullptr;
    ZovPaperPhoto* spare = nullptr;
};

TEST_F(PhotoDevelopmentTest, TheIndicatorsTweensAreAuthoredAndTheTraysHaveDifferentIds) {
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("PhotoMachine"), {"tw_indicator_on", "tw_indicator_off"}));
    EXPECT_TRUE(machine->IndicatorTweener()->GetExistingTween("tw_indicator_on"));
    EXPECT_TRUE(machine->IndicatorTweener()->GetExistingTween("tw_indicator_off"));
    // A sheet remembers the id of the tray that last developed it, so two trays sharing an id
    // would count as one and the sheet could not get past stage 2 between them.
    EXPECT_NE(tray1->m_trayId, tray2->m_trayId);
    EXPECT_EQ(tray1->TraySurface()->LiquidTray(), tray1);
    EXPECT_EQ(machine->m_paperPhotoSurface->StickedPaperPhoto(), onTray) << "the authored sheet lies on the paper tray";
    for (int n : {1, 2})
        for (const char* look : {"", "_1", "_3"}) {
            // Builds six paths, from photo_1, photo_1_1 and photo_1_3 up to photo_2_3. The bare
            // name is the hung picture, _1 is the look at stages 1 and 2, and _3 the look at stage
            // 3, which is why no _2 is asked for.
            const std::string path = "Sprites/Props/Home/photo_" + std::to_string(n) + look;
            EXPECT_TRUE(platform::Resources::Load<platform::Sprite>(path)) << path;
        }
}

TEST_F(PhotoDevelopmentTest, LiquidsColourThenFinishATrayOnlyWhenAllowedAndNotDuringAFade) {
    // These references point into tray1's own list, so they are used only before the reload
    // further down.
    const TrayLiquidColor& yellow = tray1->m_allowedColor[0];
    const TrayLiquidColor& blue = tray1->m_allowedColor[1];
    struct Case {
        const char* what;
        const char* liquid;
        const char* part;
        const char* colour;  // on the tray after; "" for none
        bool finished;
    };
    // One tray poured in order; each row is what a child does next.
    const Case cases[] = {
        {"a liquid the tray does not allow", "fs6LiquidRed", "FilmTrayColliderPart", "", false},
        {"an allowed liquid over another part", "fs6LiquidYellow", "FilmTraySurfaceCol", "", false},
        {"a film is no liquid", "fs6Film1", "FilmTrayColliderPart", "", false},
        {"the first allowed liquid", "fs6LiquidYellow", "FilmTrayColliderPart", "yellow", false},
        {"another liquid while the first fades", "fs6LiquidBlue", "FilmTrayColliderPart", "yellow", false},
    };
    for (const Case& c : cases) {
        // The rows share one tray and no time passes between them, so their order counts: the last
        // row meets the yellow fade that the row before it started.
        Pour(c.liquid, "FilmTray1", c.part);
        const TrayLiquidColor* on = tray1->ColorOnTray();
        EXPECT_EQ(on ? on->m_color : std::string(), c.colour) << c.what;
        EXPECT_EQ(tray1->IsFinish(), c.finished) << c.what;
    }
    EXPECT_TRUE(tray1->IsFading());
    Seconds(1.0f);
    EXPECT_NEAR(Alpha(yellow.m_colorSprite), 0.5f, 0.05f) << "half way through the 2 s fade";
    Seconds(1.1f);
    EXPECT_FALSE(tray1->IsFading());
    EXPECT_NEAR(Alpha(yellow.m_colorSprite), 1.0f, 1e-4);
    // The fade is over by now, so it is the repeated colour itself that is refused: the tray
    // neither finishes nor starts another fade.
    Pour("fs6LiquidYellow", "FilmTray1");
    EXPECT_FALSE(tray1->IsFinish()) << "the same liquid twice";
    EXPECT_FALSE(tray1->IsFading());

    Pour("fs6LiquidBlue", "FilmTray1");
    // The finished state is set by the pour itself, while the final sprite still needs its 2 s to
    // appear.
    EXPECT_TRUE(tray1->IsFinish()) << "finished at once";
    // Compares addresses: the colour on the tray must be the final result entry itself, not merely
    // one that looks equal.
    EXPECT_EQ(tray1->ColorOnTray(), &tray1->m_finalResult);
    Seconds(2.1f);
    EXPECT_NEAR(Alpha(tray1->m_finalResult.m_colorSprite), 1.0f, 1e-4);
    EXPECT_NEAR(Alpha(yellow.m_colorSprite), 1.0f, 1e-4) << "the first colour is left as it was";
    EXPECT_NEAR(Alpha(blue.m_colorSprite), 0.0f, 1e-4);
    Pour("fs6LiquidYellow", "FilmTray1");
    EXPECT_FALSE(tray1->IsFading()) << "a finished tray takes nothing more";
    EXPECT_EQ(Alpha(tray2->m_allowedColor[0].m_colorSprite), 0.0f) << "the other tray is untouched";

    // Coloured and finished trays come back as they were, with no fade.
    Pour("fs6LiquidRed", "FilmTray2");
    // Saved right after the red pour, with no time for its fade to run; the reopened tray must
    // still show red at full strength.
    Game()->Save();
    Open();
    Find();
    EXPECT_TRUE(tray1->IsFinish());
    EXPECT_EQ(tray1->ColorOnTray(), &tray1->m_finalResult);
    EXPECT_GE(Alpha(tray1->m_finalResult.m_colorSprite), 1.0f);
    ASSERT_TRUE(tray2->ColorOnTray());
    EXPECT_EQ(tray2->ColorOnTray()->m_color, "red");
    EXPECT_FALSE(tray2->IsFinish());
    EXPECT_FALSE(tray2->IsFading());
    EXPECT_GE(Alpha(tray2->m_allowedColor[0].m_colorSprite), 1.0f);
    NoWarnings();
}

// Follows one machine through two films and two sheets. Readiness needs both a film inside and a
// blank sheet on the paper tray, so the test takes away one condition at a time and checks that a
// tap then does nothing.
TEST_F(PhotoDevelopmentTest, AFilmAndABlankSheetMakeTheMachineReadyAndATapPrintsWhileBusyRefusingMore) {
    EXPECT_FALSE(machine->CanStartMachine()) << "no film";
    EXPECT_EQ(machine->m_machineLight->localScale().x, 0.0f) << "the working light is off";
    EXPECT_FALSE(IndicatorOn());
    PressPrint();
    EXPECT_FALSE(machine->IsBusy()) << "a tap while not ready does nothing";

    ZovObject* film1 = Obj("fs6Film1");
    Film("fs6Film1");
    EXPECT_EQ(machine->FilmPictureIndex(), 1);
    EXPECT_TRUE(InTrash(film1));
    ASSERT_EQ(film1->PuffInto.size(), 1u);
    EXPECT_EQ(film1->PuffInto[0], "") << "used up for good";
    EXPECT_TRUE(machine->CanStartMachine());
    EXPECT_TRUE(IndicatorOn());
    Seconds(1.0f);
    // The slide ends at x = 0: after 1.0 s the film is still 0.25 away, and by 2.1 s it has
    // arrived.
    EXPECT_NEAR(machine->m_insertedFilmObj->node()->localPosition().x, 0.25f, 0.02f) << "sliding in";
    Seconds(1.1f);
    EXPECT_NEAR(machine->m_insertedFilmObj->node()->localPosition().x, 0.0f, 1e-4);
    EXPECT_GE(Alpha(machine->m_insertedFilmObj), 1.0f);
    Film("fs6Film2");
    EXPECT_EQ(machine->FilmPictureIndex(), 1) << "a machine holding a film takes no other";
    EXPECT_FALSE(InTrash(Obj("fs6Film2")));

    // Taking the sheet off turns the indicator off; laying it back turns it on.
    Carry(onTray->Owner()->node(), Deep("DarkRoomBenchSurfaceCol")->position() + platform::Vector3{0.9f, 0.6f, 0});
    Step(40);
    // The film stays inside, so the missing sheet alone makes the machine unready.
    EXPECT_EQ(machine->m_paperPhotoSurface->StickedPaperPhoto(), nullptr);
    EXPECT_FALSE(machine->CanStartMachine());
    EXPECT_FALSE(IndicatorOn());
    Carry(onTray->Owner()->node(), Deep("PaperTraySurfaceCol")->position() + platform::Vector3{0, 0.6f, 0});
    Step(40);
    ASSERT_EQ(machine->m_paperPhotoSurface->StickedPaperPhoto(), onTray) << onTray->Owner()->node()->parent()->name();
    EXPECT_TRUE(machine->CanStartMachine());

    PressPrint();
    EXPECT_TRUE(machine->IsBusy());
    EXPECT_FALSE(machine->CanStartMachine());
    // The film counts as used from the moment of the tap, not from the end of the run. From here
    // on -1 means no film is loaded, even though the used one is still sliding out.
    EXPECT_EQ(machine->FilmPictureIndex(), -1);
    EXPECT_EQ(onTray->Stage, 1);
    EXPECT_EQ(onTray->PhotoIndex(), 1);
    EXPECT_EQ(SpriteName(onTray->m_switchAnimObject), "photo_1_1") << "printed, still invisible";
    EXPECT_EQ(Alpha(onTray->m_switchAnimObject), 0.0f);
    EXPECT_FALSE(home::ComponentOf<ZovDraggable>(onTray->Owner())->IsActive());
    Seconds(0.3f);
    EXPECT_NEAR(machine->m_machineLight->localScale().x, 1.0f, 1e-4) << "the working light is on";
    // While the used film slides out, a new film is refused and the run still ends.
    PressPrint();
    // The film index is already -1, so it is the running print, not a loaded film, that turns this
    // one away.
    Film("fs6Film2");
    EXPECT_EQ(machine->FilmPictureIndex(), -1);
    EXPECT_FALSE(InTrash(Obj("fs6Film2")));
    // Brackets the end of the run: 0.3 + 1.6 = 1.9 s after the tap the machine is still busy, and
    // at 2.4 s it is idle.
    Seconds(1.6f);
    EXPECT_TRUE(machine->IsBusy());
    Seconds(0.5f);
    EXPECT_FALSE(machine->IsBusy());
    EXPECT_NEAR(machine->m_machineLight->localScale().x, 0.0f, 1e-4);
    // The film's object goes back to its resting place invisible, ready to serve for the next
    // film.
    EXPECT_EQ(Alpha(machine->m_insertedFilmObj), 0.0f);
    EXPECT_NEAR(machine->m_insertedFilmObj->node()->localPosition().x, 0.0f, 1e-4);
    EXPECT_TRUE(home::ComponentOf<ZovDraggable>(onTray->Owner())->IsActive());

    // Idle again: the next film goes in, but a printed sheet never makes the machine ready.
    Film("fs6Film2");
    EXPECT_EQ(machine->FilmPictureIndex(), 2);
    EXPECT_FALSE(machine->CanStartMachine());
    PressPrint();
    EXPECT_FALSE(machine->IsBusy());
    EXPECT_EQ(onTray->Stage, 1);

    // The film inside comes back after a reload, at rest, and a blank sheet makes it ready.
    Carry(onTray->Owner()->node(), Deep("DarkRoomBenchSurfaceCol")->position() + platform::Vector3{0.9f, 0.6f, 0});
    Step(40);
    Carry(spare->Owner()->node(), Deep("PaperTraySurfaceCol")->position() + platform::Vector3{0, 0.6f, 0});
    Step(40);
    Game()->Save();
    Open();
    Find();
    EXPECT_EQ(machine->FilmPictureIndex(), 2);
    EXPECT_FALSE(machine->IsBusy());
    // Exactly 0, without a tolerance: a restored film is placed at rest and does not slide in
    // again.
    EXPECT_EQ(machine->m_insertedFilmObj->node()->localPosition().x, 0.0f);
    EXPECT_GE(Alpha(machine->m_insertedFilmObj), 1.0f);
    EXPECT_EQ(machine->m_paperPhotoSurface->StickedPaperPhoto(), spare);
    EXPECT_TRUE(machine->CanStartMachine());
    EXPECT_EQ(onTray->Stage, 1);
    EXPECT_EQ(SpriteName(onTray->m_switchAnimObject), "photo_1_1");
    NoWarnings();
}

// Takes a sheet through stages 1, 2 and 3 and covers both ways to develop: lying in a tray when
// its finishing fade ends, and landing in a tray that is already finished.
TEST_F(PhotoDevelopmentTest, APrintedSheetDevelopsOnceInEachOfTwoTraysAndHangsWithItsPicture) {
    // An unprinted sheet in a tray that finishes stays blank.
    LayIn(spare, "FilmTray2", -0.3f);
    Finish("FilmTray2", "fs6LiquidRed", "fs6LiquidYellow");
    EXPECT_EQ(spare->Stage, 0);
    // 0 stands for no tray yet; a blank sheet must not record a tray that did nothing to it.
    EXPECT_EQ(spare->LastTrayID, 0);
    Carry(spare->Owner()->node(), Deep("DarkRoomBenchSurfaceCol")->position() + platform::Vector3{0.3f, 0.6f, 0});
    Step(40);

    PrintOnTray();
    LayIn(onTray, "FilmTray1");
    EXPECT_EQ(onTray->Stage, 1) << "the tray is not finished yet";
    Finish("FilmTray1", "fs6LiquidYellow", "fs6LiquidBlue");
    EXPECT_EQ(onTray->Stage, 2) << "developed at the end of the fade";
    EXPECT_EQ(onTray->LastTrayID, tray1->m_trayId);
    // Finish returns about 0.1 s after the 2 s fade ends, so the switch to the new look has only
    // just begun; the next 3.1 s let it run out.
    EXPECT_TRUE(onTray->IsSwitching());
    Seconds(3.1f);
    EXPECT_FALSE(onTray->IsSwitching());
    // When the switch ends, its sprite has moved to the main renderer and the switching renderer
    // is left empty and invisible.
    EXPECT_EQ(SpriteName(onTray->m_mainSpriteObject), "photo_1_1");
    EXPECT_EQ(SpriteName(onTray->m_switchAnimObject), "");
    EXPECT_EQ(Alpha(onTray->m_switchAnimObject), 0.0f);
    // Out and back into the same tray: no second development there.
    LayIn(onTray, "FilmTray1", -0.2f);
    EXPECT_EQ(onTray->Stage, 2);
    EXPECT_FALSE(onTray->IsSwitching());

    // Another finished tray develops it again, on landing.
    LayIn(onTray, "FilmTray2");
    Seconds(0.1f);
    EXPECT_EQ(onTray->Stage, 3);
    EXPECT_EQ(onTray->LastTrayID, tray2->m_trayId);
    EXPECT_EQ(SpriteName(onTray->m_switchAnimObject), "photo_1_3");
    EXPECT_EQ(SpriteName(onTray->m_hangedSprite), "photo_1");
    Seconds(3.1f);
    EXPECT_EQ(SpriteName(onTray->m_mainSpriteObject), "photo_1_3");
    // The last tray is now tray 2, so the id check would let tray 1 develop the sheet again; only
    // the stage limit holds it at 3.
    LayIn(onTray, "FilmTray1");
    EXPECT_EQ(onTray->Stage, 3) << "stage 3 is the last";
    EXPECT_FALSE(onTray->IsSwitching());

    // Hung on the line, it shows its picture and comes back hung with the same look.
    Carry(onTray->Owner()->node(), Deep("PhotoHangPlace2")->position());
    Step(40);
    ASSERT_EQ(onTray->Owner()->node()->parent(), Deep("PhotoHangPlace2"));
    EXPECT_TRUE(onTray->IsHanged());
    // Hanging swaps the renderers: the flat sheet disappears and the hung picture shows in its
    // place.
    EXPECT_EQ(Alpha(onTray->m_mainSpriteObject), 0.0f);
    EXPECT_GE(Alpha(onTray->m_hangedSprite), 1.0f);
    Game()->Save();
    Open();
    Find();
    EXPECT_EQ(onTray->Stage, 3);
    EXPECT_EQ(onTray->PhotoIndex(), 1);
    EXPECT_TRUE(onTray->IsHanged());
    EXPECT_EQ(SpriteName(onTray->m_mainSpriteObject), "photo_1_3") << "one developed look on both paths";
    EXPECT_EQ(SpriteName(onTray->m_hangedSprite), "photo_1");
    EXPECT_GE(Alpha(onTray->m_hangedSprite), 1.0f);
    EXPECT_TRUE(home::ComponentOf<ZovDraggable>(onTray->Owner())->IsActive());
    // The last tray is not kept across a reload, unlike the stage, the picture number and the hung
    // state.
    EXPECT_EQ(onTray->LastTrayID, 0);
    EXPECT_EQ(spare->Stage, 0);
    NoWarnings();
}

// Shows what follows from the last tray id being reset on reload: the check against developing
// twice in one tray holds only within a session.
TEST_F(PhotoDevelopmentTest, AfterAReloadTheSameTrayDevelopsTheSheetOnceMore) {
    PrintOnTray();
    LayIn(onTray, "FilmTray1");
    Finish("FilmTray1", "fs6LiquidYellow", "fs6LiquidBlue");
    Seconds(3.1f);
    ASSERT_EQ(onTray->Stage, 2);
    Game()->Save();
    Open();
    Find();
    EXPECT_EQ(onTray->Stage, 2);
    EXPECT_EQ(onTray->LastTrayID, 0);
    EXPECT_EQ(SpriteName(onTray->m_mainSpriteObject), "photo_1_1");
    // Calls the surface's development step directly, with the sheet still lying there from before
    // the save, so no carrying or fade is involved. The stage goes from 2 to 3.
    tray1->TraySurface()->AddAllPhotoStage();
    EXPECT_EQ(onTray->Stage, 3) << "the same tray, now that the last tray is forgotten";
    NoWarnings();
}

// Sets the stage by hand to test the refusal by itself, first through the collision check and the
// hang call, then through a real carry.
TEST_F(PhotoDevelopmentTest, ASheetAtStageTwoIsRefusedByEveryPlaceAndHangsAtEveryOtherStage) {
    std::vector<ZovPlaceColliderPart*> places;
    for (const char* name : {"PhotoHangPlace1", "PhotoHangPlace3", "PhotoMachineColliderPart", "FilmTrayColliderPart",
                             "PrinterPaperPlace", "CameraPlace"}) {
        auto* part = Deep(name) ? Deep(name)->GetComponent<ZovPlaceColliderPart>() : nullptr;
        ASSERT_TRUE(part) << name;
        places.push_back(part);
    }
    for (int stage : {0, 1, 2, 3}) {
        spare->Stage = stage;
        for (ZovPlaceColliderPart* part : places)
            EXPECT_EQ(spare->IsValidToCollide(part), stage != 2) << "stage " << stage << " at " << part->node()->name();
        // Clears the hang left by the previous round, so each stage starts unhung. At stage 2 this
        // also shows that a sheet hung at stage 1 can still be taken down.
        spare->UnHang();
        spare->Hang();
        EXPECT_EQ(spare->IsHanged(), stage != 2) << "stage " << stage;
        // A hung sheet hides its main sprite. At stage 2 the hang is refused, so the sprite keeps
        // the 255 it has when unhung; full alpha is not always 1 here, which is why other checks
        // use "at least 1".
        EXPECT_EQ(Alpha(spare->m_mainSpriteObject), stage != 2 ? 0.0f : 255.0f) << "stage " << stage;
    }
    // By touch: a sheet at stage 2 carried to the line is not hung there.
    spare->UnHang();
    spare->Stage = 2;
    Carry(spare->Owner()->node(), Deep("PhotoHangPlace1")->position());
    Step(60);
    EXPECT_NE(spare->Owner()->node()->parent(), Deep("PhotoHangPlace1"));
    EXPECT_FALSE(spare->IsHanged());
}

}  // namespace
