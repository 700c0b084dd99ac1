/*
 * Runs a belt animation at a chosen level while an item is on it. Placing an item enables the
 * speed buttons and starts level 0; OnTap moves the level up or down and swaps the tween; removing
 * or dragging the item disables the buttons and plays the off tween. The tweens come from the
 * sprite group and are picked by an id built from the level.
 */
#include "props/rides/zov_treadmill.h"

#include <algorithm>
#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/input/zov_tap_area.h"
#include "tween/chain/c_tween_chainer.h"

QLLBY_REGISTER_COMPONENT(ZovTreadmill);

ZovTreadmill::ZovTreadmill() = default;
ZovTreadmill::~ZovTreadmill() = default;

void ZovTreadmill::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_treadmillSpriteGroup, m_upSpeed, m_downSpeed, m_cals, m_tapSfx);
}

void ZovTreadmill::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    if (platform::Node* group = m_treadmillSpriteGroup.Get()) m_tweener->Add(group, true);
}

void ZovTreadmill::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ZovTreadmill::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) {
    m_canTapSpeed = true;
    // Each placement begins at the lowest level, whatever was chosen before.
    m_calIndex = 0;
    PlayTreadMill(0);
}

void ZovTreadmill::PlayTreadMill(int level) {
    const std::string id = "tw_on" + std::to_string(level);
    // Level 2 plays "tw_on2". A tween that is already running is left alone rather than restarted.
    if (m_tweener && !m_tweener->IsTweenPlaying(id)) m_tweener->PlayExistingTween(id);
    ShowCal(level);
}

void ZovTreadmill::ShowCal(int level) {
    // Shows only the display whose index equals the level; a level outside the list hides them
    // all.
    for (size_t i = 0; i < m_cals.size(); ++i)
        if (platform::SpriteRenderer* cal = m_cals[i].Get())
            SpriteRendererExtensions::SetAlpha(cal, static_cast<int>(i) == level ? 1.0f : 0.0f);
}

void ZovTreadmill::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) { Stop(); }
void ZovTreadmill::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) { Stop(); }

void ZovTreadmill::Stop() {
    m_canTapSpeed = false;
    StopTreadmill();
}

void ZovTreadmill::StopTreadmill() {
    if (m_tweener) {
        // The level tween has to end first, so that it does not run alongside the off tween.
        m_tweener->Stop();
        m_tweener->PlayExistingTween("tw_off");
    }
    for (const auto& c : m_cals)
        if (platform::SpriteRenderer* cal = c.Get()) SpriteRendererExtensions::SetAlpha(cal, 0.0f);
}

void ZovTreadmill::OnTap(platform::Collider2D* pressedCol2D) {
    if (!m_canTapSpeed || !pressedCol2D) return;
    const ZovTapArea* up = m_upSpeed.Get();
    const ZovTapArea* down = m_downSpeed.Get();
    // The tapped button is told apart by its collider.
    const bool isUp = up && up->Collider2D() == pressedCol2D;
    const bool isDown = down && down->Collider2D() == pressedCol2D;
    if (!isUp && !isDown) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_tapSfx);
    // The number of displays sets the range: three give levels 0 to 2, while an empty list holds
    // the level at 0.
    const int last = m_cals.empty() ? 0 : static_cast<int>(m_cals.size()) - 1;
    const int level = isUp ? std::min(m_calIndex + 1, last) : std::max(m_calIndex - 1, 0);
    // At either end the click is still heard, but the running tween is not interrupted.
    if (level == m_calIndex) return;
    m_calIndex = level;
    // PlayTreadMill only starts a tween, so the previous level's must be stopped here.
    if (m_tweener) m_tweener->Stop();
    PlayTreadMill(level);
}
