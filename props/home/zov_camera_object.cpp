/*
 * Runs a camera that hands out hidden photos one at a time. InitComponent collects the photo
 * children of the result slot and hides them. A submit on the stand starts PlaceCorrectCheck,
 * which waits for rest, plays the flash and calls SetPhotoActive; that picks a photo and
 * RevealPhoto slides it out. UpdateComponent frees the slot once the photo is moved elsewhere, and
 * until then no further photo is given. Saving keeps the name of the photo in the slot, and
 * loading finds it again by that name.
 */
#include "props/home/zov_camera_object.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovCameraObject);

void ZovCameraObjectModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_currentPhoto); }

void ZovCameraObject::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_mainSpriteRenderer, m_flashlight, m_photoResult);
}

void ZovCameraObject::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Half the body's height is the distance RevealPhoto slides a photo down; without a body
    // sprite it stays as it was, 0 by default.
    if (platform::SpriteRenderer* body = m_mainSpriteRenderer.Get()) m_halfSize = body->bounds().extents.y;
    // Clearing first keeps a second initialisation from listing the same photos twice.
    m_photoList.clear();
    if (platform::Node* slot = m_photoResult.Get())
        for (int i = 0; i < slot->childCount(); ++i) {
            platform::Node* child = slot->GetChild(i);
            if (auto* photo = child->GetComponent<ZovObject>()) m_photoList.emplace_back(photo);
            // Children without a ZovObject are hidden too, though they never enter the list.
            child->SetActive(false);
        }
    TurnFlashlight(false);
}

void ZovCameraObject::TurnFlashlight(bool value) {
    platform::SpriteRenderer* flash = m_flashlight.Get();
    if (!flash) return;
    // The shutter sound belongs to switching on; switching off is silent.
    if (value)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("camera");
    flash->node()->SetActive(value);
}

void ZovCameraObject::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (home::PartName(colliderData.collidedPart2.Get()) == kPlaceName) StartRoutine(PlaceCorrectCheck());
}

// One counter from 0 to 1 drives both opacity and the x and y scale, so the flash grows as it
// brightens; z scale is kept.
void ZovCameraObject::SetFlash(float counter) {
    platform::SpriteRenderer* flash = m_flashlight.Get();
    if (!flash) return;
    home::SetAlpha(flash, counter);
    const platform::Vector3 s = flash->node()->localScale();
    flash->node()->SetLocalScale({counter, counter, s.z});
}

platform::Routine ZovCameraObject::PlaceCorrectCheck() {
    platform::Vector3 at = node()->position();
    // A frame must pass before the first comparison, or the position would be compared with itself
    // and count as rest at once. Movement in z is ignored.
    co_await platform::NextFrame{};
    while (node()->position().x != at.x || node()->position().y != at.y) {
        at = node()->position();
        co_await platform::NextFrame{};
    }
    TurnFlashlight(true);
    // With no flash sprite the sequence ends here and no photo comes out.
    if (!m_flashlight.Get()) co_return;
    float counter = 0;
    SetFlash(counter);
    co_await platform::NextFrame{};
    while (counter < 1) {
        // Clamping makes the last step land exactly on 1. With frames of 0.03 s each step adds
        // 0.3, giving 0.3, 0.6, 0.9 and then 1.
        counter = std::min(1.0f, counter + platform::Time::deltaTime() / kFlashTime);
        SetFlash(counter);
        if (counter < 1) co_await platform::NextFrame{};
    }
    co_await platform::WaitSeconds{kFlashHold};
    co_await platform::NextFrame{};
    while (counter > 0) {
        counter = std::max(0.0f, counter - platform::Time::deltaTime() / kFlashTime);
        SetFlash(counter);
        if (counter > 0) co_await platform::NextFrame{};
    }
    TurnFlashlight(false);
    SetPhotoActive();
}

void ZovCameraObject::SetPhotoActive() {
    // Photos destroyed since the list was built are dropped first, so the random pick cannot land
    // on a dead reference.
    std::erase_if(m_photoList, [](const platform::Ref<ZovObject>& p) { return !p.Get(); });
    if (m_photoList.empty() || m_currentPhoto.Get()) return;
    const int index = platform::Random::Range(0, static_cast<int>(m_photoList.size()));
    m_currentPhoto = m_photoList[index];
    // Removing the pick from the list is what stops it being given a second time.
    m_photoList.erase(m_photoList.begin() + index);
    StartRoutine(RevealPhoto(0));
}

platform::Routine ZovCameraObject::RevealPhoto(float startCounter) {
    // The routine keeps its own reference, because UpdateComponent may clear m_currentPhoto while
    // the slide is still running.
    const platform::Ref<ZovObject> photo = m_currentPhoto;
    ZovObject* shown = photo.Get();
    if (!shown) co_return;
    auto* drag = home::ComponentOf<ZovDraggable>(shown);
    // Dragging is off during the slide, since each step overwrites the local position; it comes
    // back on at the end.
    if (drag) drag->SetIsActive(false);
    shown->node()->SetActive(true);
    float counter = startCounter;
    while (counter < 1) {
        counter = std::min(1.0f, counter + platform::Time::deltaTime() / kRevealTime);
        // The photo may be destroyed between frames, so it is looked up again after each wait.
        shown = photo.Get();
        if (!shown) co_return;
        shown->node()->SetLocalPosition({0, -m_halfSize * counter, 0});
        if (counter < 1) co_await platform::NextFrame{};
    }
    if ((shown = photo.Get()))
        if (auto* d = home::ComponentOf<ZovDraggable>(shown)) d->SetIsActive(true);
}

void ZovCameraObject::UpdateComponent(float) {
    ZovObject* photo = m_currentPhoto.Get();
    // A changed parent means the photo was taken out of the slot, which lets SetPhotoActive give
    // the next one.
    if (photo && photo->node()->parent() != m_photoResult.Get())
        m_currentPhoto = nullptr;
    else if (!photo)
        m_currentPhoto = nullptr;
}

void ZovCameraObject::LoadCurrentPhoto(const std::string& currentPhotoID) {
    platform::Node* slot = m_photoResult.Get();
    if (currentPhotoID.empty() || !slot) return;
    for (int i = 0; i < slot->childCount(); ++i) {
        platform::Node* child = slot->GetChild(i);
        auto* photo = child->name() == currentPhotoID ? child->GetComponent<ZovObject>() : nullptr;
        if (!photo) continue;
        m_currentPhoto = photo;
        // A restored photo must also leave the list, or it could be picked again later.
        std::erase_if(m_photoList, [photo](const platform::Ref<ZovObject>& p) { return p.Get() == photo; });
        // Starting at 0.9 leaves a tenth of the slide, about 0.08 s, and ends in the same position
        // with dragging enabled.
        StartRoutine(RevealPhoto(0.9f));
        return;
    }
}

ZovCameraObjectModel ZovCameraObject::SaveState(ObjectData*, bool) {
    ZovObject* photo = m_currentPhoto.Get();
    return {photo ? photo->node()->name() : std::string()};
}

void ZovCameraObject::LoadState(const ZovCameraObjectModel& model) { LoadCurrentPhoto(model.m_currentPhoto); }
