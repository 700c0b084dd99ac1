#pragma once
#include <string>

#include "play/engine/components/zov_component_base.h"

// Names the shared template an object was authored from, so a save can re-create it.
class TemplatePath : public ZovComponentBase {
    QLLBY_COMPONENT(TemplatePath)

public:
    void Describe(platform::Fields& f) override;

    // Below "Templates/Objects/".
    std::string m_path;

    std::string ResourcePath() const;
    bool IsEmpty() const { return m_path.empty(); }
};
