/*
 * Steps one shared index through the picture lists of several renderers. Set-up finds the longest
 * list and picks a starting index, and game start shows it. After that a tap or SetIndex changes
 * the index, and ChangeIndex passes it to each renderer.
 */
#include "props/general/puzzles/zov_button_toggle.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"

QLLBY_REGISTER_COMPONENT(ZovButtonToggle);

void ButtonToggleProperty::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_renderer, m_spriteList); }

void ButtonToggleProperty::SetIndex(int index) const {
    platform::SpriteRenderer* renderer = m_renderer.Get();
    if (!renderer) return;
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    const bool inList = index >= 0 && index < static_cast<int>(m_spriteList.size());
    renderer->SetSprite(inList ? m_spriteList[static_cast<size_t>(index)] : nullptr);
}

void ZovButtonToggle::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_toggleProperty, m_tapSfx);
}

void ZovButtonToggle::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // The longest list sets the cycle: with lists of 2 and 3 pictures it is 3, and the first
    // renderer goes blank at index 2.
    for (const ButtonToggleProperty& p : m_toggleProperty)
        m_maxIndex = std::max(m_maxIndex, static_cast<int>(p.m_spriteList.size()));
    m_index = platform::Random::Range(0, m_maxIndex);
}

void ZovButtonToggle::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ChangeIndex();
}

// Takes the index unchecked and without sound or OnToggle; an index past the end shows no picture,
// and the next tap returns to 0.
void ZovButtonToggle::SetIndex(int newIndex) {
    m_index = newIndex;
    ChangeIndex();
}

void ZovButtonToggle::ChangeIndex() {
    for (const ButtonToggleProperty& p : m_toggleProperty) p.SetIndex(m_index);
}

void ZovButtonToggle::OnTap(platform::Collider2D*) {
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !m_tapSfx.empty()) sfx->PlaySound(m_tapSfx);
    // With a maximum of 3 the taps go 0, 1, 2, 0.
    m_index = m_index + 1 >= m_maxIndex ? 0 : m_index + 1;
    ChangeIndex();
    // Comes last, so listeners read the new index and the pictures already match it.
    OnToggle.Invoke(this);
}
