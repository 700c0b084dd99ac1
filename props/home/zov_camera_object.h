/*
 * Declares the camera's saved state, its timings and the references it works with. The place
 * callback starts a routine that ends in SetPhotoActive, while LoadState reaches the slot through
 * LoadCurrentPhoto without a flash. Both paths share m_photoList and m_currentPhoto, and a photo
 * leaves the list as it becomes current.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

namespace platform {
class SpriteRenderer;
}
class SfxManager;
class ZovGameController;
class ZovObject;

// The scene-object name of the photo in the slot; "" when none.
struct ZovCameraObjectModel {
    std::string m_currentPhoto;
    void Describe(platform::Fields& f);
};

// A toy camera: set at rest on its stand it flashes and slides out one of its prepared photos,
// each photo given once.
class ZovCameraObject : public ZovSavedState<ZovCameraObjectModel>,
                        public IUpdateableComponent,
                        public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovCameraObject)

public:
    // The name of the collider part that counts as the stand; a submit to any other part is
    // ignored.
    static constexpr const char* kPlaceName = "CameraPlace";
    // Seconds for the fade in and again for the fade out; with the hold between them the flash
    // lasts about 0.1 + 0.2 + 0.1 = 0.4 s.
    static constexpr float kFlashTime = 0.1f;
    static constexpr float kFlashHold = 0.2f;
    static constexpr float kRevealTime = 0.8f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    void TurnFlashlight(bool value);
    // Does nothing while the slot still holds a photo or when none are left.
    void SetPhotoActive();
    void LoadCurrentPhoto(const std::string& currentPhotoID);

    ZovObject* CurrentPhoto() const { return m_currentPhoto.Get(); }
    size_t PhotosLeft() const { return m_photoList.size(); }

    platform::Ref<platform::SpriteRenderer> m_mainSpriteRenderer;
    platform::Ref<platform::SpriteRenderer> m_flashlight;
    platform::Ref<platform::Node> m_photoResult;

protected:
    ZovCameraObjectModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovCameraObjectModel& model) override;

private:
    platform::Routine PlaceCorrectCheck();
    platform::Routine RevealPhoto(float startCounter);
    void SetFlash(float counter);

    // Photos not yet given out, filled from the slot's children at initialisation.
    std::vector<platform::Ref<ZovObject>> m_photoList;
    // The photo lying in the slot; null once it is moved to another parent or destroyed.
    platform::Ref<ZovObject> m_currentPhoto;
    float m_halfSize = 0;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovGameController> m_gameController;
};
