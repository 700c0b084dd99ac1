/*
 * Takes a photo sheet through stages 0 to 3 and fades each new look in over the old one.
 * ProcessImage lets a tray advance the sheet through AddStage, which loads the next sprite on the
 * overlay and calls SwitchAnim. UpdateComponent runs the fade, and EndSwitch then passes the
 * overlay's sprite to the main one. Hanging swaps which sprite is visible and is refused at stage
 * 2.
 */
#include "props/home/zov_paper_photo.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/engine/drag/zov_draggable.h"
#include "props/home/home_services.h"
#include "props/home/zov_film_liquid_tray.h"

QLLBY_REGISTER_COMPONENT(ZovPaperPhoto);

void ZovPaperPhotoSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_photoIndex, Stage, m_isHanged); }

void ZovPaperPhoto::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_resourceSpriteFolder, m_filenamePrefix, m_mainSpriteObject, m_switchAnimObject, m_hangedSprite);
}

void ZovPaperPhoto::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_draggable = home::ComponentOf<ZovDraggable>(Owner());
}

void ZovPaperPhoto::UpdateComponent(float dt) {
    if (!m_interFloat) return;
    m_interFloat->Run(dt);
    // Ended after Run has returned, because EndSwitch destroys the interpolation that Run belongs
    // to.
    if (m_switchEnded) EndSwitch();
}

std::string ZovPaperPhoto::FilePath() const {
    return m_resourceSpriteFolder + "/" + m_filenamePrefix + std::to_string(m_photoIndex);
}

void ZovPaperPhoto::SetLook(platform::SpriteRenderer* renderer, const std::string& suffix) {
    if (!renderer) return;
    std::string path = "Sprites/" + FilePath() + suffix;
    // Folder fields may hold backslashes; the path is loaded with forward slashes.
    std::replace(path.begin(), path.end(), '\\', '/');
    renderer->SetSprite(platform::Resources::Load<platform::Sprite>(path));
}

void ZovPaperPhoto::ProcessImage(const ZovFilmLiquidTray* tray) {
    // A sheet at stage 0 is not developed, and the same tray does not count twice in a row. From
    // stage 1, trays 1, 1, 2 give stages 2, 2, 3.
    if (!tray || Stage == 0 || LastTrayID == tray->m_trayId) return;
    LastTrayID = tray->m_trayId;
    AddStage();
}

void ZovPaperPhoto::AddStage() {
    if (Stage >= 3) return;
    ++Stage;
    if (Stage == 1) {
        // Loaded on the overlay but not faded in yet; the step to stage 2 reveals it.
        SetLook(m_switchAnimObject.Get(), "_1");
    } else if (Stage == 2) {
        SwitchAnim({});
    } else {
        SetLook(m_switchAnimObject.Get(), kDevelopedSuffix);
        // The hanging picture is ready from this stage on, and uses the file name without a
        // suffix.
        SetLook(m_hangedSprite.Get(), "");
        SwitchAnim({});
    }
}

void ZovPaperPhoto::SwitchAnim(std::function<void()> onDoneAnimate) {
    platform::SpriteRenderer* overlay = m_switchAnimObject.Get();
    // With nothing to fade in, this returns before storing the callback, so onDoneAnimate is not
    // called.
    if (!overlay || !overlay->sprite()) return;
    const platform::Ref<ZovPaperPhoto> self(this);
    m_onSwitchDone = std::move(onDoneAnimate);
    m_switchEnded = false;
    // Starts from the overlay's present alpha. A switch begun during another replaces it, and the
    // earlier callback is dropped uncalled.
    m_interFloat = std::make_unique<InterpolationFloat>(overlay->color().a, 1.0f, kSwitchTime);
    m_interFloat->OnLerp = [self](float a) {
        if (ZovPaperPhoto* me = self.Get()) home::SetAlpha(me->m_switchAnimObject.Get(), a);
    };
    // The end value is shown after this; the overlay is emptied once it has been.
    m_interFloat->OnDone = [self] {
        if (ZovPaperPhoto* me = self.Get()) me->m_switchEnded = true;
    };
}

void ZovPaperPhoto::EndSwitch() {
    m_switchEnded = false;
    m_interFloat.reset();
    platform::SpriteRenderer* overlay = m_switchAnimObject.Get();
    // The main sprite must take the picture before the overlay is emptied below.
    if (platform::SpriteRenderer* main = m_mainSpriteObject.Get(); main && overlay) main->SetSprite(overlay->sprite());
    if (overlay) {
        overlay->SetSprite(nullptr);
        home::SetAlpha(overlay, 0);
    }
    // Moved out before the call, so a callback that starts another switch can store its own.
    if (auto done = std::move(m_onSwitchDone)) done();
}

void ZovPaperPhoto::Hang() {
    if (Stage == 2) return;
    m_isHanged = true;
    home::SetAlpha(m_mainSpriteObject.Get(), 0);
    home::SetAlpha(m_hangedSprite.Get(), 255);
}

void ZovPaperPhoto::UnHang() {
    m_isHanged = false;
    home::SetAlpha(m_mainSpriteObject.Get(), 255);
    home::SetAlpha(m_hangedSprite.Get(), 0);
}

void ZovPaperPhoto::DisableDrag(bool statement) {
    // The flag is inverted: true switches dragging off.
    if (ZovDraggable* drag = m_draggable.Get()) drag->SetIsActive(!statement);
}

ZovPaperPhotoSaveModel ZovPaperPhoto::SaveState(ObjectData*, bool) { return {m_photoIndex, Stage, m_isHanged ? 1 : 0}; }

void ZovPaperPhoto::LoadState(const ZovPaperPhotoSaveModel& model) {
    m_photoIndex = model.m_photoIndex;
    Stage = std::clamp(model.Stage, 0, 3);
    // Stage 1 puts its look on the overlay, where the next fade expects it; later stages go
    // straight to the main sprite, as though their fades had ended.
    if (Stage == 1) SetLook(m_switchAnimObject.Get(), "_1");
    if (Stage == 2) SetLook(m_mainSpriteObject.Get(), "_1");
    if (Stage == 3) {
        SetLook(m_mainSpriteObject.Get(), kDevelopedSuffix);
        SetLook(m_hangedSprite.Get(), "");
    }
    m_isHanged = model.m_isHanged == 1;
    if (m_isHanged) Hang();
    DisableDrag(false);
    // The last tray is not saved, so after a load the tray used before counts as a new one.
    LastTrayID = 0;
}
