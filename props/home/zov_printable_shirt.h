/*
 * Gives a shirt a design number, nodes for its standing and flat looks, and a list of places where
 * the design shows. The shirt press writes m_designNum directly and calls Print only after its
 * press tween has ended, so the number has to be in place before that call. Starting a drag
 * switches the shirt to its standing look. The save model holds nothing but the design number.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_sticked_done_listener.h"

namespace platform {
class SpriteRenderer;
}

// One place on the shirt that shows the design, from its own sprite path.
struct StickerImage {
    platform::Ref<platform::SpriteRenderer> m_stickerImg;
    std::string m_imagePath;
    void Describe(platform::Fields& f);
};

struct ZovPrintableShirtSaveModel {
    int m_designNum = 0;
    void Describe(platform::Fields& f);
};

// A shirt the shirt press prints a sticker's design onto; it hangs, and lies flat on the press.
class ZovPrintableShirt : public ZovSavedState<ZovPrintableShirtSaveModel>,
                          public IUpdateableComponent,
                          public IStickedDoneListener,
                          public IStartDragListener {
    QLLBY_COMPONENT(ZovPrintableShirt)

public:
    static constexpr const char* kPressPlace = "PrinterMachineShirtPlace";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnSticked(ZovPlaceColliderPart* placeColliderPart) override;
    void OnStartDrag() override { ShowStand(); }

    void LoadImage();
    void CheckAngle(const std::string& name);
    void ShowStand();
    void ShowFlat();
    // The press passes false when a print starts and true when its release tween ends, so the
    // shirt can't be pulled away halfway through.
    void EnableDrag(bool statement);
    void Print();

    // Holds a copy of the sheet's number, because the sheet is trashed before the press calls
    // Print.
    int m_designNum = 0;
    platform::Ref<platform::Node> m_standImage;
    platform::Ref<platform::Node> m_flatImage;
    std::vector<StickerImage> m_stickerImages;

protected:
    ZovPrintableShirtSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPrintableShirtSaveModel& model) override;

private:
    void SetUp();
};
