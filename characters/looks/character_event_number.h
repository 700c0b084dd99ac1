#pragma once
#include <optional>
#include <string_view>

class BaseReceiverEv;
class BaseSenderEv;

// The variant number an event carries after the receiver's event id ("hair_change_3" for the
// receiver "hair_change_" gives 3).
class CharacterEventNumber {
public:
    // Only plain decimal digits that fit an int count; anything else is logged, naming `who`,
    // and gives nothing, so a misspelt event changes no look.
    static std::optional<int> Parse(const BaseSenderEv& ev, const BaseReceiverEv& receiver, std::string_view who);
};
