#pragma once
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/reactions/i_pen.h"

class SfxManager;

// A drawing pen. A pen with a changeable colour starts without ink and takes the colour of the
// ink pot its tip is dipped into; its indicator parts show that colour once it has some.
class ZovPen : public ZovComponentActive, public IPen {
    QLLBY_COMPONENT(ZovPen)

public:
    static constexpr float kIndicatorSfxInterval = 0.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    // Ignored by a pen whose colour cannot change.
    void ChangeColor(const platform::Color& newColor) override;
    bool ChangeableColor() const override { return m_changeableColor; }
    void ChangeColorIndicator(bool playSfx);
    bool CanDraw() const { return !m_changeableColor || HasColor; }

    platform::Color m_color = platform::Color::white();
    bool m_changeableColor = false;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_colorIndicator;
    bool HasColor = false;

private:
    platform::Ref<SfxManager> m_sfxManager;
};
