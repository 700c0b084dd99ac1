// The shipped living room, played as a child would: pens and chalk draw and the pictures come
// back on the next visit, a tap throws the board's drawing off, a colourless pen draws once
// dipped; cans recolour the toys; the hat is sewn in the thread's colour; the clocks tell the
// time, the washer counts down and opens, the bin hops, dye tints a candle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "platform/core/log_capture.h"
#include "platform/device/clock.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"
#include "props/general/doors/zov_door.h"
#include "props/home/canvas_file.h"
#include "props/home/zov_candle_liquid.h"
#include "props/home/zov_candle_smoke.h"
#include "props/home/zov_clock.h"
#include "props/home/zov_cuckoo.h"
#include "props/home/zov_detergent.h"
#include "props/home/zov_drawable.h"
#include "props/home/zov_garbage.h"
#include "props/home/zov_idle_color_lamp.h"
#include "props/home/zov_ink.h"
#include "play/engine/input/zov_tappable.h"
#include "platform/data/json_record.h"
#include "platform/resources/resources.h"
#include "props/home/zov_pen.h"
#include "props/home/zov_rubbish.h"
#include "props/home/zov_sewable_hat.h"
#include "props/home/zov_sewing_machine.h"
#include "props/home/zov_spray_paint.h"
#include "props/home/zov_sprayable.h"
#include "props/home/zov_thread.h"
#include "props/home/zov_washing_machine.h"
#include "tests/props/home/home_location.h"
#include "tests/support/tween_ids.h"

using platform::Color32;
using platform::FileSystem;
using platform::LogLevel;

namespace {

// Moves pens, touches props through their callbacks or a real tap, steps frames and then reads
// texels, sprites, shown texts and save strings. The fixture adds pen strokes, a count of painted
// texels and the path of a canvas file to the shared location helpers. Tests begin by opening the
// room; those about saving store the game or one component and read it back, often after a second
// opening that makes earlier component pointers stale. This name is also the folder the room's
// pictures are saved under.
constexpr const char* kRoom = "ferlaroom4";

class LivingRoom : public home_testing::HomeLocation {
protected:
    LivingRoom() : HomeLocation(kRoom) {}
    // The clock override is static and would outlive the test, so it is cleared here before the
    // base class resets the data path.
    void TearDown() override {
        platform::Clock::SetLocalOverride(std::nullopt);
        HomeLocation::TearDown();
    }

