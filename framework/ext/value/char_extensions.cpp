/*
 * Turns a position in the alphabet into its capital letter.
 */
#include "framework/ext/value/char_extensions.h"

#include <stdexcept>

char CharExtensions::IntToAlphabet(int number) {
    if (number < 1 || number > 26) throw std::out_of_range("Number must be between 1 and 26.");
    // 'A' is 65 in ASCII, so 1 gives 'A' and 26 gives 90, 'Z'.
    return static_cast<char>(number + 64);
}
