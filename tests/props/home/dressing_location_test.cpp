// The shipped dressing room with an adult and a kid brought in: the outfit display, the hair
// machine, masks, lipstick, clothes by size, a costume put on, replaced and given back at the
// stand; the faults mended on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/character_unit_data.h"
#include "characters/looks/character_component.h"
#include "characters/looks/character_component_special_costume.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "characters/zov_character_persister.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/log_capture.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/home/zov_adjustable_face_mask.h"
#include "props/home/zov_costume_display.h"
#include "props/home/zov_costume_pool.h"
#include "props/home/zov_eye_mask.h"
#include "props/home/zov_hairdressing_machine.h"
#include "props/home/zov_lipstick.h"
#include "props/home/zov_parfume.h"
#include "props/home/zov_special_costume_spawner.h"
#include "props/home/zov_wearable_cloth.h"
#include "props/home/zov_wearable_special_costume.h"
#include "tests/props/home/home_location.h"
#include "tests/support/tween_ids.h"

using platform::LogLevel;

namespace {

// Calls the room's props mostly through their own callbacks, with collider data built from node
// names, then reads back their fields, the characters' looks and the log. Open or
// OpenWithCharacters comes first, because lookups search the scene that is active. Several tests
// save and open again to see what comes back; component pointers taken before such a reopening are
// looked up afresh. Time passes only when frames are stepped, so a check made right after a
// callback sees its immediate effect.
class DressingLocation : public home_testing::HomeLocation {
protected:
    DressingLocation() : HomeLocation("ferla_kingdom_dressing") {}
    // Opens the room with adult1 and kid2 standing in it, as if a child had brought them.
    void OpenWithCharacters() {
        OpenWith({"adult1", "kid2"});
        ASSERT_TRUE(Adult() && Kid());
    }
    // Walks the controller's list and compares m_charId. The dynamic_cast passes over entries of
    // another type, and an id nobody carries gives null, which OpenWithCharacters checks for
    // before a test goes on.
    ZovCharacter* Character(const char* id) {
        for (const auto& ref : Game()->AllCharactersInScene())
            if (auto* c = dynamic_cast<ZovCharacter*>(ref.Get()); c && c->m_charId == id) return c;
        return nullptr;
    }
    ZovCharacter* Adult() { return Character("adult1"); }
    ZovCharacter* Kid() { return Character("kid2"); }
    // Touch and PartOf search the scene by node name, so a character has to be handed to them by
    // this name and not by its id.
    std::string NameOf(ZovCharacter* c) { return c->Owner()->node()->name(); }
    CharacterComponent* Look(ZovCharacter* c, const char* saveId) { return c->CharacterView()->FindCharacterComponentBySaveID(saveId); }
    // Tests read 0 here as no costume worn.
    int Suit(ZovCharacter* c) { return c->CharacterView()->m_specialCostumeHandler->m_typeIndex; }
};

TEST_F(DressingLocation, TheDisplayWrapsBothWaysIgnoresTapsWhileBusyAndKeepsItsIndexInRange) {
    Open();
    auto* display = Comp<ZovCostumeDisplay>("Display");
    auto* pool = Comp<ZovCostumePool>("Display");
    ASSERT_TRUE(display && pool);
    // OnTap tells the two buttons apart by the collider it is given, so these are fetched once and
    // passed in place of a real touch.
    platform::Collider2D* next = display->m_buttonNext->Collider2D();
    platform::Collider2D* prev = display->m_buttonPrev->Collider2D();
    struct Case {
        int from;
        bool forward;
        int to;
    };
    // Three outfits, indexes 0 to 2. The first two cases cross an end, 2 forward to 0 and 0 back
    // to 2; the other two are plain steps from the middle.
    for (const Case& c : {Case{2, true, 0}, Case{0, false, 2}, Case{1, true, 2}, Case{1, false, 0}}) {
        // Sets the index without telling the pool, so index and visible outfit may differ at the
        // start of a case: the third begins at 1 while outfit 2 still shows from the second.
        display->m_currentCostumeIndex = c.from;
        display->OnTap(c.forward ? next : prev);
        EXPECT_EQ(display->m_currentCostumeIndex, c.to) << c.from << (c.forward ? " next" : " prev");
        EXPECT_TRUE(pool->m_costumes[static_cast<size_t>(c.to)]->activeSelf());
        EXPECT_FALSE(pool->m_costumes[static_cast<size_t>(c.from)]->activeSelf());
        // No frame has passed since the first tap. If this one were taken, a display just moved to
        // 0 would go on to 1.
        display->OnTap(next);
        EXPECT_EQ(display->m_currentCostumeIndex, c.to) << "busy until tw_tap ends";
        // 18 frames at 60 a second, by which time the tap tween must have ended; otherwise the
        // next case's tap would be ignored.
        Seconds(0.3f);
        EXPECT_FALSE(display->IsBusy());
    }
    // A saved index outside the outfits is clamped; a pool asked for an outfit it lacks keeps its own.
    const int warnings = log.Count(LogLevel::Warning);
    // 7 is brought down to 2, and -3 below is brought up to 0. Both log a warning, and the pool's
    // refusal of 5 adds the third one counted further down.
    display->ComponentJsonRead(R"({"m_lastSelectIndex":7})", nullptr);
    EXPECT_EQ(display->m_currentCostumeIndex, 2);
    display->ComponentJsonRead(R"({"m_lastSelectIndex":-3})", nullptr);
    EXPECT_EQ(display->m_currentCostumeIndex, 0);
    pool->SetCurrentCostumeSelected(1);
    pool->SetCurrentCostumeSelected(5);
    EXPECT_EQ(pool->CurrentCostumeSelected(), 1);
    EXPECT_TRUE(pool->m_costumes[1]->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning), warnings + 3);
    // The reads above left the display at 0, so 1 is set by hand to save something other than the
    // first outfit.
    display->m_currentCostumeIndex = 1;
    Game()->Save();
    Open();
    EXPECT_EQ(Comp<ZovCostumeDisplay>("Display")->m_currentCostumeIndex, 1);
    EXPECT_TRUE(Comp<ZovCostumePool>("Display")->m_costumes[1]->activeSelf()) << "shown at game start";
}

