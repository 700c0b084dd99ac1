/*
 * Tests command line parsing, whole headless runs, and the clean-up at start. Runs use temporary
 * resource and data folders and are judged by their exit code and by the files left on disk.
 * Runner and Log work on process-wide state, so the tests put the log echo and resource root back
 * for those that follow.
 */
#include <gtest/gtest.h>

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/runner/runner.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::TempDir;

namespace {

// Puts a program name in front, as in a real argv. That insert has to come before the pointers are
// taken, since it can move the strings; args is a copy owned by this function, so the pointers
// last through Parse.
std::optional<RunOptions> ParseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "qllby");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return Runner::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(RunnerTest, ParsesTheExecutableOptions) {
    auto o = ParseArgs({"--headless", "--frames", "12", "--data-dir", "/tmp/d", "--scene", "Demo", "--location", "Room1",
                        "--screenshot", "/tmp/s.png", "--fail-on-error"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->scene, "Demo");
    EXPECT_EQ(o->location, "Room1");
    EXPECT_EQ(o->screenshot, "/tmp/s.png");
    EXPECT_TRUE(o->failOnError);
    Log::SetEcho(false);
    // Covers options with their value missing, a frame count that is no number or is negative, and
    // an unknown option.
    for (auto bad : std::vector<std::vector<std::string>>{{"--frames"}, {"--frames", "x"}, {"--frames", "-1"},
                                                          {"--bogus"}, {"--scene"}, {"--location"}})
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
    // Log keeps the counts, not the run, so errors from earlier tests are cleared before
    // failOnError is used.
    Log::ResetCounts();
    EXPECT_EQ(Runner::Run(o), 0);
    // Not among the "scenes" of ProjectSettings.json, and there is no file for it either.
    o.scene = "Missing";
    EXPECT_NE(Runner::Run(o), 0) << "an unknown start scene fails the run";
    Log::SetEcho(true);
    Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
}

TEST(RunnerTest, StartRemovesTemporaryFilesOfInterruptedSaves) {
    TempDir res;
    res.Write("ProjectSettings.json", R"({"scenes": ["Scenes/Only"]})");
    res.Write("Scenes/Only.json", R"({"name": "Only"})");
    TempDir data;
    // Pid 0 is never a running process that could still be writing.
    data.Write(".qllby-0-4.tmp", "half a save");
    // The second naming pattern: here the suffix follows the name of the file being saved, and it
    // lies in a subfolder, so the clean-up has to descend.
    data.Write("Locations/kitchen.json.tmp-0-1", "half a save");
    data.Write("Locations/kitchen.json", "{}");
    RunOptions o;
    o.headless = true;
    o.frames = 1;
    o.resources = res.path();
    o.dataDir = data.path();
    Log::SetEcho(false);
    EXPECT_EQ(Runner::Run(o), 0);
    Log::SetEcho(true);
    EXPECT_FALSE(std::filesystem::exists(data.File(".qllby-0-4.tmp")));
    EXPECT_FALSE(std::filesystem::exists(data.File("Locations/kitchen.json.tmp-0-1")));
    // The finished file shares its name with the leftover and must survive.
    EXPECT_TRUE(std::filesystem::exists(data.File("Locations/kitchen.json")));
    Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
    // The run was given a data folder local to this test, so the path is cleared for later tests.
    FileSystem::SetPersistentDataPath("");
}

}  // namespace
