#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/node.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/physics/reactions/i_pen.h"

class SfxManager;

// A drawing pen. A pen with a changeable colour starts without ink and takes the colour of the
// ink pot its tip is dipped into; its indicator parts show that colour once it has some. Canvases
// under the pen listen to its tip's movement.
class ZovPen : public ZovComponentActive, public IUpdateableComponent, public IEndDragListener, public IPen {
    QLLBY_COMPONENT(ZovPen)

public:
    static constexpr float kIndicatorSfxInterval = 0.2f;
    static constexpr float kDrawSfxInterval = 0.4f;
    using MoveListener = std::function<void(platform::Vector2)>;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    // "#RRGGBBAA" for a pen that took ink, else empty.
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnEndDrag() override;

    // Told the tip's world movement of each frame it moved. The id removes it again.
    int AddMoveListener(MoveListener listener);
    void RemoveMoveListener(int id);
    size_t MoveListenerCount() const { return m_onMove.size(); }
    // A canvas the pen came onto; chalk squeaks on a board, a pen scratches on paper.
    void OnStartDraw(const std::string& drawableName);

    // Ignored by a pen whose colour cannot change.
    void ChangeColor(const platform::Color& newColor) override;
    bool ChangeableColor() const override { return m_changeableColor; }
    void ChangeColorIndicator(bool playSfx);
    bool CanDraw() const { return !m_changeableColor || HasColor; }

    platform::Ref<platform::Node> m_pointingPosition;
    platform::Color m_color = platform::Color::white();
    bool m_changeableColor = false;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_colorIndicator;
    bool HasColor = false;
    platform::Vector2 m_lastPosition{0, 0};

private:
    platform::Vector2 TipPosition() const;

    std::vector<std::pair<int, MoveListener>> m_onMove;
    int m_nextListener = 0;
    platform::Ref<SfxManager> m_sfxManager;
};
