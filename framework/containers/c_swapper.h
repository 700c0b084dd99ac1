#pragma once
#include <utility>

#include "framework/containers/i_swappable.h"

// Exchanges the values of two holders; a holder swapped with itself (or with nothing) keeps its
// value.
template <class T>
class CSwapper {
public:
    void SetSwap(ISwappable<T>* swapUnit1, ISwappable<T>* swapUnit2) const {
        if (!swapUnit1 || !swapUnit2 || swapUnit1 == swapUnit2) return;
        T first = swapUnit1->SwapData();
        swapUnit1->SetSwapData(swapUnit2->SwapData());
        swapUnit2->SetSwapData(std::move(first));
    }
};
