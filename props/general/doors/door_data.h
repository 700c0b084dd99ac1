#pragma once
#include <memory>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "tween/chain/c_tween_chainer.h"

namespace platform {
class Fields;
}
class ZovTapArea;
class ZovUnmoveCollider;

// One door of a door prop: its leaves, its state, its tap areas and the places behind it.
struct DoorData {
    void Describe(platform::Fields& f);

    std::vector<platform::Ref<platform::Node>> m_doorObject;
    bool m_isOpen = false;
    std::vector<platform::Ref<ZovTapArea>> m_doorCloseTapAreas;
    std::vector<platform::Ref<ZovTapArea>> m_doorOpenTapAreas;
    std::vector<platform::Ref<ZovUnmoveCollider>> m_coveredArea;

    // Set by the key reader.
    bool IsLock = false;
    bool IsKeyAnimating = false;
    // Built at initialisation over the leaves and their children; shared so that a door list can
    // be copied while the component keeps its chainers.
    std::shared_ptr<CTweenChainer> m_tweener;
    bool m_isAnimating = false;

    bool IsFree() const { return !m_isAnimating && !IsLock && !IsKeyAnimating; }
};
