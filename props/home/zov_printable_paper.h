/*
 * Declares the printer's sheet, which picks its look from its place and remembers whether a print
 * has begun. InitComponent and OnSticked choose the look through CheckAngle, while a drag lays the
 * sheet flat directly.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_sticked_done_listener.h"
#include "tween/easing/interpolation_vec2.h"

namespace platform {
class SpriteRenderer;
}

struct ZovPrintablePaperSaveModel {
    // Holds 1 once a print has begun and 0 otherwise.
    int m_isPrinting = 0;
    void Describe(platform::Fields& f);
};

// A blank sheet for the printer: upright in the printer's tray, flat anywhere else, used up by
// a print.
class ZovPrintablePaper : public ZovSavedState<ZovPrintablePaperSaveModel>,
                          public IUpdateableComponent,
                          public IStartDragListener,
                          public IStickedDoneListener {
    QLLBY_COMPONENT(ZovPrintablePaper)

public:
    // Compared exactly, both with the parent node's name at start and with the part's name on
    // sticking, so both must carry it.
    static constexpr const char* kTrayName = "PrinterPaperPlace";
    static constexpr float kPrintTime = 2.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    // A sheet lifted from the tray stays flat until OnSticked judges its new place.
    void OnStartDrag() override { ShowFlat(); }
    void OnSticked(ZovPlaceColliderPart* placeColliderPart) override;

    void Print();
    void CheckAngle(const std::string& name);
    void ShowFlat();
    void ShowStand();
    bool IsPrinting() const { return m_isPrinting; }

    platform::Ref<platform::SpriteRenderer> m_flatSprite;
    platform::Ref<platform::SpriteRenderer> m_standSprite;

protected:
    ZovPrintablePaperSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPrintablePaperSaveModel& model) override;

private:
    void EnableDrag(bool statement);

    // Exists while the print slide runs; null at other times.
    std::unique_ptr<InterpolationVec2> m_mover;
    // Not reset after a print, since the sheet is trashed at the end of it.
    bool m_isPrinting = false;
};
