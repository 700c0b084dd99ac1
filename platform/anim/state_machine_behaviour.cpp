/*
 * Keeps one table from type name to factory; the registration macro fills it during static
 * initialization and Create calls the stored factory for a new hook on each lookup.
 */
#include "platform/anim/state_machine_behaviour.h"

#include <map>

namespace platform {

namespace {
// Function-local, so it exists before whichever source file registers first.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> f;
    return f;
}
}  // namespace

bool StateMachineBehaviour::RegisterType(std::string name, Factory factory) {
    Factories()[std::move(name)] = std::move(factory);
    return true;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool StateMachineBehaviour::IsRegistered(std::string_view name) { return Factories().contains(name); }

}  // namespace platform
