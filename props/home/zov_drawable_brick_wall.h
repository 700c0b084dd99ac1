/*
 * Keeps the drawing state of one wall: the controller for its canvas, the brush pixels and their
 * colour, the last drag position and the path of a stored picture. Dragged and removed movers
 * reach it through the place collider callbacks, while submits, taps and frame ticks do nothing.
 * The colour setters just overwrite m_color and leave the canvas alone. ComponentSave and
 * ComponentJsonRead are the pair that carries the wall's state across a save.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ext/render/canvas_drawing.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class IBrickWallDrawingTool;

// A brick wall that wall tools paint or plaster by stamping a brush wherever their tip passes.
// Its picture is kept between visits as a canvas file.
class ZovDrawableBrickWall : public ZovComponentActive,
                             public IUpdateableComponent,
                             public IPlaceColliderTrigger,
                             public IUserInputTap {
    QLLBY_COMPONENT(ZovDrawableBrickWall)

public:
    static constexpr const char* kPaintTextureName = "Paint Texture";
    // Full alpha (255), so m_color starts opaque.
    static constexpr platform::Color32 kStartColor{123, 2, 89, 255};

    ZovDrawableBrickWall();
    ~ZovDrawableBrickWall() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    void DrawProgress(platform::Vector2 delta);
    void CheckPointerAndStamp(platform::Vector2 pos);
    // The cast narrows the colour to 8-bit channels, so Color() can give back a slightly different
    // value from the one passed in.
    void SetColor(const platform::Color& selectedColor) { m_color = platform::Color32(selectedColor); }
    void SetColor(platform::Color32 selectedColor) { m_color = selectedColor; }
    // Has the same effect as the Color32 overload of SetColor.
    void ColorChange(platform::Color32 colorChange) { m_color = colorChange; }

    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnTap(platform::Collider2D*) override {}
    bool BlockBGMovement() override { return false; }

    // The world points one stamp covers for a tip at `pos`, newest first.
    std::vector<platform::Vector2> StampPoints(platform::Vector2 pos) const;
    float StampSpacing() const;
    platform::Color32 Color() const { return m_color; }
    bool HasTexture() const { return m_hasTexture; }
    bool HasPainted() const { return m_hasPainted; }
    IBrickWallDrawingTool* CurrentDrawingTool() const { return m_currentDrawingTool; }
    std::shared_ptr<platform::Texture> PaintTexture() const;
    // An empty optional means there is no path, which is not the same as a path that is an empty
    // string.
    const std::optional<std::string>& LatestPath() const { return m_latestPath; }

    platform::Ref<platform::SpriteRenderer> m_drawableRenderer;
    std::shared_ptr<platform::Texture> m_originalTexture;
    std::shared_ptr<platform::Texture> m_brushTexture;

private:
    void StopListening();

    // Does not own the tool and starts as null, so callers of CurrentDrawingTool() must test the
    // result.
    IBrickWallDrawingTool* m_currentDrawingTool = nullptr;
    platform::Ref<platform::Component> m_currentToolComponent;
    // Both listener ids start at -1, before anything is registered.
    int m_moveListener = -1;
    int m_colorListener = -1;
    CanvasDrawing::InitOptions m_options;
    // Sole owner of the canvas controller, which is destroyed with the wall; null until one is
    // created.
    std::unique_ptr<CanvasDrawing> m_drawController;
    platform::Vector2 m_lastDragPos{0, 0};
    std::vector<platform::Color32> m_brushPixels;
    platform::Color32 m_color = kStartColor;
    bool m_hasPainted = false;
    std::optional<std::string> m_latestPath;
    bool m_hasTexture = false;
};
