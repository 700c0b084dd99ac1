// The living room as a new child plays it, with a finger: a pen dipped into ink takes its
// colour, a pen carried across the sheet draws, a can carried onto the car paints it, rubbish let
// go over the bin goes and the bin hops, and the washer's button starts a wash.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "platform/particles/particle_system.h"
#include "platform/render/texture.h"
#include "play/engine/objects/zov_object.h"
#include "props/home/zov_drawable.h"
#include "props/home/zov_fireplace.h"
#include "props/home/zov_ink.h"
#include "props/home/zov_pen.h"
#include "props/home/zov_sprayable.h"
#include "props/home/zov_washing_machine.h"
#include "tests/smoke/location_play_rig.h"

namespace {

using namespace location_play;

class LivingRoomPlayTest : public LocationPlayTest {
protected:
    Node* Deep(const std::string& name) {
        Node* group = Prop("");
        return group ? group->FindDeep(name) : nullptr;
    }
    static int Painted(const Texture& t) {
        int n = 0;
        for (const Color32& c : t.pixelData()) n += c.a > 0;
        return n;
    }
};

TEST_F(LivingRoomPlayTest, PensInkCansTheBinAndTheWasherWorkUnderTheFinger) {
    platform::LogCapture log;
    Open("ferlaroom4");
    ScrollTo(-9);

    // The colourless pen's tip dipped into the purple pot.
    Node* colourless = Deep("fr4PenColorless");
    auto* pen = On<ZovPen>(colourless);
    ASSERT_TRUE(pen && !pen->HasColor);
    const Vector3 pot = Deep("fr4InkPurple")->FindDeep("PenColorChangerCollider")->position();
    const Vector3 tip = pen->m_pointingPosition->position();
    DropAt(colourless, pot.x, pot.y + (colourless->position().y - tip.y));
    EXPECT_TRUE(pen->HasColor);
    EXPECT_EQ(Color32(pen->m_color), Color32(On<ZovInk>(Deep("fr4InkPurple"))->m_color));

    // Carried over the sheet and across it, the pen draws.
    auto* sheet = On<ZovDrawable>(Deep("fr4PaperSheet"));
    const Vector3 paper = Deep("fr4PaperSheet")->FindDeep("Drawing")->position();
    Node* red = Deep("fr4PenRed");
    const float lift = red->position().y - On<ZovPen>(red)->m_pointingPosition->position().y;
    DropAt(red, paper.x - 0.6f, paper.y + lift);
    DropAt(Deep("fr4PenRed"), paper.x + 0.6f, paper.y + lift);
    EXPECT_GT(Painted(*sheet->DrawTexture()), 0);
    EXPECT_TRUE(sheet->HasTexture());

    // The green can carried onto the car.
    ScrollTo(-3);
    const Vector3 car = Deep("fr4ToyCar")->FindDeep("SprayPaintColliderPart")->position();
    DropAt(Deep("fr4SprayGreen"), car.x, car.y);
    EXPECT_EQ(On<ZovSprayable>(Deep("fr4ToyCar"))->SpriteIndex(), 3);

    // Rubbish let go over the bin.
    ScrollTo(10);
    Node* part = Deep("fr4Bin")->FindDeep("Parts");
    const float rest = part->localPosition().y;
    const Vector3 mouth = Deep("fr4Bin")->FindDeep("GarbageColliderPart")->position();
    DropAt(Deep("fr4Rubbish2"), mouth.x, mouth.y + 0.2f);
    float highest = rest;
    for (int i = 0; i < 60; ++i) {
        Run(1);
        highest = std::max(highest, part->localPosition().y);
    }
    EXPECT_FALSE(Deep("fr4Rubbish2")) << "thrown away";
    EXPECT_GT(highest, rest + 0.1f) << "the bin hops";
    EXPECT_NEAR(part->localPosition().y, rest, 1e-3f) << "and rests again";

    // The washer's button.
    ScrollTo(12);
    auto* washer = On<ZovWashingMachine>(Deep("fr4Washer"));
    const Vector3 button = Deep("fr4Washer")->FindDeep("TapOn")->position();
    TapWorld(button.x, button.y);
    EXPECT_TRUE(washer->IsBusy());
    EXPECT_EQ(washer->m_text->text(), "0:05");
    Run(370);
    EXPECT_FALSE(washer->IsBusy());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LivingRoomPlayTest, ATapLightsTheFireplaceAndItIsStillBurningOnTheNextVisit) {
    Open("ferlaroom4");
    ScrollTo(8);
    auto* fire = On<ZovFireplace>(Deep("fr4Fireplace"));
    ASSERT_TRUE(fire);
    EXPECT_FALSE(fire->IsOn());
    const Vector3 opening = Deep("fr4Fireplace")->FindDeep("FireTap")->position();
    TapWorld(opening.x, opening.y);
    EXPECT_TRUE(fire->IsOn());
    EXPECT_TRUE(fire->m_particle->isPlaying());
    ASSERT_TRUE(AwayAndBack("ferlaroom4", "ferlaroom1", 30));
    fire = On<ZovFireplace>(Deep("fr4Fireplace"));
    EXPECT_TRUE(fire->IsOn());
    EXPECT_TRUE(fire->m_particle->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
