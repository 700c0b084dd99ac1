#pragma once

class CharExtensions {
public:
    // 1 to 26 give 'A' to 'Z'; any other number throws std::out_of_range with the message
    // "Number must be between 1 and 26." (a programming error in the caller).
    static char IntToAlphabet(int number);
};
