#include "props/home/zov_pen.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/engine/i_scene_starter.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovPen);

void ZovPen::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_color, m_changeableColor, m_colorIndicator);
}

void ZovPen::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ChangeColorIndicator(false);
}

void ZovPen::ChangeColor(const platform::Color& newColor) {
    if (!m_changeableColor) return;
    m_color = newColor;
    HasColor = true;
    ChangeColorIndicator(true);
}

void ZovPen::ChangeColorIndicator(bool playSfx) {
    if (playSfx && !m_colorIndicator.empty())
        if (SfxManager* sfx = m_sfxManager.Get())
            sfx->PlaySound("fish_to_water", nullptr, 1, 0, false, kIndicatorSfxInterval);
    const bool shown = CanDraw();
    for (const auto& ref : m_colorIndicator) {
        platform::SpriteRenderer* indicator = ref.Get();
        if (!indicator) continue;
        indicator->SetEnabled(shown);
        indicator->SetColor(m_color);
    }
}
