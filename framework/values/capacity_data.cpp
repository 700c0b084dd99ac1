/*
 * Moves Cur one step and reports whether it could.
 */
#include "framework/values/capacity_data.h"

bool CapacityData::Add() {
    if (Cur == Max) return false;
    ++Cur;
    return true;
}

bool CapacityData::Remove() {
    const bool had = Cur >= 1;
    // A negative Cur also becomes 0, with false returned.
    Cur = had ? Cur - 1 : 0;
    return had;
}
