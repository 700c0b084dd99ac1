#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/component_registry.h"
#include "play/engine/components/i_active_component.h"
#include "play/engine/components/i_updateable_component.h"

namespace {

// Every component class the game registers answers for its faces exactly what a cast would: a
// class that gains or loses an interface cannot leave its faces behind.
TEST(ComponentFacesTest, EveryRegisteredClassAnswersAsACastWould) {
    int playComponents = 0, active = 0, updateable = 0, saveable = 0;
    for (const std::string& name : platform::ComponentRegistry::TypeNames()) {
        std::unique_ptr<platform::Component> made = platform::ComponentRegistry::Create(name);
        ASSERT_TRUE(made) << name;
        auto* comp = dynamic_cast<IComponent*>(made.get());
        if (!comp) continue;
        ++playComponents;
        EXPECT_EQ(comp->ComponentFace(), made.get()) << name;
        EXPECT_EQ(comp->ActiveFace(), dynamic_cast<IActiveComponent*>(comp)) << name;
        EXPECT_EQ(comp->UpdateableFace(), dynamic_cast<IUpdateableComponent*>(comp)) << name;
        EXPECT_EQ(comp->SaveableFace(), dynamic_cast<IComponentSaveable*>(comp)) << name;
        active += comp->ActiveFace() != nullptr;
        updateable += comp->UpdateableFace() != nullptr;
        saveable += comp->SaveableFace() != nullptr;
    }
    // The walk met classes of each kind, so the comparisons above were not all of nulls.
    EXPECT_GT(playComponents, active);
    EXPECT_GT(active, 0);
    EXPECT_GT(updateable, 0);
    EXPECT_GT(saveable, 0);
}

}  // namespace
