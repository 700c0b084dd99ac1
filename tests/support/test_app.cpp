/*
 * Gives each test a known start: built-in resources, default project settings, silent logs and an
 * empty journal. These are static and shared by the tests of a run, so the AppTest constructor
 * sets them again each time. Empty scenes are made by writing a small JSON file into a temporary
 * folder and loading it through the app's scene manager.
 */
#include "tests/support/test_app.h"

#include <fstream>
#include <random>

#include "platform/core/file_system.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("qllby-test-" + std::to_string(rd()));
        std::error_code ec;
        // False when the folder already exists, so a name in use leads to another random number,
        // not to a shared folder.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void AcceptPrivacyNotice() {
    const std::string path = platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), "privacypolicy.txt");
    std::ofstream(path, std::ios::binary) << R"({"m_firstStart":false})";
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

AppTest::AppTest() {
    platform::Log::SetEcho(false);
    platform::ProjectSettings::ResetToDefaults();
    platform::Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
    Recorder::Journal().clear();
}

AppTest::~AppTest() {
    platform::Resources::UnloadAll();
    platform::Log::SetEcho(true);
}

platform::Scene& AppTest::NewScene(const std::string& name) {
    // A build list of one scene file that holds nothing, then loaded at once.
    static TempDir dir;
    dir.Write("Scenes/" + name + ".json", "{\"name\":\"" + name + "\",\"children\":[]}");
    platform::Resources::SetRoot(dir.path());
    app.scenes().SetBuildList({"Scenes/" + name});
    app.scenes().LoadSceneNow(name);
    // The temporary root lasts only for the load. This also replaces a fixture root set earlier,
    // so UseFixtureResources has to come after NewScene.
    platform::Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
    return *app.scenes().activeScene();
}

void AppTest::UseFixtureResources(const std::string& sub) {
    platform::Resources::SetRoot(std::string(QLLBY_FIXTURES_DIR) + "/" + sub);
}

std::vector<std::string>& Recorder::Journal() {
    static std::vector<std::string> j;
    return j;
}

void Recorder::Describe(platform::Fields& f) { f.Field("label", label); }

QLLBY_REGISTER_COMPONENT(Recorder);

}  // namespace testing_support
