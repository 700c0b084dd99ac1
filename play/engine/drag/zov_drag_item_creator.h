#pragma once
#include <memory>
#include <string>

#include "platform/data/template.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_drag.h"

class ZovGameController;

// A dispenser's drag handler: dragging it pulls out a new copy of its stored object and hands
// the finger to the copy.
class ZovDragItemCreator : public ZovComponentActive, public IUserInputDrag {
    QLLBY_COMPONENT(ZovDragItemCreator)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnStartSDrag(const SwipeEventData& ev) override;
    void OnDrag(const SwipeEventData& ev) override;
    void OnEndDrag(const SwipeEventData& ev) override;
    bool CanStartDrag() const;

    std::shared_ptr<platform::Template> m_template;
    std::string m_namePrefix;

private:
    platform::Ref<ZovGameController> m_gameController;
    bool m_hasDragged = false;
};
