/*
 * Drives a cash machine through taps. The notes under its money node are hidden at load; a tap
 * beeps and blinks the indicator light, and when the blinking ends the next note is shown and
 * moved to the tray. Load builds a machine with a chosen number of notes, and the tests step
 * frames and read the light's alpha, the parents of the notes and the count that is left.
 */
#include "props/general/zov_tap_atm.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/sprite_renderer.h"
#include "tests/props/general/props_scene.h"

namespace {

class TapAtmTest : public props_testing::PropsSceneTest {
protected:
    ZovTapAtm* Load(int notes) {
        WithSounds({"atm"});
        std::string money;
        // The separator goes before each note but the first, so two notes give the siblings Note1
        // and Note2, in the order they are handed out.
        for (int i = 1; i <= notes; ++i)
            money += std::string(i > 1 ? ", " : "") + R"({"name": "Note)" + std::to_string(i) +
                     R"(", "components": [{"type": "ZovObject"}]})";
        LoadWithSwitch(R"({"name": "Atm", "components": [{"type": "ZovObject"}, {"type": "ZovSurface",
            "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Tray", "component": "ZovSurfacePart"}}]}, {"type": "ZovTapAtm",
            "m_moneyPlace": {"ref": "Money"}, "m_indicator": {"ref": "Light", "component": "SpriteRenderer"},
            "m_atmSurface": {"ref": "Tray", "component": "ZovSurfacePart"}}],
            "children": [{"name": "Money", "children": [)" + money + R"(]},
                {"name": "Light", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0]}]},
                {"name": "Tray", "pos": [0, -1, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.2], "isTrigger": true},
                    {"type": "ZovSurfacePart"}]}]})");
        return Get<ZovTapAtm>("Atm");
    }
    float Light() { return Find("Content")->Find("Atm/Light")->GetComponent<platform::SpriteRenderer>()->color().a; }
    platform::Node* Note(int i) { return Find("Content")->FindDeep("Note" + std::to_string(i)); }
};

TEST_F(TapAtmTest, ATapBlinksThreeTimesAndThenHandsOutTheNextNoteOntoTheTray) {
    ZovTapAtm* atm = Load(2);
    EXPECT_EQ(atm->MoneyLeft(), 2u);
    EXPECT_FALSE(Note(1)->activeSelf()) << "the notes wait inside, hidden";
    atm->OnTap(nullptr);
    EXPECT_EQ(Sounding("atm", true), 2) << "once now and once after a short delay";
    EXPECT_TRUE(atm->IsBlinking());
    EXPECT_FALSE(atm->IsTappable());
    std::string blinks;
    // The cap of 24 frames, 0.4 s at this step, makes a light that keeps blinking fail the checks
    // below instead of looping forever.
    for (int i = 0; i < 24 && atm->IsBlinking(); ++i) {
        Step(1, 1.0f / 60);
        // Alpha above 0.25 counts as lit and only changes are recorded, so a fade over several
        // frames adds one sign and not a run of them.
        const std::string step = Light() > 0.25f ? "+" : "-";
        if (blinks.empty() || blinks.back() != step.back()) blinks += step;
    }
    EXPECT_EQ(blinks, "-+-+-+-") << "from dark, shown and hidden three times";
    EXPECT_FALSE(atm->IsBlinking());
    EXPECT_TRUE(Note(1)->activeSelf());
    EXPECT_EQ(Note(1)->parent()->name(), "Tray");
    EXPECT_FALSE(Note(2)->activeSelf());

    atm->OnTap(nullptr);
    Step(30);
    EXPECT_EQ(Note(2)->parent()->name(), "Tray") << "then the second child";
    EXPECT_EQ(atm->MoneyLeft(), 0u);
    EXPECT_FALSE(atm->IsTappable());
    atm->OnTap(nullptr);
    EXPECT_FALSE(atm->IsBlinking()) << "an empty machine takes no tap";
}

TEST_F(TapAtmTest, ATapWhileBlinkingIsIgnored) {
    ZovTapAtm* atm = Load(2);
    atm->OnTap(nullptr);
    Step(2);
    atm->OnTap(nullptr);
    // Enough steps for the first tap to finish. Had the second been queued, another note would be
    // gone or its beeps would still be heard.
    Step(60);
    EXPECT_EQ(atm->MoneyLeft(), 1u);
    EXPECT_EQ(Sounding("atm", true), 0) << "no second pair of beeps";
}

}  // namespace
