#pragma once
#include <string>
#include <utility>

#include "platform/core/node.h"
#include "platform/core/object.h"

// A tween id with the scene object it drives.
struct CTweenPart {
    std::string tweenId;
    platform::Ref<platform::Node> tweenObject;

    CTweenPart(std::string id, platform::Node* obj) : tweenId(std::move(id)), tweenObject(obj) {}
};
