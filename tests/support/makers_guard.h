#pragma once
#include <array>

#include "play/engine/controllers/zov_game_controller.h"

namespace game_scene {

// The built-in controllers and decider register themselves once per program; a test that
// replaces some puts every one back when it ends, so later tests in the same run see them.
class MakersGuard {
public:
    MakersGuard() {
        for (size_t k = 0; k < m_makers.size(); ++k)
            m_makers[k] = ZovGameController::GetControllerMaker(static_cast<ComponentControllerKind>(k));
        m_decider = ZovGameController::GetGravOrStickDeciderMaker();
    }
    ~MakersGuard() {
        for (size_t k = 0; k < m_makers.size(); ++k)
            ZovGameController::SetControllerMaker(static_cast<ComponentControllerKind>(k), m_makers[k]);
        ZovGameController::SetGravOrStickDeciderMaker(m_decider);
    }
    MakersGuard(const MakersGuard&) = delete;
    MakersGuard& operator=(const MakersGuard&) = delete;

private:
    std::array<ZovGameController::ControllerMaker, static_cast<size_t>(ComponentControllerKind::Count)> m_makers;
    ZovGameController::DeciderMaker m_decider;
};

}  // namespace game_scene
