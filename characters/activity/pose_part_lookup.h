#pragma once
#include <string_view>

#include "platform/core/node.h"

class ZovObject;

// A body part under the owner's parts node, looked up once when a pose object is built. A missing
// part is logged there (naming the pose) unless it is optional; the pose then leaves it out.
platform::Node* FindPosePart(ZovObject* owner, std::string_view path, std::string_view pose, bool optional = false);
