#include "platform/core/run_modules.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Function-local, so modules registering from other files' static initialisers find it built.
std::vector<RunModules::Module>& Registered() {
    static std::vector<RunModules::Module> modules;
    return modules;
}
}  // namespace

bool RunModules::Add(int order, Setup setup, Teardown teardown) {
    Registered().push_back(Module{order, std::move(setup), std::move(teardown)});
    return true;
}

std::vector<RunModules::Module> RunModules::Ordered() {
    auto modules = Registered();
    std::stable_sort(modules.begin(), modules.end(), [](const Module& a, const Module& b) { return a.order < b.order; });
    return modules;
}

}  // namespace platform
