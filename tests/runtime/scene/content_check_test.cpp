// `torvel check`: the shipped content is sound, and a broken content folder reports each
// of its errors, not only the first.
#include "runtime/content/check.h"
#include "support/source_tree.h"
#include "tests/runtime/scene/content_test_support.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds nothing to ContentTest but a name of its own for this group of tests; the content folder
// content_ comes from the base.
class ContentCheck : public ContentTest {};

// The shipped scenes hold the game's components, so their full check runs where the game is
// registered (TorvelCheck.ShippedContentIsSound); the engine alone checks the build list.
TEST_F(ContentCheck, ShippedBuildListKeepsTheBuildIndexes) {
    auto library = runtime::ContentLibrary::Open(testing_support::kContentDir);
    std::vector<std::string> names;
    // The order is part of what is checked, because a scene's place in the list is its build
    // index. Adding a scene in the middle would shift those after it.
    for (const auto& entry : library->buildList()) names.push_back(entry.name);
    EXPECT_THAT(names, ElementsAre("Splash", "City1", "Garage", "City2", "Parking", "FreeRoam", "Torvel2City"));
}

TEST_F(ContentCheck, ReportsEveryErrorOfEveryScene) {
    // The prefab points at an id that it does not hold. Scene a uses it twice and the prefab is
    // checked once more by itself, so this one mistake is reported three times, each under the
    // name of its instance.
    content_.Write("prefabs/bad.json", R"({"id": "b", "components": [{"type": "Probe", "fields": {"target": "@ghost"}}]})");
    // No scene uses this prefab, so its error shows that the check also goes through the prefabs
    // that scenes do not reach.
    content_.Write("prefabs/my car.json", R"({"name": "Unreachable"})");
    // In scene a the reference to m is sound and only x and y are missing, so the error in the
    // list of cars must name index 1. Scene c is cut off in the middle of its array and cannot be
    // parsed.
    content_.Scenes({
        {"a", R"({"objects": [
           {"id": "m", "components": [{"type": "Probe", "fields": {"target": "@x", "cars": ["@m", "@y"], "count": "1"}},
                                      {"type": "Steering"}]},
           {"prefab": "bad", "id": "b1"}, {"prefab": "bad", "id": "b2"}]})"},
        {"b", R"({"objects": [{"name": "Fine"}]})"},
        {"c", R"({"objects": [)"},
    });
    // The file goes while its entry in the build list stays, which gives the error for a listed
    // scene that cannot be read.
    std::filesystem::remove(content_.dir() / "scenes/b.json");
    std::vector<std::string> coverageSaw;
    runtime::ContentChecks checks;
    // The callback adds an error for every scene it is given, so the expected list also shows
    // which scenes reach it.
    checks.AddListCoverage("names", [&](const runtime::CheckedScene& scene, std::vector<std::string>& errors) {
        coverageSaw.push_back(scene.scene.name);
        errors.push_back(scene.file + ": roots " + std::to_string(scene.roots.size()));
    });
    content_.Write("scenes/d.json", R"({"objects": [{"name": "One"}, {"name": "Two"}]})");
    // The build list is written again by hand to take in scene d. Its order sets the order in
    // which the scenes' errors are expected below.
    content_.Write("build.json", R"({"scenes": [{"name": "a", "file": "scenes/a.json"}, {"name": "b", "file": "scenes/b.json"},
        {"name": "c", "file": "scenes/c.json"}, {"name": "d", "file": "scenes/d.json"}]})");

    auto errors = runtime::CheckContent(*content_.Open(), checks);
    const std::string a = content_.File("scenes/a.json") + ": /objects/0/components/";
    const std::string bad = content_.File("prefabs/bad.json") + ": /components/0/fields/target: no object with id \"ghost\"";
    // The order is exact. In scene a the unknown type of component 1 comes before the bad count of
    // component 0, and references follow once the plain values are done. Then come the two prefab
    // instances, the other scenes in list order, and last the prefabs checked by themselves.
    EXPECT_THAT(errors, ElementsAre(HasSubstr(a + "1/type: unknown component type \"Steering\""),
                                    HasSubstr(a + "0/fields/count: expected an integer"),
                                    HasSubstr(a + "0/fields/target: no object with id \"x\""),
                                    HasSubstr(a + "0/fields/cars/1: no object with id \"y\""),
                                    HasSubstr(bad + " in prefab instance \"b1\""), HasSubstr(bad + " in prefab instance \"b2\""),
                                    HasSubstr(content_.File("scenes/b.json") + ": cannot read the file"),
                                    HasSubstr(content_.File("scenes/c.json") + ": byte"),
                                    content_.File("scenes/d.json") + ": roots 2",
                                    HasSubstr(bad + " in prefab instance \"bad\""),
                                    HasSubstr(content_.File("prefabs/my car.json") + ": a prefab is named by its file")));
    // Only the scene that built without errors is handed to the coverage check; a, b and c are
    // left out, so a broken scene does not bring further errors about its lists.
    EXPECT_THAT(coverageSaw, ElementsAre("d"));
}

