// Scene files set object properties and component fields of every kind, and refuse bad
// values with the file and the JSON path.
#include "tests/runtime/scene/content_test_support.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// Gives the tests of fields a group name of their own; the helpers come unchanged from
// ContentTest.
class SceneFields : public ContentTest {};

TEST_F(SceneFields, ValuesOfEveryKindLandInTheirFields) {
    // Several values are at the edge of what their field takes: 255 is the most small can hold,
    // the label starts with @ as a reference would, and the colour has a fourth pair of digits for
    // alpha. The last component sets the scale that the transform block has already set.
    content_.Scenes({{"s", R"({"objects": [
      {"id": "menu", "name": "Menu", "tag": "Manager", "layer": 5, "active": false,
       "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Probe", "enabled": false, "fields": {
         "count": -7, "speed": 2.5, "ratio": 0.125, "small": 255, "label": "@not-a-reference",
         "flag": true, "mode": 2, "offset": [1, -1], "spot": [4, 5, 6],
         "turn": {"euler": [0, 90, 0]}, "tint": "#ff000080", "payload": 3,
         "material": "Red", "texture": "Bricks", "prices": [0, 100, 250],
         "tuning": {"grip": 0.75, "gears": [1, 2, 3]}}},
         {"type": "Transform", "fields": {"localScale": [3, 3, 3]}}]},
      {"name": "Plain"}
    ]})"}});
    // The counter is static and goes on counting from test to test, so only the change across this
    // build says anything.
    const int awakesBefore = Probe::awakes;
    auto roots = Build(*content_.Open(), "s");

    ASSERT_EQ(roots.size(), 2u);
    GameObject& menu = *roots[0];
    EXPECT_EQ(menu.name, "Menu");
    EXPECT_EQ(menu.tag, "Manager");
    EXPECT_EQ(menu.layer, 5);
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_EQ(menu.transform().localPosition(), Vector3(1, 2, 3));
    // The angle is set as Euler degrees and read back from the stored rotation, so it is compared
    // with a tolerance, unlike the position and the scale.
    EXPECT_NEAR(menu.transform().localEulerAngles().y, 90.0f, 1e-3f);
    // The Transform entry comes after the pose, so its scale wins.
    EXPECT_EQ(menu.transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(roots[1]->name, "Plain");
    EXPECT_EQ(roots[1]->tag, "Untagged");

    auto probe = menu.GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_FALSE(probe->enabled);
    EXPECT_EQ(probe->count, -7);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->ratio, 0.125);
    EXPECT_EQ(probe->small, 255);
    // In a string field the leading @ is plain text; only fields that refer to objects look up an
    // id.
    EXPECT_EQ(probe->label, "@not-a-reference");
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->mode, Mode::High);
    EXPECT_EQ(probe->offset, Vector2(1, -1));
    EXPECT_EQ(probe->spot, Vector3(4, 5, 6));
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(probe->turn, Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(probe->tint.r, 1.0f);
    // The digits 80 are hexadecimal for 128, so alpha is 128 / 255, a little over one half.
    EXPECT_NEAR(probe->tint.a, 128.0f / 255.0f, 1e-6f);
    // The payload can hold several kinds of value. Reading it as long long throws if the number
    // was stored as another kind, so this checks the kind as well as the 3.
    EXPECT_EQ(std::get<long long>(probe->payload), 3);
    ASSERT_TRUE(probe->material);
    EXPECT_EQ(probe->material->name, "Red");
    // The pointers are compared, not the contents: the texture reached through the material and
    // the one named in the field must be a single shared object.
    EXPECT_EQ(probe->material->mainTexture.get(), probe->texture.get());
    EXPECT_EQ(probe->texture->width, 64);
    EXPECT_EQ(probe->prices, (std::vector<int>{0, 100, 250}));
    EXPECT_EQ(probe->tuning.grip, 0.75f);
    EXPECT_EQ(probe->tuning.gears, (std::vector<int>{1, 2, 3}));
    // Built objects are not live: nothing woke.
    EXPECT_EQ(Probe::awakes, awakesBefore);
}

