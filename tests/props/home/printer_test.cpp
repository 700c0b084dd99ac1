// The studio's printer: its button prints the design on the display, using up the last blank
// sheet in its tray, and a sheet saved mid-print comes back finished while its blank stays gone.
#include <gtest/gtest.h>

#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/c_sound.h"
#include "framework/audio/sfx_manager.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "props/general/zov_display.h"
#include "props/home/home_services.h"
#include "props/home/zov_printable_paper.h"
#include "props/home/zov_printed_paper.h"
#include "props/home/zov_printer.h"
#include "tests/props/home/home_location.h"
#include "tests/support/tween_ids.h"

using platform::LogLevel;

namespace {

// Opens the studio afresh for each test. The helpers look nodes up by name on every call, while
// `printer` is cached, so a test that reopens the location runs Find() again before it touches
// that pointer.
class PrinterTest : public home_testing::HomeLocation {
protected:
    PrinterTest() : HomeLocation("ferlastore6") {}
    void SetUp() override {
        HomeLocation::SetUp();
        Open();
        Find();
    }
    // ASSERT_TRUE returns from this function alone, so Find() has to stay void. It runs after
    // Open(), because the component comes from the location that is loaded at that moment.
    void Find() {
        printer = Comp<ZovPrinter>("Printer");
        ASSERT_TRUE(printer);
    }
    platform::Node* Tray() { return Deep("PrinterPaperPlace"); }
    platform::Node* Out() { return Deep("PrintOutPlace"); }
    void PressPrint() { TapAt(Deep("ButtonArea")->position()); }
    // The sheets lying in the output tray, by object.
    std::vector<ZovPrintedPaper*> Printed() {
        // Emptied refs, children without a ZovObject and objects that are not printed paper are
        // passed over. The result keeps child order, so `Printed()[0]` is the sheet with the
        // lowest sibling index.
        std::vector<ZovPrintedPaper*> out;
        for (const auto& ref : Out()->children())
            if (auto* o = ref.Get() ? ref.Get()->GetComponent<ZovObject>() : nullptr)
                if (auto* p = home::ComponentOf<ZovPrintedPaper>(o)) out.push_back(p);
        return out;
    }
    // Counts the busy sound sources playing `clip`. With no engine, audio system or sound manager
    // it gives 0 instead of failing.
    int Sounding(const std::string& clip) const {
        AudioSystem* audio = RuvoEngine::Instance() ? RuvoEngine::Instance()->GetSystem<AudioSystem>() : nullptr;
        SfxManager* sfx = audio ? audio->GetManager<SfxManager>() : nullptr;
        int n = 0;
        if (sfx)
            for (const auto& s : sfx->sources())
                if (CSound* c = s.Get(); c && c->IsBusy() && c->GetAudioName() == clip) ++n;
        return n;
    }
    // ADD_FAILURE does not stop the loop, so a failing test lists every warning line and not just
    // the first.
    void NoWarnings() {
        for (const auto& line : log.lines())
            if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
    }

