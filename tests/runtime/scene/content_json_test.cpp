// Reading content JSON: the value read is the one nlohmann's own reader makes, key order and
// repeated keys included, however long the objects; and the paths content may name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/content/json_file.h"
#include "runtime/core/scene_source.h"
#include "support/temp_folder.h"

namespace {

using runtime::content::Json;
using runtime::content::ReadJsonFile;
using testing::HasSubstr;

// {"k0": 0, "k1": 1, ...}: long enough to leave the short objects' path.
std::string LongObject(int keys, const std::string& extra = "") {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    return text + extra + "\"last\": true}";
}

TEST(ContentJson, ReadsTheDocumentTheLibraryWould) {
    const std::string cases[] = {
        R"({"b": 1, "a": 2, "c": {"z": [1, {"y": null, "x": "s"}], "w": 2.5}})",
        // A repeated key keeps its first place and its last value, nested values included.
        R"({"a": 1, "b": 2, "a": 3})",
        R"({"a": {"deep": [1, 2]}, "b": 2, "a": {"other": true}})",
        R"([{"k": 1, "k": 2}, {"k": 3}, [{"j": 1, "i": 2, "j": 3}]])",
        LongObject(40),
        LongObject(40, R"("k7": "again", "nested": {"q": 1, "q": 2}, )"),
        // Objects at many depths at once, each with its own buffer of entries.
        "{\"a\": " + LongObject(12) + ", \"b\": [" + LongObject(20, "\"k3\": -1, ") + "], \"c\": {}}",
        R"("just text")",
        "[]",
    };
    testing_support::TempFolder folder("content-json");
    for (const std::string& text : cases) {
        const std::string file = folder.Write("doc.json", text);
        EXPECT_EQ(ReadJsonFile(file, "doc.json").dump(), Json::parse(text).dump()) << text;
    }
}

TEST(ContentJson, AFileThatCannotBeReadIsNamed) {
    testing_support::TempFolder folder("content-json");
    for (const auto& path : {folder / "missing.json", folder.path()}) {
        try {
            ReadJsonFile(path, "content/assets.json");
            ADD_FAILURE() << path;
        } catch (const runtime::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr("content/assets.json: cannot read the file")) << path;
        }
    }
}

TEST(ContentJson, PathsThatStayInsideTheFolder) {
    const std::pair<const char*, bool> cases[] = {
        {"textures/car.png", true},  {"a/./b", true},         {"", true},       {"..x/y", true},
        {"a/b..", true},             {"dir/", true},          {"../x", false},  {"a/../../x", false},
        {"a/..", false},             {"..", false},           {"/etc/passwd", false}, {"a//../b", false},
    };
    for (const auto& [path, inside] : cases) EXPECT_EQ(runtime::content::StaysInsideFolder(path), inside) << path;
}

}  // namespace
