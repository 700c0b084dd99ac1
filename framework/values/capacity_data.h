#pragma once
#include "platform/data/fields.h"

// A bounded counter.
struct CapacityData {
    int Max = 0;
    int Cur = 0;
    int m_initCur = 0;  // the value Reset returns to

    CapacityData() = default;
    explicit CapacityData(int max) : Max(max) {}
    CapacityData(int max, int cur) : Max(max), Cur(cur), m_initCur(cur) {}
    // Copying starts a new counter from the other's current state: Reset returns to the Cur
    // copied, not to the other's starting value. Moves and assignments keep every field.
    CapacityData(const CapacityData& other) : Max(other.Max), Cur(other.Cur), m_initCur(other.Cur) {}
    CapacityData(CapacityData&& other) noexcept = default;
    CapacityData& operator=(const CapacityData& other) = default;
    CapacityData& operator=(CapacityData&& other) noexcept = default;

    // False and no change when full; otherwise one more.
    bool Add();
    // One less, never below 0; true when there was one to take.
    bool Remove();
    bool IsAny() const { return Cur > 0; }
    bool IsFull() const { return Cur == Max; }
    void Reset() { Cur = m_initCur; }

    void Describe(platform::Fields& f) {
        f.Field("Max", Max);
        f.Field("Cur", Cur);
        f.Field("m_initCur", m_initCur);
    }
};
