#pragma once
#include <string>
#include <vector>

#include "play/engine/events/stickable_ev.h"

// An object's stick rules, as the rule adder extends them (the stickable component).
class IStickRuleList {
public:
    virtual ~IStickRuleList() = default;
    virtual std::vector<StickableEv>& StickEvs() = 0;
    virtual void SetStickSound(std::string sound) = 0;
};
