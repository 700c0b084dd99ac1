/*
 * Develops photo sheets by one of two routes, depending on what comes first. A sheet that lands in
 * a finished tray is processed at once, while sheets already lying there wait for AddAllPhotoStage
 * at the end of the finishing fade. Both routes require the parent tray to report IsFinish().
 */
#include "props/home/zov_film_liquid_tray_surface.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"
#include "props/home/home_services.h"
#include "props/home/zov_film_liquid_tray.h"
#include "props/home/zov_paper_photo.h"

QLLBY_REGISTER_COMPONENT(ZovFilmLiquidTraySurface);

void ZovFilmLiquidTraySurface::InitComponent(ISceneStarter*, ZovSceneController*) {
    m_liquidTray = node()->GetComponentInParent<ZovFilmLiquidTray>(true);
}

void ZovFilmLiquidTraySurface::OnObjectLanded(IGravityable* landed) {
    ZovFilmLiquidTray* tray = m_liquidTray.Get();
    if (!tray || !tray->IsFinish() || !landed) return;
    if (auto* sheet = home::ComponentOf<ZovPaperPhoto>(landed->Owner())) sheet->ProcessImage(tray);
}

void ZovFilmLiquidTraySurface::AddAllPhotoStage() {
    ZovFilmLiquidTray* tray = m_liquidTray.Get();
    ZovObject* owner = tray ? tray->Owner() : nullptr;
    if (!owner || !tray->IsFinish()) return;
    // The sheets are gathered as Refs before the first is processed, so one that is gone by its
    // turn is skipped.
    std::vector<platform::Ref<ZovPaperPhoto>> sheets;
    for (ZovPaperPhoto* sheet : owner->node()->GetComponentsInChildren<ZovPaperPhoto>(false)) sheets.emplace_back(sheet);
    for (auto& sheet : sheets)
        if (ZovPaperPhoto* s = sheet.Get()) s->ProcessImage(tray);
}
