/*
 * Teaches the resource system to read ZovPathMoverData from JSON, through a loader registered
 * during static initialisation.
 */
#include "props/rides/zov_path_mover_data.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/data/json_record.h"

namespace {
// The flag's value is not needed; it exists so that its initialiser runs.
[[maybe_unused]] const bool kPathMoverDataLoader = [] {
    platform::Resources::RegisterLoader<ZovPathMoverData>([](const std::string& path) -> std::shared_ptr<ZovPathMoverData> {
        auto j = platform::Resources::LoadJson(path);
        // No JSON gives null without a message here, while JSON that cannot fill the record also
        // logs a warning.
        if (!j) return nullptr;
        auto data = std::make_shared<ZovPathMoverData>();
        if (!platform::JsonRecord::FromJsonValue(*j, *data, path)) {
            platform::Log::Warning(path, ": path mover settings must be a JSON object");
            return nullptr;
        }
        data->SetName(platform::Resources::NameOf(path));
        return data;
    });
    return true;
}();
}  // namespace
