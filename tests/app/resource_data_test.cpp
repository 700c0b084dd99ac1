#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/json_tape.h"
#include "platform/data/component_registry.h"
#include "platform/data/project_settings.h"
#include "platform/data/scene_file.h"
#include "tests/support/test_app.h"

using testing_support::AppTest;
namespace fs = std::filesystem;

namespace {

// Every JSON file of resources/, as "Scenes/Menu.json" relative to the resource root.
std::vector<std::string> ResourceJsonFiles() {
    const fs::path root = fs::path(QLLBY_SOURCE_DIR) / "resources";
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadFile(const std::string& relative) {
    std::ifstream in(fs::path(QLLBY_SOURCE_DIR) / "resources" / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "type" of every component entry anywhere in the document.
void CollectComponentTypes(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        auto components = j.find("components");
        if (components != j.end() && components->is_array())
            for (const auto& c : *components)
                if (c.is_object() && c.contains("type") && c["type"].is_string()) out.push_back(c["type"]);
        for (const auto& [key, value] : j.items()) CollectComponentTypes(value, out);
    } else if (j.is_array()) {
        for (const auto& v : j) CollectComponentTypes(v, out);
    }
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Authored data is checked where it is written: a typo in a layout or template fails here, not
// in a play session.
class ResourceDataTest : public AppTest {};

TEST_F(ResourceDataTest, EveryJsonFileParsesAndNamesOnlyRegisteredComponents) {
    const std::vector<std::string> files = ResourceJsonFiles();
    ASSERT_GT(files.size(), 10u);
    int components = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string text = ReadFile(file);
        ASSERT_TRUE(platform::JsonTape::Parse(text).has_value()) << file << " does not parse";
        std::vector<std::string> types;
        CollectComponentTypes(nlohmann::json::parse(text), types);
        for (const std::string& type : types) {
            ++components;
            EXPECT_TRUE(platform::ComponentRegistry::Has(type)) << file << ": unregistered type \"" << type << "\"";
        }
    }
    EXPECT_GT(components, 100);
}

TEST_F(ResourceDataTest, ScenesAndTemplatesReadWithoutAnUnknownKeyOrBadValue) {
    ASSERT_TRUE(platform::ProjectSettings::Load());  // the game's sorting layers
    int read = 0;
    for (const std::string& file : ResourceJsonFiles()) {
        const bool scene = StartsWith(file, "Scenes/");
        if (!scene && !StartsWith(file, "Templates/")) continue;
        SCOPED_TRACE(file);
        const std::string path = file.substr(0, file.size() - std::string(".json").size());
        log.Clear();
        if (scene) {
            std::vector<std::unique_ptr<platform::Node>> roots;
            EXPECT_TRUE(platform::SceneFile::LoadScene(path, roots));
            EXPECT_FALSE(roots.empty());
        } else {
            EXPECT_NE(platform::SceneFile::LoadTemplate(path), nullptr);
        }
        for (const auto& line : log.lines())
            if (line.level != platform::LogLevel::Info) ADD_FAILURE() << line.text;
        ++read;
    }
    EXPECT_GT(read, 20);
}

}  // namespace

namespace {

// The type table is read row by row and a type's first row wins, so a second row of one type
// (two branches each adding theirs) would silently lose its places.
TEST_F(ResourceDataTest, TheObjectTypeTableHasOneRowPerType) {
    const nlohmann::json table = nlohmann::json::parse(ReadFile("Data/CommonObjectCollisionData.json"));
    std::vector<std::string> types;
    for (const auto& row : table.at("m_commonObjectColsData")) types.push_back(row.at("m_type"));
    std::sort(types.begin(), types.end());
    const auto twice = std::adjacent_find(types.begin(), types.end());
    EXPECT_EQ(twice, types.end()) << "\"" << *twice << "\" has more than one row";
}

}  // namespace
