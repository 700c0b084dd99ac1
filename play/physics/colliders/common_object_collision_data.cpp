/*
 * Registers, during static initialisation, the loader that turns a JSON resource into a collision
 * type table.
 */
#include "play/physics/colliders/common_object_collision_data.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/data/json_record.h"

namespace {
// The bool exists so that its initialiser runs the registration.
[[maybe_unused]] const bool kTableLoader = [] {
    platform::Resources::RegisterLoader<CommonObjectCollisionData>(
        [](const std::string& path) -> std::shared_ptr<CommonObjectCollisionData> {
            auto j = platform::Resources::LoadJson(path);
            if (!j) return nullptr;
            auto data = std::make_shared<CommonObjectCollisionData>();
            // Unreadable JSON and a non-object root both give null, so callers must expect no
            // table.
            if (!platform::JsonRecord::FromJsonValue(*j, *data, path)) {
                platform::Log::Warning(path, ": a type table must be a JSON object");
                return nullptr;
            }
            data->SetName(platform::Resources::NameOf(path));
            return data;
        });
    return true;
}();
}  // namespace
