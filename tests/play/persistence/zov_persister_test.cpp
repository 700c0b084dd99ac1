#include "play/persistence/zov_persister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/persistence/game_persisters.h"
#include "framework/persistence/json_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ZovPersisterTest : public AppTest {
protected:
    ZovPersisterTest() {
        FileSystem::SetPersistentDataPath(data.path());
        NewScene();
    }
    ~ZovPersisterTest() override { FileSystem::SetPersistentDataPath(""); }

    // A persister under its own registry, started as the app starts it: a new run of the app.
    ZovPersister* Run() {
        Node* root = Node::Create("Persisters");
        registry = root->AddComponent<GamePersisters>();
        Node::Create("App", root)->AddComponent<ZovPersister>();
        registry->InitSystem();
        return registry->GetPersister<ZovPersister>();
    }
    std::string FileText() const { return ReadFile(data.File("zovdata.txt")); }

    TempDir data;
    GamePersisters* registry = nullptr;
};

TEST_F(ZovPersisterTest, AFreshInstallWritesTheDefaultsAndNamesFromZero) {
    ZovPersister* p = Run();
    ASSERT_TRUE(p);
    EXPECT_EQ(ZovPersister::GetPath(), data.File("zovdata.txt"));
    EXPECT_TRUE(log.Contains("zov data doesnt exist, create new"));
    EXPECT_EQ(FileText(), R"({"m_bgmVolume":1.0,"m_soundVolume":1.0,"m_runtimeObjectCount":0})");
    EXPECT_EQ(p->BGMVolume(), 1.0f);
    EXPECT_EQ(p->SoundVolume(), 1.0f);
    EXPECT_EQ(p->GameSceneName, "");
    EXPECT_EQ(p->ToGameCount, 1);
    EXPECT_TRUE(p->FromMenu);

    EXPECT_EQ(p->GenerateName(), "0");
    EXPECT_EQ(p->GenerateName(), "1");
    EXPECT_EQ(p->RuntimeObjectCount(), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// Objects created during play are saved under their generated names, so a name handed out
// before a crash or a quit must never come back after the restart.
TEST_F(ZovPersisterTest, ARestartNeverHandsOutANameAgain) {
    ZovPersister* first = Run();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(first->GenerateName());
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2"}));
    // No save of the registry: the app ends without leaving a play scene.
    Object::DestroyImmediate(registry->gameObject());

    log.Clear();
    ZovPersister* second = Run();
    EXPECT_FALSE(log.Contains("doesnt exist")) << "the file was there";
    EXPECT_EQ(second->GenerateName(), "3");

    // A name handed out while the disk refuses the write still counts; the next write catches up.
    FileSystem::SetWriteFailureForTest(true);
    EXPECT_EQ(second->GenerateName(), "4");
    EXPECT_EQ(second->GenerateName(), "5");
    Object::DestroyImmediate(registry->gameObject());
    EXPECT_EQ(Run()->GenerateName(), "6");
}

TEST_F(ZovPersisterTest, VolumesAndCounterTravelThroughTheFile) {
    ZovPersister* p = Run();
    p->SetBGMVolume(0.35f);
    p->SetSoundVolume(0);
    p->SetRuntimeObjectCount(41);
    p->GameSceneName = "ferlaroom1";
    p->ToGameCount = 4;
    p->FromMenu = false;
    registry->SaveAll();
    EXPECT_EQ(FileText(), R"({"m_bgmVolume":0.35,"m_soundVolume":0.0,"m_runtimeObjectCount":41})");
    Object::DestroyImmediate(registry->gameObject());

    ZovPersister* back = Run();
    EXPECT_EQ(back->BGMVolume(), 0.35f);
    EXPECT_EQ(back->SoundVolume(), 0.0f);
    EXPECT_EQ(back->GenerateName(), "41");
    // What only lives while the app runs starts over.
    EXPECT_EQ(back->GameSceneName, "");
    EXPECT_EQ(back->ToGameCount, 1);
    EXPECT_TRUE(back->FromMenu);

    // The registry's reset leaves everything as it is.
    registry->ResetPersisters();
    EXPECT_EQ(back->RuntimeObjectCount(), 42);
    EXPECT_EQ(back->BGMVolume(), 0.35f);
}

// A file that is not the record is kept aside and the defaults replace it; play goes on.
TEST_F(ZovPersisterTest, AnUnreadableFileIsMovedAsideAndTheDefaultsUsed) {
    const std::pair<const char*, const char*> cases[] = {
        {"empty", ""},
        {"torn", R"({"m_bgmVolume":0.5,"m_soundVol)"},
        {"not json", "zov"},
        {"a list", "[0.5,0.5,7]"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        log.Clear();
        // Bad copies are never replaced: drop the previous case's, so this one lands at ".bad".
        std::filesystem::remove(data.File("zovdata.txt.bad"));
        data.Write("zovdata.txt", text);
        ZovPersister* p = Run();
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "zovdata.txt cannot be read"), 1);
        EXPECT_TRUE(log.Contains("zov data doesnt exist, create new"));
        EXPECT_EQ(ReadFile(data.File("zovdata.txt.bad")), text);
        EXPECT_EQ(FileText(), R"({"m_bgmVolume":1.0,"m_soundVolume":1.0,"m_runtimeObjectCount":0})");
        EXPECT_EQ(p->GenerateName(), "0");
        Object::DestroyImmediate(registry->gameObject());
    }
}

// Values that no save of the app writes are logged and brought back into range.
TEST_F(ZovPersisterTest, OutOfRangeValuesAreLoggedAndMended) {
    struct Case {
        const char* what;
        const char* text;
        float music, sound;
        const char* firstName;
        int warnings;
    };
    const Case cases[] = {
        {"a field of the wrong kind keeps its default", R"({"m_bgmVolume":0.5,"m_runtimeObjectCount":"many"})", 0.5f, 1,
         "0", 1},
        {"a missing field keeps its default", R"({"m_runtimeObjectCount":12})", 1, 1, "12", 0},
        {"a negative counter starts at zero", R"({"m_runtimeObjectCount":-4})", 1, 1, "0", 1},
        {"volumes are clamped", R"({"m_bgmVolume":3,"m_soundVolume":-0.5})", 1, 0, "0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        data.Write("zovdata.txt", c.text);
        ZovPersister* p = Run();
        EXPECT_FALSE(fs::exists(data.File("zovdata.txt.bad")));
        EXPECT_EQ(p->BGMVolume(), c.music);
        EXPECT_EQ(p->SoundVolume(), c.sound);
        EXPECT_EQ(p->GenerateName(), c.firstName);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        Object::DestroyImmediate(registry->gameObject());
    }
}

TEST_F(ZovPersisterTest, TheCounterStopsAtItsLargestValueInsteadOfWrapping) {
    data.Write("zovdata.txt", R"({"m_runtimeObjectCount":2147483646})");
    ZovPersister* p = Run();
    EXPECT_EQ(p->GenerateName(), "2147483646");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(p->GenerateName(), "2147483647");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "maximum"), 1);
    EXPECT_EQ(p->GenerateName(), "2147483647");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "maximum"), 2);
    EXPECT_EQ(p->RuntimeObjectCount(), 2147483647);
}

}  // namespace
