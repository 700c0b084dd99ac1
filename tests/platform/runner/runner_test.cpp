#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/runner/runner.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::TempDir;

namespace {

std::optional<RunOptions> ParseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "qllby");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return Runner::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(RunnerTest, ParsesTheExecutableOptions) {
    auto o = ParseArgs({"--headless", "--frames", "12", "--data-dir", "/tmp/d", "--scene", "Demo", "--screenshot",
                        "/tmp/s.png", "--fail-on-error"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->scene, "Demo");
    EXPECT_EQ(o->screenshot, "/tmp/s.png");
    EXPECT_TRUE(o->failOnError);
    Log::SetEcho(false);
    for (auto bad : std::vector<std::vector<std::string>>{{"--frames"}, {"--frames", "x"}, {"--frames", "-1"},
                                                          {"--bogus"}, {"--scene"}})
        EXPECT_FALSE(ParseArgs(bad)) << bad[0];
    Log::SetEcho(true);
}

TEST(RunnerTest, RunsAHeadlessSceneAndReportsErrorsWhenAsked) {
    TempDir res;
    res.Write("ProjectSettings.json", R"({"scenes": ["Scenes/Only"]})");
    res.Write("Scenes/Only.json", R"({"name": "Only", "children": [{"name": "A"}]})");
    TempDir data;
    RunOptions o;
    o.headless = true;
    o.frames = 5;
    o.resources = res.path();
    o.dataDir = data.path();
    o.failOnError = true;
    Log::SetEcho(false);
    Log::ResetCounts();
    EXPECT_EQ(Runner::Run(o), 0);
    o.scene = "Missing";
    EXPECT_NE(Runner::Run(o), 0) << "an unknown start scene fails the run";
    Log::SetEcho(true);
    Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
}

}  // namespace
