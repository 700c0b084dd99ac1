// The office and photo studio as a child plays it: the printer prints the design on the screen,
// the shredder shreds a paper, the press puts a sticker on a shirt, and the toy camera on its
// stand flashes and slides out a photo that can be taken away; in the dark room a film prints a
// sheet that develops in two trays and hangs on the line.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/smoke/location_play_rig.h"

namespace {

using platform::Node;

using location_play::kLift;
using location_play::LocationPlayTest;
using location_play::ObjectsOn;

// The fixture adds nothing of its own: the rig opens the location, sends the touches and steps the
// clocks. Each frame of Run is 1/60 s of game time, so Run(150) gives a machine 2.5 s to finish,
// and a shorter wait could look at a result that is not there yet.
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
    // An ASSERT, because GetChild(0) below needs the print to be there.
    ASSERT_EQ(out->childCount(), 1);
    Node* sheet = out->GetChild(0);
    // The count is what is left in the paper place, not what was used.
    EXPECT_EQ(Prop("Printer/PrinterPaperPlace")->childCount(), 1) << "one blank sheet used up";
    // The print is free to take.
    DropAt(sheet, -2.0f, -2.8f);
    Run(60);
    EXPECT_NE(sheet->parent(), out);

    Node* camera = Anywhere("fs6Camera");
    Node* place = Prop("CameraStand/CameraPlace");
    // DropAt steers the camera itself, not the finger, to a point 0.4 above its place; the parent
    // check then shows that it settled there.
    DropAt(camera, place->position().x, place->position().y + 0.4f);
    Run(120);
    EXPECT_EQ(camera->parent(), place);
    Node* slot = camera->FindDeep("PhotoResult");
    int shown = 0;
    // childCount also counts hidden children, so only the active ones are summed: three children
    // with one switched on give 1.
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
    // Passes when the paper is gone altogether or lies under TrashPool, and fails only if it is
    // found anywhere else. The && keeps parent() from being called on a null node.
    EXPECT_FALSE(Anywhere("fs6Paper2") && Anywhere("fs6Paper2")->parent()->name() != "TrashPool");
    // ObjectsOn joins the names with spaces, so a search for part of the text still matches among
    // other objects or with a longer name.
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
    // Checks only that some sprite was set on the shirt, not which one.
    EXPECT_TRUE(Anywhere("fs6Shirt")->FindDeep("FlatSticker")->GetComponent<platform::SpriteRenderer>()->sprite());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(StudioPlayTest, AFilmPrintsASheetThatDevelopsInTwoTraysAndHangsOnTheLine) {
    Open("ferlastore6");
    Node* slot = Prop("PhotoMachine/PhotoMachineColliderPart");
    Node* film = Anywhere("fs6Film1");
    // DragTo guides the finger and the film rides kLift above it. With the slot at y = 1.0 the
    // finger goes to 0.3, which brings the film to 1.0.
    DragTo(film, slot->position().x, slot->position().y - kLift);
    Run(10);
    EXPECT_EQ(film->parent()->name(), "TrashPool") << "the machine swallows the film";
    Node* button = Prop("PhotoMachine/PrintButtonArea");
    TapWorld(button->position().x, button->position().y);
    Run(140);

    // Two liquids in each tray finish it; each bottle goes back to the shelf.
    const auto pour = [this](const char* liquid, const char* tray) {
        Node* bottle = Anywhere(liquid);
        // Taken before the drag, as the bottle's position changes with it.
        const platform::Vector3 home = bottle->position();
        Node* part = Prop(std::string(tray) + "/FilmTrayColliderPart");
        DragTo(bottle, part->position().x, part->position().y - kLift);
        Run(130);
        DropAt(bottle, home.x, home.y + 0.2f);
        Run(40);
        // The yellow bottle is poured twice, so it must be back on the shelf before its second
        // turn.
        EXPECT_EQ(bottle->parent()->name(), "DarkRoomShelfSurfaceCol") << liquid;
    };
    pour("fs6LiquidYellow", "FilmTray1");
    pour("fs6LiquidBlue", "FilmTray1");
    pour("fs6LiquidRed", "FilmTray2");
    pour("fs6LiquidYellow", "FilmTray2");
    Node* finished = Prop("FilmTray1/Parts/LiquidGreen");
    // Yellow and blue make the green in the first tray, red and yellow the orange in the second.
    // Full alpha means the mixed colour has faded in completely.
    EXPECT_GE(finished->GetComponent<platform::SpriteRenderer>()->color().a, 1.0f);
    EXPECT_GE(Prop("FilmTray2/Parts/LiquidOrange")->GetComponent<platform::SpriteRenderer>()->color().a, 1.0f);

    Node* sheet = Anywhere("fs6PhotoPaper1");
    Node* look = sheet->FindDeep("Sheet");
    // Kept only to compare with the sprite after both trays.
    const platform::Sprite* blank = look->GetComponent<platform::SpriteRenderer>()->sprite().get();
    for (const char* tray : {"FilmTray1", "FilmTray2"}) {
        Node* floor = Prop(std::string(tray) + "/TraySurface/FilmTraySurfaceCol");
        DropAt(sheet, floor->position().x, floor->position().y + 0.5f);
        Run(240);
        EXPECT_EQ(sheet->parent(), floor) << tray;
    }
    const platform::Sprite* developed = look->GetComponent<platform::SpriteRenderer>()->sprite().get();
    ASSERT_TRUE(developed);
    EXPECT_NE(developed, blank);
    // The path pins the exact picture, where any change at all would satisfy the check against the
    // blank.
    EXPECT_EQ(developed->resourcePath(), "Sprites/Props/Home/photo_1_3");

    Node* peg = Prop("DryingLine/PhotoHangPlace2");
    DropAt(sheet, peg->position().x, peg->position().y);
    Run(60);
    EXPECT_EQ(sheet->parent(), peg);
    // On the line the photo is drawn by a separate child with its own sprite, so the alpha is
    // checked as well: a set sprite could still be transparent.
    auto* hanged = sheet->FindDeep("Hanged")->GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(hanged->sprite()->resourcePath(), "Sprites/Props/Home/photo_1");
    EXPECT_GE(hanged->color().a, 1.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

}  // namespace
