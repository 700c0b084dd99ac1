#pragma once
// Scaffolding for play-engine tests: scene trees from JSON, a scene controller over them, and a
// component that records the events it hears.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/scene_file.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/scene/zov_scene_controller.h"
#include "tests/support/test_app.h"

namespace play_testing {

struct Heard {
    std::string receiver;
    std::string eventId;
    std::string senderId;
    EventScope scope;
};

// Every event its object is offered, in order, into one journal shared by all of them.
class EventLog : public ZovComponentActive {
    QLLBY_COMPONENT(EventLog)

public:
    static std::vector<Heard>& Journal() {
        static std::vector<Heard> j;
        return j;
    }
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        Journal().push_back(Heard{Owner() ? Owner()->ObjectId : "", ev.m_eventId, ev.m_senderId, scope});
        return false;
    }
    // Sends a record of its own; the journal then shows who heard it.
    void Send(const std::string& id) {
        BaseSenderEv ev(id);
        BroadcastEvent(ev);
    }
};

class PlayTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        NewScene();
        EventLog::Journal().clear();
    }

    platform::Node* Load(const std::string& json) {
        return app.scenes().activeScene()->AddRoot(platform::SceneFile::BuildTree(platform::Json::parse(json), "test.json"));
    }

    // A scene controller hosting the objects under `content`, started (three passes) at once.
    ZovSceneController* Start(platform::Node* content) {
        platform::Node* n = platform::Node::Create("SceneController");
        auto* controller = n->AddComponent<ZovSceneController>();
        controller->m_gameContent = content;
        controller->InitSceneController(nullptr);
        controller->StartSceneController(nullptr);
        return controller;
    }

    static ZovObject* Obj(platform::Node* root, const std::string& path) {
        platform::Node* n = path.empty() ? root : root->Find(path);
        return n ? n->GetComponent<ZovObject>() : nullptr;
    }

    // The events heard by one object's logs, as "event<-sender:scope".
    static std::vector<std::string> HeardBy(const std::string& receiver) {
        std::vector<std::string> out;
        for (const Heard& h : EventLog::Journal())
            if (h.receiver == receiver)
                out.push_back(h.eventId + "<-" + h.senderId + ":" + std::to_string(static_cast<int>(h.scope)));
        return out;
    }
};

}  // namespace play_testing
