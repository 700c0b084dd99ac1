/*
 * Declares a pumpkin that can be carved and remembers its face as a sprite path. Carving and
 * loading both end in the same two setters, one for the visible sprite and one for the path, and
 * the two have to be called together to stay in step.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

struct ZovPumpkinSaveModel {
    // Empty for a pumpkin that has no face.
    std::string m_path;
    void Describe(platform::Fields& f) { f.Field("m_path", m_path); }
};

// A carvable pumpkin: a carving tool dragged over its chopping place gives it the tool's face.
class ZovPumpkin : public ZovSavedState<ZovPumpkinSaveModel>, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovPumpkin)

public:
    static constexpr const char* kChopablePart = "ChopablePlaceColliderPart";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;

    // A null sprite is a valid argument: LoadState passes it to take the face away.
    void SetScluptingImage(const std::shared_ptr<platform::Sprite>& sprite);
    // Virtual, so a derived class can act on a change of face; it is called after carving and
    // after a load, each time once the sprite has been set.
    virtual void SetScluptingResource(const std::string& path);
    const std::string& GetPath() const { return m_currentScluptingImagePath; }

    platform::Ref<platform::SpriteRenderer> m_scluptingRenderer;

protected:
    ZovPumpkinSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPumpkinSaveModel& model) override;

    std::string m_currentScluptingImagePath;
};
