// Animator state machines (and their inline clips) from arbitrary JSON. A controller that loads
// is also run for a few steps with its parameters flipped, since bad data may only show once
// states are entered and transitions taken.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/core/json_text.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/app.h"
#include "platform/data/scene_file.h"
#include "platform/resources/resources.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static App* app = [] {
        fuzz_support::QuietHeadless();
        return new App();
    }();
    (void)app;
    // Read as the game reads its files: bounded while parsed.
    const std::optional<Json> parsed = platform::JsonText::Parse(fuzz_support::Text(data, size));
    if (!parsed) return 0;
    const Json& json = *parsed;
    if (auto controller = AnimatorController::FromJson(json, "fuzz.json")) {
        std::unique_ptr<Node> node = SceneFile::BuildTree(Json{{"name", "Animated"}}, "fuzz.json");
        auto* animator = node->AddComponent<Animator>();
        animator->SetUpdateMode(AnimatorUpdateMode::Manual);
        animator->SetRuntimeAnimatorController(controller);
        for (int step = 0; step < 6; ++step) {
            for (const auto& p : controller->parameters()) {
                animator->SetBool(p.name, step % 2 == 0);
                animator->SetInteger(p.name, step);
                animator->SetFloat(p.name, static_cast<float>(step) * 0.5f);
                if (step == 3) animator->SetTrigger(p.name);
            }
            animator->Update(0.25f);
        }
    }
    Resources::UnloadAll();
    return 0;
}
