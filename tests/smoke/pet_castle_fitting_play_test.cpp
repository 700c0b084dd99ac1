// The pet castle's fitting machine played through the real App loop: the kitten standing on it
// is dressed in the outfit picked on its display, once however often the button is pressed; a new
// pick replaces the old outfit, which stays on the kitten over a visit elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "platform/data/template.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/template_path.h"
#include "props/nature/zov_fitting_machine.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

// Plays the fitting machine by tapping its three buttons and reads the result from the outfit
// nodes under the kitten's outfit place. The machine's own state, such as its current animal,
// display index and blinking, is checked alongside. The cases cover the outfit data, dressing and
// replacing, a kitten moved off and back on, and two taps with no frame between them. Props are
// found by name in the open location, so pointers to them have to be fetched again after leaving
// and returning.
constexpr const char* kCastle = "ferla_kingdom_petcastle";
// The three buttons share one height: submit sits at the machine's centre, next 0.4 to the right
// at x = 1.0 and previous 0.4 to the left at x = 0.2.
constexpr float kMachineX = 0.6f, kButtonsY = -2.95f;

class PetCastleFittingPlayTest : public LocationPlayTest {
protected:
    ZovFittingMachine* Machine() { return On<ZovFittingMachine>(Prop("fkpctFittingMachine")); }
    ZovObject* Kitten() { return On<ZovObject>(Anywhere("fkpctKitten")); }
    Node* Place() { return Anywhere("fkpctKitten")->Find("OutfitPlace"); }
    // Joins the template paths of the outfits not yet trashed with spaces, so a kitten dressed
    // twice would read as two paths and fail a comparison with one. Bare gives an empty string,
    // and an outfit without a stored path shows as "?".
    std::string Worn() {
        std::string out;
        for (const auto& c : Place()->children())
            if (auto* obj = c->GetComponent<ZovObject>(); obj && !obj->Trashed) {
                const auto* path = c->GetComponent<TemplatePath>();
                out += (out.empty() ? "" : " ") + (path ? path->m_path : std::string("?"));
            }
        return out;
    }
    // Returns the first outfit that is not trashed, or null; comparing its address tells a kept
    // outfit from a new one with the same path.
    Node* WornNode() {
        for (const auto& c : Place()->children())
            if (auto* obj = c->GetComponent<ZovObject>(); obj && !obj->Trashed) return c.Get();
        return nullptr;
    }
    void Press(float dx) {
        TapWorld(kMachineX + dx, kButtonsY);
        Run(30);
    }
    void Submit() { Press(0); }
    // Leaves the castle and comes back, after which pointers taken before the visit must not be
    // used.
    void Return() { ASSERT_TRUE(AwayAndBack(kCastle)); }
    LogCapture log;
};

TEST_F(PetCastleFittingPlayTest, EveryOutfitHasItsPictureAndCarriesItsTemplatePath) {
    Open(kCastle);
    ZovFittingMachine* fit = Machine();
    ASSERT_TRUE(fit);
    // The two lists are matched by index, so a missing picture would shift or break the display.
    ASSERT_EQ(fit->m_displaySprites.size(), fit->m_templates.size());
    ASSERT_GE(fit->m_templates.size(), 2u);
    for (size_t i = 0; i < fit->m_templates.size(); ++i) {
        ASSERT_TRUE(fit->m_templates[i]) << i;
        EXPECT_TRUE(fit->m_displaySprites[i]) << i;
        const auto* path = fit->m_templates[i]->root()->GetComponent<TemplatePath>();
        ASSERT_TRUE(path) << i;
        // The path must follow the root's name, as in "Outfits/fkpctOutfitHat", since Worn reports
        // outfits by it.
        EXPECT_EQ(path->m_path, "Outfits/" + fit->m_templates[i]->root()->name());
        // Compares with earlier pictures only, which covers each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(fit->m_displaySprites[i], fit->m_displaySprites[j]) << i << " " << j;
    }
}

