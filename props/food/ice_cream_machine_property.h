#pragma once
#include <string>

#include "platform/core/object.h"

namespace platform {
class Fields;
class Node;
}  // namespace platform

// One flavour of the flavour machine: its button and its serving's template below
// "Templates/Objects/".
struct IceCreamMachineProperty {
    platform::Ref<platform::Node> m_button;
    std::string m_templatePath;
    void Describe(platform::Fields& f);
};
