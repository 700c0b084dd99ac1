#pragma once
#include <utility>

class HashSetExt {
public:
    // Calls OnLoop(element) for each element in the set's own enumeration order (insertion order
    // for the insertion-ordered sets the game keeps).
    template <class Set, class F>
    static void Loop(const Set& l, F&& OnLoop) {
        for (const auto& element : l) OnLoop(element);
    }
};
