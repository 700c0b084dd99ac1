// A process killed while it saves its location never leaves a torn or half-replaced file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/play/persistence/location_scene.h"

using namespace location_scene;
using platform::FileSystem;

namespace {

// A child process saves the location over and over, switching between two shelf positions, until
// the parent kills it after a random delay. The parent then reads the file and accepts only one of
// the two complete texts recorded beforehand. After each kill it also checks that nothing but the
// child's own temporary files was left, and sweeps them away.
class LocationSaveKillTest : public LocationTest {};

TEST_F(LocationSaveKillTest, AKillAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    ASSERT_TRUE(Enter());
    platform::Node* shelf = Find("Content/GameplayGroup/Shelf");
    ASSERT_TRUE(shelf);
    auto saveAt = [&](float x) {
        shelf->SetLocalPosition({x, 0, 0});
        Location()->Save(Registry()->serializer());
    };
    saveAt(-3);
    const std::string left = SaveText();
    saveAt(3);
    const std::string right = SaveText();
    // The two texts must differ, or the child's saves would never change the file and a
    // replacement could not be seen.
    ASSERT_NE(left, right);
    ASSERT_FALSE(left.empty());

    // The fixed seed repeats the same delays in each run, though the moment a kill lands still
    // depends on scheduling.
    std::mt19937 random(24);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int leftovers = 0;
    for (int kill = 0; kill < 60; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < 1000000; ++i) saveAt(i % 2 ? 3.0f : -3.0f);
            // The child must not return into the test runner, so it ends here even if all its
            // saves finish.
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end ensures that it can no longer write while the files are
        // read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was still saving when it was killed";

        const std::string text = SaveText();
        ASSERT_TRUE(text == left || text == right) << "kill " << kill << " left: " << text.substr(0, 200);
        // A kill between writing the temporary file and the rename leaves that file behind; the
        // start-up sweep removes it, and nothing else is ever left.
        const auto files = FileSystem::ListFiles(data.File("SceneData"), "*");
        for (const auto& f : files)
            if (f != std::string(kLocation) + ".json") {
                EXPECT_EQ(f.rfind(".qllby-" + std::to_string(child) + "-", 0), 0u) << f;
                ++leftovers;
            }
        FileSystem::RemoveStaleTemporaryFiles();
        EXPECT_EQ(FileSystem::ListFiles(data.File("SceneData"), "*"),
                  std::vector<std::string>{std::string(kLocation) + ".json"});
    }
    RecordProperty("temporary files swept", leftovers);
}

}  // namespace
