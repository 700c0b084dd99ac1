#pragma once
// A play scene through the real App loop for the general props, with a switch object whose
// event log sends scene events.
#include <string>

#include "tests/support/game_scene.h"
#include "tests/support/play_test.h"

namespace props_testing {

// A receiver pattern for an event sent by the "Switch" object.
inline std::string FromSwitch(const std::string& ev, const std::string& extra = "") {
    return R"({"m_type": "Global", "m_senderId": "Switch", "m_eventId": ")" + ev + "\"" + extra + "}";
}

class PropsSceneTest : public game_scene::GameSceneTest {
protected:
    // The play scene with a switch and the given content objects (a JSON list tail).
    ZovGameController* LoadWithSwitch(const std::string& content) {
        game = LoadGameplay(R"({"name": "Switch", "components": [{"type": "ZovObject"}, {"type": "EventLog"}]},)" +
                            content);
        return game;
    }
    void Send(const std::string& ev) {
        Find("Content")->Find("Switch")->GetComponent<play_testing::EventLog>()->Send(ev);
    }
    template <class T>
    T* Get(const std::string& path) {
        platform::Node* n = Find("Content")->Find(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    ZovObject* Obj(const std::string& id) { return game->GetObjectById(id); }

    ZovGameController* game = nullptr;
};

}  // namespace props_testing
