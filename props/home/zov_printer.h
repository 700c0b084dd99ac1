/*
 * Declares a printer that reacts to taps and has no work to do per frame. OnTap is the guarded way
 * in; StartPrint does the job and holds m_isBusy until the printed sheet has arrived.
 */
#pragma once
#include <string>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovDisplay;
class ZovTapArea;
class ZovUnmoveColliderPart;

// An office printer: its button prints the design shown on the display beside it, using up the
// last blank sheet in its tray.
class ZovPrinter : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovPrinter)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    // Does not test the busy flag itself, as OnTap does that. Any other caller has to check IsBusy
    // first, or two prints can overlap.
    void StartPrint();
    void SetBusy(bool statement) { m_isBusy = statement; }
    bool IsBusy() const { return m_isBusy; }

    platform::Ref<ZovDisplay> m_computerDisplay;
    platform::Ref<ZovTapArea> m_tapButton;
    // Passed to the creator as the place where the printed sheet is made.
    platform::Ref<ZovUnmoveColliderPart> m_printPlace;
    // The last segment of this path also serves as the tag of the created sheet.
    std::string m_printedPaperTemplatePath;
    SfxData m_buttonSound{"printer_button"};
    SfxData m_printerSound{"printer"};

private:
    platform::Ref<SfxManager> m_sfxManager;
    bool m_isBusy = false;
};
