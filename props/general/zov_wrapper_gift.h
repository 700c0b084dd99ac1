#pragma once
#include <string>

#include "play/engine/components/zov_component_base.h"

// A wrapping paper: the gift box it makes.
class ZovWrapperGift : public ZovComponentBase {
    QLLBY_COMPONENT(ZovWrapperGift)

public:
    void Describe(platform::Fields& f) override;

    std::string m_wrapIntoBoxObjectPath;
};
