#pragma once

class ICharacterSeat;

// A character, as the play engine sees one: objects carrying it are characters (their parts are
// saved with them, they sit on chairs, the side panel takes them).
class IPlayCharacter {
public:
    virtual ~IPlayCharacter() = default;
    // The poses that sit it down and stand it up; null before it is set up.
    virtual ICharacterSeat* Seat() const = 0;
};
