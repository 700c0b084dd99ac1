/*
 * Holds the state of a carried trowel and hands it to two sides. Drag and collider events come in
 * through the listener overrides, while a wall reads the colour, the tip node and the last stroke
 * position through the drawing-tool getters and asks CanDraw whether a stroke is open. The timer
 * is optional, so having none is a state of its own. SaveState and LoadState carry the trowel's
 * condition through ZovSpadeSaveModel.
 */
#pragma once
#include <optional>
#include <string>

#include "framework/values/timer.h"
#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/home/i_brick_wall_drawing_tool.h"

class SfxManager;

// Only plain numbers are kept, so the optional timer has to be turned into a float and back; the
// record has no separate mark for an absent timer.
struct ZovSpadeSaveModel {
    float m_indicatorAlpha = 0;
    float m_timer = 0;
    void Describe(platform::Fields& f);
};

// A trowel: it scoops a cement lump and then plasters the wall for a while, spread over any
// number of strokes, while the cement on its blade fades.
class ZovSpade : public ZovSavedState<ZovSpadeSaveModel>,
                 public IUpdateableComponent,
                 public IEndDragListener,
                 public IBrickWallDrawingTool,
                 public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovSpade)

public:
    static constexpr float kFullTimer = 12;
    static constexpr const char* kCementPlace = "CementColliderPart";
    static constexpr const char* kWallPlace = "WallDrawableArea";
    static constexpr const char* kSfx = "chalk";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    platform::Color SelectedColor() const override { return m_color; }
    void SetSelectedColor(const platform::Color& color) override { m_color = color; }
    // Null while the reference is unset, so a caller must check it before using the node.
    platform::Node* PointingPosition() const override { return m_pointingPosition.Get(); }
    platform::Vector2 LastPosition() const override { return m_lastPosition; }
    void SetLastPosition(platform::Vector2 position) override { m_lastPosition = position; }
    // Looks at the stroke flag alone. Neither the timer nor m_onDrawArea is consulted here, so
    // m_isDrawing has to be kept in step with them.
    bool CanDraw() const override { return m_isDrawing; }
    void OnStartDraw(const std::string& drawableName) override;

    void OnEndDrag() override;
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;

    float IndicatorAlpha() const;
    // Seconds of plastering left, or nullopt without a timer.
    std::optional<float> TimeLeft() const {
        // Tests whether a timer exists, not its reading: a timer that reads 0 still gives 0, not
        // nullopt.
        return m_timer ? std::optional<float>(m_timer->GetDeltaTime()) : std::nullopt;
    }
    bool OnDrawArea() const { return m_onDrawArea; }

    platform::Color m_color{0.62f, 0.62f, 0.62f, 1};
    platform::Ref<platform::SpriteRenderer> m_indicatorSprite;
    platform::Ref<platform::Node> m_pointingPosition;

protected:
    ZovSpadeSaveModel SaveState(ObjectData*, bool) override;
    void LoadState(const ZovSpadeSaveModel& model) override;

private:
    platform::Ref<SfxManager> m_sfxManager;
    platform::Vector2 m_lastPosition{0, 0};
    std::optional<Timer> m_timer;
    bool m_isDrawing = false;
    bool m_onDrawArea = false;
};
