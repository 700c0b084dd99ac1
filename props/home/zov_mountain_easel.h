/*
 * Declares an easel that maps brush ids to pictures and remembers which one is being painted and
 * how far it has got. The collider events choose the picture, while UpdateAlpha moves the reveal
 * forward and is public so that it can be driven from outside the class.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovPaintBrush;

// One picture an easel can show, named by the brush that paints it.
struct MountainEaselCanvasData {
    std::string m_brushID;
    // Resource path below "Sprites/", which SetPic puts in front.
    std::string m_brushPath;
    void Describe(platform::Fields& f);
};

struct ZovMountainEaselSaveModel {
    std::string m_currentDraw;
    double m_alpha = 0;
    void Describe(platform::Fields& f);
};

// An easel whose picture, chosen by the brush moved over it, appears as the brush keeps moving.
class ZovMountainEasel : public ZovSavedState<ZovMountainEaselSaveModel>, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovMountainEasel)

public:
    static constexpr float kRevealPerSecond = 0.5f;
    static constexpr const char* kBrushSfx = "pen_paper";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;

    bool SetPic(const std::string& id);
    // Starts a new picture from alpha 0 if the brush's id differs from the current one and has a
    // picture; a null brush is ignored.
    void CheckPicWithBrush(ZovPaintBrush* brush);
    // Adds dt times kRevealPerSecond to the alpha, up to 1, and plays the finishing effect on
    // arrival.
    void UpdateAlpha(float dt);
    float Alpha() const;
    const std::string& CurrentDraw() const { return m_currentDraw; }

    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;

    platform::Ref<platform::SpriteRenderer> m_picture;
    std::vector<MountainEaselCanvasData> m_canvasData;

protected:
    ZovMountainEaselSaveModel SaveState(ObjectData*, bool isEditorSave) override;
    void LoadState(const ZovMountainEaselSaveModel& model) override;

private:
    platform::Ref<SfxManager> m_sfxManager;
    // Id of the last brush accepted or loaded from a save; empty until then.
    std::string m_currentDraw;
    // Set by LoadState so that init, whether it runs before or after, does not wipe the restored
    // alpha.
    bool m_loaded = false;
};