TEST_F(ContentCheck, BadBuildListOrCatalogueStopsOpening) {
    struct Case {
        const char* file;
        const char* text;
        const char* where;  // after the file's name
    };
    // Bytes are counted from 1, so the closing brace after the stray comma is byte 16. Asset names
    // are shared between kinds, which is why a font may not take a texture's name. The path
    // fonts/../../x.ttf goes one folder down and two up, so it ends outside the content folder
    // despite its harmless beginning.
    const Case cases[] = {
        {"build.json", R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})",
         "/scenes/1/name: scene \"A\" is listed twice"},
        {"build.json", R"({"scenes": [{"name": "7", "file": "a.json"}]})", "/scenes/0/name: a scene name cannot be a number"},
        {"build.json", R"({"scenes": [{"name": "A", "file": "../a.json"}]})", "/scenes/0/file: a scene file is a path inside"},
        {"build.json", R"({"scenes": [{"name": "A"}]})", "/scenes/0/file: a scene needs a non-empty \"file\""},
        {"build.json", R"({"scenes": [], })", "byte 16 (line 1, column 16): syntax error"},
        {"assets.json", R"({"materials": {"Red": {"color": [1, 0]}}})", "/materials/Red/color: expected a colour"},
        {"assets.json", R"({"materials": {"Red": {"texture": "Wood"}}})", "/materials/Red/texture: no texture named \"Wood\""},
        {"assets.json", R"({"meshes": {"Red": {"primitive": "cone"}}})", "/meshes/Red/primitive: unknown primitive \"cone\""},
        {"assets.json", R"({"meshes": {"Red": {"primitive": "box", "path": "meshes/red.json"}}})",
         "/meshes/Red/path: a mesh is a primitive or a file, not both"},
        {"assets.json", R"({"materials": {"Red": {"gloss": 1.5}}})", "/materials/Red/gloss: expected a number from 0 to 1"},
        {"assets.json", R"({"textures": {"Red": {}}, "fonts": {"Red": {}}})", "/fonts/Red: asset name \"Red\" is already used"},
        {"assets.json", R"({"sounds": {}})", "/sounds: unknown asset kind \"sounds\""},
        // Asset files stay in the content folder: these were opened when drawn.
        {"assets.json", R"({"textures": {"T": {"path": "../../../../etc/passwd"}}})",
         "/textures/T/path: \"../../../../etc/passwd\" is not a path inside the content folder"},
        {"assets.json", R"({"audio": {"A": {"path": "/etc/passwd"}}})", "/audio/A/path: \"/etc/passwd\" is not a path inside"},
        {"assets.json", R"({"fonts": {"F": {"path": "fonts/../../x.ttf"}}})", "/fonts/F/path: \"fonts/../../x.ttf\" is not"},
    };
    for (const auto& c : cases) {
        // Every row gets a new folder, so the bad file of one row cannot cause the error seen in
        // the next.
        TempContent content;
        content.Scenes({});
        // Written after Scenes, so that the row's text is what Open finds.
        content.Write(c.file, c.text);
        // The rows hold only the start of each message after the file's name, so the error is
        // searched for the text and not compared as a whole.
        EXPECT_THAT(ContentErrorOf([&] { content.Open(); }), HasSubstr(content.File(c.file) + ": " + c.where)) << c.text;
    }
}

