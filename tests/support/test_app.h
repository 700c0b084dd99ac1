#pragma once
// Shared test scaffolding: a clean App per test, a temp folder, recording behaviours.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/log_capture.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/project_settings.h"
#include "platform/resources/resources.h"

namespace testing_support {

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::string path_;
};

// The first start's privacy notice already accepted in the current persistent data folder, for
// runs of the shipped app that test what lies behind it.
void AcceptPrivacyNotice();

// Every test gets a fresh App with an empty active scene, silent logs it can inspect, and default
// project settings.
class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;
    // An empty scene named `name` becomes the active one (outside any build list).
    platform::Scene& NewScene(const std::string& name = "Test");
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) app.Step(dt);
    }
    // Resources read from tests/fixtures/<sub> for this test.
    void UseFixtureResources(const std::string& sub);

    platform::LogCapture log;
    platform::App app;
};

// A behaviour that writes each hook it receives into a shared journal: "<name>.<Hook>".
class Recorder : public platform::Behaviour {
    QLLBY_COMPONENT(Recorder)

public:
    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    static std::vector<std::string>& Journal();
    void Describe(platform::Fields& f) override;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& hook) { Journal().push_back(label + "." + hook); }
    std::string label = "R";
};

}  // namespace testing_support
