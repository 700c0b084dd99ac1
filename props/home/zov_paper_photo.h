/*
 * Holds a sheet's development stage, its picture number and whether it hangs, all three of which
 * are saved. Place events hang or unhang it, trays call ProcessImage, and a fade started by
 * SwitchAnim is carried on by UpdateComponent. Three sprites share the work: the main one, an
 * overlay that fades in over it, and the hanging one.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "tween/easing/interpolation_float.h"

namespace platform {
class SpriteRenderer;
}
class ZovDraggable;
class ZovFilmLiquidTray;

struct ZovPaperPhotoSaveModel {
    int m_photoIndex = 0;
    int Stage = 0;
    // Written as 1 or 0; on load, a value other than 1 reads as not hanged.
    int m_isHanged = 0;
    void Describe(platform::Fields& f);
};

// A sheet of photo paper: printed blank by the photo machine, developed a stage in each of two
// finished trays of different ids, and hung on the drying line to show its picture.
class ZovPaperPhoto : public ZovSavedState<ZovPaperPhotoSaveModel>,
                      public IUpdateableComponent,
                      public IMoveColliderTrigger,
                      public IMoveColliderChecker {
    QLLBY_COMPONENT(ZovPaperPhoto)

public:
    static constexpr float kSwitchTime = 3.0f;
    // The developed look, both when developing and when loaded.
    static constexpr const char* kDevelopedSuffix = "_3";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override { Hang(); }
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override { UnHang(); }
    // Dragging unhangs the sheet at once, without waiting for it to leave the place.
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override { UnHang(); }
    bool IsValidToCollide(ZovPlaceColliderPart*) override { return CanHang(); }

    void ProcessImage(const ZovFilmLiquidTray* tray);
    void AddStage();
    // The callback runs from EndSwitch, in a later UpdateComponent, and not if the overlay has no
    // sprite.
    void SwitchAnim(std::function<void()> onDoneAnimate);
    void Hang();
    void UnHang();
    void DisableDrag(bool statement);
    void SetPhotoIndex(int index) { m_photoIndex = index; }

    std::string FilePath() const;
    // The half-developed stage 2 alone is refused; Hang makes the same test, so the two must
    // change together.
    bool CanHang() const { return Stage != 2; }
    bool IsHanged() const { return m_isHanged; }
    // True from the start of a fade until EndSwitch has handed over the picture.
    bool IsSwitching() const { return m_interFloat != nullptr; }
    int PhotoIndex() const { return m_photoIndex; }

    std::string m_resourceSpriteFolder;
    std::string m_filenamePrefix;
    platform::Ref<platform::SpriteRenderer> m_mainSpriteObject;
    platform::Ref<platform::SpriteRenderer> m_switchAnimObject;
    platform::Ref<platform::SpriteRenderer> m_hangedSprite;

    // Starts at 0, so a tray whose id is 0 would not be accepted as the first.
    int LastTrayID = 0;
    // AddStage raises it by one and stops at 3; LoadState clamps a saved value to 0 to 3.
    int Stage = 0;

protected:
    ZovPaperPhotoSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPaperPhotoSaveModel& model) override;

private:
    void SetLook(platform::SpriteRenderer* renderer, const std::string& suffix);
    void EndSwitch();

    platform::Ref<ZovDraggable> m_draggable;
    std::unique_ptr<InterpolationFloat> m_interFloat;
    std::function<void()> m_onSwitchDone;
    // Set by the fade's OnDone and read by UpdateComponent, which puts off the clean-up until the
    // interpolation is no longer running.
    bool m_switchEnded = false;
    // Forms the end of the file name in FilePath, unchanged, with no one added as for the paint
    // sprites.
    int m_photoIndex = 0;
    bool m_isHanged = false;
};
