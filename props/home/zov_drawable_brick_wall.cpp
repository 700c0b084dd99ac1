/*
 * Paints a brick wall by stamping a brush along the path of a dragged tool, and saves and restores
 * the result. InitComponent sets up a CanvasDrawing that holds the paint texture. Dragging a tool
 * over the wall subscribes to its moves and colour changes; each move goes through DrawProgress to
 * CheckPointerAndStamp, which fills the gap since the last stamp. m_hasPainted says whether there
 * is a stamp to join on to, while m_hasTexture says whether there is a picture to save.
 */
#include "props/home/zov_drawable_brick_wall.h"

#include <algorithm>
#include <cmath>

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/canvas_file.h"
#include "props/home/home_services.h"
#include "props/home/i_brick_wall_drawing_tool.h"

QLLBY_REGISTER_COMPONENT(ZovDrawableBrickWall);

ZovDrawableBrickWall::ZovDrawableBrickWall() = default;
ZovDrawableBrickWall::~ZovDrawableBrickWall() { StopListening(); }

void ZovDrawableBrickWall::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_drawableRenderer, m_originalTexture, m_brushTexture);
}

void ZovDrawableBrickWall::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_color = kStartColor;
    // Read once here, because Paint asks for the brush pixels through a callback while stamping.
    // Without a brush the list is empty and BrushSize is zero.
    m_brushPixels = m_brushTexture ? m_brushTexture->GetPixels32() : std::vector<platform::Color32>{};
    m_options.Canvas = m_drawableRenderer;
    m_options.OriginTexture = m_originalTexture;
    m_options.SizeOffset = {0, 0};
    m_options.BrushSize = m_brushTexture ? Vector2Int{m_brushTexture->width(), m_brushTexture->height()} : Vector2Int{0, 0};
    // Built from m_options, so the fields above must be filled in first.
    m_drawController = std::make_unique<CanvasDrawing>(m_options);
    m_drawController->Init(kPaintTextureName);
}

std::shared_ptr<platform::Texture> ZovDrawableBrickWall::PaintTexture() const {
    return m_drawController ? m_drawController->paintTexture() : nullptr;
}

void ZovDrawableBrickWall::StopListening() {
    // m_currentDrawingTool is a bare interface pointer and cannot tell whether its tool still
    // exists. The component Ref beside it can, so it is tested before the pointer is used.
    IBrickWallDrawingTool* tool = m_currentToolComponent.Get() ? m_currentDrawingTool : nullptr;
    if (tool) {
        tool->RemoveMoveListener(m_moveListener);
        tool->RemoveColorListener(m_colorListener);
    }
    m_moveListener = m_colorListener = -1;
    m_currentDrawingTool = nullptr;
    m_currentToolComponent = nullptr;
}

void ZovDrawableBrickWall::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    auto* tool = home::ComponentOf<IBrickWallDrawingTool>(home::MoverOf(colliderData));
    if (!tool || !Owner()) return;
    // Taken on each drag call, so a colour picked before this wall began listening is used as
    // well.
    SetColor(tool->SelectedColor());
    // Comparing pointers is not enough: a new tool could sit at the address of a destroyed one, so
    // an empty Ref also forces a new subscription.
    if (tool != m_currentDrawingTool || !m_currentToolComponent.Get()) {
        StopListening();
        m_currentDrawingTool = tool;
        m_currentToolComponent = dynamic_cast<platform::Component*>(tool);
        const platform::Ref<ZovDrawableBrickWall> self(this);
        m_moveListener = tool->AddMoveListener([self](platform::Vector2 delta) {
            if (ZovDrawableBrickWall* wall = self.Get()) wall->DrawProgress(delta);
        });
        m_colorListener = tool->AddColorListener([self](platform::Color32 color) {
            if (ZovDrawableBrickWall* wall = self.Get()) wall->ColorChange(color);
        });
    }
    tool->OnStartDraw(home::Lower(Owner()->node()->name()));
}

void ZovDrawableBrickWall::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    auto* tool = home::ComponentOf<IBrickWallDrawingTool>(home::MoverOf(colliderData));
    if (!tool || tool != m_currentDrawingTool) return;
    StopListening();
    // Breaks the stroke, so the next one is not joined by a line to where this one ended.
    m_hasPainted = false;
}

