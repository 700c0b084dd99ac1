/*
 * Fades a mark's sprites one step per accepted stroke and trashes its owner after the last. Clean
 * lowers the stroke count and starts a fade, UpdateComponent advances it, and FadeDone either
 * frees the mark for another stroke or finishes it. InitComponent must run first, since it gathers
 * the sprites and fills the count.
 */
#include "props/home/zov_dirt.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovDirt);

ZovDirt::ZovDirt() = default;
ZovDirt::~ZovDirt() = default;

void ZovDirt::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_numberOfCollides, m_sfxData);
}

void ZovDirt::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Cleared first so that a repeated init does not list the sprites twice.
    m_sprites.clear();
    if (node())
        for (platform::SpriteRenderer* sprite : node()->GetComponentsInChildren<platform::SpriteRenderer>(true))
            m_sprites.emplace_back(sprite);
    m_collideTimes = m_numberOfCollides;
}

void ZovDirt::SetAlpha(float alpha) {
    for (const auto& sprite : m_sprites) home::SetAlpha(sprite.Get(), alpha);
}

void ZovDirt::Clean() {
    if (m_collideTimes <= 0 || m_isBusy) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_sfxData);
    m_isBusy = true;
    // Lowered before To() is read below. With 5 strokes the first leaves 4, so the fade ends at
    // alpha 0.8.
    m_collideTimes -= 1;
    if (ZovGeneralParticlePool* pool = home::ParticlePool(GameController()); pool && Owner())
        pool->PlayParticle("SmokePop", Owner());
    platform::SpriteRenderer* first = m_sprites.empty() ? nullptr : m_sprites.front().Get();
    // The first sprite stands for them all, since SetAlpha gives every one the same value; with no
    // sprite the fade starts from 1.
    const float from = first ? first->color().a : 1.0f;
    m_interFloat = std::make_unique<InterpolationFloat>(from, To(), kFadeTime);
    m_interFloat->OnLerp = [this](float alpha) { SetAlpha(alpha); };
    m_interFloat->OnDone = [this] { FadeDone(); };
}

void ZovDirt::FadeDone() {
    m_interFloat.reset();
    m_isBusy = false;
    if (m_collideTimes > 0) return;
    // The clean flag is set before TellDoneClean, and trashing the owner comes last because the
    // steps before it still need this component.
    SetIsClean(true);
    TellDoneClean();
    home::Trash(GameController(), Owner());
}

void ZovDirt::Reset() {
    SetIsClean(false);
    m_collideTimes = m_numberOfCollides;
    SetAlpha(1.0f);
}

void ZovDirt::UpdateComponent(float dt) {
    if (m_interFloat) m_interFloat->Run(dt);
}
