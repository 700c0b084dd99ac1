#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/core/object.h"

namespace platform {
class Fields;
class Node;
}  // namespace platform

// One juice of a juice machine: its button, colour and liquid id.
struct JuiceMachineProp {
    platform::Ref<platform::Node> m_button;
    platform::Color m_color = platform::Color::white();
    std::string m_drinkID;

    void Describe(platform::Fields& f);
};
