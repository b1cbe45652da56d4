// One value codec behind scenes and scripts: every plain field type a scene can set, a
// script reads back as the scene wrote it, writes, and reads again; and both refuse the
// same values outside an integer field's width.
#include <gtest/gtest.h>

#include "app/script/field_path.h"
#include "app/script/script_error.h"
#include "tests/runtime/scene/content_test_support.h"

namespace {

using content_test::Mode;

// Holds one member for each plain type so that a single component can exercise the whole codec.
// The scene loader fills a field from JSON, a script path such as EveryField.tiny then reads it as
// text, writes new text and reads it again. Both routes find the member through the name given in
// Describe, so a new type needs a member, an entry there and a row in the tests.
class EveryField : public Behaviour {
public:
    // To C++, signed char, char and unsigned char are three distinct types, so each needs its own
    // field; the same goes for long and long long even where both have 64 bits.
    signed char tiny = 0;
    char letter = 0;
    unsigned char byte = 0;
    short shortInt = 0;
    unsigned short ushortInt = 0;
    int whole = 0;
    unsigned uwhole = 0;
    long longInt = 0;
    unsigned long ulongInt = 0;
    long long wide = 0;
    unsigned long long uwide = 0;
    float single = 0.0f;
    double twice = 0.0;
    long double extended = 0.0L;
    bool flag = false;
    std::string label;
    Mode mode = Mode::Off;
    Vector2 v2;
    Vector3 v3;
    Quaternion turn;
    Color tint;
    // Has no fixed kind: the tests load it with a number in one row and a string in another, and
    // each reads back as it was given.
    Value loose;

    // The strings are the names that scene JSON and script paths use, so they must match the field
    // column of the test tables exactly.
    static void Describe(TypeBuilder<EveryField>& t) {
        t.Field("tiny", &EveryField::tiny).Field("letter", &EveryField::letter).Field("byte", &EveryField::byte);
        t.Field("shortInt", &EveryField::shortInt).Field("ushortInt", &EveryField::ushortInt);
        t.Field("whole", &EveryField::whole).Field("uwhole", &EveryField::uwhole);
        t.Field("longInt", &EveryField::longInt).Field("ulongInt", &EveryField::ulongInt);
        t.Field("wide", &EveryField::wide).Field("uwide", &EveryField::uwide);
        t.Field("single", &EveryField::single).Field("twice", &EveryField::twice).Field("extended", &EveryField::extended);
        t.Field("flag", &EveryField::flag).Field("label", &EveryField::label).Field("mode", &EveryField::mode);
        t.Field("v2", &EveryField::v2).Field("v3", &EveryField::v3).Field("turn", &EveryField::turn);
        t.Field("tint", &EveryField::tint).Field("loose", &EveryField::loose);
    }
};

// Not a content_test::ContentTest: its test classes would take names (Probe) that this
// binary's script tests give classes of their own.
class FieldCodec : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::RegisterEngineComponents(ComponentRegistry::Instance());
        // The scene JSON built in SceneWith names its component by this string, so the
        // registration has to come before any scene is built.
        ComponentRegistry::Instance().Add<EveryField>("EveryField");
    }
    content_test::TempContent content_;
    // A scene with one EveryField whose `field` the scene file sets to `json`.
    std::vector<std::shared_ptr<GameObject>> SceneWith(const std::string& field, const std::string& json) {
        // The JSON text is spliced in raw: "tiny" and "-128" give {"tiny": -128}. A string value
        // must therefore bring its own quotes, as the label row does.
        content_.Scenes({{"s", R"({"objects": [{"name": "Holder", "components": [{"type": "EveryField", "fields": {")" +
                                   field + R"(": )" + json + "}}]}]}"}});
        // A value the field cannot take throws out of this call, before the engine has been given
        // any objects.
        return content_test::Build(*content_.Open(), "s");
    }
    // The path names the component by type alone, which resolves only while exactly one active
    // EveryField is in the engine's scene.
    std::string Read(const std::string& field) {
        return app::script::FormatReading(app::script::ResolvePath(engine, "EveryField." + field).Read());
    }
    void Write(const std::string& field, const std::string& text) {
        app::script::ResolvePath(engine, "EveryField." + field).Write(text, false);
    }

    runtime::Engine engine;
};

