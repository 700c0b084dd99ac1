// The office and photo studio as a child plays it: the printer prints the design on the screen,
// the shredder shreds a paper, the press puts a sticker on a shirt, and the toy camera on its
// stand flashes and slides out a photo that can be taken away.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "tests/smoke/location_play_rig.h"

namespace {

using platform::Node;

using location_play::LocationPlayTest;
using location_play::ObjectsOn;

class StudioPlayTest : public LocationPlayTest {};

TEST_F(StudioPlayTest, ThePrinterPrintsTheScreensDesignAndTheCameraGivesAPhoto) {
    Open("ferlastore6");
    Node* next = Prop("Computer/NextArea");
    TapWorld(next->position().x, next->position().y);
    Run(10);
    Node* out = Prop("Printer/PrintOutPlace");
    ASSERT_TRUE(out);
    EXPECT_EQ(ObjectsOn(out), "");
    Node* button = Prop("Printer/ButtonArea");
    TapWorld(button->position().x, button->position().y);
    Run(150);
    ASSERT_EQ(out->childCount(), 1);
    Node* sheet = out->GetChild(0);
    EXPECT_EQ(Prop("Printer/PrinterPaperPlace")->childCount(), 1) << "one blank sheet used up";
    // The print is free to take.
    DropAt(sheet, -2.0f, -2.8f);
    Run(60);
    EXPECT_NE(sheet->parent(), out);

    Node* camera = Anywhere("fs6Camera");
    Node* place = Prop("CameraStand/CameraPlace");
    DropAt(camera, place->position().x, place->position().y + 0.4f);
    Run(120);
    EXPECT_EQ(camera->parent(), place);
    Node* slot = camera->FindDeep("PhotoResult");
    int shown = 0;
    for (int i = 0; i < slot->childCount(); ++i) shown += slot->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one photo slid out";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(StudioPlayTest, TheShredderShredsAPaperAndThePressPrintsAStickerOnTheShirt) {
    Open("ferlastore6");
    Node* mouth = Prop("Shredder/ShredderPlacePart");
    DropAt(Anywhere("fs6Paper2"), mouth->position().x, mouth->position().y + 0.3f);
    Run(150);
    EXPECT_FALSE(Anywhere("fs6Paper2") && Anywhere("fs6Paper2")->parent()->name() != "TrashPool");
    EXPECT_NE(ObjectsOn(Prop("Shredder/ShredderBinSurfaceCol")).find("fs6ShreddedPaper"), std::string::npos);

    Node* bed = Prop("ShirtPress/PrinterMachineShirtPlace");
    DropAt(Anywhere("fs6Shirt"), bed->position().x, bed->position().y + 0.3f);
    Run(30);
    Node* sticker = Prop("ShirtPress/PrinterStickerPlace");
    DropAt(Anywhere("fs6StickerSheet2"), sticker->position().x, sticker->position().y + 0.3f);
    Run(30);
    EXPECT_EQ(ObjectsOn(sticker), "fs6StickerSheet2");
    Node* lever = Prop("ShirtPress/LeverArea");
    TapWorld(lever->position().x, lever->position().y);
    Run(90);
    EXPECT_EQ(ObjectsOn(sticker), "") << "the sticker is used up";
    EXPECT_TRUE(Anywhere("fs6Shirt")->FindDeep("FlatSticker")->GetComponent<platform::SpriteRenderer>()->sprite());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

}  // namespace
