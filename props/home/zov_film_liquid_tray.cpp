/*
 * Turns a bottle dragged over the tray into a two-step mix. OnItemDragged matches the bottle's
 * colour to an allowed entry and hands it to ShowOnTray, which decides whether it is the first
 * pour, a repeat or the finishing pour. An accepted pour starts a fade that UpdateComponent
 * drives, and the end of the finishing fade tells the tray surface to develop its sheets. A loaded
 * state skips the sound and the fade.
 */
#include "props/home/zov_film_liquid_tray.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "props/home/home_services.h"
#include "props/home/zov_film_liquid.h"
#include "props/home/zov_film_liquid_tray_surface.h"

QLLBY_REGISTER_COMPONENT(ZovFilmLiquidTray);

void TrayLiquidColor::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_color, m_colorSprite); }

void ZovFilmLiquidTraySaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_currentColorID, m_isFinish); }

void ZovFilmLiquidTray::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_trayId, m_allowedColor, m_finalResult, m_pourSound);
}

void ZovFilmLiquidTray::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_traySurface = node()->GetComponentInChildren<ZovFilmLiquidTraySurface>(true);
}

void ZovFilmLiquidTray::UpdateComponent(float dt) {
    if (m_interAlpha) m_interAlpha->Run(dt);
}

void ZovFilmLiquidTray::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (home::PartName(colliderData.collidedPart2.Get()) != kPartName) return;
    if (!home::MoverIs(colliderData, ObjectType::FilmLiquid)) return;
    auto* liquid = home::ComponentOf<ZovFilmLiquid>(home::MoverOf(colliderData));
    if (!liquid) return;
    // Stays null when the tray does not allow this colour, and ShowOnTray ignores null.
    const TrayLiquidColor* allowed = nullptr;
    for (const TrayLiquidColor& c : m_allowedColor)
        if (c.m_color == liquid->m_colorName) {
            allowed = &c;
            break;
        }
    ShowOnTray(allowed);
}

void ZovFilmLiquidTray::ShowOnTray(const TrayLiquidColor* liquidColor) {
    // Drag events may repeat while the bottle is held, so a running fade refuses more liquid. A
    // second colour therefore has to wait until the first has faded in.
    if (!liquidColor || m_interAlpha || m_isFinish) return;
    if (!m_colorOnTray) {
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_pourSound);
        m_colorOnTray = liquidColor;
        AnimateLiquid(liquidColor);
        return;
    }
    // The same bottle still held over the tray after its fade changes nothing. For example, "red"
    // then "red" stops here, while "red" then "blue" goes on to finish the tray.
    if (m_colorOnTray->m_color == liquidColor->m_color) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_pourSound);
    // The result does not depend on which two colours met or in what order.
    m_colorOnTray = &m_finalResult;
    // Set before the fade starts, so a save made during the fade already counts as finished, and
    // so does a sheet that lands meanwhile.
    m_isFinish = true;
    AnimateFinishedLiquid(&m_finalResult);
}

void ZovFilmLiquidTray::AnimateLiquid(const TrayLiquidColor* liquidColor) { Fade(liquidColor, false); }

void ZovFilmLiquidTray::AnimateFinishedLiquid(const TrayLiquidColor* liquidColor) { Fade(liquidColor, true); }

void ZovFilmLiquidTray::Fade(const TrayLiquidColor* liquidColor, bool finishing) {
    if (!liquidColor) return;
    // Copied so that the fade callback holds the renderer reference itself and not a pointer to
    // the colour entry.
    platform::Ref<platform::SpriteRenderer> sprite = liquidColor->m_colorSprite;
    m_interAlpha = std::make_unique<InterpolationFloat>(0.0f, 1.0f, kFadeTime);
    m_interAlpha->OnLerp = [sprite](float a) { home::SetAlpha(sprite.Get(), a); };
    // The end callback goes through a Ref and tests it, so it does nothing if the tray can no
    // longer be reached.
    const platform::Ref<ZovFilmLiquidTray> self(this);
    m_interAlpha->OnDone = [self, finishing] {
        ZovFilmLiquidTray* me = self.Get();
        if (!me) return;
        // A first pour ends without touching the sheets; m_isFinish is already true for a
        // finishing one, as AddAllPhotoStage requires.
        if (finishing)
            if (ZovFilmLiquidTraySurface* surface = me->m_traySurface.Get()) surface->AddAllPhotoStage();
        me->m_interAlpha.reset();
    };
}

ZovFilmLiquidTraySaveModel ZovFilmLiquidTray::SaveState(ObjectData*, bool) {
    return {m_colorOnTray ? m_colorOnTray->m_color : std::string(), m_isFinish ? 1 : 0};
}

void ZovFilmLiquidTray::LoadState(const ZovFilmLiquidTraySaveModel& model) {
    // Checked before the colour name, since a finished tray shows m_finalResult, which need not be
    // in the allowed list.
    if (model.m_isFinish == 1) {
        m_isFinish = true;
        home::SetAlpha(m_finalResult.m_colorSprite.Get(), 255);
        m_colorOnTray = &m_finalResult;
        return;
    }
    // A name that matches no entry leaves the tray empty and ready for a first pour.
    for (const TrayLiquidColor& c : m_allowedColor)
        if (c.m_color == model.m_currentColorID) {
            home::SetAlpha(c.m_colorSprite.Get(), 255);
            m_colorOnTray = &c;
            return;
        }
}
