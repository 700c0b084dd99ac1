/*
 * Shows a picture that belongs to the brush in use and fades it in as UpdateAlpha is called.
 * OnItemDragged links the brush to this easel, picks the picture by the brush's m_drawID and
 * starts the brush sound. Progress is not stored separately: the alpha of the picture's renderer
 * is the progress, and saving and loading read and write it there.
 */
#include "props/home/zov_mountain_easel.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"
#include "props/home/home_services.h"
#include "props/home/zov_paint_brush.h"

QLLBY_REGISTER_COMPONENT(ZovMountainEasel);

void MountainEaselCanvasData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_brushID, m_brushPath); }
void ZovMountainEaselSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_currentDraw, m_alpha); }

void ZovMountainEasel::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_picture, m_canvasData);
}

void ZovMountainEasel::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovMountainEasel::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    // A picture already restored keeps its progress, whichever comes first.
    if (!m_loaded) home::SetAlpha(m_picture.Get(), 0);
}

// A missing picture counts as not revealed at all.
float ZovMountainEasel::Alpha() const {
    const platform::SpriteRenderer* picture = m_picture.Get();
    return picture ? picture->color().a : 0;
}

// Looks up the id in the canvas list and swaps the sprite, leaving alpha alone. It returns false,
// with the old sprite still showing, when the id is unknown, the sprite does not load or there is
// no renderer.
bool ZovMountainEasel::SetPic(const std::string& id) {
    const auto entry = std::find_if(m_canvasData.begin(), m_canvasData.end(),
                                    [&id](const MountainEaselCanvasData& d) { return d.m_brushID == id; });
    if (entry == m_canvasData.end()) return false;
    auto sprite = platform::Resources::Load<platform::Sprite>("Sprites/" + entry->m_brushPath);
    platform::SpriteRenderer* picture = m_picture.Get();
    if (!sprite || !picture) return false;
    picture->SetSprite(sprite);
    return true;
}

void ZovMountainEasel::CheckPicWithBrush(ZovPaintBrush* brush) {
    // The same brush coming back keeps its progress. SetPic is tried before m_currentDraw changes,
    // so a brush without a picture leaves the present drawing and its id untouched.
    if (!brush || m_currentDraw == brush->m_drawID || !SetPic(brush->m_drawID)) return;
    m_currentDraw = brush->m_drawID;
    // The puff covers the loss of a picture that was at least partly visible, so alpha has to be
    // tested before it is reset.
    if (Alpha() > 0) home::Puff(GameController(), Owner());
    home::SetAlpha(m_picture.Get(), 0);
}

void ZovMountainEasel::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    auto* brush = home::ComponentOf<ZovPaintBrush>(home::MoverOf(colliderData));
    if (!brush) return;
    brush->SetEasel(this);
    CheckPicWithBrush(brush);
    // A finished picture makes no more brush sound. This comes after CheckPicWithBrush, so a new
    // brush that has just reset alpha to 0 is heard.
    if (Alpha() < 1)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(kBrushSfx, true));
}

void ZovMountainEasel::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    auto* brush = home::ComponentOf<ZovPaintBrush>(home::MoverOf(colliderData));
    // The link is cleared only if it still points here; a brush that has already moved on to
    // another easel keeps its new one.
    if (brush && brush->GetEasel() == this) brush->SetEasel(nullptr);
}

void ZovMountainEasel::UpdateAlpha(float dt) {
    const float old = Alpha();
    // At 0.5 per second, a picture needs 2 seconds of painting; from 0.4, a dt of 0.1 gives 0.45.
    const float alpha = std::clamp(old + kRevealPerSecond * dt, 0.0f, 1.0f);
    home::SetAlpha(m_picture.Get(), alpha);
    // True only for the call that crosses 1, so the blink plays once and later calls at full alpha
    // do nothing more.
    if (old < 1 && alpha >= 1) {
        if (ZovGeneralParticlePool* pool = home::ParticlePool(GameController()); pool && Owner())
            pool->PlayParticle("WhiteBlink", Owner());
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kBrushSfx, nullptr, false, 0);
    }
}

ZovMountainEaselSaveModel ZovMountainEasel::SaveState(ObjectData*, bool isEditorSave) {
    // A save from the editor stores an empty drawing with alpha 0, not the current progress.
    if (isEditorSave) return {};
    return {m_currentDraw, static_cast<double>(Alpha())};
}

void ZovMountainEasel::LoadState(const ZovMountainEaselSaveModel& model) {
    // Tells AfterInitComponent not to hide the picture, should it run after this.
    m_loaded = true;
    m_currentDraw = model.m_currentDraw;
    SetPic(m_currentDraw);
    // Clamped because the number comes from saved data and may lie outside 0 to 1.
    home::SetAlpha(m_picture.Get(), static_cast<float>(std::clamp(model.m_alpha, 0.0, 1.0)));
}