TEST_F(PetCastleFittingPlayTest, TheKittenIsDressedOnceAndAnotherPickReplacesTheOutfit) {
    Open(kCastle);
    ZovFittingMachine* fit = Machine();
    ASSERT_TRUE(fit);
    ASSERT_EQ(fit->CurrentAnimal(), Kitten()) << "the kitten is found standing on the machine";
    EXPECT_TRUE(fit->IsBlinking());
    EXPECT_EQ(Worn(), "");

    Submit();
    ASSERT_EQ(Worn(), "Outfits/fkpctOutfitHat");
    Node* hat = WornNode();
    ASSERT_TRUE(hat);
    EXPECT_TRUE(hat->name().starts_with("fkpctOutfit")) << hat->name();
    EXPECT_NEAR(hat->position().y, Place()->position().y + 0.175f, 0.05f) << "stuck by its rule, resting on the head";
    Submit();
    Submit();
    EXPECT_EQ(Worn(), "Outfits/fkpctOutfitHat") << "submitted twice, dressed once";
    // The same node is still worn, so the repeated presses did not swap the hat for a fresh copy.
    EXPECT_EQ(WornNode(), hat);

    const auto& sprites = fit->m_displaySprites;
    Node* display = Prop("fkpctFittingMachine/Parts/Screen/Display");
    Press(0.4f);  // next
    EXPECT_EQ(fit->CurrentDisplay(), 1);
    EXPECT_EQ(On<SpriteRenderer>(display)->sprite(), sprites[1]);
    // With two outfits the index runs 0, 1 and back to 0; the previous button then goes from 0 to
    // 1.
    Press(0.4f);
    EXPECT_EQ(fit->CurrentDisplay(), 0) << "wraps after the last";
    Press(-0.4f);  // previous
    EXPECT_EQ(fit->CurrentDisplay(), 1) << "wraps before the first";
    Submit();
    EXPECT_EQ(Worn(), "Outfits/fkpctOutfitBeret") << "the hat made way";
    // Only the address is compared here; the old hat itself is not touched.
    EXPECT_NE(WornNode(), hat);

    // The outfit is saved on the kitten and found there again.
    Return();
    // Fetched again because the visit elsewhere replaced the scene's nodes.
    fit = Machine();
    EXPECT_EQ(Worn(), "Outfits/fkpctOutfitBeret");
    EXPECT_EQ(fit->CurrentAnimal(), Kitten());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PetCastleFittingPlayTest, TakenOffTheMachineTheKittenIsNotDressedAndTheLampStops) {
    Open(kCastle);
    ZovFittingMachine* fit = Machine();
    ASSERT_TRUE(fit);
    DropAt(Anywhere("fkpctKitten"), 2.4f, -3.2f);
    Run(40);
    EXPECT_EQ(ParentName(Anywhere("fkpctKitten")), "FloorSurfaceCol");
    EXPECT_FALSE(fit->CurrentAnimal());
    EXPECT_FALSE(fit->IsBlinking());
    EXPECT_FALSE(Prop("fkpctFittingMachine/Parts/Lamp")->activeSelf());
    // The display still offers an outfit, so the missing animal is what keeps this press from
    // dressing anyone.
    Submit();
    EXPECT_EQ(Worn(), "") << "no animal, no outfit";

    // Back on the machine, the kitten is picked up as the current animal again without reopening
    // the location.
    DropAt(Anywhere("fkpctKitten"), kMachineX, -1.75f);
    Run(40);
    ASSERT_EQ(ParentName(Anywhere("fkpctKitten")), "FittingSurfaceCol");
    EXPECT_EQ(fit->CurrentAnimal(), Kitten());
    EXPECT_TRUE(fit->IsBlinking());
    Submit();
    EXPECT_EQ(Worn(), "Outfits/fkpctOutfitHat");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Two presses within one frame, before the first outfit exists, still dress the kitten once.
TEST_F(PetCastleFittingPlayTest, TwoPressesInOneFrameDressOnce) {
    Open(kCastle);
    ZovFittingMachine* fit = Machine();
    ASSERT_TRUE(fit);
    auto* submit = On<Collider2D>(Prop("fkpctFittingMachine/Parts/ButtonSubmit"));
    ASSERT_TRUE(submit);
    // Calls the handler directly, because Press runs 30 frames after its tap and would let the
    // first outfit appear before the second press.
    fit->OnTap(submit);
    fit->OnTap(submit);
    Run(30);
    EXPECT_EQ(Worn(), "Outfits/fkpctOutfitHat");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
