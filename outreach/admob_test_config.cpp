/*
 * Registers a loader that turns a JSON resource into an AdmobTestConfig, named after its path, or
 * into null when the file can't be loaded or isn't an object.
 */
#include "outreach/admob_test_config.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/data/json_record.h"

namespace {
// The lambda runs during static initialisation for its side effect; the bool merely gives it
// something to initialise.
[[maybe_unused]] const bool kAdmobTestConfigLoader = [] {
    platform::Resources::RegisterLoader<AdmobTestConfig>([](const std::string& path) -> std::shared_ptr<AdmobTestConfig> {
        auto j = platform::Resources::LoadJson(path);
        if (!j) return nullptr;
        auto data = std::make_shared<AdmobTestConfig>();
        if (!platform::JsonRecord::FromJsonValue(*j, *data, path)) {
            platform::Log::Warning(path, ": an AdMob test configuration must be a JSON object");
            return nullptr;
        }
        data->SetName(platform::Resources::NameOf(path));
        return data;
    });
    return true;
}();
}  // namespace
