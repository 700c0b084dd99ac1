/*
 * Puts one tool behind several interfaces: drag events and place events change its paint, while
 * the wall drawing interface reads its tip, colour and last position. Paint is described by an
 * index into m_colors together with the alpha of m_colorSprite, and both go into the save model.
 * The bucket supplies just an index; the colour itself comes from the roller's own list.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/home/i_brick_wall_drawing_tool.h"
#include "props/home/i_cleaning_tool.h"

class SfxManager;

struct ZovPaintRollerSaveModel {
    int m_colorIndex = 0;
    // Saved beside the index because index 0 alone could mean either the first colour or a dry
    // roller.
    float m_spriteAlpha = 0;
    void Describe(platform::Fields& f);
};

// A paint roller: dipped into a bucket it takes that colour from its own list, then paints the
// wall and the plane, and, when set so, wipes car dirt too. It never dries.
class ZovPaintRoller : public ZovSavedState<ZovPaintRollerSaveModel>,
                       public ICleaningTool,
                       public IMoveColliderTrigger,
                       public IStartDragListener,
                       public IEndDragListener,
                       public IUpdateableComponent,
                       public IBrickWallDrawingTool {
    QLLBY_COMPONENT(ZovPaintRoller)

public:
    // OnStartDraw plays this name and OnEndDrag stops the sound by the same name, so the two must
    // stay equal.
    static constexpr const char* kSfx = "stickable";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override { TrackTip(); }
    void LateUpdateComponent(float) override {}

    platform::Color SelectedColor() const override;
    // Changes the list entry at the current index and does nothing if that index is out of range.
    void SetSelectedColor(const platform::Color& color) override;
    platform::Node* PointingPosition() const override { return m_pointingPosition.Get(); }
    platform::Vector2 LastPosition() const override { return m_lastPosition; }
    void SetLastPosition(platform::Vector2 position) override { m_lastPosition = position; }
    bool CanDraw() const override { return PaintAlpha() > 0; }
    void OnStartDraw(const std::string& drawableName) override;

    void ChangeColor(int index);
    void SetParticleActive(bool statement, bool isPlaySfx) override;
    void OnStartDrag() override {}
    void OnEndDrag() override;
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;

    // Read from the sprite each time; there is no separate field for wetness, so changing the
    // sprite's alpha elsewhere also changes whether the roller can draw.
    float PaintAlpha() const;
    int ColorIndex() const { return m_colorIndex; }

    int m_colorIndex = 0;
    // The order matters: a bucket's colour index is used directly as a position here, so bucket 2
    // gives the third entry.
    std::vector<platform::Color> m_colors;
    platform::Ref<platform::SpriteRenderer> m_colorSprite;
    std::string m_rollerColorResourcesPathPrefix;
    // Given to the particle and repaint calls along with the transform of the owner's parts.
    platform::Vector2 m_particlePos{0, 1.8f};
    platform::Ref<platform::Node> m_pointingPosition;
    bool m_canAlsoClean = false;
    platform::Ref<platform::ParticleSystem> m_particle;

protected:
    ZovPaintRollerSaveModel SaveState(ObjectData*, bool) override { return {m_colorIndex, PaintAlpha()}; }
    void LoadState(const ZovPaintRollerSaveModel& model) override;

private:
    // The size is cast to int so that the comparison stays signed, and negative indexes are
    // refused first.
    bool HasColor(int index) const { return index >= 0 && index < static_cast<int>(m_colors.size()); }
    void ShowColorSprite();

    platform::Ref<SfxManager> m_sfxManager;
    platform::Vector2 m_lastPosition{0, 0};
};
