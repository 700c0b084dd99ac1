/*
 * Turns a tap on the printer's button into a new printed sheet, at the cost of one blank. OnTap
 * filters the tap, StartPrint picks a blank and asks the creator for a sheet, and the creator's
 * callback uses up the blank and starts the new sheet's slide. The printer stays busy from the
 * choice of the blank until the sheet reports its arrival. Each way out between those points has
 * to clear the busy flag, or later taps would be ignored.
 */
#include "props/home/zov_printer.h"

#include <vector>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/general/zov_display.h"
#include "props/home/home_services.h"
#include "props/home/zov_printable_paper.h"
#include "props/home/zov_printed_paper.h"

QLLBY_REGISTER_COMPONENT(ZovPrinter);

void ZovPrinter::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_computerDisplay, m_tapButton, m_printPlace, m_printedPaperTemplatePath, m_buttonSound,
                 m_printerSound);
}

void ZovPrinter::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovPrinter::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* button = m_tapButton.Get();
    if (m_isBusy || !button || !pressedCol2D || button->Collider2D() != pressedCol2D) return;
    StartPrint();
}

namespace {
// Walks the tree depth first and adds a parent before its children, leaving out sheets that are
// already printing. Children A and C, with B under A, give A, B, C, so the last entry is the last
// sheet in tree order.
void CollectSheets(platform::Node* node, std::vector<ZovPrintablePaper*>& out) {
    for (const auto& ref : node->children()) {
        platform::Node* child = ref.Get();
        if (!child) continue;
        if (auto* obj = child->GetComponent<ZovObject>())
            if (auto* sheet = home::ComponentOf<ZovPrintablePaper>(obj); sheet && !sheet->IsPrinting())
                out.push_back(sheet);
        CollectSheets(child, out);
    }
}
}  // namespace

void ZovPrinter::StartPrint() {
    ZovObject* owner = Owner();
    if (!owner) return;
    std::vector<ZovPrintablePaper*> sheets;
    CollectSheets(owner->node(), sheets);
    // With an empty tray nothing has changed yet: no busy flag, no sound, no button tween.
    if (sheets.empty()) return;
    m_isBusy = true;
    SfxManager* sfx = m_sfxManager.Get();
    if (sfx) sfx->PlaySound(m_buttonSound);
    owner->Tweener().PlayExistingTween("tw_tap");
    ZovRuntimeObjectCreator* creator = home::Creator(GameController());
    if (!creator) return SetBusy(false);
    const platform::Ref<ZovPrinter> self(this);
    // Creation answers through a callback, so the printer and the blank are held as Refs and
    // looked up again there, in case either has gone by then.
    const platform::Ref<ZovPrintablePaper> blank(sheets.back());
    // The tag is the part after the last slash: "Props/Paper/Sheet" gives "Sheet". Without a
    // slash, find_last_of returns npos, adding 1 wraps it to 0, and the whole path is used.
    const std::string tag = m_printedPaperTemplatePath.substr(m_printedPaperTemplatePath.find_last_of('/') + 1);
    creator->CreatePendingZovObject(m_printedPaperTemplatePath, m_printPlace.Get(), {0, 1}, tag, false, false,
                                    [self, blank](ZovObject* printed) {
                                        ZovPrinter* me = self.Get();
                                        if (!me) return;
                                        auto* sheet = home::ComponentOf<ZovPrintedPaper>(printed);
                                        ZovPrintablePaper* used = blank.Get();
                                        // The new object must be a printed sheet and the blank
                                        // must still exist; otherwise the print is given up and
                                        // the button is released.
                                        if (!sheet || !used) return me->SetBusy(false);
                                        printed->node()->SetAsFirstSibling();
                                        // The sheet can't be dragged while it slides; its own
                                        // Arrived turns dragging back on.
                                        sheet->EnableDrag(false);
                                        // The id is noted on the blank before its Print is called,
                                        // so the link to its replacement is already there when it
                                        // is used up.
                                        used->Owner()->PuffInto.push_back(printed->ObjectId);
                                        if (SfxManager* s = me->m_sfxManager.Get()) s->PlaySound(me->m_printerSound);
                                        used->Print();
                                        ZovDisplay* display = me->m_computerDisplay.Get();
                                        // Without a display, design 0 is printed. The callback
                                        // runs when the sheet arrives, and that is what frees the
                                        // printer for the next tap.
                                        sheet->Print(display ? display->m_imageNum : 0, [self] {
                                            if (ZovPrinter* p = self.Get()) p->SetBusy(false);
                                        });
                                    });
}
