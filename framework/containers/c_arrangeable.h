#pragma once
#include <vector>

#include "framework/containers/i_arrangeable.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"

// A row of UI items reordered by dragging: items of different widths sit edge to edge from the
// row's left edge, a dragged item swaps slots with the neighbour it passes, and items slide into
// their slots. Items are held weakly (they are scene components); one that is gone takes no
// room and never moves. An empty row, or an item without a rectangle, measures as nothing.
class CArrangeable {
public:
    explicit CArrangeable(const std::vector<IArrangeable*>& units);

    // The centre of slot idx: the anchor plus the widths of the units before it plus half its
    // own width, at the anchor's height.
    platform::Vector2 GetToPos(int idx) const;
    // While the unit is moved by hand: it swaps slots with a neighbour it has passed.
    void OnArrangeStart(IArrangeable* unit);
    // The unit slides into its slot.
    void OnArrangeEnd(IArrangeable* unit);
    void UpdateArrangeable(float dt);

    // Sorted by slot after every reorder.
    std::vector<IArrangeable*> units() const;
    platform::Vector2 anchorPos() const { return m_anchorPos; }

private:
    IArrangeable* FindByIndex(int index) const;

    std::vector<platform::Ref<IArrangeable>> m_arrangeUnits;
    platform::Vector2 m_anchorPos{0, 0};
};
