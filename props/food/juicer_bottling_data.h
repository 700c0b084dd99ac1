#pragma once
#include <string>

namespace platform {
class Fields;
}  // namespace platform

// One label of the bottling machine: the juice it labels and the labelled bottle's template,
// below "Templates/Objects/".
struct JuicerBottlingData {
    std::string m_drinkID;
    std::string m_templatePath;
    void Describe(platform::Fields& f);
};