TEST_F(DressingLocation, TheHairMachineWrapsSwitchesSetsForAKidAndCutsWhileHoldingTheCharacter) {
    OpenWithCharacters();
    auto* machine = Comp<ZovHairdressingMachine>("HairMachine");
    ASSERT_TRUE(machine);
    struct Case {
        int value;
        int stored;
    };
    // Styles count from 1, and there are two in the set: 3 wraps to 1 and 0 wraps to 2, while 1
    // and 2 are stored as given. The last case leaves 1 selected, which the sprite check after the
    // loop depends on.
    for (const Case& c : {Case{3, 1}, Case{0, 2}, Case{2, 2}, Case{1, 1}}) {
        machine->SetSelectedHairIndex(c.value);
        EXPECT_EQ(machine->SelectedHairIndex(), c.stored) << c.value;
    }
    EXPECT_EQ(machine->m_hairFrontSprite->sprite()->name(), "shirt_1");

    ZovCharacter* adult = Adult();
    ZovCharacter* kid = Kid();
    // Starting from 2 makes a reset visible: a set change puts the index back to 1, as the kid's
    // turn shows below.
    machine->SetSelectedHairIndex(2);
    machine->OnSubmitItem(nullptr, Touch(NameOf(adult), "HairMachine", "ChairPlaceColliderPartSalon"));
    EXPECT_TRUE(machine->IsAdultSet());
    EXPECT_EQ(machine->SelectedHairIndex(), 2) << "same set: the choice stays";
    machine->OnRemoveItem(nullptr, {});
    // Touch would look for the mover under "MoveCol", so the kid's part is taken from
    // "CharacterCol" by hand. Checker and place are null, which leaves the mover as the source for
    // finding the character.
    machine->OnSubmitItem(nullptr, ColliderTriggerData{Game(), nullptr, kid->Owner()->node()->FindDeep("CharacterCol")->GetComponent<ZovMoveColliderPart>(), nullptr});
    EXPECT_FALSE(machine->IsAdultSet()) << "a kid after an adult picks the kid set";
    EXPECT_EQ(machine->SelectedHairIndex(), 1);
    ASSERT_EQ(machine->CurrentCharacter(), kid);

    // Style 2 is chosen so that the finished cut can be told from the machine's default for a new
    // set, and so that a tap on next would show by wrapping to 1.
    machine->SetSelectedHairIndex(2);
    machine->OnTap(machine->m_machineButtons[0]->Collider2D());
    ASSERT_TRUE(machine->IsBusy());
    auto* places = kid->Owner()->ComponentSystem().GetComponent<ZovPlaceCollider>();
    // While busy the machine holds two locks on the kid: a disabler on its place collider and an
    // inactive draggable. Both must be released at the end, or the kid could no longer be dressed
    // or picked up.
    EXPECT_FALSE(places->Disablers().empty()) << "nothing can be dropped on the kid meanwhile";
    EXPECT_FALSE(kid->Owner()->ComponentSystem().GetComponent<ZovDraggable>()->IsActive());
    machine->OnTap(machine->m_nextButton->Collider2D());
    EXPECT_EQ(machine->SelectedHairIndex(), 2) << "taps wait while busy";
    // 27 frames in, the hair has already changed. The machine has until frame 57, after the next
    // wait, to finish and let go of the kid.
    Seconds(0.45f);
    EXPECT_EQ(Look(kid, "hair")->m_typeIndex, 2);
    Seconds(0.5f);
    EXPECT_FALSE(machine->IsBusy());
    EXPECT_TRUE(places->Disablers().empty());
    EXPECT_TRUE(kid->Owner()->ComponentSystem().GetComponent<ZovDraggable>()->IsActive());

    machine->OnRemoveItem(nullptr, {});
    // Called directly with the chair empty. It has to return without starting, since a busy
    // machine ignores taps.
    machine->ChangeCharacterHair();
    EXPECT_FALSE(machine->IsBusy()) << "no one in the chair";
    Game()->Save();
    Open();
    machine = Comp<ZovHairdressingMachine>("HairMachine");
    // The reopened machine is a new component, so the kid set and style 2 can only come from the
    // save.
    EXPECT_FALSE(machine->IsAdultSet());
    EXPECT_EQ(machine->SelectedHairIndex(), 2);
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("HairMachine"), {"tw_down", "tw_up", "tw_reset"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("Display"), {"tw_tap"}));
}