    // Puts the pen's tip at `at` on the frame's end, as a drag would.
    void TipTo(ZovPen* pen, platform::Vector2 at) {
        platform::Node* tip = pen->m_pointingPosition.Get();
        platform::Node* root = pen->Owner()->node();
        // The root is what gets moved, so the tip's distance from it is added to the goal. With
        // the tip 0.2 below the root, a goal at y 1 puts the root at 1.2. The root keeps its own
        // z.
        const platform::Vector3 offset = root->position() - tip->position();
        root->SetPosition({at.x + offset.x, at.y + offset.y, root->position().z});
        // One call is one frame and so at most one drawn segment; two goals without a step between
        // them would merge into a single line.
        Step(1);
    }
    // The pen comes onto the canvas with its tip at `from`, then its tip moves to each point.
    void Stroke(ZovPen* pen, const std::string& canvas, std::vector<platform::Vector2> path) {
        // The pen is placed before the canvas hears of it, so the first segment starts at this
        // point and not where the pen lay. The path needs at least one point, since front() on an
        // empty vector is undefined.
        TipTo(pen, path.front());
        Comp<ZovDrawable>(canvas)->OnItemDragged(nullptr, Touch(pen->Owner()->node()->name(), canvas, "DrawablePlace"));
        for (size_t i = 1; i < path.size(); ++i) TipTo(pen, path[i]);
    }
    // Counts texels with any opacity, whatever their colour, so a cleared texture gives 0.
    static int Painted(const platform::Texture& t) {
        int n = 0;
        for (const Color32& c : t.pixelData()) n += c.a > 0;
        return n;
    }
    // Save texts hold the part after the canvas folder, such as
    // "ferlaroom4/Texture_Of_fr4Chalkboard.png"; this builds the full path of the same file.
    std::string CanvasPath(const std::string& location, const std::string& object) {
        return CanvasFile::Folder() + "/" + location + "/Texture_Of_" + object + ".png";
    }
};

TEST_F(LivingRoom, APenDrawsJoinedStrokesOnTheScaledSheetAndAZeroLengthFrameDrawsNothing) {
    Open();
    auto* sheet = Comp<ZovDrawable>("fr4PaperSheet");
    auto* pen = Comp<ZovPen>("fr4PenRed");
    ASSERT_TRUE(sheet && pen && sheet->DrawTexture());
    EXPECT_EQ(sheet->DrawTexture()->width(), 100) << "no mask: 100 by 100";
    EXPECT_FALSE(sheet->MaskNode());
    // World position of the drawing's middle, which falls on texel 50, 50 of the 100 by 100
    // texture.
    const platform::Vector3 centre = Deep("fr4PaperSheet")->FindDeep("Drawing")->position();

    // A frame whose tip stays inside one texel stamps nothing, yet counts as a drawing.
    Stroke(pen, "fr4PaperSheet", {{centre.x, centre.y}, {centre.x + 0.001f, centre.y}});
    EXPECT_EQ(Painted(*sheet->DrawTexture()), 0);
    EXPECT_TRUE(sheet->HasTexture());

    // The sheet is shown twice its size: 0.3 units a frame are 15 texels, and the row is unbroken.
    TipTo(pen, {centre.x + 0.3f, centre.y});
    // The two moves run from texel 50 to 65 and on to 80. If the second did not start where the
    // first ended, the row checked below would have a gap around 65.
    TipTo(pen, {centre.x + 0.6f, centre.y});
    const platform::Texture& t = *sheet->DrawTexture();
    // Starts and stops one texel inside the ends, so rounding of the tip's position cannot upset
    // the check.
    for (int x = 51; x <= 79; ++x) EXPECT_EQ(t.GetPixel32(x, 50), Color32(platform::Color(pen->m_color))) << x;
    EXPECT_EQ(t.GetPixel32(50, 53).a, 0) << "3 texels wide";

    // Off the canvas the pen no longer draws.
    sheet->OnRemoveItem(nullptr, Touch("fr4PenRed", "fr4PaperSheet", "DrawablePlace"));
    // Taken after the pen has left. The next move crosses the sheet, so a canvas still listening
    // to the pen would raise this count.
    const int before = Painted(t);
    TipTo(pen, {centre.x - 0.5f, centre.y - 0.5f});
    EXPECT_EQ(Painted(t), before);
    // Leaving must also take the canvas off the pen's listeners, so that later moves of the pen do
    // not reach it.
    EXPECT_EQ(pen->MoveListenerCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The expected count follows from a 3 by 3 stamp set at every texel along the line, with overlaps
// counted once and texels beyond the edge dropped.
struct LineCase {
    const char* name;
    Vector2Int from, to;
    int painted;
};

TEST_F(LivingRoom, LinesStampInsideTheTextureOnly) {
    Open();
    auto* sheet = Comp<ZovDrawable>("fr4PaperSheet");
    ASSERT_TRUE(sheet);
    // From x 10 to 20 the stamps cover columns 9 to 19 and on to 21, 13 columns of 3 rows. From -5
    // to 5 the columns left inside are 0 to 6, so 7. At the corner the stamp at 97 gives 9 and the
    // one at 98 adds 5; the stamp at 99 adds nothing new.
    const LineCase cases[] = {
        {"same texel", {40, 40}, {40, 40}, 0},
        {"one step: both ends", {40, 40}, {41, 40}, 3 * 4},
        {"along a row", {10, 10}, {20, 10}, 3 * 13},
        {"from outside the left edge", {-5, 50}, {5, 50}, 3 * 7},
        {"past the corner", {97, 97}, {105, 105}, 9 + 5},
    };
    for (const LineCase& c : cases) {
        // A blank texture for every case, or the counts would add up from one line to the next.
        sheet->InitTexture();
        sheet->DrawLine(c.from, c.to, platform::Color{0, 0, 1, 1});
        EXPECT_EQ(Painted(*sheet->DrawTexture()), c.painted) << c.name;
    }
}

TEST_F(LivingRoom, AColourlessPenDrawsOnlyAfterInkAndBothComeBackOnTheNextVisit) {
    Open();
    auto* sheet = Comp<ZovDrawable>("fr4PaperSheet");
    auto* pen = Comp<ZovPen>("fr4PenColorless");
    ASSERT_TRUE(sheet && pen);
    EXPECT_FALSE(pen->CanDraw());
    EXPECT_FALSE(pen->m_colorIndicator[0]->enabled()) << "no ink shown";
    const platform::Vector3 c = Deep("fr4PaperSheet")->FindDeep("Drawing")->position();
    // Nothing is painted, but the pen is now over the sheet and followed by it, which the stroke
    // after the dip relies on.
    Stroke(pen, "fr4PaperSheet", {{c.x, c.y}, {c.x + 0.3f, c.y}});
    EXPECT_EQ(Painted(*sheet->DrawTexture()), 0);
    // A pen without ink saves an empty text, not some default colour.
    EXPECT_EQ(pen->ComponentSave(nullptr, nullptr, false), "");

    // Dipped into the yellow pot, as the collision controller does for its "PenPointer".
    pen->ChangeColor(Comp<ZovInk>("fr4InkYellow")->m_color);
    EXPECT_TRUE(pen->m_colorIndicator[0]->enabled());
    EXPECT_EQ(pen->ComponentSave(nullptr, nullptr, false), "#FDD835FF");
    // No new touch is needed: the sheet still follows the pen. The segment runs from 0.3 to 0.6
    // units, texels 65 to 80, so the texel at 70 read below lies on it.
    TipTo(pen, {c.x + 0.6f, c.y});
    EXPECT_GT(Painted(*sheet->DrawTexture()), 0);
    const Color32 drawn = sheet->DrawTexture()->GetPixel32(70, 50);

    Game()->Save();
    const std::string file = CanvasPath(kRoom, "fr4PaperSheet");
    EXPECT_TRUE(FileSystem::Exists(file));
    Open();
    sheet = Comp<ZovDrawable>("fr4PaperSheet");
    pen = Comp<ZovPen>("fr4PenColorless");
    EXPECT_TRUE(pen->HasColor);
    // Compared as bytes because the saved text keeps two hex digits a channel.
    EXPECT_EQ(Color32(pen->m_color), Color32(platform::Color{0xFD / 255.0f, 0xD8 / 255.0f, 0x35 / 255.0f, 1}));
    EXPECT_TRUE(sheet->HasTexture());
    // The picture has been through a PNG file, and the texel must come back exactly as it was
    // drawn.
    EXPECT_EQ(sheet->DrawTexture()->GetPixel32(70, 50), drawn);
    EXPECT_EQ(sheet->LatestPath().value_or(""), file);

    // Text that is not a colour leaves a fresh pen without ink.
    ZovPen fresh;
    // This pen stands alone, without an owner, so reading its save must not depend on the scene.
    // The separate log capture holds just the words of this one read.
    fresh.m_changeableColor = true;
    platform::LogCapture words;
    fresh.ComponentJsonRead("no-such-colour", nullptr);
    EXPECT_FALSE(fresh.HasColor);
    EXPECT_TRUE(words.Contains("No color"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LivingRoom, ATapThrowsTheBoardsDrawingOffWhileTheSheetCannotBeWiped) {
    Open();
    auto* board = Comp<ZovDrawable>("fr4Chalkboard");
    auto* sheet = Comp<ZovDrawable>("fr4PaperSheet");
    // The board has a mask and the sheet has none. That decides both the texture size and whether
    // a tap may wipe the canvas.
    ASSERT_TRUE(board && sheet && board->MaskNode());
    EXPECT_EQ(board->DrawTexture()->width(), 300) << "the mask's size";
    EXPECT_EQ(board->DrawTexture()->height(), 180);
    board->DrawLine({10, 10}, {100, 10}, platform::Color::white());
    board->DrawProgress({0, 0});  // counts as drawn only through a pen
    sheet->DrawLine({10, 10}, {50, 10}, platform::Color::white());

    // Without a pen over it nothing is drawn, so: a pen stroke on each.
    auto* chalk = Comp<ZovPen>("fr4Chalk");
    const platform::Vector3 b = Deep("fr4Chalkboard")->FindDeep("Drawing")->position();
    Stroke(chalk, "fr4Chalkboard", {{b.x, b.y}, {b.x + 0.5f, b.y}});
    // A wipe needs a picture that counts as drawn, so both canvases get a pen stroke before they
    // are tapped.
    ASSERT_TRUE(board->HasTexture());
    auto* pen = Comp<ZovPen>("fr4PenBlue");
    const platform::Vector3 s = Deep("fr4PaperSheet")->FindDeep("Drawing")->position();
    Stroke(pen, "fr4PaperSheet", {{s.x, s.y}, {s.x + 0.5f, s.y}});
    ASSERT_TRUE(sheet->HasTexture());

    sheet->OnTap(nullptr);
    EXPECT_TRUE(sheet->HasTexture()) << "a wipe needs the mask";
    board->OnTap(nullptr);
    EXPECT_FALSE(board->HasTexture());
    // The board is blank as soon as the tap returns, so it can be drawn on again while the old
    // picture is still flying.
    EXPECT_EQ(Painted(*board->DrawTexture()), 0);
    platform::Node* thrown = Deep("Discard_fr4Chalkboard");
    ASSERT_TRUE(thrown);
    EXPECT_TRUE(thrown->CompareTag("Unsaveable"));
    // Board and thrown copy must not share a texture: the board's has just been cleared, and a
    // shared one would leave nothing painted here.
    EXPECT_GT(Painted(*thrown->FindDeep("Drawing")->GetComponent<platform::SpriteRenderer>()->sprite()->texture()), 0)
        << "the copy keeps the old picture";
    const float y0 = thrown->localPosition().y;
    Step(10);
    // Looked up by name again instead of through the old pointer, since the copy is destroyed when
    // its flight ends.
    ASSERT_TRUE(Deep("Discard_fr4Chalkboard"));
    EXPECT_GT(Deep("Discard_fr4Chalkboard")->localPosition().y, y0) << "it rises first";
    Seconds(1.5f);
    EXPECT_FALSE(Deep("Discard_fr4Chalkboard")) << "gone once back at its height";
    // The node is gone, and the board must also have dropped it from its own list of flying
    // copies.
    EXPECT_EQ(board->DiscardsFlying(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LivingRoom, AWipedLoadedDrawingLosesItsFileAndAHomeLocationNamesTheFolder) {
    Open();
    auto* board = Comp<ZovDrawable>("fr4Chalkboard");
    auto* chalk = Comp<ZovPen>("fr4Chalk");
    // A plain position, not a node, so it still serves for the strokes made after the room has
    // been opened again.
    const platform::Vector3 b = Deep("fr4Chalkboard")->FindDeep("Drawing")->position();
    Stroke(chalk, "fr4Chalkboard", {{b.x, b.y}, {b.x + 0.5f, b.y}});
    Game()->Save();
    const std::string file = CanvasPath(kRoom, "fr4Chalkboard");
    ASSERT_TRUE(FileSystem::Exists(file));

    Open();
    // Fetched again because the second opening built new components. The board now holds a picture
    // loaded from the file, not one drawn in this visit.
    board = Comp<ZovDrawable>("fr4Chalkboard");
    chalk = Comp<ZovPen>("fr4Chalk");
    ASSERT_TRUE(board->HasTexture());
    board->OnTap(nullptr);
    // The empty text says there is no picture to load next time. Asking for it is part of the
    // test, since the file is checked only after this save.
    EXPECT_EQ(board->ComponentSave(nullptr, nullptr, false), "");
    EXPECT_FALSE(FileSystem::Exists(file)) << "the wiped picture's file is deleted";

    // A drawing made and wiped within one visit leaves no file; an editor save writes nothing.
    Stroke(chalk, "fr4Chalkboard", {{b.x, b.y}, {b.x + 0.5f, b.y}});
    // With the last argument true the answer is empty although the board does hold a drawing at
    // this moment.
    EXPECT_EQ(board->ComponentSave(nullptr, nullptr, true), "");
    board->OnTap(nullptr);
    EXPECT_EQ(board->ComponentSave(nullptr, nullptr, false), "");
    EXPECT_FALSE(FileSystem::Exists(file));

    // Shown away from home, a canvas keeps its picture in its home location's folder.
    Stroke(chalk, "fr4Chalkboard", {{b.x, b.y}, {b.x + 0.5f, b.y}});
    // A canvas that carries an original scene saves under that name instead of the room on show.
    // The returned text must name the same folder as the file, or the next load would look in the
    // wrong place.
    board->Owner()->OriginalScene = "ferlaroom1";
    EXPECT_EQ(board->ComponentSave(nullptr, nullptr, false), "ferlaroom1/Texture_Of_fr4Chalkboard.png");
    EXPECT_TRUE(FileSystem::Exists(CanvasPath("ferlaroom1", "fr4Chalkboard")));
    // With no original scene set, the folder falls back to the location that is open, as the next
    // save shows.
    board->Owner()->OriginalScene.clear();
    EXPECT_EQ(board->ComponentSave(nullptr, nullptr, false), "ferlaroom4/Texture_Of_fr4Chalkboard.png");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LivingRoom, SavedTextsOutsideTheSavedFormAreRefusedAndBadFilesAreDroppedAtTheNextSave) {
    Open();
    auto* sheet = Comp<ZovDrawable>("fr4PaperSheet");
    ASSERT_TRUE(sheet);
    // A picture that would be taken if any of these texts were followed.
    const std::string outside = FileSystem::Join(FileSystem::PersistentDataPath(), "Texture_Of_x.png");
    // The picture has the sheet's own size, so it could not be turned away for its measurements;
    // the text itself has to be refused.
    platform::Texture picture(100, 100);
    picture.SetPixel32(1, 1, Color32(255, 0, 0, 255));
    ASSERT_TRUE(FileSystem::WriteAllBytes(outside, picture.EncodeToPNG()));
    ASSERT_TRUE(FileSystem::WriteAllBytes(FileSystem::Join(FileSystem::PersistentDataPath(), "a/Texture_Of_x.png"),
                                          picture.EncodeToPNG(), true));
    // The saved form is one folder, a slash and the file name. These texts climb with "..", leave
    // the folder out, use a backslash, start at the root or name two folders.
    for (const char* text : {"../Texture_Of_x.png", "Canvas/../../Texture_Of_x.png", "Texture_Of_x.png",
                             "ferlaroom4\\Texture_Of_x.png", "/tmp/Texture_Of_x.png", "a/b/Texture_Of_x.png", "../a/Texture_Of_x.png"}) {
        // A new capture for every text, so the single warning expected below belongs to this one.
        platform::LogCapture words;
        sheet->ComponentJsonRead(text, nullptr);
        EXPECT_FALSE(sheet->HasTexture()) << text;
        EXPECT_FALSE(sheet->LatestPath()) << text;
        EXPECT_EQ(words.Count(LogLevel::Warning), 1) << text;
        // A refused text is forgotten, not kept and written back at the next save.
        EXPECT_EQ(sheet->ComponentSave(nullptr, nullptr, false), "") << text;
    }
    EXPECT_TRUE(FileSystem::Exists(outside)) << "nothing outside the canvas folder is touched";

    // A stale picture of another size, and a file that does not decode, show nothing and go at
    // the next save.
    const std::string file = CanvasPath(kRoom, "fr4PaperSheet");
    // The sheet's texture is 100 by 100, so this picture decodes well but does not fit. The second
    // entry of the loop is three bytes that are not a PNG at all.
    platform::Texture small(40, 40);
    small.SetPixel32(1, 1, Color32(255, 0, 0, 255));
    for (const std::vector<uint8_t>& bytes : {small.EncodeToPNG(), std::vector<uint8_t>{'n', 'o', 't'}}) {
        // Written to the sheet's own path, because the text read next has the proper form and the
        // fault must lie in the file alone.
        ASSERT_TRUE(FileSystem::WriteAllBytes(file, bytes, true));
        sheet->ComponentJsonRead("ferlaroom4/Texture_Of_fr4PaperSheet.png", nullptr);
        EXPECT_FALSE(sheet->HasTexture());
        // The canvas keeps its own blank texture instead of taking on the 40 by 40 one.
        EXPECT_EQ(sheet->DrawTexture()->width(), 100);
        EXPECT_EQ(Painted(*sheet->DrawTexture()), 0);
        EXPECT_EQ(sheet->ComponentSave(nullptr, nullptr, false), "");
        EXPECT_FALSE(FileSystem::Exists(file));
    }
    // A missing file is no fault: the canvas stays blank quietly.
    platform::LogCapture quiet;
    // The last save in the loop deleted the file, so this is a well-formed text with nothing
    // behind it.
    sheet->ComponentJsonRead("ferlaroom4/Texture_Of_fr4PaperSheet.png", nullptr);
    EXPECT_EQ(quiet.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(sheet->HasTexture());
}

// The lower bounds belong to the larger puff: 4 and up is big, 2 up to just under 4 is medium, 0
// up to just under 2 is small. A negative size finds no puff and gives an empty id.
struct SizeCase {
    float size;
    const char* puff;
};

TEST_F(LivingRoom, CansRecolourTheToysOfTheirTargetWithAPuffSizedToTheToy) {
    Open();
    auto* car = Comp<ZovSprayable>("fr4ToyCar");
    auto* red = Comp<ZovSprayPaint>("fr4SprayRed");
    ASSERT_TRUE(car && red);
    // The values sit on the bounds and just beneath them, 4 against 3.99 and 2 against 1.99, where
    // a wrong comparison would show.
    for (const SizeCase& c : {SizeCase{5, "SprayBig"}, SizeCase{4, "SprayBig"}, SizeCase{3.99f, "SprayMed"},
                              SizeCase{2, "SprayMed"}, SizeCase{1.99f, "Spray"}, SizeCase{0, "Spray"}, SizeCase{-1, ""}})
        EXPECT_EQ(car->GetSprayID(c.size), c.puff) << c.size;

    auto* body = Deep("fr4ToyCar")->FindDeep("Body")->GetComponent<platform::SpriteRenderer>();
    red->OnDragged(nullptr, Touch("fr4SprayRed", "fr4ToyCar", "SprayPaintColliderPart"));
    EXPECT_EQ(car->SpriteIndex(), 1);
    // Compares with the sprite loaded from the same path, so the car has to show the resource that
    // goes with index 1.
    EXPECT_EQ(body->sprite(), platform::Resources::Load<platform::Sprite>("Sprites/Props/Home/toy_car_1"));

    // Another target id does nothing; with no puff in the table the paint still takes.
    ZovSprayPaint other;
    // The target does not match the car's, so index 2 must not be taken; the same paint works once
    // its target reads "toy".
    other.m_sprayObjectTarget = "wall";
    other.m_sprayIndex = 2;
    car->ChangeColor(other);
    EXPECT_EQ(car->SpriteIndex(), 1);
    // Emptied to show that the recolouring does not hang on finding a puff for the toy's size.
    car->m_spraySizeList.clear();
    other.m_sprayObjectTarget = "toy";
    car->ChangeColor(other);
    EXPECT_EQ(car->SpriteIndex(), 2);
    EXPECT_EQ(body->sprite(), platform::Resources::Load<platform::Sprite>("Sprites/Props/Home/toy_car_2"));

    // The older save, a bare index, shows that variant and leaves the visibility alone.
    auto* ball = Comp<ZovSprayable>("fr4ToyBall");
    ball->ComponentJsonRead("3", nullptr);
    EXPECT_EQ(ball->SpriteIndex(), 3);
    EXPECT_TRUE(ball->Owner()->node()->activeSelf());
    EXPECT_EQ(Deep("fr4ToyBall")->FindDeep("Body")->GetComponent<platform::SpriteRenderer>()->sprite(),
              platform::Resources::Load<platform::Sprite>("Sprites/Props/Home/toy_ball_3"));

    // The car's last index came from a can and the ball's from the older text; both must survive
    // being saved in the present form.
    Game()->Save();
    Open();
    EXPECT_EQ(Comp<ZovSprayable>("fr4ToyCar")->SpriteIndex(), 2) << "as left";
    EXPECT_EQ(Comp<ZovSprayable>("fr4ToyBall")->SpriteIndex(), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LivingRoom, TheMachineSewsTheHatInTheThreadsColourOnce) {
    Open();
    auto* machine = Comp<ZovSewingMachine>("fr4SewingMachine");
    auto* hat = Comp<ZovSewableHat>("fr4Hat");
    ASSERT_TRUE(machine && hat);
    // Hat and thread are already in the machine in the shipped scene. The rest of the test starts
    // from a machine that holds a white hat and the red thread.
    ASSERT_EQ(machine->Hat(), hat) << "found in its place at start";
    ASSERT_EQ(machine->Thread(), Comp<ZovThread>("fr4ThreadRed"));
    EXPECT_EQ(hat->CurrentID, "white");
    EXPECT_NEAR(Obj("fr4Hat")->node()->localPosition().x, 0, 1e-4);

    // A real press and release at the tap area, so the way from pointer to machine is covered too.
    // The hat has its new colour by the time the release has been handled.
    TapAt(Deep("fr4SewingMachine")->FindDeep("TapArea")->position());
    EXPECT_EQ(hat->CurrentID, "red");
    EXPECT_EQ(hat->m_renderer->sprite(), platform::Resources::Load<platform::Sprite>("Sprites/Props/Home/hat_red"));

    // A thread of a colour the hat has no look for: the hat stays as it is.
    auto* blue = Comp<ZovThread>("fr4ThreadBlue");
    // The thread's id is changed in place to one the hat has no look for, and set back to "blue"
    // further down.
    blue->m_colorID = "gold";
    machine->OnRemoveItem(nullptr, Touch("fr4ThreadRed", "fr4SewingMachine", "ToyPartColliderPartThread"));
    EXPECT_FALSE(machine->Thread());
    // The red thread was just taken out, so the machine has a hat and nothing to sew with. The hat
    // must keep its colour.
    machine->ChangeAttachedHat();
    EXPECT_EQ(hat->CurrentID, "red");
    // From here on putting a thread in sews at once, without a tap. The first try carries "gold":
    // the machine accepts the thread and the hat stays red.
    machine->m_autoTrigger = true;
    machine->OnSubmitItem(nullptr, Touch("fr4ThreadBlue", "fr4SewingMachine", "ToyPartColliderPartThread"));
    EXPECT_EQ(machine->Thread(), blue);
    EXPECT_EQ(hat->CurrentID, "red");
    blue->m_colorID = "blue";
    machine->OnSubmitItem(nullptr, Touch("fr4ThreadBlue", "fr4SewingMachine", "ToyPartColliderPartThread"));
    EXPECT_EQ(hat->CurrentID, "blue") << "sewn as it went in";

    Game()->Save();
    Open();
    EXPECT_EQ(Comp<ZovSewableHat>("fr4Hat")->CurrentID, "blue");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Hands are in degrees, with clockwise negative. The offset goes to both clocks but is expected to
// show on the analogue hour hand alone.
struct ClockCase {
    int hour, minute, hoursOffset;
    const char* digits;
    float hourHand, minuteHand;
};

TEST_F(LivingRoom, TheClocksTellTheInjectedTime) {
    // At 07:05 the hour hand stands at -30 times 7 and 5/60, which is -212.5, and 19:05 looks the
    // same on the dial. At 10:30 with 3 hours added it is 13.5 times -30, or -405, a full turn
    // past -45.
    const ClockCase cases[] = {
        {7, 5, 0, "07:05", -30 * (5 / 60.0f + 7), -30},
        {19, 5, 0, "19:05", -30 * (5 / 60.0f + 7), -30},
        {10, 30, 3, "10:30", -45, -180},
        {0, 0, 0, "00:00", 0, 0},
    };
    for (const ClockCase& c : cases) {
        // Set before the room opens, so the clocks already start with this time.
        platform::Clock::SetLocalOverride(platform::LocalDateTime{2026, 12, 27, c.hour, c.minute, 0});
        Open();
        auto* analogue = Comp<ZovClock>("fr4Clock");
        auto* digital = Comp<ZovClock>("fr4DigitalClock");
        ASSERT_TRUE(analogue && digital && digital->IsDigital());
        digital->m_hoursOffset = c.hoursOffset;
        // The offset is changed after the clock has started, so the display has to be refreshed by
        // hand for it to count.
        digital->UpdateClock();
        EXPECT_EQ(digital->m_text->text(), c.digits) << "the offsets do not move the digits";
        analogue->m_hoursOffset = c.hoursOffset;
        analogue->UpdateClock();
        // The same turn, whichever way round it reads.
        auto off = [](platform::Node* hand, float degrees) { return std::remainder(hand->localRotationZ() - degrees, 360.0f); };
        // Hand angles may differ from the table by whole turns, such as -572.5 for -212.5, so the
        // difference is folded before it is compared.
        EXPECT_NEAR(off(analogue->m_hour.Get(), c.hourHand), 0, 0.01f) << c.digits;
        EXPECT_NEAR(off(analogue->m_minute.Get(), c.minuteHand), 0, 0.01f) << c.digits;
    }
    // The display looks again a minute after the scene started.
    platform::Clock::SetLocalOverride(platform::LocalDateTime{2026, 12, 27, 8, 59, 0});
    Open();
    platform::Clock::SetLocalOverride(platform::LocalDateTime{2026, 12, 27, 9, 0, 0});
    // 118 frames of half a second are 59 seconds, and opening the room has already used 30 short
    // frames. That stays under a minute, so the old digits remain; the three frames after it pass
    // the mark.
    Step(118, 0.5f);
    EXPECT_EQ(Comp<ZovClock>("fr4DigitalClock")->m_text->text(), "08:59");
    Step(3, 0.5f);
    EXPECT_EQ(Comp<ZovClock>("fr4DigitalClock")->m_text->text(), "09:00");
}

TEST_F(LivingRoom, TheWasherCountsDownFromFiveAndOpensItsDoorASecondAfterZero) {
    Open();
    auto* washer = Comp<ZovWashingMachine>("fr4Washer");
    auto* door = Comp<ZovDoor>("fr4Washer");
    ASSERT_TRUE(washer && door && washer->m_text.Get());
    EXPECT_FALSE(washer->m_text->node()->activeSelf());
    // A tap beside the button does nothing.
    washer->OnTap(nullptr);
    // This collider belongs to the washer too, so the washer has to check which one was hit and
    // not just that there was one.
    washer->OnTap(Deep("fr4Washer")->FindDeep("DetergentPlace")->GetComponent<platform::Collider2D>());
    EXPECT_FALSE(washer->IsBusy());

    auto* button = Deep("fr4Washer")->FindDeep("TapOn")->GetComponent<platform::Collider2D>();
    washer->OnTap(button);
    ASSERT_TRUE(washer->IsBusy());
    // The door is held busy and shut for the whole wash; both must be undone at the end, or it
    // could not be opened again.
    EXPECT_TRUE(door->IsBusy());
    EXPECT_FALSE(door->m_doorDatas[0].m_isOpen);
    // Each count stays up for a second (to the frame).
    auto framesUntilChange = [&](auto changed) {
        int frames = 0;
        // The cap of 200 frames lets the loop end if the washer gets stuck; the range checks then
        // fail.
        while (!changed() && frames < 200) {
            Step(1);
            ++frames;
        }
        return frames;
    };
    // The first text is up as soon as the button is tapped, so it is recorded before any frame is
    // stepped.
    std::vector<std::string> shown{washer->m_text->text()};
    for (int s = 0; s < 5; ++s) {
        const std::string before = washer->m_text->text();
        const int frames = framesUntilChange([&] { return washer->m_text->text() != before; });
        // A second is 60 frames; the two extra allow for the frame on which the timer crosses it.
        EXPECT_GE(frames, 60);
        EXPECT_LE(frames, 62);
        shown.push_back(washer->m_text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0:05", "0:04", "0:03", "0:02", "0:01", "0:00"}));
    // If this tap were taken, the count would jump back to 0:05.
    washer->OnTap(button);
    EXPECT_EQ(washer->m_text->text(), "0:00") << "a tap while washing does nothing";
    EXPECT_TRUE(washer->IsBusy());
    // Zero stays up for a second like the other counts, so the whole wash lasts about six seconds
    // from the tap.
    const int frames = framesUntilChange([&] { return !washer->IsBusy(); });
    EXPECT_GE(frames, 60) << "the tick after 0:00 ends the wash";
    EXPECT_LE(frames, 62);
    EXPECT_FALSE(washer->IsBusy());
    EXPECT_FALSE(door->IsBusy());
    EXPECT_TRUE(door->m_doorDatas[0].m_isOpen);
    EXPECT_FALSE(washer->m_text->node()->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LivingRoom, ABinHitTwiceRestartsItsHopFromRestAndFlownRubbishIsGoneAfterALoad) {
    Open();
    auto* bin = Comp<ZovGarbage>("fr4Bin");
    ASSERT_TRUE(bin);
    // The hop moves this inner part and not the bin's own node, so heights and scale are read
    // here.
    platform::Node* part = Obj("fr4Bin")->Parts().Trans();
    bin->OnTrashed();
    Step(6);
    EXPECT_GT(part->localPosition().y, bin->m_defaultPos.y) << "mid-hop";
    bin->OnTrashed();
    // No frame has passed since the second hit. A hop that simply went on from mid-air would still
    // be above the resting height.
    EXPECT_FLOAT_EQ(part->localPosition().y, bin->m_defaultPos.y) << "restarted from rest";
    EXPECT_FLOAT_EQ(part->localScale().x, bin->m_defaulScale.x);
    Step(6);
    EXPECT_GT(part->localPosition().y, bin->m_defaultPos.y);
    Seconds(0.5f);
    EXPECT_NEAR(part->localPosition().y, bin->m_defaultPos.y, 1e-4);

    auto* rubbish = Comp<ZovRubbish>("fr4Rubbish1");
    ASSERT_TRUE(rubbish);
    rubbish->OnTrashedRubbish({0, 0});
    EXPECT_TRUE(rubbish->IsTrashing());
    // 36 frames, enough for the flight to end. The game is saved after that, with the rubbish
    // already on its way out.
    Seconds(0.6f);
    EXPECT_FALSE(rubbish->IsFlying());
    Game()->Save();
    Open();
    EXPECT_TRUE(!Obj("fr4Rubbish1") || InTrash(Obj("fr4Rubbish1"))) << "thrown away at the load";
    // The second piece was not touched, which shows that loading throws away just the one that had
    // been binned.
    EXPECT_TRUE(Obj("fr4Rubbish2") && !InTrash(Obj("fr4Rubbish2")));
}

TEST_F(LivingRoom, DyeStoppedHalfWayLeavesTheCandleBetweenColoursSavedToThreeDecimals) {
    Open();
    auto* candle = Comp<ZovCandleSmoke>("fr4CandleLeft");
    auto* dye = Comp<ZovCandleLiquid>("fr4DyePink");
    ASSERT_TRUE(candle && dye);
    EXPECT_TRUE(candle->IsOn());
    dye->OnDragged(nullptr, Touch("fr4DyePink", "fr4CandleLeft", "CandleLiquidPlace"));
    EXPECT_TRUE(dye->IsPouring());
    EXPECT_TRUE(candle->IsBlending());
    // A quarter of a second, meant to fall in the middle of the blend; the two bounds on green
    // below confirm that it did.
    Step(15);
    dye->OnExitPlace(nullptr, Touch("fr4DyePink", "fr4CandleLeft", "CandleLiquidPlace"));
    EXPECT_FALSE(dye->IsPouring());
    EXPECT_FALSE(candle->IsBlending());
    const platform::Color wax = candle->WaxColor();
    // Green is watched because it falls from 1 in white wax towards the dye's lower value. The
    // margins at both ends rule out a blend that has not started or has already finished.
    EXPECT_LT(wax.g, 0.99f);
    EXPECT_GT(wax.g, dye->m_color.g + 0.01f) << "between white and the dye";
    // Thirty more frames show that the blend really stopped and does not creep on towards the dye.
    Step(30);
    EXPECT_FLOAT_EQ(candle->WaxColor().g, wax.g) << "kept";

    const std::string saved = candle->ComponentSave(nullptr, nullptr, false);
    // To the nearest thousandth, so 0.73456 becomes 0.735. A value kept that way can differ from
    // the live one by at most 0.0005, the tolerance used below.
    auto rounded = [](float v) { return std::nearbyint(v * 1000.0) / 1000.0; };
    ZovCandleSmokeSaveModel model;
    ASSERT_EQ(platform::JsonRecord::FromJson(saved, model, "test"), platform::JsonRecord::ParseResult::Ok) << saved;
    EXPECT_DOUBLE_EQ(rounded(model.m_g), rounded(wax.g));
    EXPECT_NEAR(model.m_g, wax.g, 0.0005f);
    // The light's own state travels as JSON text inside the candle's JSON. It must be read before
    // the tap that puts the candle out.
    EXPECT_EQ(model.m_baseLight, "{\"m_isOn\":1}");

    candle->OnTap(nullptr);
    Game()->Save();
    Open();
    candle = Comp<ZovCandleSmoke>("fr4CandleLeft");
    EXPECT_FALSE(candle->IsOn());
    // The loaded wax has the rounded value and not the exact one from before the save.
    EXPECT_NEAR(candle->WaxColor().g, rounded(wax.g), 1e-6);
    EXPECT_FALSE(candle->m_smoke->isPlaying());

    // Quiet in the side panel, smoking again once out when lit.
    candle->OnTap(nullptr);
    EXPECT_TRUE(candle->m_smoke->isPlaying());
    // Entering the panel stops new smoke while the candle stays lit, so leaving it can start the
    // smoke again without another tap.
    candle->OnEnterCharPanel();
    EXPECT_FALSE(candle->m_smoke->isEmitting());
    candle->OnExitCharPanel();
    EXPECT_TRUE(candle->m_smoke->isEmitting());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LivingRoom, TheLampsRunTheirColoursAndTheCuckooWakesAtTheFirstVisit) {
    Open();
    auto* lamps = Comp<ZovIdleColorLamp>("fr4LampString");
    ASSERT_TRUE(lamps);
    ASSERT_EQ(lamps->Lamps().size(), 12u);
    const auto& sprites = lamps->m_sprites;
    // A sprite that is not in the list gives the list's size, which is no valid index.
    auto indexOf = [&](size_t lamp) {
        return std::find(sprites.begin(), sprites.end(), lamps->Lamps()[lamp]->sprite()) - sprites.begin();
    };
    // Neighbours are one colour apart, counted from lamp 0 because the run may have moved on while
    // the room opened. With 5 sprites and lamp 0 at 3, lamp 4 shows (3 + 4) % 5, which is 2.
    for (size_t i = 1; i < lamps->Lamps().size(); ++i) EXPECT_EQ(indexOf(i), (indexOf(0) + i) % sprites.size());

    auto* cuckoo = Comp<ZovCuckoo>("fr4Cuckoo");
    auto* tappable = Comp<ZovTappable>("fr4Cuckoo");
    ASSERT_TRUE(cuckoo && tappable);
    EXPECT_TRUE(tappable->IsActive()) << "woken at the first visit";
    // The id comes from the component's own field, so field and scene have to agree on the tween's
    // name.
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("fr4Cuckoo"), {cuckoo->m_tweenCheck}));
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("fr4Washer"), {"tw_open", "tw_close"}));
    // The flag is written as a number, and the editor's save on the next line stays empty.
    EXPECT_EQ(cuckoo->ComponentSave(nullptr, nullptr, false), "{\"m_tweened\":0}");
    EXPECT_EQ(cuckoo->ComponentSave(nullptr, nullptr, true), "");
}

TEST_F(LivingRoom, TheDetergentTipsOverTheDrawerAndTurnsBackWhenTakenAway) {
    Open();
    auto* detergent = Comp<ZovDetergent>("fr4Detergent");
    ASSERT_TRUE(detergent);
    platform::Node* part = Obj("fr4Detergent")->Parts().Trans();
    // These constants are how the components find their tweens, so the shipped objects must carry
    // tweens under the same ids.
    EXPECT_TRUE(Obj("fr4Detergent")->Tweener().GetExistingTween(ZovDetergent::kPourTween));
    EXPECT_TRUE(Obj("fr4DyePink")->Tweener().GetExistingTween(ZovCandleLiquid::kPourTween));
    EXPECT_TRUE(Obj("fr4DyePink")->Tweener().GetExistingTween(ZovCandleLiquid::kEndPourTween));
    EXPECT_TRUE(Obj("fr4Bin")->Tweener().GetExistingTween(ZovGarbage::kTweenId));

    // Only the drawer's place makes it pour.
    detergent->OnDragged(nullptr, Touch("fr4Detergent", "fr4Bin", "GarbageColliderPart"));
    EXPECT_FALSE(detergent->IsPouring());
    detergent->OnDragged(nullptr, Touch("fr4Detergent", "fr4Washer", "DetergentPlace"));
    EXPECT_TRUE(detergent->IsPouring());
    Seconds(0.3f);
    // After 18 frames the part is tipped by 40 degrees. The fold by 360 lets a reported angle
    // count whichever way round it reads.
    EXPECT_NEAR(std::remainder(part->localRotationZ() - 40, 360.0f), 0, 0.5f);
    detergent->OnExitPlace(nullptr, Touch("fr4Detergent", "fr4Washer", "DetergentPlace"));
    EXPECT_FALSE(detergent->IsPouring());
    // Three frames after leaving, the part must still be tilted, which rules out a snap. Six
    // frames later, nine in all, it has to be upright again.
    Seconds(0.05f);
    EXPECT_GT(std::remainder(part->localRotationZ(), 360.0f), 1) << "on its way back";
    Seconds(0.1f);
    EXPECT_NEAR(std::remainder(part->localRotationZ(), 360.0f), 0, 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
