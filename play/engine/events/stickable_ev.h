#pragma once
#include <type_traits>
#include <cstdint>
#include <string>

#include "platform/core/node.h"
#include "platform/core/vector2.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/stickable_sender_ev.h"

// How a stuck object is placed in its place.
enum class StickMode : int32_t {
    Free = 0,
    ObjectCenterToParent = 1,
    ColliderCenterToParent = 2,
    BottomCenterToParent = 3,
    TransformToTransform = 4,
    FreeForceIn = 5,
};
QLLBY_ENUM_NAMES(StickMode, {"Free", 0}, {"ObjectCenterToParent", 1}, {"ColliderCenterToParent", 2},
                 {"BottomCenterToParent", 3}, {"TransformToTransform", 4}, {"FreeForceIn", 5});

// A sticking rule: on a matching event the object is stuck as the fields say, then
// m_onStickedEv is sent.
class StickableEv : public BaseReceiverEv {
public:
    StickableEv() = default;
    // A receiver for `stickEv` that sends `stickedEv` once stuck; scale 1, no duration.
    StickableEv(std::string stickEv, std::string stickedEv, platform::Vector2 offset, float rotation,
                StickMode stickMode, bool lockPosAndRotationWhenSticking);

    void Describe(platform::Fields& f) override;

    StickMode m_stickMode = StickMode::Free;
    bool m_lockPosAndRotationWhenSticking = false;
    platform::Ref<platform::Node> m_moveTransform;
    std::string m_placeTransform;
    platform::Vector2 m_offset{0, 0};
    float m_duration = 0;
    float m_rotation = 0;
    platform::Vector2 m_scaleTo{1, 1};
    StickableSenderEv m_onStickedEv;
};

// A growing list of rules moves them (a throwing move would make the vector copy each one).
static_assert(std::is_nothrow_move_constructible_v<StickableEv>);