TEST_F(DressingLocation, MasksSettleOnTheFaceTheShorterWayAndTheEyeMaskShowsAndSavesItsLook) {
    OpenWithCharacters();
    struct Turn {
        float from, to, half;
    };
    // The result is the start plus half of the shorter turn, not folded into one circle. From 350
    // to 10 the short way is +20, so half gives 360; from -170 to 170 it is -20, giving -180. An
    // exact half turn, 0 to 180, goes upward to 90.
    for (const Turn& t : {Turn{10, 350, 0}, Turn{350, 10, 360}, Turn{0, 180, 90}, Turn{-170, 170, -180}})
        EXPECT_NEAR(ZovAdjustableFaceMask::TurnShorter(t.from, t.to, 0.5f), t.half, 1e-3f) << t.from << " to " << t.to;

    ZovCharacter* adult = Adult();
    platform::Node* eyes = adult->Owner()->node()->FindDeep("EyeGlassPlace");
    // A real pointer drag, so picking up, dropping and snapping all take part. The last argument
    // keeps the finger down for two frames at the goal before it lifts.
    Carry(Deep("fkdrsFaceMask"), eyes->position(), 2);
    ZovObject* mask = Obj("fkdrsFaceMask");
    Seconds(0.5f);
    // Position, scale and rotation below are local to the parent, so they mean nothing unless the
    // mask hangs on the eyes' place.
    ASSERT_EQ(mask->node()->parent(), eyes) << "stuck into the eyes' place";
    const FaceMaskAdjustment& pose = Comp<ZovAdjustableFaceMask>("fkdrsFaceMask")->m_adjustments[0];
    EXPECT_NEAR(mask->node()->localPosition().y, pose.m_newPosition.y, 1e-4f);
    EXPECT_NEAR(mask->node()->localScale().x, pose.m_newScale.x, 1e-4f);
    // The node may report the same angle a whole turn away, such as 340 for -20. The remainder by
    // 360 brings such a difference to 0.
    EXPECT_NEAR(std::remainder(mask->node()->localRotationZ() - pose.m_newRotation, 360.0f), 0, 1e-3f);
    // At game start a mask found on a face takes the pose at once.
    mask->node()->SetLocalPosition({0.3f, 0.3f, 0});
    // Checked without stepping a frame, so a tween cannot have done the work: the pose has to be
    // set at once, undoing the shift to 0.3.
    Comp<ZovAdjustableFaceMask>("fkdrsFaceMask")->OnStartGame();
    EXPECT_NEAR(mask->node()->localPosition().x, pose.m_newPosition.x, 1e-4f);

    auto* eyeMask = Comp<ZovEyeMask>("fkdrsEyeMask");
    // Kept before the first submit, because wearing the mask swaps this sprite for m_useSprite and
    // leaving the face must bring it back.
    const auto plain = eyeMask->m_mainRenderer->sprite();
    eyeMask->OnPlaceSubmit(nullptr, Touch("fkdrsEyeMask", NameOf(Kid()), "HandLeftCollider"));
    EXPECT_FALSE(eyeMask->IsInEyes()) << "only on the eyes";
    eyeMask->OnPlaceSubmit(nullptr, Touch("fkdrsEyeMask", NameOf(Kid()), "EyeGlassPlace"));
    EXPECT_TRUE(eyeMask->IsInEyes());
    EXPECT_EQ(eyeMask->m_mainRenderer->sprite(), eyeMask->m_useSprite);
    EXPECT_EQ(eyeMask->ComponentSave(nullptr, nullptr, false), R"({"m_isInEyes":1})");
    eyeMask->OnExitPlace(nullptr, Touch("fkdrsEyeMask", NameOf(Kid()), "EyeGlassPlace"));
    EXPECT_EQ(eyeMask->m_mainRenderer->sprite(), plain);
    eyeMask->ComponentJsonRead(R"({"m_isInEyes":1})", nullptr);
    EXPECT_TRUE(eyeMask->IsInEyes());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DressingLocation, LipstickColoursACharactersMouthOnlyThePerfumeSpraysAndClothesFitTheirSize) {
    OpenWithCharacters();
    ZovCharacter* adult = Adult();
    ZovCharacter* kid = Kid();
    auto* lipstick = Comp<ZovLipstick>("fkdrsLipstick");
    // The adult's own mouth part is named here, so both the mouth's type and its colour change
    // within this call.
    lipstick->OnDragged(nullptr, Touch("fkdrsLipstick", NameOf(adult), "Mouth"));
    EXPECT_EQ(Look(adult, "mouth")->m_typeIndex, 1);
    EXPECT_EQ(Look(adult, "mouth")->m_color, lipstick->m_color);
    // A "Mouth" part that no character owns is left alone.
    platform::Node* fake = Deep("Display")->AddChild(std::make_unique<platform::Node>("Mouth"));
    fake->AddComponent<platform::BoxCollider2D>();
    auto* part = fake->AddComponent<ZovPlaceColliderPart>();
    const int kidMouth = Look(kid, "mouth")->m_typeIndex;
    lipstick->OnDragged(nullptr, ColliderTriggerData{Game(), nullptr, nullptr, part});
    EXPECT_EQ(Look(kid, "mouth")->m_typeIndex, kidMouth);

    // The perfume sprays, tinted, while it is carried.
    auto* perfume = Comp<ZovParfume>("fkdrsPerfume");
    ASSERT_TRUE(perfume && perfume->m_particle);
    perfume->OnStartDrag();
    EXPECT_TRUE(perfume->m_particle->isEmitting());
    perfume->OnEndDrag();
    EXPECT_FALSE(perfume->m_particle->isEmitting());

    auto* suit = Comp<ZovWearableCloth>("fkdrsSuitAdult");
    auto* kidCloth = Comp<ZovWearableCloth>("fkdrsKidCloth");
    auto* adultBody = PartOf<ZovPlaceColliderPart>(NameOf(adult), "Body");
    auto* kidBody = PartOf<ZovPlaceColliderPart>(NameOf(kid), "Body");
    auto* hand = PartOf<ZovPlaceColliderPart>(NameOf(kid), "HandLeftCollider");
    struct Fit {
        ZovWearableCloth* cloth;
        ZovPlaceColliderPart* part;
        bool ok;
    };
    // Size is weighed at the body: adult suit against kid body fails, and so does the reverse. On
    // a hand the adult suit still passes, as the last case shows.
    for (const Fit& f : {Fit{suit, adultBody, true}, Fit{suit, kidBody, false}, Fit{kidCloth, kidBody, true},
                         Fit{kidCloth, adultBody, false}, Fit{suit, hand, true}})
        EXPECT_EQ(f.cloth->IsValidToCollide(f.part), f.ok) << f.cloth->Owner()->node()->name() << " on " << f.part->node()->name();

    // Submitting directly goes round IsValidToCollide, so the cloth must refuse the wrong size by
    // itself. Two frames then pass, to catch a late move to the trash.
    suit->OnPlaceSubmit(nullptr, Touch("fkdrsSuitAdult", NameOf(kid), "Body"));
    Step(2);
    EXPECT_FALSE(InTrash(suit->Owner())) << "adult clothes do nothing on a kid";
    // One suit sets shirt and pants together and leaves the pants showing. The dress has to come
    // after it, so that there are visible pants for the skirt to hide.
    suit->OnPlaceSubmit(nullptr, Touch("fkdrsSuitAdult", NameOf(adult), "Body"));
    EXPECT_EQ(Look(adult, "shirt")->m_typeIndex, 2);
    EXPECT_EQ(Look(adult, "pants")->m_typeIndex, 2);
    EXPECT_TRUE(Look(adult, "pants")->m_isShowing);
    Comp<ZovWearableCloth>("fkdrsDressAdult")->OnPlaceSubmit(nullptr, Touch("fkdrsDressAdult", NameOf(adult), "Body"));
    EXPECT_FALSE(Look(adult, "pants")->m_isShowing) << "a skirt hides the pants";
    EXPECT_EQ(Look(adult, "skirt")->m_typeIndex, 2);
    EXPECT_TRUE(Look(adult, "skirt")->m_isShowing);
    Comp<ZovWearableCloth>("fkdrsKidCloth")->OnPlaceSubmit(nullptr, Touch("fkdrsKidCloth", NameOf(kid), "Body"));
    EXPECT_EQ(Look(kid, "cloth")->m_typeIndex, 2) << "a kid's cloth is one piece";
    EXPECT_TRUE(Look(kid, "cloth")->m_isShowing);
    Seconds(1.0f);
    // Used clothes may sit in the trash pool or be gone altogether. InTrash is false for null,
    // hence the second half.
    EXPECT_TRUE(InTrash(Obj("fkdrsSuitAdult")) || !Obj("fkdrsSuitAdult"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DressingLocation, ACostumeIsPutOnKeptWhenTheSameAndTheStandTakesItBackForANewOne) {
    OpenWithCharacters();
    ZovCharacter* adult = Adult();
    auto* costume = Comp<ZovWearableSpecialCostume>("fkdrsCostumeA");
    ASSERT_TRUE(costume);
    costume->OnPlaceSubmit(nullptr, Touch("fkdrsCostumeA", NameOf(adult), "MouthEat"));
    EXPECT_EQ(Suit(adult), 0) << "only on the body";
    costume->OnPlaceSubmit(nullptr, Touch("fkdrsCostumeA", NameOf(adult), "Body"));
    EXPECT_EQ(Suit(adult), 1);
    Seconds(1.0f);

    auto* stand = Comp<ZovSpecialCostumeSpawner>("CostumeStand");
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->CostumePath(), "Costumes/fkdrsCostumeA");
    // Built by hand because the adult's mover sits on "CharacterCol"; just the checker is borrowed
    // from Touch. The same data serves every visit to the stand below.
    const ColliderTriggerData onStand{Game(), Touch(NameOf(adult), "CostumeStand", "SpecialSuitPlaceA").checker,
                                      adult->Owner()->node()->FindDeep("CharacterCol")->GetComponent<ZovMoveColliderPart>(),
                                      PartOf<ZovUnmoveColliderPart>("CostumeStand", "SpecialSuitPlaceA")};
    // The adult wears type 1, which matches this stand, so the costume comes off and a new object
    // is made for the place.
    stand->OnSubmitItem(nullptr, onStand);
    EXPECT_EQ(Suit(adult), 0) << "taken off";
    Step(2);
    ZovObject* made = stand->LastSpawn();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->node()->parent()->name(), "SpecialSuitPlaceA");
    auto* again = made->ComponentSystem().GetComponent<ZovWearableSpecialCostume>();
    // The spawned costume is a child of the stand's place, and this submit names that same place.
    // It must stay there and not jump back onto the adult.
    again->OnPlaceSubmit(nullptr, Touch(NameOf(adult), "CostumeStand", "SpecialSuitPlaceA"));
    EXPECT_EQ(Suit(adult), 0) << "a costume still on its stand puts nothing on";

    // Worn already: the same costume is left untouched; another type replaces it.
    adult->CharacterView()->m_specialCostumeHandler->ChangeType(1);
    // The adult wears 1 and the stand now holds 2, so the submit has to leave the worn costume
    // alone.
    stand->m_costumeIndex = 2;
    stand->OnSubmitItem(nullptr, onStand);
    EXPECT_EQ(Suit(adult), 1) << "a stand of another type takes nothing";
    // Worn type and stand agree on 27, yet that index has no costume path. The visit must get
    // through without logging an error.
    stand->m_costumeIndex = 27;
    adult->CharacterView()->m_specialCostumeHandler->ChangeType(27);
    stand->OnSubmitItem(nullptr, onStand);
    EXPECT_EQ(stand->CostumePath(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
