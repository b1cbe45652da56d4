// World and local poses through parenting.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/core/engine.h"

namespace {

// Checks that positions, rotations and scales stay right when objects are parented, moved and
// turned. The first tests compare poses with values worked out by hand, within a small tolerance.
// The last one builds a chain of objects, reads its world values, changes one link and compares
// the result exactly with a new chain made from the same local values. That order matters: a kept
// world value can only be caught out of date if it was read before the change.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // The parent stands at x = 10, turned 90° right and doubled in size, so that position,
    // rotation and scale all take part in the results. The child starts as a separate root, and
    // each test parents it in its own way.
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
    // Half the size under a parent of scale 2 leaves the child's world scale at 1.
    ExpectNear(child().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    // Compared as an angle difference, so that a yaw reported just under 360 still counts as 0.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, child().eulerAngles().y), 0.0f, 1e-3f);
    EXPECT_EQ(child().parent(), &parent());
    EXPECT_EQ(parent().childCount(), 1);
    // The child has left the list of scene roots, and only the parent is still in it.
    EXPECT_EQ(engine.sceneRoots().size(), 1u);
}

TEST_F(TransformTest, ParentingKeepsTheLocalPoseOtherwise) {
    child().SetParent(&parent(), false);
    ExpectNear(child().localPosition(), Vector3(10, 0, 5));
    // Turned 90° right: local +Z (5) becomes world +X, local +X (10) becomes world -Z; scaled by 2.
    ExpectNear(child().position(), Vector3(10 + 10, 0, -20));
    ExpectNear(child().forward(), Vector3(1, 0, 0));
    // A direction is turned but not scaled: the result has length 1 although the parent's scale is
    // 2.
    ExpectNear(child().TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    ExpectNear(child().InverseTransformDirection(Vector3(1, 0, 0)), Vector3(0, 0, 1));
    // There and back through a turned, scaled and shifted pose must return the same point.
    ExpectNear(child().InverseTransformPoint(child().TransformPoint(Vector3(1, 2, 3))), Vector3(1, 2, 3));

    // Now the world pose is what is kept. The child stays where its parent had put it and becomes
    // a root again.
    child().SetParent(nullptr, true);
    ExpectNear(child().position(), Vector3(20, 0, -20));
    EXPECT_EQ(engine.sceneRoots().size(), 2u);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
    child().LookAt(Vector3(10, 0, -5));
    ExpectNear(child().forward(), Vector3(0, 0, -1));
    // From z = 5 to z = -5 at the same x is straight back along world Z, a half turn.
    EXPECT_NEAR(child().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(TransformTest, FindWalksChildPathsAndRefusesCycles) {
    child().SetParent(&parent(), false);
    auto grandchild = GameObject::Create("Grand");
    grandchild->transform().SetParent(&child(), false);
    EXPECT_EQ(parent().Find("Child/Grand"), &grandchild->transform());
    EXPECT_EQ(parent().Find("Child/Missing"), nullptr);

    parent().SetParent(&grandchild->transform());
    // The refused call leaves the hierarchy as it was. Had it been accepted, walking up from any
    // of the three objects would never reach a root.
    EXPECT_EQ(parent().parent(), nullptr) << "a parent cannot move under its own descendant";
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    parentObject->SetActive(false);
    child().SetParent(&parent());
    // The child's own switch is untouched. Only the state that takes its ancestors into account
    // changes.
    EXPECT_TRUE(childObject->activeSelf());
    EXPECT_FALSE(childObject->activeInHierarchy());
}

// The same chain of local poses built anew: its world values have never been kept.
Transform& Twin(const Transform& original, std::vector<Ref<GameObject>>& made) {
    // Goes up to the root first, so the twin of the parent exists before its child is attached to
    // it.
    Transform* parentTwin = original.parent() ? &Twin(*original.parent(), made) : nullptr;
    made.push_back(GameObject::Create("Twin"));
    Transform& twin = made.back()->transform();
    // With false no local value is converted through the parent, and the setters below copy the
    // originals as they are. Both chains therefore start from identical numbers.
    twin.SetParent(parentTwin, false);
    twin.set_localPosition(original.localPosition());
    twin.set_localRotation(original.localRotation());
    twin.set_localScale(original.localScale());
    return twin;
}

void ExpectSameBits(const Vector3& a, const Vector3& b) {
    // No tolerance here: both sides come from the same arithmetic on the same inputs, and a value
    // that is slightly out of date must not pass as near enough.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

void ExpectWorldAsIfNew(const Transform& leaf) {
    // The twin is built from local values only, so an error in the kept world values of the
    // original cannot get into it.
    std::vector<Ref<GameObject>> made;
    const Transform& twin = Twin(leaf, made);
    ExpectSameBits(leaf.position(), twin.position());
    ExpectSameBits(leaf.lossyScale(), twin.lossyScale());
    EXPECT_EQ(leaf.rotation(), twin.rotation());
    EXPECT_EQ(leaf.localToWorldMatrix(), twin.localToWorldMatrix());
    EXPECT_EQ(leaf.worldToLocalMatrix(), twin.worldToLocalMatrix());
    ExpectSameBits(leaf.InverseTransformPoint(Vector3(1, 2, 3)), twin.InverseTransformPoint(Vector3(1, 2, 3)));
}

TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
    struct Case {
        const char* change;
        // All cases take the same four objects, so one table can hold changes to different links
        // of the chain. Each uses only those it needs.
        std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> apply;
    };
    const Case cases[] = {
        {"root moved", [](Transform& root, Transform&, Transform&, Transform&) { root.set_localPosition(Vector3(3, 4, 5)); }},
        {"root turned", [](Transform& root, Transform&, Transform&, Transform&) { root.Rotate(Vector3(10, 20, 30)); }},
        {"middle stretched", [](Transform&, Transform& middle, Transform&, Transform&) { middle.set_localScale(Vector3(1, 3, 0.5f)); }},
        {"middle placed in world", [](Transform&, Transform& middle, Transform&, Transform&) { middle.set_position(Vector3(-7, 1, 2)); }},
        {"middle turned in world", [](Transform&, Transform& middle, Transform&, Transform&) { middle.set_rotation(Quaternion::Euler(0, 45, 0)); }},
        {"leaf moved itself", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.Translate(Vector3(0, 0, 2)); }},
        {"leaf moved to another parent", [](Transform&, Transform&, Transform& leaf, Transform& other) { leaf.SetParent(&other, false); }},
        {"middle moved to another parent", [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other, false); }},
        {"middle made a root", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetParent(nullptr, false); }},
        {"root moved after the middle left and came back",
         [](Transform& root, Transform& middle, Transform&, Transform&) {
             // Afterwards the middle has the same parent as at the start, so the link alone shows
             // no change. The later move of the root must still reach the leaf.
             middle.SetParent(nullptr, false);
             middle.SetParent(&root, false);
             root.set_localPosition(Vector3(0, 9, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // New objects for each case, so that one change does not alter the starting pose of the
        // next.
        auto root = GameObject::Create("Root"), middle = GameObject::Create("Middle");
        auto leaf = GameObject::Create("Leaf"), other = GameObject::Create("Other");
        middle->transform().SetParent(&root->transform(), false);
        leaf->transform().SetParent(&middle->transform(), false);
        root->transform().set_localPosition(Vector3(1, 0, 0));
        middle->transform().set_localEulerAngles(Vector3(0, 90, 0));
        middle->transform().set_localScale(Vector3(2, 2, 2));
        // Doubled and turned right, (0, 1, 5) becomes (10, 2, 0), and the root at x = 1 puts the
        // leaf at (11, 2, 0). Moving the root to (3, 4, 5) must then give (13, 6, 5).
        leaf->transform().set_localPosition(Vector3(0, 1, 5));
        // Tilted, so that the leaf's world values change when it comes under this parent with its
        // local pose kept.
        other->transform().set_localEulerAngles(Vector3(30, 0, 0));
        // Read first, so the chain's world values are kept when the change comes.
        ExpectWorldAsIfNew(leaf->transform());
        c.apply(root->transform(), middle->transform(), leaf->transform(), other->transform());
        ExpectWorldAsIfNew(leaf->transform());
    }
}

}  // namespace
