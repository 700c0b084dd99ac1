#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/core/vector2.h"

// A tool that paints the brick wall. The wall listens to its tip's movement and to its colour
// while the tool is over it.
class IBrickWallDrawingTool {
public:
    using MoveListener = std::function<void(platform::Vector2)>;
    using ColorListener = std::function<void(platform::Color32)>;

    virtual ~IBrickWallDrawingTool() = default;
    virtual platform::Color SelectedColor() const = 0;
    virtual void SetSelectedColor(const platform::Color& color) = 0;
    virtual platform::Node* PointingPosition() const = 0;
    virtual platform::Vector2 LastPosition() const = 0;
    virtual void SetLastPosition(platform::Vector2 position) = 0;
    virtual bool CanDraw() const = 0;
    virtual void OnStartDraw(const std::string& drawableName) = 0;

    // The ids remove the listeners again.
    int AddMoveListener(MoveListener listener) {
        m_onMove.emplace_back(m_nextListener, std::move(listener));
        return m_nextListener++;
    }
    void RemoveMoveListener(int id) {
        std::erase_if(m_onMove, [id](const auto& e) { return e.first == id; });
    }
    int AddColorListener(ColorListener listener) {
        m_onColorChange.emplace_back(m_nextListener, std::move(listener));
        return m_nextListener++;
    }
    void RemoveColorListener(int id) {
        std::erase_if(m_onColorChange, [id](const auto& e) { return e.first == id; });
    }
    bool HasColorListeners() const { return !m_onColorChange.empty(); }

protected:
    // A listener may remove itself while told.
    void TellMove(platform::Vector2 delta) {
        const auto listeners = m_onMove;
        for (const auto& [id, listener] : listeners) listener(delta);
    }
    void TellColor(platform::Color32 color) {
        const auto listeners = m_onColorChange;
        for (const auto& [id, listener] : listeners) listener(color);
    }
    // Tells the move listeners the tip's world movement when it moved, and keeps its position.
    void TrackTip() {
        const platform::Node* tip = PointingPosition();
        if (!tip) return;
        const platform::Vector3 p = tip->position();
        const platform::Vector2 at{p.x, p.y};
        if (at != LastPosition() && !m_onMove.empty()) TellMove(at - LastPosition());
        SetLastPosition(at);
    }

private:
    std::vector<std::pair<int, MoveListener>> m_onMove;
    std::vector<std::pair<int, ColorListener>> m_onColorChange;
    int m_nextListener = 0;
};
