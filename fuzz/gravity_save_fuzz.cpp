// A gravitable's saved record from arbitrary text, read by the component as a load does; what
// it then saves must read back as a record.
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/core/app.h"
#include "platform/core/node.h"
#include "platform/data/json_record.h"
#include "play/physics/gravity/zov_gravity_save_model.h"
#include "play/physics/gravity/zov_gravityable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ZovGravityable* gravityable = [] {
        fuzz_support::QuietHeadless();
        new platform::App();  // lives for the whole run, as the game's does
        return platform::Node::Create("Gravityable")->AddComponent<ZovGravityable>();
    }();
    gravityable->ComponentJsonRead(std::string(fuzz_support::Text(data, size)), nullptr);
    const std::string saved = gravityable->ComponentSave(nullptr, nullptr, false);
    ZovGravitySaveModel model;
    if (platform::JsonRecord::FromJson(saved, model) != platform::JsonRecord::ParseResult::Ok) __builtin_trap();
    return 0;
}
