// A stickable's saved record from arbitrary text, read by the component as a load does; whatever
// it keeps must save and read back again.
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/core/app.h"
#include "platform/core/node.h"
#include "play/physics/stick/zov_stickable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ZovStickable* stickable = [] {
        fuzz_support::QuietHeadless();
        new platform::App();  // lives for the whole run, as the game's does
        return platform::Node::Create("Stickable")->AddComponent<ZovStickable>();
    }();
    stickable->ComponentJsonRead(std::string(fuzz_support::Text(data, size)), nullptr);
    const std::string saved = stickable->ComponentSave(nullptr, nullptr, false);
    stickable->ComponentJsonRead(saved, nullptr);
    if (!stickable->SaveModel) __builtin_trap();  // what it saved must read back
    return 0;
}
