#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"

namespace platform {
class Image;
class ScrollRect;
}  // namespace platform
class MapsArea;
class MapsController;

// A building of the map. A tap leads into its location, or opens the coming-soon popup for a
// place this build lacks, unregistered or without its content yet (such buildings are greyed);
// a drag that starts on it scrolls the map.
class MapsScene : public platform::Behaviour,
                  public platform::IPointerClickHandler,
                  public platform::IPointerDownHandler,
                  public platform::IPointerUpHandler,
                  public platform::IBeginDragHandler,
                  public platform::IDragHandler,
                  public platform::IEndDragHandler {
    QLLBY_COMPONENT(MapsScene)

public:
    static constexpr float kDragHandOver = 5.0f;
    static constexpr float kDarken = 100.0f / 255.0f;

    void Describe(platform::Fields& f) override;

    void InitMapScene(MapsArea* area);
    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData&) override {}
    void OnPointerUp(platform::PointerEventData&) override {}
    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

    MapsController* Controller() const;
    platform::ScrollRect* Scroller() const;
    bool IsSceneExist() const;

    std::string m_sceneID;
    std::vector<platform::Ref<platform::Image>> m_buildingImages;

private:
    platform::Ref<MapsArea> m_area;
    platform::Vector2 m_startDragPos{0, 0};
};
