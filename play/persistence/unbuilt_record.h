#pragma once
#include <memory>

#include "platform/core/behaviour.h"
#include "play/persistence/game_data_model.h"

// Marks a node the restore could only stand in for (its template missing or refused). The walk
// writes the kept record back instead of the stand-in, so the next visit can still build it.
class UnbuiltRecord : public platform::Behaviour {
    QLLBY_COMPONENT(UnbuiltRecord)

public:
    void Describe(platform::Fields&) override {}

    std::shared_ptr<ObjectChildData> m_record;
};
