#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"

// A thread spool; the sewing machine sews a hat in its colour.
class ZovThread : public ZovComponentActive {
    QLLBY_COMPONENT(ZovThread)

public:
    void Describe(platform::Fields& f) override;

    std::string m_colorID;
};
