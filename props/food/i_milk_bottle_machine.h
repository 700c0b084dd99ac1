#pragma once

// Marks the machine whose bottles a pitcher keeps pouring into after it leaves the last glass.
class IMilkBottleMachine {
public:
    virtual ~IMilkBottleMachine() = default;
};
