// Cached world values against values rebuilt from the local poses, under writes and reads in
// every order, so a cache left stale by a write shows up as a mismatch.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

float SafeAxis(float v) { return v == 0.0f ? 1.0f : v; }

Matrix4x4 ReferenceWorld(const Node* n) {
    Matrix4x4 m = Matrix4x4::TRS(n->localPosition(), n->localRotation(), n->localScale());
    return n->parent() ? ReferenceWorld(n->parent()) * m : m;
}

Matrix4x4 ReferenceInverse(const Node* n) {
    const Vector3 s = n->localScale();
    Matrix4x4 inv =
        Matrix4x4::TRS(n->localPosition(), n->localRotation(), {SafeAxis(s.x), SafeAxis(s.y), SafeAxis(s.z)})
            .Inverse();
    return n->parent() ? inv * ReferenceInverse(n->parent()) : inv;
}

Quaternion ReferenceRotation(const Node* n) {
    return n->parent() ? ReferenceRotation(n->parent()) * n->localRotation() : n->localRotation();
}

Vector3 ReferenceLossy(const Node* n) {
    return n->parent() ? Vector3::Scale(ReferenceLossy(n->parent()), n->localScale()) : n->localScale();
}

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, const std::string& what) {
    for (int i = 0; i < 16; ++i) ASSERT_NEAR(a.m[i], b.m[i], 2e-3f * (1 + std::fabs(b.m[i]))) << what << " [" << i << "]";
}

class NodeTransformTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }
};

// Random writes and reads on a small tree: each read compares one cached value with the value
// rebuilt from scratch. Reads in between writes leave some nodes current and some stale, which is
// where a write that stops marking too early would leave an old value behind.
TEST_F(NodeTransformTest, CachedWorldValuesMatchValuesRebuiltFromLocalPoses) {
    std::vector<Node*> nodes{Node::Create("R0"), Node::Create("R1")};
    for (int i = 0; i < 8; ++i) nodes.push_back(Node::Create("N" + std::to_string(i), nodes[static_cast<size_t>(i / 2)]));
    std::mt19937 rng(20261226);
    auto pick = [&] { return nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)]; };
    auto value = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto scale = [&] {
        float v = value(0.5f, 2.0f);
        return std::uniform_int_distribution<int>(0, 5)(rng) == 0 ? -v : v;
    };

    for (int step = 0; step < 3000; ++step) {
        Node* n = pick();
        const std::string what = "step " + std::to_string(step) + " on " + n->name();
        switch (std::uniform_int_distribution<int>(0, 11)(rng)) {
            case 0: n->SetLocalPosition({value(-5, 5), value(-5, 5), value(-1, 1)}); break;
            case 1: n->SetLocalRotationZ(value(-180, 180)); break;
            case 2: n->SetLocalEulerAngles({value(-40, 40), value(-40, 40), value(-180, 180)}); break;
            case 3: n->SetLocalScale({scale(), scale(), scale()}); break;
            case 4: n->SetPosition({value(-5, 5), value(-5, 5), 0}); break;
            case 5: {
                Node* to = pick();
                if (!to->IsChildOf(n)) n->SetParent(to == n->parent() ? nullptr : to, rng() % 2 == 0);
                break;
            }
            case 6: ExpectNear(n->localToWorldMatrix(), ReferenceWorld(n), what + " world"); break;
            case 7: ExpectNear(n->worldToLocalMatrix(), ReferenceInverse(n), what + " inverse"); break;
            case 8: {
                const Vector3 p{value(-9, 9), value(-9, 9), 0};
                const Vector3 got = n->InverseTransformPoint(p);
                const Vector3 want = ReferenceInverse(n).MultiplyPoint3x4(p);
                ASSERT_NEAR((got - want).Magnitude(), 0, 2e-3f * (1 + want.Magnitude())) << what;
                break;
            }
            case 9: {
                const Quaternion got = n->rotation(), want = ReferenceRotation(n);
                ASSERT_NEAR(std::fabs(Quaternion::Dot(got, want)), 1, 1e-4f) << what;
                break;
            }
            case 10: {
                const Vector3 got = n->lossyScale(), want = ReferenceLossy(n);
                ASSERT_NEAR((got - want).Magnitude(), 0, 1e-3f * (1 + want.Magnitude())) << what;
                break;
            }
            case 11: {
                const Vector3 got = n->position(), want = ReferenceWorld(n).GetPosition();
                ASSERT_NEAR((got - want).Magnitude(), 0, 2e-3f * (1 + want.Magnitude())) << what;
                break;
            }
        }
    }
}

// Readers such as colliders compare versions; a version read once must change after any later
// write above the node, however many writes pile up before the next read.
TEST_F(NodeTransformTest, TransformVersionChangesAfterEveryWriteAboveSinceTheLastRead) {
    Node* root = Node::Create("Root");
    Node* mid = Node::Create("Mid", root);
    Node* leaf = Node::Create("Leaf", mid);
    uint64_t v = leaf->transformVersion();
    EXPECT_EQ(leaf->transformVersion(), v) << "no write, no change";
    root->SetLocalPosition({1, 0, 0});
    mid->SetLocalScale({2, 2, 1});
    root->SetLocalRotationZ(10);
    const uint64_t afterWrites = leaf->transformVersion();
    EXPECT_NE(afterWrites, v);
    EXPECT_EQ(leaf->transformVersion(), afterWrites);
    (void)mid->worldToLocalMatrix();  // leaves mid's world current and the leaf stale
    root->SetLocalPosition({2, 0, 0});
    EXPECT_NE(leaf->transformVersion(), afterWrites);
    EXPECT_NEAR(leaf->position().x, 2, 1e-5);
}

// A collider under a parent reads the parent's writes at once, between and after other reads.
TEST_F(NodeTransformTest, ColliderBoundsFollowAParentWriteAtOnce) {
    Node* parent = Node::Create("Parent");
    Node* child = Node::Create("Child", parent);
    child->SetLocalPosition({1, 0, 0});
    auto* box = child->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    EXPECT_NEAR(box->bounds().center.x, 1, 1e-5);
    parent->SetLocalScale({3, 3, 1});
    EXPECT_NEAR(box->bounds().size().x, 6, 1e-4);
    EXPECT_NEAR(box->bounds().center.x, 3, 1e-4);
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({1, 1, 1});
    EXPECT_NEAR(box->bounds().center.x, 11, 1e-4);
    EXPECT_NEAR(box->bounds().size().x, 2, 1e-4);
}

}  // namespace
