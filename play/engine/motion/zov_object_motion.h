#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/vector2.h"
#include "play/engine/motion/zov_motion.h"

class ZovObject;

// The sways of one play object's parts: on while the object is dragged or falls, fed its
// movement, and off again once every enabled part has come to rest after the object was let go.
// Locked parts are left alone by the whole-object switches but still stepped while in motion.
class ZovObjectMotion {
public:
    ZovObjectMotion() = default;
    // Collects the object's parts (not those of child objects), initialises them, switches off.
    explicit ZovObjectMotion(ZovObject* owner);

    void UpdateMotion(float dt);
    void OnStartDrag(platform::Vector2 position);
    void OnDrag(platform::Vector2 position);
    void OnEndDrag();
    void OnGravityStartFall();
    void OnGravityFalling(platform::Vector2 delta);
    void MoveMotion(platform::Vector2 delta);
    // Every part blends toward its rotation of this moment; the flag changes nothing.
    void OverrideMotion(bool isForce);
    void SetEnableMotionAll(bool value);
    bool IsMotionPlaying() const;

    void OverrideMotionPart(platform::Node* part);
    void SetEnableMotionPart(platform::Node* part, bool isEnable);
    void SetPartLocked(platform::Node* part, bool locked);
    bool IsPartLocked(platform::Node* part) const;
    void SetAllLocked(bool locked);
    void ClearPartsLocked();
    void Reset(bool includeLocked);

    bool IsinMotion = false;
    ZovObject* Owner() const { return m_owner.Get(); }
    // Live parts in collection order.
    std::vector<ZovMotion*> Motions() const;

private:
    ZovMotion* MotionOf(const platform::Node* part) const;
    bool IsLocked(const ZovMotion* m) const;

    std::vector<platform::Ref<ZovMotion>> m_motions;
    std::vector<platform::Ref<ZovMotion>> m_lockedMotions;
    // Node → motion, in collection order.
    std::vector<std::pair<platform::Ref<platform::Node>, platform::Ref<ZovMotion>>> m_motionPartMapping;
    platform::Ref<ZovObject> m_owner;
    bool m_isStoping = false;
    platform::Vector2 m_lastPosition{0, 0};
};
