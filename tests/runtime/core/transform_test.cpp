// World and local poses through parenting.
#include <gtest/gtest.h>

#include "runtime/core/engine.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        parentObject = GameObject::Create("Parent");
        childObject = GameObject::Create("Child");
        parent().set_position(Vector3(10, 0, 0));
        parent().set_eulerAngles(Vector3(0, 90, 0));
        parent().set_localScale(Vector3(2, 2, 2));
        child().set_position(Vector3(10, 0, 5));
    }
    Transform& parent() { return parentObject->transform(); }
    Transform& child() { return childObject->transform(); }

    runtime::Engine engine;
    Ref<GameObject> parentObject, childObject;
};

TEST_F(TransformTest, ParentingKeepsTheWorldPoseWhenAsked) {
    child().SetParent(&parent(), true);
    ExpectNear(child().position(), Vector3(10, 0, 5));
    // 5 m ahead of a parent turned right is 5 m to its left, halved by its scale.
    ExpectNear(child().localPosition(), Vector3(-2.5f, 0, 0));
    ExpectNear(child().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, child().eulerAngles().y), 0.0f, 1e-3f);
    EXPECT_EQ(child().parent(), &parent());
    EXPECT_EQ(parent().childCount(), 1);
    EXPECT_EQ(engine.sceneRoots().size(), 1u);
}

TEST_F(TransformTest, ParentingKeepsTheLocalPoseOtherwise) {
    child().SetParent(&parent(), false);
    ExpectNear(child().localPosition(), Vector3(10, 0, 5));
    // Turned 90° right: local +Z (5) becomes world +X, local +X (10) becomes world -Z; scaled by 2.
    ExpectNear(child().position(), Vector3(10 + 10, 0, -20));
    ExpectNear(child().forward(), Vector3(1, 0, 0));
    ExpectNear(child().TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    ExpectNear(child().InverseTransformDirection(Vector3(1, 0, 0)), Vector3(0, 0, 1));
    ExpectNear(child().InverseTransformPoint(child().TransformPoint(Vector3(1, 2, 3))), Vector3(1, 2, 3));

    child().SetParent(nullptr, true);
    ExpectNear(child().position(), Vector3(20, 0, -20));
    EXPECT_EQ(engine.sceneRoots().size(), 2u);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
    child().LookAt(Vector3(10, 0, -5));
    ExpectNear(child().forward(), Vector3(0, 0, -1));
    EXPECT_NEAR(child().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(TransformTest, FindWalksChildPathsAndRefusesCycles) {
    child().SetParent(&parent(), false);
    auto grandchild = GameObject::Create("Grand");
    grandchild->transform().SetParent(&child(), false);
    EXPECT_EQ(parent().Find("Child/Grand"), &grandchild->transform());
    EXPECT_EQ(parent().Find("Child/Missing"), nullptr);

    parent().SetParent(&grandchild->transform());
    EXPECT_EQ(parent().parent(), nullptr) << "a parent cannot move under its own descendant";
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    parentObject->SetActive(false);
    child().SetParent(&parent());
    EXPECT_TRUE(childObject->activeSelf());
    EXPECT_FALSE(childObject->activeInHierarchy());
}

}  // namespace
