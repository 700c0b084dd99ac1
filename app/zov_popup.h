#pragma once
#include <optional>

#include "platform/core/object.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

namespace platform {
class CanvasGroup;
}

// A fading notice; a tap anywhere on it closes it. It catches taps only once fully shown.
class ZovPopup : public ZovComponentActive, public IUpdateableComponent, public platform::IPointerClickHandler {
    QLLBY_COMPONENT(ZovPopup)

public:
    static constexpr float kFadeTime = 0.3f;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override { UpdateZovPopup(dt); }
    void LateUpdateComponent(float) override {}
    void OnPointerClick(platform::PointerEventData&) override { Close(); }
    virtual void Open();
    virtual void Close();

    // For owners outside a play object, which then advance the fade themselves.
    void InitZovPopup();
    void UpdateZovPopup(float dt);
    bool IsFading() const { return m_float.has_value(); }

private:
    struct Fade {
        float from = 0, to = 0, delay = 0, elapsed = 0;
    };
    void Animate(float to, float delay);

    platform::Ref<platform::CanvasGroup> m_canvasGroup;
    std::optional<Fade> m_float;
};
