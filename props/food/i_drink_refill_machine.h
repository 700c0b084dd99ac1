#pragma once
#include "props/food/i_drink_pourer.h"

// A machine that refills the glass or pitcher held under it.
class IDrinkRefillMachine : public IDrinkPourer {};
