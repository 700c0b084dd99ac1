#pragma once
#include "platform/core/object.h"

namespace platform {
class Node;
}  // namespace platform
class ZovObject;

// One scanned sprite: the object it belongs to, its renderer's node and that renderer's copy.
struct ScanData {
    platform::Ref<ZovObject> m_originalZovObject;
    platform::Ref<platform::Node> m_sampleTransform;
    platform::Ref<platform::Node> m_relatedTransform;
};
