/*
 * Gives collision tests a fresh scene with the project settings loaded, plus static helpers that
 * place nodes and box colliders in it. The name helpers flatten query results into strings, so a
 * test can compare a whole result, order included, in one assertion.
 */
#pragma once
// Scene helpers shared by the collision tests.
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/data/project_settings.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "tests/support/test_app.h"

namespace physics_test {

// A live scene with the project's collision layers ("Surface" 6, "Collider" 7...).
class PhysicsTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        NewScene();
        // A failed load is fatal here, so GoogleTest skips the test body.
        ASSERT_TRUE(platform::ProjectSettings::Load());
    }

public:
    static platform::Node* MakeNode(const std::string& name, platform::Vector3 pos, float rot = 0,
                                    platform::Node* parent = nullptr) {
        platform::Node* n = platform::Node::Create(name, parent);
        // Position and rotation are local: under a parent they are relative to it, not world
        // values.
        n->SetLocalPosition(pos);
        n->SetLocalRotationZ(rot);
        return n;
    }
    static platform::BoxCollider2D* Box(const std::string& name, platform::Vector3 pos, platform::Vector2 size,
                                        float rot = 0, platform::Node* parent = nullptr) {
        auto* b = MakeNode(name, pos, rot, parent)->AddComponent<platform::BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
    static std::vector<std::string> Names(const std::vector<platform::Collider2D*>& list) {
        std::vector<std::string> out;
        // A null entry becomes a placeholder, so the result keeps the list's length and order.
        for (auto* c : list) out.push_back(c ? c->name() : "<null>");
        return out;
    }
    static std::vector<std::string> Names(const std::vector<platform::RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider ? h.collider->name() : "<null>");
        return out;
    }
};

}  // namespace physics_test
