/*
 * Shows one numbered picture and pages through the rest by tapping two buttons. A tap goes from
 * OnTap to AdditionalNum, which changes the number, and on to LoadSprites, which puts the matching
 * sprite on the renderer. The number is also what gets saved and restored.
 */
#include "props/general/zov_display.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/engine/input/zov_tap_area.h"

QLLBY_REGISTER_COMPONENT(ZovDisplay);

void ZovPDisplaySaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_imageNum); }

void ZovDisplay::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_imageNum, m_startImageNum, m_totalImageNum, m_filePath, m_display, m_nextDesignButton,
                 m_prevDesignButton, m_buttonSound);
}

void ZovDisplay::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    LoadSprites();
}

void ZovDisplay::LoadSprites(bool force) {
    if (!IsActive() && !force) return;
    platform::SpriteRenderer* display = m_display.Get();
    if (!display) return;
    // The number follows the path directly, without separator or padding: a path of "art/pic" and
    // number 3 load "Sprites/art/pic3".
    if (auto sprite = platform::Resources::Load<platform::Sprite>("Sprites/" + m_filePath + std::to_string(m_imageNum)))
        display->SetSprite(std::move(sprite));
}

void ZovDisplay::OnTap(platform::Collider2D* pressedCol2D) {
    if (!pressedCol2D) return;
    // When both buttons are set to the same tap area, next wins.
    if (ZovTapArea* next = m_nextDesignButton.Get(); next && next->Collider2D() == pressedCol2D)
        AdditionalNum(1);
    else if (ZovTapArea* prev = m_prevDesignButton.Get(); prev && prev->Collider2D() == pressedCol2D)
        AdditionalNum(-1);
}

// m_totalImageNum is the last number, not a count. With start 1 and total 5, going on from 5 gives
// 6 and wraps to 1, and going back from 1 gives 0 and wraps to 5.
void ZovDisplay::AdditionalNum(int n) {
    if (!IsActive()) return;
    m_imageNum += n;
    if (m_imageNum < m_startImageNum)
        m_imageNum = m_totalImageNum;
    else if (m_imageNum > m_totalImageNum)
        m_imageNum = m_startImageNum;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_buttonSound);
    LoadSprites();
}

ZovPDisplaySaveModel ZovDisplay::SaveState(ObjectData*, bool) { return {m_imageNum}; }

void ZovDisplay::LoadState(const ZovPDisplaySaveModel& model) {
    m_imageNum = model.m_imageNum;
    // Forced, because the display may be inactive when its state is loaded and would otherwise
    // keep the old picture.
    LoadSprites(true);
}
