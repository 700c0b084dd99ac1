/*
 * Registers a resource loader that turns a JSON file into a named SensitivityData, or gives null
 * when the file can't be loaded or read as a record.
 */
#include "play/engine/motion/sensitivity_data.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/data/json_record.h"

namespace {
// Initializing this constant runs the lambda, which registers the loader without an explicit call.
[[maybe_unused]] const bool kSensitivityLoader = [] {
    platform::Resources::RegisterLoader<SensitivityData>([](const std::string& path) -> std::shared_ptr<SensitivityData> {
        auto j = platform::Resources::LoadJson(path);
        if (!j) return nullptr;
        auto data = std::make_shared<SensitivityData>();
        if (!platform::JsonRecord::FromJsonValue(*j, *data, path)) {
            platform::Log::Warning(path, ": a sensitivity must be a JSON object");
            return nullptr;
        }
        data->SetName(platform::Resources::NameOf(path));
        return data;
    });
    return true;
}();
}  // namespace
