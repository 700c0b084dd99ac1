/*
 * Remembers the sheet on the tray and has the machine check its readiness again when a sheet lands
 * or that sheet is dragged off.
 */
#include "props/home/zov_paper_photo_surface.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"
#include "props/home/home_services.h"
#include "props/home/zov_paper_photo.h"
#include "props/home/zov_photo_machine.h"

QLLBY_REGISTER_COMPONENT(ZovPaperPhotoSurface);

void ZovPaperPhotoSurface::AfterInitComponent() {
    // A sheet already nested under the tray counts as lying on it, without a landing event.
    m_stickedPaperPhoto = node()->GetComponentInChildren<ZovPaperPhoto>(true);
}

void ZovPaperPhotoSurface::OnObjectLanded(IGravityable* landed) {
    auto* sheet = landed ? home::ComponentOf<ZovPaperPhoto>(landed->Owner()) : nullptr;
    if (!sheet) return;
    // The latest sheet to land replaces the remembered one.
    m_stickedPaperPhoto = sheet;
    Recheck();
}

void ZovPaperPhotoSurface::OnOtherObjectDrag(ZovObject* draggedObj) {
    ZovPaperPhoto* sheet = m_stickedPaperPhoto.Get();
    if (!sheet || !draggedObj || sheet->Owner() != draggedObj) return;
    // Cleared before Recheck, because the machine reads it back through StickedPaperPhoto.
    m_stickedPaperPhoto = nullptr;
    Recheck();
}

void ZovPaperPhotoSurface::Recheck() const {
    if (ZovPhotoMachine* machine = m_controller.Get()) machine->CheckMachineReady();
}