// 100,000 nested arrays overflowed the stack of `check` and `run` in the recursive copy.
TEST_F(ContentCheck, DeepNestingIsRefusedWithTheFileAndPath) {
    // The brackets balance, so the text is valid JSON and can be refused for its depth alone.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The pointer names the first array past 256 levels: the 256 open ones lead to it.
    auto zeros = [](int count) {
        std::string path;
        // Each array is the first element of the one around it, so one level down adds one /0 to
        // the pointer: two levels give /0/0.
        for (int level = 0; level < count; ++level) path += "/0";
        return path;
    };
    // The same nesting is placed in a prefab and, below, directly in a scene, because the two are
    // read from different files and each must be named in its own error.
    content_.Write("prefabs/deep.json", R"({"id": "d", "components": [{"type": "Probe", "fields": {"payload": )" + deep + "}}]}");
    content_.Scenes({
        {"fields", R"({"objects": [{"id": "m", "components": [{"type": "Probe", "fields": {"payload": )" + deep + "}}]}]}"},
        {"prefab", R"({"objects": [{"prefab": "deep", "id": "p"}]})"},
    });
    auto errors = runtime::CheckContent(*content_.Open(), runtime::ContentChecks{});
    const std::string tooDeep = ": nested deeper than 256 levels";
    // Six levels are open around the payload: the root, objects, the object, components, the
    // component and fields. The payload's array is the seventh, so 250 steps further in is level
    // 257, the first one refused.
    EXPECT_THAT(errors, ::testing::Contains(content_.File("scenes/fields.json") + ": /objects/0/components/0/fields/payload" +
                                            zeros(250) + tooDeep));
    // A prefab file has no objects list around it, so only four levels are open before the
    // payload. The array refused is again at level 257: 4 + 1 + 252.
    EXPECT_THAT(errors, ::testing::Contains(HasSubstr(content_.File("prefabs/deep.json") + ": /components/0/fields/payload" +
                                                      zeros(252) + tooDeep)));

    TempContent catalogue;
    catalogue.Scenes({});
    // Here the nesting is in the catalogue, which is read on opening. The error must therefore
    // come from Open itself, before there is any library to check.
    catalogue.Write("assets.json", R"({"meshes": {"M": {"primitive": )" + deep + "}}}");
    EXPECT_THAT(ContentErrorOf([&] { catalogue.Open(); }), HasSubstr(tooDeep));
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// A garage in miniature: the car list counts the cars, the other lists need one entry each.
class CarList : public Behaviour {
public:
    std::vector<Ref<GameObject>> Cars;
    std::vector<int> Prices;
    std::vector<std::string> Names;  // not marked: may be shorter
    static void Describe(TypeBuilder<CarList>& t) {
        // Counts makes the length of this list the number of cars in the scene. Covers, on the
        // next field and in Spoilers, asks for at least that many entries; the shared word car is
        // what ties the lists together.
        t.Field("Cars", &CarList::Cars).Counts("car");
        t.Field("Prices", &CarList::Prices).Covers("car");
        t.Field("Names", &CarList::Names);
    }
};
class Spoilers : public Behaviour {
public:
    std::vector<Ref<GameObject>> PerCar;
    // This list is on another component and, in the scene below, on another object, so the
    // comparison has to work across the whole scene.
    static void Describe(TypeBuilder<Spoilers>& t) { t.Field("PerCar", &Spoilers::PerCar).Covers("car"); }
};

TEST_F(ContentCheck, ListsThatMustCoverEveryCarAreComparedWithTheCarList) {
    // Both types must be registered before the check reads the scenes, or their names would be
    // reported as unknown component types.
    ComponentRegistry::Instance().Add<CarList>("CarList");
    ComponentRegistry::Instance().Add<Spoilers>("Spoilers");
    // The first scene has three cars, two prices and four spoilers, so only the prices fall short.
    // Names is empty but not marked. The second scene matches one to one, and the third has an
    // empty list but no cars to count.
    content_.Scenes({
        {"short", R"({"objects": [{"id": "c0"}, {"id": "c1"}, {"id": "c2"},
           {"id": "menu", "components": [{"type": "CarList", "fields": {"Cars": ["@c0", "@c1", "@c2"], "Prices": [0, 5], "Names": []}}]},
           {"id": "sp", "components": [{"type": "Spoilers", "fields": {"PerCar": [null, null, null, null]}}]}]})"},
        {"sound", R"({"objects": [{"id": "c0"},
           {"id": "menu", "components": [{"type": "CarList", "fields": {"Cars": ["@c0"], "Prices": [0]}}]}]})"},
        {"alone", R"({"objects": [{"id": "sp", "components": [{"type": "Spoilers", "fields": {"PerCar": []}}]}]})"},
    });
    // No checks are passed in here, so the comparison rests on the marks on the fields alone.
    auto errors = runtime::CheckContent(*content_.Open());
    EXPECT_THAT(errors, ElementsAre(content_.File("scenes/short.json") +
                                    ": CarList.Prices on \"menu\" has 2 entries for 3 cars (CarList.Cars on \"menu\")"))
        << "a longer list is fine, an unmarked one is not checked, a scene without a car list has nothing to compare";
}
}  // namespace
}  // namespace content_test
