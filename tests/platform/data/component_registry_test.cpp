/*
 * Checks that the component registry ties one name to one class. Classes are registered by type
 * and then made either by name or in the likeness of an existing component. The name comes from a
 * macro in the class, so the checks cover subclasses that lack it, two classes with equal names,
 * and copies made before and after registration.
 */
#include "platform/data/component_registry.h"

#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/log_capture.h"

using namespace platform;

namespace {

class Parent : public Behaviour {
    QLLBY_COMPONENT(Parent)
};
// Forgot the macro: it would inherit "Parent" as its name and save id.
class ForgetfulChild : public Parent {};
class NamedChild : public Parent {
    QLLBY_COMPONENT(NamedChild)
};

// Checked while compiling, so a mistake here stops the build before a test runs.
static_assert(NamesItself<Parent>);
static_assert(NamesItself<NamedChild>);
static_assert(!NamesItself<ForgetfulChild>, "a subclass without the macro must not pass registration");
static_assert(!NamesItself<Behaviour>);

namespace first {
// Same class name in two namespaces: the registry name is equal, but the types differ.
class RegistryTwin : public Behaviour {
    QLLBY_COMPONENT(RegistryTwin)
public:
    int which = 1;
};
}  // namespace first
namespace second {
class RegistryTwin : public Behaviour {
    QLLBY_COMPONENT(RegistryTwin)
public:
    int which = 2;
};
}  // namespace second

}  // namespace

TEST(ComponentRegistryTest, ANameTakenByAnotherTypeIsAnErrorAndKeepsTheFirst) {
    LogCapture capture;
    ASSERT_TRUE(ComponentRegistry::Register<first::RegistryTwin>());
    // The same type again (a second static registration of it) is not a clash.
    EXPECT_TRUE(ComponentRegistry::Register<first::RegistryTwin>());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    EXPECT_FALSE(ComponentRegistry::Register<second::RegistryTwin>());
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "\"RegistryTwin\" is registered by two different classes"), 1);

    auto made = ComponentRegistry::Create("RegistryTwin");
    // The cast succeeds only for the first class, so the refused registration did not replace it.
    ASSERT_NE(dynamic_cast<first::RegistryTwin*>(made.get()), nullptr);
}

namespace {
class LateRegistered : public Behaviour {
    QLLBY_COMPONENT(LateRegistered)
};
}  // namespace

TEST(ComponentRegistryTest, ACloneIsMadeOfItsSourcesRegisteredTypeAndALaterRegistrationIsSeen) {
    ASSERT_TRUE(ComponentRegistry::Register<NamedChild>());
    ASSERT_TRUE(ComponentRegistry::Register<Parent>());
    NamedChild child;
    Parent parent;
    // Twice over, the second round answered from what the first remembered.
    for (int round = 0; round < 2; ++round) {
        auto fromChild = ComponentRegistry::CreateLike(child);
        auto fromParent = ComponentRegistry::CreateLike(parent);
        ASSERT_NE(fromChild, nullptr);
        ASSERT_NE(fromParent, nullptr);
        EXPECT_EQ(fromChild->TypeName(), "NamedChild");
        EXPECT_EQ(fromParent->TypeName(), "Parent");
        // A Parent must not come back as its subclass, which a mere check for a Parent pointer
        // would let through.
        EXPECT_EQ(dynamic_cast<NamedChild*>(fromParent.get()), nullptr);
    }
    LateRegistered late;
    // This needs LateRegistered to be unregistered so far. The failed lookup must not be
    // remembered as final, or the creation after registration would fail too.
    EXPECT_EQ(ComponentRegistry::CreateLike(late), nullptr);
    ASSERT_TRUE(ComponentRegistry::Register<LateRegistered>());
    auto made = ComponentRegistry::CreateLike(late);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "LateRegistered");
}
