/*
 * Keeps the list of blocks on a tap prop, which is accessible only while active with an empty
 * list. A block stays until RemoveDisabler takes it back, ClearOnStartDrag drops it because of its
 * flag, or InitComponent empties the list.
 */
#include "play/engine/input/zov_user_input_tap_with_disabler.h"

#include <algorithm>

void ZovUserInputTapWithDisabler::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_disablers.clear();
}

void ZovUserInputTapWithDisabler::AddDisabler(ITappableDisabler* disabler, bool clearWhenStartDrag) {
    // A disabler added again keeps its first entry and flag, so one RemoveDisabler lifts it.
    for (const DisablerData& d : m_disablers)
        if (d.m_disabler == platform::Ref<ITappableDisabler>(disabler)) return;
    m_disablers.push_back(DisablerData{platform::Ref<ITappableDisabler>(disabler), clearWhenStartDrag});
}

void ZovUserInputTapWithDisabler::RemoveDisabler(ITappableDisabler* disabler) {
    auto it = std::find_if(m_disablers.begin(), m_disablers.end(),
                           [ref = platform::Ref<ITappableDisabler>(disabler)](const DisablerData& d) { return d.m_disabler == ref; });
    if (it != m_disablers.end()) m_disablers.erase(it);
}

void ZovUserInputTapWithDisabler::ClearOnStartDrag() {
    std::erase_if(m_disablers, [](const DisablerData& d) { return d.m_clearWhenStartDrag; });
}
