/*
 * Decides what a map building does when touched and how it looks at start. Both hang on the area
 * given to InitMapScene: the controller and the scroller are looked up through it at each call, so
 * before that a tap does nothing and a drag finds no scroller. One existence test picks both the
 * grey tint and the outcome of a tap.
 */
#include "app/map/maps_scene.h"

#include <algorithm>

#include "app/map/maps_area.h"
#include "app/map/maps_controller.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/scroll_rect.h"

QLLBY_REGISTER_COMPONENT(MapsScene);

void MapsScene::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_sceneID, m_buildingImages);
}

void MapsScene::InitMapScene(MapsArea* area) {
    // Has to be set before the test below, which reaches the controller through m_area; otherwise
    // the building would turn grey.
    m_area = area;
    if (IsSceneExist()) return;
    for (auto& ref : m_buildingImages)
        if (platform::Image* image = ref.Get()) image->SetColor({kDarken, kDarken, kDarken, 1});
}

MapsController* MapsScene::Controller() const {
    const MapsArea* area = m_area.Get();
    return area ? area->Controller() : nullptr;
}

platform::ScrollRect* MapsScene::Scroller() const {
    const MapsController* controller = Controller();
    return controller ? controller->m_scroller.Get() : nullptr;
}

bool MapsScene::IsSceneExist() const {
    if (m_sceneID.empty()) return false;
    // The search uses the lower-cased id, so "Farm" matches only an entry registered as "farm".
    const std::string id = UnicodeText::ToLowerAscii(m_sceneID);
    const MapsController* controller = Controller();
    if (!controller) return false;
    const auto& all = controller->AllRegisteredScene();
    // Registered, and its content is in this build: a building lights up when its folder lands.
    return std::find(all.begin(), all.end(), id) != all.end() && MapsController::IsLocationBuilt(id);
}

void MapsScene::OnPointerClick(platform::PointerEventData&) {
    MapsController* controller = Controller();
    if (!controller || !controller->CanInteract()) return;
    controller->PlayTapSceneSound();
    if (IsSceneExist())
        controller->NavigateToScene(m_sceneID);
    else
        controller->ShowComingSoonPopup();
}

void MapsScene::OnBeginDrag(platform::PointerEventData& eventData) { m_startDragPos = eventData.position; }

void MapsScene::OnDrag(platform::PointerEventData& eventData) {
    // Measured from the start of the drag: an offset of (3, 3) is about 4.2 and is ignored, (3, 4)
    // is exactly 5 and hands over.
    if ((eventData.position - m_startDragPos).Magnitude() < kDragHandOver) return;
    platform::ScrollRect* scroller = Scroller();
    if (!scroller) {
        platform::Log::Error(node()->name(), " is showing ERROR");
        return;
    }
    // The drag began on the building, so the scroller is made the event's drag target and given
    // its own begin call.
    eventData.pointerDrag = scroller->node();
    scroller->OnBeginDrag(eventData);
}

void MapsScene::OnEndDrag(platform::PointerEventData&) { m_startDragPos = {0, 0}; }
