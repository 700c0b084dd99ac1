/*
 * Declares a sheet that carries a numbered design and can slide out of a printer. Print starts the
 * slide, UpdateComponent drives it, and the private Arrived ends it and reports back to the
 * caller. The shirt press uses the same type as its sticker sheet: it reads m_designNum and then
 * uses the sheet up through PrintOnCloth.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "tween/easing/interpolation_vec2.h"

namespace platform {
class SpriteRenderer;
}

struct ZovPrintedPaperSaveModel {
    int m_designNum = 0;
    // Written as 1 or 0; a load treats 1 alone as a print that was cut short.
    int m_isPrinting = 0;
    void Describe(platform::Fields& f);
};

// A sheet with a design on it: the printer's output, or a sticker sheet for the shirt press.
class ZovPrintedPaper : public ZovSavedState<ZovPrintedPaperSaveModel>, public IUpdateableComponent, public IStartDragListener {
    QLLBY_COMPONENT(ZovPrintedPaper)

public:
    static constexpr float kPrintDelay = 0.5f;
    static constexpr float kPrintTime = 1.5f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    // A sheet picked up by hand must show in full, so the masks go as soon as a drag starts.
    void OnStartDrag() override { SetMaskOff(); }

    void Print(int imageIndex, std::function<void()> onDonePrinting);
    void SetImage(int imageIndex);
    void SetMaskOff();
    void EnableDrag(bool statement);
    void ToTrash();
    void PrintOnCloth() { ToTrash(); }
    bool IsPrinting() const { return m_isPrinting; }

    int m_designNum = 0;
    platform::Ref<platform::SpriteRenderer> m_paperImage;
    platform::Ref<platform::SpriteRenderer> m_printedImage;
    // Path below "Sprites/" up to, but not including, the design number that SetImage appends.
    std::string m_imagePath;

protected:
    ZovPrintedPaperSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPrintedPaperSaveModel& model) override;

private:
    void Arrived();

    // Null except from Print until the update in which Run returns false.
    std::unique_ptr<InterpolationVec2> m_mover;
    std::function<void()> m_onDonePrinting;
    bool m_isPrinting = false;
};