TEST_F(SceneFields, ColoursAndRotationsTakeEachSpelling) {
    struct Case {
        const char* json;
        Color tint;
    };
    // A colour without a fourth part is opaque: three numbers or six digits both give alpha 1. The
    // second row sets alpha to 0, which must not be mistaken for a missing value.
    const Case cases[] = {
        {R"([0.5, 0.25, 1])", Color(0.5f, 0.25f, 1.0f, 1.0f)},
        {R"([0.5, 0.25, 1, 0])", Color(0.5f, 0.25f, 1.0f, 0.0f)},
        {R"("#00FF00")", Color(0.0f, 1.0f, 0.0f, 1.0f)},
    };
    for (const auto& c : cases) {
        // Four plain numbers are the quaternion's x, y, z and w. As 0.36 + 0.64 = 1 it already has
        // unit length, so it can be compared exactly.
        content_.Scenes({{"s", std::string(R"({"objects": [{"components": [{"type": "Probe", "fields": {"tint": )") + c.json +
                                   R"(, "turn": [0, 0, 0.6, 0.8]}}]}]})"}});
        auto roots = Build(*content_.Open(), "s");
        auto probe = roots[0]->GetComponent<Probe>();
        EXPECT_EQ(probe->tint, c.tint) << c.json;
        EXPECT_EQ(probe->turn, Quaternion(0, 0, 0.6f, 0.8f));
    }
}

TEST_F(SceneFields, BadValuesNameTheFileAndJsonPath) {
    struct Case {
        const char* object;
        const char* where;  // JSON Pointer, then the message
    };
    // Each row has one mistake, and the pointer must lead to the innermost value at fault:
    // prices/1 is the second price, and tuning/gears/1 goes through a nested structure. Values are
    // not bent to fit: 1.5 is not rounded for an integer, and 300 is not cut down to 255. Misspelt
    // keys and fields are errors as well, not skipped.
    const Case cases[] = {
        {R"({"components": [{"type": "Probe", "fields": {"count": 1.5}}]})",
         "/objects/0/components/0/fields/count: expected an integer, got a number"},
        {R"({"components": [{"type": "Probe", "fields": {"small": 300}}]})",
         "/objects/0/components/0/fields/small: 300 does not fit this field (0 to 255)"},
        {R"({"components": [{"type": "Probe", "fields": {"spot": [1, 2]}}]})",
         "/objects/0/components/0/fields/spot: expected [x, y, z], got an array of 2"},
        {R"({"components": [{"type": "Probe", "fields": {"tint": "#12345"}}]})",
         "/objects/0/components/0/fields/tint: expected a colour"},
        {R"({"components": [{"type": "Probe", "fields": {"nosuch": 1}}]})",
         "/objects/0/components/0/fields/nosuch: unknown field \"nosuch\""},
        {R"({"components": [{"type": "Probe", "fields": {"flags": [true]}}]})",
         "/objects/0/components/0/fields/flags: lists of booleans cannot be set from a scene"},
        {R"({"components": [{"type": "Probe", "fields": {"material": "Blue"}}]})",
         "/objects/0/components/0/fields/material: no asset named \"Blue\""},
        {R"({"components": [{"type": "Probe", "fields": {"texture": "Red"}}]})",
         "/objects/0/components/0/fields/texture: asset \"Red\" is a Material, this field takes a Texture2D"},
        {R"({"components": [{"type": "Probe", "fields": {"prices": [1, "x"]}}]})",
         "/objects/0/components/0/fields/prices/1: expected an integer, got a string"},
        {R"({"components": [{"type": "Probe", "fields": {"tuning": {"gears": [1, 2.5]}}}]})",
         "/objects/0/components/0/fields/tuning/gears/1: expected an integer"},
        {R"({"components": [{"type": "Probe", "fields": {"payload": [1]}}]})",
         "/objects/0/components/0/fields/payload: expected a number, string, boolean or null"},
        {R"({"components": [{"type": "Transform", "fields": {"lossyScale": [1, 1, 1]}}]})",
         "/objects/0/components/0/fields/lossyScale: field \"lossyScale\" is read-only"},
        {R"({"components": [{"type": "Marker", "enabled": false}]})",
         "/objects/0/components/0/enabled: Marker cannot be disabled"},
        {R"({"components": [{"type": "Steering"}]})", "/objects/0/components/0/type: unknown component type \"Steering\""},
        {R"({"name": 3})", "/objects/0/name: expected a string, got an integer"},
        {R"({"active": "yes"})", "/objects/0/active: expected true or false"},
        {R"({"transform": {"position": [0, 0, "1"]}})", "/objects/0/transform/position: expected [x, y, z], element 2 is a string"},
        {R"({"transform": {"spin": 1}})", "/objects/0/transform/spin: unknown key \"spin\""},
        {R"({"children": [{"nmae": "Typo"}]})", "/objects/0/children/0/nmae: unknown key \"nmae\""},
        {R"({"id": "a.b"})", "/objects/0/id: an id is a non-empty string"},
    };
    for (const auto& c : cases) {
        // The row's object is the only one in the scene, so every expected pointer starts with
        // /objects/0.
        content_.Scenes({{"s", std::string(R"({"objects": [)") + c.object + "]}"}});
        auto library = content_.Open();
        // The library is opened outside the lambda. A bad value in a scene does not stop the
        // opening; the error has to come from building that scene.
        const std::string error = ContentErrorOf([&] { Build(*library, "s"); });
        EXPECT_THAT(error, HasSubstr(content_.File("scenes/s.json") + ": " + c.where)) << c.object;
    }
}

TEST_F(SceneFields, UnparsableFileIsPlacedByByteLineAndColumn) {
    // The fault is the brace after the trailing comma. The first line takes 14 bytes with its line
    // break, and the brace is the 16th character of the second, so it is byte 30 of the file.
    content_.Scenes({{"s", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}});
    auto library = content_.Open();
    // Opening has already succeeded with this file in the list, so a scene that cannot be parsed
    // is reported only when that scene is begun.
    const std::string error = ContentErrorOf([&] { library->Begin(*library->Resolve("s")); });
    EXPECT_THAT(error, HasSubstr(content_.File("scenes/s.json") + ": byte 30 (line 2, column 16): syntax error"));
}

}  // namespace
}  // namespace content_test