// The reported delta is ignored; the tip's own position is compared with m_lastDragPos, so the
// path follows the points really stamped.
void ZovDrawableBrickWall::DrawProgress(platform::Vector2) {
    IBrickWallDrawingTool* tool = m_currentToolComponent.Get() ? m_currentDrawingTool : nullptr;
    if (!tool || !tool->CanDraw()) return;
    const platform::Node* tip = tool->PointingPosition();
    if (!tip) return;
    const platform::Vector3 p = tip->position();
    CheckPointerAndStamp({p.x, p.y});
    // Counted as painted even when the tip is off the canvas.
    m_hasTexture = true;
}

// Gap between stamps, taken from the brush's diagonal: a 300 by 400 brush has a diagonal of 500
// and so a spacing of 1.
float ZovDrawableBrickWall::StampSpacing() const {
    const float w = static_cast<float>(m_options.BrushSize.x);
    const float h = static_cast<float>(m_options.BrushSize.y);
    return std::sqrt(w * w + h * h) / 500.0f;
}

// Gives the tip alone for a short move, or for the first stamp of a stroke. With a spacing of 1, a
// move of 5 gives one point, while a move of 8 gives nine: the tip and eight steps back to the
// last position.
std::vector<platform::Vector2> ZovDrawableBrickWall::StampPoints(platform::Vector2 pos) const {
    std::vector<platform::Vector2> points{pos};
    const platform::Vector2 d = m_lastDragPos - pos;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const float s = StampSpacing();
    // A brush of no size has no spacing to walk by: the tip alone is stamped.
    if (s <= 0 || dist <= 5 * s || !m_hasPainted) return points;
    for (int i = 1;; ++i) {
        // Capped at 1 so the final step lands on the last position even when the distance is no
        // multiple of the spacing; reaching 1 also ends the loop.
        const float t = std::min(static_cast<float>(i) * s / dist, 1.0f);
        points.push_back(pos + d * t);
        if (t >= 1) break;
    }
    return points;
}

void ZovDrawableBrickWall::CheckPointerAndStamp(platform::Vector2 pos) {
    const platform::Vector2 d = m_lastDragPos - pos;
    // A tip that has not moved since the last stamp adds nothing.
    if (d.x == 0 && d.y == 0) return;
    const std::vector<platform::Vector2> points = StampPoints(pos);
    if (m_drawController) {
        const platform::Color32 color = m_color;
        m_drawController->Paint(
            points, [this](Vector2Int) { return m_brushPixels; },
            [color](platform::Color32, int alpha) {
                return platform::Color32{color.r, color.g, color.b, static_cast<std::uint8_t>(alpha)};
            });
    }
    // Updated after StampPoints has run, since that reads both values to decide whether and where
    // to join.
    m_hasPainted = true;
    m_lastDragPos = pos;
}

std::string ZovDrawableBrickWall::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    ZovObject* owner = Owner();
    // An editor save returns an empty string and does not pass the painting to CanvasFile.
    if (isEditorSave || !owner) return "";
    return CanvasFile::Save(*owner, m_hasTexture, m_latestPath, PaintTexture().get());
}

void ZovDrawableBrickWall::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    const std::shared_ptr<platform::Texture> paint = PaintTexture();
    // The paint texture comes from the controller, so InitComponent must have run before a picture
    // can be restored.
    if (jsonData.empty() || !paint) return;
    const std::optional<std::string> full = CanvasFile::FullPath(jsonData);
    if (!full || !platform::FileSystem::Exists(*full)) return;
    std::shared_ptr<platform::Texture> picture = CanvasFile::Read(*full);
    m_latestPath = full;
    // A picture that does not fit (or does not decode) leaves the wall blank; the next save deletes it.
    if (!picture || picture->width() != paint->width() || picture->height() != paint->height()) {
        if (picture) platform::Log::Warning("ZovDrawableBrickWall: ", *full, " does not fit the wall; left blank");
        m_hasTexture = false;
        return;
    }
    // Copies the pixels into the controller's own texture instead of replacing it, so later
    // strokes go on painting over the restored picture. The size check above ensures that the
    // pixel counts agree.
    paint->SetPixels32(picture->pixelData());
    paint->Apply();
    m_hasTexture = true;
}