    ZovPrinter* printer = nullptr;
};

TEST_F(PrinterTest, EachPressUsesTheLastSheetAndPrintsTheDisplayedDesignBusyUntilItArrives) {
    EXPECT_TRUE(testing_support::HasTweenIds(Deep("Printer"), {"tw_tap"}));
    ASSERT_EQ(Tray()->childCount(), 2);
    // Children are in sibling order, so of the two sheets the one at index 1 is last and must be
    // taken first. Both pointers are kept now because the tray loses these children as the test
    // goes on.
    ZovObject* last = Tray()->GetChild(1)->GetComponent<ZovObject>();
    ZovObject* first = Tray()->GetChild(0)->GetComponent<ZovObject>();
    ASSERT_TRUE(last && first);
    EXPECT_TRUE(Deep("fs6BlankPaper1")->FindDeep("Stand")->activeSelf()) << "upright in the tray";
    // Set before the press, since the new sheet is checked for design 2 straight after the tap,
    // long before it has slid out.
    Comp<ZovDisplay>("Computer")->m_imageNum = 2;

    PressPrint();
    EXPECT_TRUE(printer->IsBusy());
    EXPECT_TRUE(home::ComponentOf<ZovPrintablePaper>(last)->IsPrinting());
    EXPECT_FALSE(home::ComponentOf<ZovPrintablePaper>(first)->IsPrinting());
    ASSERT_EQ(Printed().size(), 1u);
    ZovPrintedPaper* sheet = Printed()[0];
    EXPECT_EQ(sheet->Owner()->node()->GetSiblingIndex(), 0) << "drawn behind";
    EXPECT_EQ(sheet->m_designNum, 2);
    EXPECT_FALSE(home::ComponentOf<ZovDraggable>(sheet->Owner())->IsActive());
    // The used blank records the id of the sheet it turned into; this link ties the two objects
    // together.
    ASSERT_EQ(last->PuffInto.size(), 1u);
    EXPECT_EQ(last->PuffInto[0], sheet->Owner()->ObjectId);
    // A press while busy does nothing.
    PressPrint();
    EXPECT_EQ(Printed().size(), 1u);
    // The two waits bracket the print time: still busy after 1.5 s, finished by 1.5 + 0.6 = 2.1 s.
    Seconds(1.5f);
    EXPECT_TRUE(printer->IsBusy()) << "still sliding out";
    Seconds(0.6f);
    EXPECT_FALSE(printer->IsBusy());
    EXPECT_FALSE(sheet->IsPrinting());
    EXPECT_NEAR(sheet->Owner()->node()->localPosition().y, 0, 1e-4);
    EXPECT_TRUE(home::ComponentOf<ZovDraggable>(sheet->Owner())->IsActive());
    EXPECT_EQ(sheet->m_paperImage->maskInteraction(), platform::SpriteMaskInteraction::None);
    EXPECT_TRUE(InTrash(last)) << "used up";
    EXPECT_EQ(Tray()->childCount(), 1);

    // The second press takes the other sheet; a third finds none and stays idle and silent.
    PressPrint();
    Seconds(2.2f);
    EXPECT_TRUE(InTrash(first));
    EXPECT_EQ(Printed().size(), 2u);
    // Earlier presses may still be sounding, so the count is taken first and compared, not
    // expected to be 0.
    const int buttonSounds = Sounding("printer_button");
    PressPrint();
    EXPECT_FALSE(printer->IsBusy());
    EXPECT_EQ(Printed().size(), 2u);
    EXPECT_EQ(Sounding("printer_button"), buttonSounds);
    NoWarnings();
}

TEST_F(PrinterTest, LeavingMidPrintFinishesTheSheetAndTheBlankNeverComesBack) {
    PressPrint();
    // One second is inside the slide, which the test above finds still running at 1.5 s, so the
    // save catches a half-printed sheet.
    Seconds(1.0f);
    ASSERT_EQ(Printed().size(), 1u);
    // Copied as text because the sheet is looked up again by name once the location has been
    // reopened.
    const std::string printedName = Printed()[0]->Owner()->node()->name();
    Game()->Save();
    // The first visit reads the save made mid-print; the later two read saves written after the
    // sheet was already finished. A blank that returned only on a second save would show up here.
    for (int visit = 0; visit < 3; ++visit) {
        Open();
        Find();
        EXPECT_EQ(Tray()->childCount(), 1) << "visit " << visit << ": the blank in use stays gone";
        ASSERT_EQ(Printed().size(), 1u);
        ZovPrintedPaper* sheet = Printed()[0];
        EXPECT_EQ(sheet->Owner()->node()->name(), printedName);
        EXPECT_FALSE(sheet->IsPrinting());
        EXPECT_NEAR(sheet->Owner()->node()->localPosition().y, 0, 1e-4);
        EXPECT_TRUE(home::ComponentOf<ZovDraggable>(sheet->Owner())->IsActive());
        EXPECT_FALSE(printer->IsBusy());
        Game()->Save();
    }
    // Moved elsewhere, it stays where it was left.
    Carry(Printed()[0]->Owner()->node(), {-1.0f, -3.0f, 0});
    // Gives the dropped sheet time to settle before its place is saved.
    Step(30);
    Game()->Save();
    // No Find() follows, as nothing below uses `printer`.
    Open();
    EXPECT_TRUE(Printed().empty());
    ASSERT_TRUE(Deep(printedName));
    // Only x is compared, and within half a unit, so the sheet may shift a little as it lands.
    EXPECT_NEAR(Deep(printedName)->position().x, -1.0f, 0.5f);
    NoWarnings();
}

}  // namespace
