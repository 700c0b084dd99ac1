/*
 * Describes a tray that is empty, holds a first colour or is finished, with m_interAlpha set while
 * the latest colour is still fading in. UpdateComponent has to keep running, because a fade that
 * never ends would block further pours. The save model stores the colour's name and the finished
 * flag, but no fade progress.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "tween/easing/interpolation_float.h"

namespace platform {
class SpriteRenderer;
}
class SfxManager;
class ZovFilmLiquidTraySurface;

// One liquid a tray shows, by its colour name.
struct TrayLiquidColor {
    // Compared exactly with a bottle's m_colorName, so case and spacing matter.
    std::string m_color;
    platform::Ref<platform::SpriteRenderer> m_colorSprite;
    void Describe(platform::Fields& f);
};

struct ZovFilmLiquidTraySaveModel {
    // For a finished tray this is the name of the final result, and loading goes by m_isFinish
    // instead.
    std::string m_currentColorID;
    int m_isFinish = 0;
    void Describe(platform::Fields& f);
};

// A developer tray: the first allowed liquid colours it, a second, different one finishes it, and
// a finished tray develops the printed photo sheets lying in it.
class ZovFilmLiquidTray : public ZovSavedState<ZovFilmLiquidTraySaveModel>,
                          public IUpdateableComponent,
                          public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovFilmLiquidTray)

public:
    // Liquid held over another part of the tray is ignored.
    static constexpr const char* kPartName = "FilmTrayColliderPart";
    // Measured in the same unit as the dt given to UpdateComponent, and used for both the first
    // and the finishing fade.
    static constexpr float kFadeTime = 2.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;

    void ShowOnTray(const TrayLiquidColor* liquidColor);
    void AnimateLiquid(const TrayLiquidColor* liquidColor);
    void AnimateFinishedLiquid(const TrayLiquidColor* liquidColor);

    bool IsFinish() const { return m_isFinish; }
    bool IsFading() const { return m_interAlpha != nullptr; }
    // Null while the tray is empty; the pointer belongs to the tray and must not be deleted.
    const TrayLiquidColor* ColorOnTray() const { return m_colorOnTray; }
    ZovFilmLiquidTraySurface* TraySurface() const { return m_traySurface.Get(); }

    int m_trayId = 0;
    // Must not be resized once a colour is on the tray, because m_colorOnTray may point at one of
    // these elements.
    std::vector<TrayLiquidColor> m_allowedColor;
    TrayLiquidColor m_finalResult;
    SfxData m_pourSound{"pour", true};

protected:
    ZovFilmLiquidTraySaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovFilmLiquidTraySaveModel& model) override;

private:
    void Fade(const TrayLiquidColor* liquidColor, bool finishing);

    platform::Ref<ZovFilmLiquidTraySurface> m_traySurface;
    // Points into m_allowedColor after a first pour and at m_finalResult once finished.
    const TrayLiquidColor* m_colorOnTray = nullptr;
    // Doubles as the busy flag: it is non-null from the start of a fade until its end callback
    // resets it.
    std::unique_ptr<InterpolationFloat> m_interAlpha;
    platform::Ref<SfxManager> m_sfxManager;
    // Nothing in this class clears it, so a finished tray takes no more liquid.
    bool m_isFinish = false;
};