TEST_F(FieldCodec, EveryFieldTypeGoesFromSceneToScriptAndBack) {
    struct Case {
        const char* field;
        const char* scene;     // as the scene file writes it
        const char* read;      // as the script reads it
        const char* write;     // what the script then writes
        const char* readBack;  // and reads
    };
    // Integer rows mostly sit on the limits of their type, or beyond 32 bits for the long ones. A
    // float prints with up to nine significant digits, so 0.1 written to single reads 0.100000001,
    // while the double twice gives 0.1. A tint of three numbers gets an alpha of 1.
    const Case cases[] = {
        {"tiny", "-128", "-128", "127", "127"},
        {"letter", "65", "65", "66", "66"},
        {"byte", "255", "255", "0", "0"},
        {"shortInt", "-32768", "-32768", "32767", "32767"},
        {"ushortInt", "65535", "65535", "1", "1"},
        {"whole", "-7", "-7", "2147483647", "2147483647"},
        {"uwhole", "4294967295", "4294967295", "0", "0"},
        {"longInt", "-9000000000", "-9000000000", "5", "5"},
        {"ulongInt", "9000000000", "9000000000", "7", "7"},
        {"wide", "-9000000000000000000", "-9000000000000000000", "9000000000000000000", "9000000000000000000"},
        {"uwide", "9000000000000000000", "9000000000000000000", "1", "1"},
        {"single", "2.5", "2.5", "0.1", "0.100000001"},
        {"single", "3", "3", "4", "4"},
        {"twice", "0.125", "0.125", "0.1", "0.1"},
        {"extended", "1.5", "1.5", "2.25", "2.25"},
        {"flag", "true", "true", "false", "false"},
        {"label", R"("سلام")", "سلام", "hello", "hello"},
        {"mode", "2", "2", "1", "1"},
        {"v2", "[1, -1]", "(1, -1)", "3,4", "(3, 4)"},
        {"v3", "[4, 5, 6]", "(4, 5, 6)", "1,2,3", "(1, 2, 3)"},
        {"turn", "[0, 0, 0.6, 0.8]", "(0, 0, 0.600000024, 0.800000012)", "0,0,0,1", "(0, 0, 0, 1)"},
        {"tint", "[0.5, 0.25, 1]", "(0.5, 0.25, 1, 1)", "1,0,0,0.5", "(1, 0, 0, 0.5)"},
        {"loose", "3", "3", "2.5", "2.5"},
        {"loose", R"("text")", "text", "true", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.scene);
        // Each row starts from a newly built object, so nothing written by the row before can make
        // this one pass.
        engine.ActivateScene(Scene{"s", 0}, SceneWith(c.field, c.scene));
        // Reading before the write checks the scene's half on its own; the second read below
        // checks the script's half.
        EXPECT_EQ(Read(c.field), c.read);
        Write(c.field, c.write);
        EXPECT_EQ(Read(c.field), c.readBack);
    }
}

TEST_F(FieldCodec, ScenesAndScriptsRefuseTheSameIntegersOutsideAFieldsWidth) {
    struct Case {
        const char* field;
        const char* value;
        const char* sceneRange;  // the range the scene's error names
    };
    // Each value lies just one step outside its range, such as 128 for a top of 127 or -1 for a
    // bottom of 0, so a limit that is off by one shows up.
    const Case cases[] = {
        {"tiny", "128", "(-128 to 127)"},
        {"byte", "-1", "(0 to 255)"},
        {"byte", "256", "(0 to 255)"},
        {"ushortInt", "65536", "(0 to 65535)"},
        {"whole", "2147483648", "(-2147483648 to 2147483647)"},
        {"uwhole", "-1", "(0 to 4294967295)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        const std::string sceneError = content_test::ContentErrorOf([&] { SceneWith(c.field, c.value); });
        EXPECT_NE(sceneError.find(std::string(c.value) + " does not fit this field " + c.sceneRange), std::string::npos)
            << sceneError;

        // The refused scene left nothing to write to, so a valid one is loaded with 0, a value
        // that no row tries to write.
        engine.ActivateScene(Scene{"s", 0}, SceneWith(c.field, "0"));
        try {
            // Must throw; the next line is reached only if the write was accepted. The catch
            // compares the whole message, for example "EveryField.tiny cannot hold 128 (out of
            // range)".
            Write(c.field, c.value);
            ADD_FAILURE() << "the script wrote " << c.value;
        } catch (const app::script::ScriptError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("EveryField.") + c.field + " cannot hold " + c.value + " (out of range)");
        }
        // Catches a write that stores a wrapped value before it reports the error: -1 cut to a
        // byte would read 255 here.
        EXPECT_EQ(Read(c.field), "0") << "nothing changed";
    }
}

}  // namespace
