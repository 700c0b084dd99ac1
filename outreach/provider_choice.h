#pragma once
#include <memory>
#include <vector>

// Tries providers by ascending Order (the first registered wins a tie) until one starts
// showing; each that cannot is left out of this request only.
template <class P, class Show>
void ChooseProvider(const std::vector<std::shared_ptr<P>>& providers, Show show) {
    std::vector<P*> working;
    for (const auto& p : providers) working.push_back(p.get());
    while (!working.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < working.size(); ++i)
            if (working[i]->Order() < working[best]->Order()) best = i;
        if (show(*working[best])) return;
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(best));
    }
}
