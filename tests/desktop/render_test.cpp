// Offscreen pictures of small scenes: what is in the scene model shows, in its colours,
// and what is switched off does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <tuple>

#include "platform/color_grading.h"
#include "platform/engine/input.h"
#include "runtime/desktop/frame_renderer.h"
#include "runtime/desktop/offscreen_context.h"
#include "runtime/desktop/png_file.h"
#include "runtime/desktop/shadow_placement.h"
#include "runtime/input/input_state.h"
#include "support/temp_folder.h"
#include "tests/desktop/pixel_probe.h"
#include "tests/desktop/scene_fixture.h"

namespace {

using namespace desktop_test;
using runtime::desktop::RgbaImage;

constexpr int kWidth = 320, kHeight = 180;
const Color kBackground{0.1f, 0.1f, 0.3f, 1.0f};
// kBackground in bytes.
constexpr int kBgR = 26, kBgG = 26, kBgB = 77;

class Render : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        context_ = runtime::desktop::OffscreenContext::Create(kWidth, kHeight, error).release();
        ASSERT_NE(context_, nullptr) << error;
        renderer_ = new runtime::desktop::FrameRenderer(std::nullopt);
        ASSERT_TRUE(renderer_->Init(error)) << error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete context_;
    }
    void SetUp() override {
        runtime::SetScreenSize(kWidth, kHeight);
        root = std::make_shared<GameObject>("World");
        CameraAt(*root, {0, 0, -5}, kBackground);
    }
    void TearDown() override { runtime::SetScreenSize(1920, 1080); }

    RgbaImage Picture() {
        if (!live_) engine.ActivateScene(Scene{"T", 0}, {root});
        live_ = true;
        context_->MakeCurrent();
        renderer_->Draw(engine, kWidth, kHeight);
        return renderer_->Capture(kWidth, kHeight);
    }
    // A picture of a world of its own (an engine of its own, the fixture's camera): what
    // `build` puts in it, drawn once.
    RgbaImage PictureOfNewWorld(const std::function<void(GameObject& world)>& build) {
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        CameraAt(*world, {0, 0, -5}, kBackground);
        build(*world);
        scene.ActivateScene(Scene{"T", 0}, {world});
        context_->MakeCurrent();
        renderer_->Draw(scene, kWidth, kHeight);
        return renderer_->Capture(kWidth, kHeight);
    }
    // The picture once still pieces have stood long enough to be drawn in batches.
    RgbaImage StillPicture() {
        RgbaImage picture;
        for (int frame = 0; frame <= runtime::desktop::StaticBatches::kStillFrames; ++frame) picture = Picture();
        return picture;
    }
    // A canvas widget: reference pixels (1920×1080), centred on `position` from the centre.
    template <class T>
    Ref<T> Widget(GameObject& canvas, const std::string& name, Vector2 position, Vector2 size) {
        auto object = Child(canvas, name);
        auto widget = Attach<T>(*object);
        widget->rect.position = position;
        widget->rect.size = size;
        return widget;
    }

    static runtime::desktop::OffscreenContext* context_;
    static runtime::desktop::FrameRenderer* renderer_;
    runtime::Engine engine;
    runtime::InputState input;
    std::shared_ptr<GameObject> root;
    bool live_ = false;
};
runtime::desktop::OffscreenContext* Render::context_ = nullptr;
runtime::desktop::FrameRenderer* Render::renderer_ = nullptr;

TEST_F(Render, BoxInItsColourAndUiTextOverTheWorld) {
    Shape(*root, "Box", "box", {Paint({0.9f, 0.1f, 0.1f, 1})}, {0, 0, 0});
    auto canvas = Child(*root, "Canvas");
    Attach<Canvas>(*canvas);
    // Upper band of the screen: 1200×240 reference pixels = 200×40 here, 40 px from the top.
    auto label = Widget<Text>(*canvas, "Label", {0, 300}, {1200, 240});
    label->text = "Torvel 123";
    label->fontSize = 150;
    label->alignment = Text::Alignment::MiddleCenter;

    const RgbaImage picture = Picture();
    // The box fills the middle of the screen, lit but red.
    EXPECT_GT(CountDominant(picture, 0, 60, {146, 76, 28, 28}), 28 * 28 - 20);
    // The corners show the camera's background.
    EXPECT_EQ(CountColour(picture, kBgR, kBgG, kBgB, 2, {0, 0, 20, 20}), 400);
    // The text's band holds glyph pixels, and nothing else is drawn beside it.
    const Area band{60, 20, 200, 40};
    EXPECT_GT(CountNot(picture, kBgR, kBgG, kBgB, 30, band), 150);
    EXPECT_EQ(CountNot(picture, kBgR, kBgG, kBgB, 2, {0, 20, 50, 40}), 0);
}

// Each case builds one green thing, switched off in its own way or left on.
TEST_F(Render, SwitchedOffThingsAreNotDrawn) {
    const Color green{0.1f, 0.9f, 0.1f, 1};
    auto box = [&](GameObject& world) { return Shape(world, "Box", "box", {Paint(green)}, {0, 0, 0}); };
    auto toggle = [&](GameObject& world, bool on) {
        auto canvas = Child(world, "Canvas");
        Attach<Canvas>(*canvas);
        auto control = Attach<Toggle>(*canvas);
        auto mark = Widget<Image>(*canvas, "Mark", {0, 0}, {600, 600});
        mark->color = green;
        control->graphic = mark;
        control->SetIsOnWithoutNotify(on);
    };
    struct Case {
        const char* name;
        bool visible;
        std::function<void(GameObject& world)> build;
    };
    const Case cases[] = {
        {"a box", true, [&](GameObject& w) { box(w); }},
        {"inactive object", false, [&](GameObject& w) { box(w)->SetActive(false); }},
        {"inactive parent", false, [&](GameObject& w) {
             auto parent = Child(w, "Holder");
             box(*parent);
             parent->SetActive(false);
         }},
        {"disabled renderer", false, [&](GameObject& w) { box(w)->GetComponent<MeshRenderer>()->enabled = false; }},
        {"toggle on shows its mark", true, [&](GameObject& w) { toggle(w, true); }},
        {"toggle off hides its mark", false, [&](GameObject& w) { toggle(w, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = CountDominant(PictureOfNewWorld(c.build), 1, 60);
        if (c.visible) EXPECT_GT(count, 300);
        else EXPECT_EQ(count, 0);
    }
}

TEST_F(Render, MaterialSlotsColourTheirPartsOfTheMesh) {
    // A wheel seen along its axle: tyre (slot 0) round the outside, rim (slot 1) inside.
    GameObject& camera = *root->children().front();
    camera.transform().set_localPosition({-3, 0, 0});
    camera.transform().set_localRotation(Quaternion::Euler({0, 90, 0}));
    Shape(*root, "Wheel", "wheel", {Paint({0.1f, 0.1f, 0.9f, 1}), Paint({0.9f, 0.1f, 0.1f, 1})}, {0, 0, 0});
    const RgbaImage picture = Picture();
    EXPECT_GT(CountDominant(picture, 0, 60, {150, 80, 20, 20}), 300);  // the rim's middle
    EXPECT_GT(CountDominant(picture, 2, 60), 500);                      // the tyre around it
}

TEST_F(Render, FilledImageShowsItsFractionFromTheLeft) {
    auto canvas = Child(*root, "Canvas");
    Attach<Canvas>(*canvas);
    auto bar = Widget<Image>(*canvas, "Fuel", {0, 0}, {1920, 1080});
    bar->color = {0.1f, 0.9f, 0.1f, 1};
    bar->type = Image::Type::Filled;
    bar->set_fillAmount(0.25f);
    const RgbaImage picture = Picture();
    EXPECT_EQ(CountDominant(picture, 1, 60, {0, 0, 80, kHeight}), 80 * kHeight);
    EXPECT_EQ(CountDominant(picture, 1, 60, {81, 0, kWidth - 81, kHeight}), 0);
}

// The grade reaches what its own camera draws (meshes and background), never the UI over
// it, and only while it is switched on.
TEST_F(Render, ColourGradingGradesItsCameraWhileEnabled) {
    struct Case {
        const char* name;
        bool enabled;
        float saturation, contrast, brightness;
        Color tint;
        bool boxRed;
        int cornerR, cornerG, cornerB;  // the background after grading
    };
    const Case cases[] = {
        {"switched off", false, 0.0f, 1.0f, 0.0f, Color::white(), true, kBgR, kBgG, kBgB},
        // Grey at the background's luminance: 0.2126·0.1 + 0.7152·0.1 + 0.0722·0.3.
        {"no saturation", true, 0.0f, 1.0f, 0.0f, Color::white(), false, 29, 29, 29},
        // No contrast leaves mid grey everywhere; brightness lifts it, the tint takes red out.
        {"flat, brighter, tinted", true, 1.0f, 0.0f, 0.2f, Color{0.5f, 1.0f, 1.0f, 1.0f}, false, 89, 179, 179},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        auto camera = CameraAt(*world, {0, 0, -5}, kBackground);
        auto grading = Attach<ColorGrading>(*camera);
        grading->enabled = c.enabled;
        grading->saturation = c.saturation;
        grading->contrast = c.contrast;
        grading->brightness = c.brightness;
        grading->tint = c.tint;
        Shape(*world, "Box", "box", {Paint({0.9f, 0.1f, 0.1f, 1})}, {0, 0, 0});
        auto canvas = Child(*world, "Canvas");
        Attach<Canvas>(*canvas);
        // A red badge in the lower-left corner: 120×120 reference pixels = 20×20 here.
        auto badge = Widget<Image>(*canvas, "Badge", {-900, -480}, {120, 120});
        badge->color = {0.9f, 0.1f, 0.1f, 1};
        scene.ActivateScene(Scene{"T", 0}, {world});
        context_->MakeCurrent();
        renderer_->Draw(scene, kWidth, kHeight);
        const RgbaImage picture = renderer_->Capture(kWidth, kHeight);
        const Area box{146, 76, 28, 28};
        if (c.boxRed) EXPECT_GT(CountDominant(picture, 0, 60, box), 28 * 28 - 20);
        else EXPECT_EQ(CountDominant(picture, 0, 20, box), 0);
        EXPECT_EQ(CountColour(picture, c.cornerR, c.cornerG, c.cornerB, 2, {0, 0, 20, 20}), 400);
        EXPECT_EQ(CountColour(picture, 230, 26, 26, 2, {2, kHeight - 18, 16, 16}), 256);
    }
}

TEST_F(Render, WrappedTextStaysInsideItsWidget) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrap" : "overflow");
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        CameraAt(*world, {0, 0, -5}, kBackground);
        auto canvas = Child(*world, "Canvas");
        Attach<Canvas>(*canvas);
        // 600×600 reference pixels: x 110..210, y 40..140 here.
        auto label = Widget<Text>(*canvas, "Label", {0, 0}, {600, 600});
        label->text = "Torvel Torvel Torvel";
        label->fontSize = 120;
        label->horizontalOverflow = wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow;
        scene.ActivateScene(Scene{"T", 0}, {world});
        context_->MakeCurrent();
        renderer_->Draw(scene, kWidth, kHeight);
        const RgbaImage picture = renderer_->Capture(kWidth, kHeight);
        const int beyond = CountNot(picture, kBgR, kBgG, kBgB, 30, {212, 0, kWidth - 212, kHeight});
        const int lowerLines = CountNot(picture, kBgR, kBgG, kBgB, 30, {110, 75, 100, 65});
        if (wrap) {
            EXPECT_EQ(beyond, 0);
            EXPECT_GT(lowerLines, 60);
        } else {
            EXPECT_GT(beyond, 60);
            EXPECT_EQ(lowerLines, 0);
        }
    }
}

// A 300×300 picture: a red frame 100 pixels wide round a green middle, on a 1200×600
// reference-pixel widget (200×100 here, x 60..260, rows 40..140; a picture pixel is 1/6 of
// a pixel here). Each case samples pixels that tell its way of drawing from the others.
TEST_F(Render, SlicedAndTiledImagesKeepTheirPictureBorder) {
    const testing_support::TempFolder folder{"render-slices"};
    const auto& content = folder.path();
    RgbaImage frame{300, 300, std::vector<std::uint8_t>(300 * 300 * 4)};
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            const bool middle = x >= 100 && x < 200 && y >= 100 && y < 200;
            std::uint8_t* p = &frame.pixels[(static_cast<size_t>(y) * 300 + x) * 4];
            p[0] = middle ? 0 : 255;
            p[1] = middle ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    }
    ASSERT_FALSE(runtime::desktop::WritePng(content / "frame.png", frame));
    context_->MakeCurrent();
    runtime::desktop::FrameRenderer renderer(content);
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    auto texture = std::make_shared<Texture2D>();
    texture->name = texture->path = "frame.png";
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;

    enum Look { R, G, Background };
    struct Sample {
        int x, y;
        Look look;
    };
    struct Case {
        const char* name;
        Image::Type type;
        float border;
        bool fillCenter;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        // Stretched: the frame is a third of the widget on each side.
        {"simple", Image::Type::Simple, 0, true, {{70, 90, R}, {90, 90, R}, {160, 90, G}, {85, 65, R}}},
        // The border keeps its 100 picture pixels: 16.7 here.
        {"sliced", Image::Type::Sliced, 100, true, {{70, 90, R}, {90, 90, G}, {160, 90, G}, {160, 45, R}}},
        {"sliced frame only", Image::Type::Sliced, 100, false, {{70, 90, R}, {160, 90, Background}, {160, 45, R}}},
        // Whole pictures of 50×50 here, the first at the lower-left corner.
        {"tiled", Image::Type::Tiled, 0, true, {{85, 65, G}, {105, 65, R}, {115, 65, R}, {135, 65, G}, {235, 115, G}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->border = {c.border, c.border, c.border, c.border};
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        CameraAt(*world, {0, 0, -5}, kBackground);
        auto canvas = Child(*world, "Canvas");
        Attach<Canvas>(*canvas);
        auto image = Widget<Image>(*canvas, "Panel", {0, 0}, {1200, 600});
        image->sprite = sprite;
        image->type = c.type;
        image->fillCenter = c.fillCenter;
        scene.ActivateScene(Scene{"T", 0}, {world});
        renderer.Draw(scene, kWidth, kHeight);
        const RgbaImage picture = renderer.Capture(kWidth, kHeight);
        for (const Sample& s : c.samples) {
            const int r = s.look == R ? 255 : s.look == G ? 0 : kBgR;
            const int g = s.look == G ? 255 : s.look == R ? 0 : kBgG;
            const int b = s.look == Background ? kBgB : 0;
            EXPECT_EQ(CountColour(picture, r, g, b, 8, {s.x, s.y, 1, 1}), 1) << "at " << s.x << ", " << s.y;
        }
    }
}

// Two pictures of one colour each, and a renderer reading them.
class RenderPictures : public Render {
protected:
    void SetUp() override {
        Render::SetUp();
        for (auto [file, r, b] : {std::tuple{"red.png", 255, 0}, std::tuple{"blue.png", 0, 255}}) {
            std::vector<std::uint8_t> pixels;
            for (int i = 0; i < 4; ++i)
                for (int channel : {r, 0, b, 255}) pixels.push_back(static_cast<std::uint8_t>(channel));
            RgbaImage plain{2, 2, std::move(pixels)};
            ASSERT_FALSE(runtime::desktop::WritePng(folder.path() / file, plain));
        }
        context_->MakeCurrent();
        std::string error;
        ASSERT_TRUE(pictures.Init(error)) << error;
    }
    // The fixture's world (its canvas), drawn by this renderer.
    RgbaImage Draw() {
        if (!live_) engine.ActivateScene(Scene{"T", 0}, {root});
        live_ = true;
        pictures.Draw(engine, kWidth, kHeight);
        return pictures.Capture(kWidth, kHeight);
    }
    const testing_support::TempFolder folder{"render-pictures"};
    runtime::desktop::FrameRenderer pictures{folder.path()};
};

TEST_F(RenderPictures, ATextureInTheAddressOfAFreedOneShowsItsOwnPicture) {
    // A scene's textures go with it, and the next scene's may be made where they were.
    alignas(Texture2D) unsigned char place[sizeof(Texture2D)];
    auto madeAt = [&](const char* path) {
        auto* texture = new (place) Texture2D();
        texture->name = texture->path = path;
        return std::shared_ptr<Texture2D>(texture, [](Texture2D* t) { t->~Texture2D(); });
    };
    auto canvas = Child(*root, "Canvas");
    Attach<Canvas>(*canvas);
    auto image = Widget<Image>(*canvas, "Picture", {0, 0}, {1200, 600});
    image->sprite = std::make_shared<Sprite>();
    image->sprite->texture = madeAt("red.png");
    EXPECT_EQ(CountColour(Draw(), 255, 0, 0, 8, {160, 90, 1, 1}), 1);
    image->sprite->texture = nullptr;
    image->sprite->texture = madeAt("blue.png");
    EXPECT_EQ(CountColour(Draw(), 0, 0, 255, 8, {160, 90, 1, 1}), 1);
    image->sprite->texture = nullptr;  // before its place goes
}

TEST_F(RenderPictures, PlainAndPicturedWidgetsKeepTheirOrder) {
    auto canvas = Child(*root, "Canvas");
    Attach<Canvas>(*canvas);
    // A red panel, a blue picture over its left half, a green square over the picture,
    // and the same picture again over the panel's right.
    Widget<Image>(*canvas, "Panel", {0, 0}, {1200, 600})->color = {1, 0, 0, 1};
    auto blue = std::make_shared<Texture2D>();
    blue->name = blue->path = "blue.png";
    auto picture = Widget<Image>(*canvas, "Picture", {-300, 0}, {600, 600});
    picture->sprite = std::make_shared<Sprite>();
    picture->sprite->texture = blue;
    Widget<Image>(*canvas, "Square", {-300, 0}, {300, 300})->color = {0, 1, 0, 1};
    auto again = Widget<Image>(*canvas, "Again", {450, 0}, {300, 300});
    again->sprite = picture->sprite;
    const RgbaImage shown = Draw();
    struct Sample {
        const char* where;
        int x, y, r, g, b;
    };
    // Reference pixels are sixths here; the panel spans x 60..260, y 40..140.
    const Sample samples[] = {
        {"panel", 170, 60, 255, 0, 0},   {"picture", 70, 60, 0, 0, 255}, {"square over the picture", 110, 90, 0, 255, 0},
        {"second picture", 235, 90, 0, 0, 255}, {"beside the panel", 30, 90, kBgR, kBgG, kBgB},
    };
    for (const Sample& s : samples) EXPECT_EQ(CountColour(shown, s.r, s.g, s.b, 8, {s.x, s.y, 1, 1}), 1) << s.where;
}

// What lies outside the camera's view is not drawn at all, and what reaches into it is,
// wherever its centre is. The camera is at z = -5 looking down +Z.
TEST_F(Render, OnlyWhatReachesIntoTheViewIsDrawn) {
    struct Case {
        const char* name;
        Vector3 position, scale;
        bool drawn;
    };
    const Case cases[] = {
        {"in front", {0, 0, 0}, {1, 1, 1}, true},
        {"behind the camera", {0, 0, -10}, {1, 1, 1}, false},
        {"far off to the side", {40, 0, 0}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, 1100}, {1, 1, 1}, false},
        // A road starting behind the camera and running ahead of it, its centre behind.
        {"long, centred behind", {0, -1, -60}, {2, 0.1f, 120}, true},
        // Just past the left edge of the picture, with its right side still showing.
        {"cut by the edge", {-5.3f, 0, 0}, {2, 2, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage picture = PictureOfNewWorld([&](GameObject& world) {
            Shape(world, "Box", "box", {Paint({0.1f, 0.9f, 0.1f, 1})}, c.position)->transform().set_localScale(c.scale);
        });
        EXPECT_EQ(renderer_->lastCounts().meshes, c.drawn ? 1 : 0);
        const int green = CountDominant(picture, 1, 60);
        if (c.drawn) EXPECT_GT(green, 20);
        else EXPECT_EQ(green, 0);
    }
}

// Round shapes far away draw with fewer segments; up close, and stretched ones whose round
// side is big on the screen, with all of them.
TEST_F(Render, RoundShapesTakeFewerTrianglesWhereTheyAreSmallOnTheScreen) {
    auto triangles = [&](const std::string& primitive, Vector3 position, Vector3 scale, int& green) {
        const RgbaImage picture = PictureOfNewWorld([&](GameObject& world) {
            Shape(world, "Shape", primitive, {Paint({0.1f, 0.9f, 0.1f, 1})}, position)->transform().set_localScale(scale);
        });
        green = CountDominant(picture, 1, 60);
        return renderer_->lastCounts().triangles;
    };
    int nearGreen = 0, farGreen = 0;
    const int nearSphere = triangles("sphere", {0, 0, 0}, {1, 1, 1}, nearGreen);
    const int farSphere = triangles("sphere", {0, 0, 25}, {1, 1, 1}, farGreen);
    EXPECT_LT(farSphere * 4, nearSphere);
    EXPECT_GT(farGreen, 0);  // still there, only coarser
    // A tall thin pole: big on the screen, but its round side only a few pixels across.
    int poleGreen = 0, wideGreen = 0;
    const int pole = triangles("cylinder", {0, 0, 20}, {0.6f, 10, 0.6f}, poleGreen);
    const int wide = triangles("cylinder", {0, 0, 20}, {6, 0.5f, 6}, wideGreen);
    EXPECT_LT(pole * 2, wide);
    EXPECT_GT(poleGreen, 0);
}

// A wall of still boxes in one paint is drawn in one go once it has stood still a while,
// looking as it did piece by piece; a box that moves leaves the batch and shows where it went.
// One engine drawn frame after frame: a change made between two frames shows in the
// second, whether it changed the scene's structure or only something on a component.
TEST_F(Render, ChangesBetweenFramesShowInTheNextOne) {
    struct Case {
        const char* name;
        bool visible;
        std::function<void(GameObject& world, GameObject& box)> change;
    };
    const Case cases[] = {
        {"nothing", true, [](GameObject&, GameObject&) {}},
        {"object switched off", false, [](GameObject&, GameObject& box) { box.SetActive(false); }},
        {"renderer switched off", false, [](GameObject&, GameObject& box) { box.GetComponent<MeshRenderer>()->enabled = false; }},
        {"mesh taken away", false, [](GameObject&, GameObject& box) { box.GetComponent<MeshFilter>()->mesh = nullptr; }},
        {"mesh asset renamed to no primitive", false,
         [](GameObject&, GameObject& box) { box.GetComponent<MeshFilter>()->mesh->primitive = "nothing"; }},
        {"moved out of sight", false, [](GameObject&, GameObject& box) { box.transform().set_localPosition({0, 50, 0}); }},
        {"moved away and another added in its place", true,
         [](GameObject& world, GameObject& box) {
             box.transform().set_localPosition({0, 50, 0});
             Shape(world, "Other", "box", {Paint({0.1f, 0.9f, 0.1f, 1})}, {0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        CameraAt(*world, {0, 0, -5}, kBackground);
        auto box = Shape(*world, "Box", "box", {Paint({0.1f, 0.9f, 0.1f, 1})}, {0, 0, 0});
        scene.ActivateScene(Scene{"T", 0}, {world});
        context_->MakeCurrent();
        renderer_->Draw(scene, kWidth, kHeight);
        ASSERT_GT(CountDominant(renderer_->Capture(kWidth, kHeight), 1, 60), 300);
        c.change(*world, *box);
        renderer_->Draw(scene, kWidth, kHeight);
        const int count = CountDominant(renderer_->Capture(kWidth, kHeight), 1, 60);
        if (c.visible) EXPECT_GT(count, 300);
        else EXPECT_EQ(count, 0);
    }
}

// Boxes are drawn without their back faces. Turned inside out by a negative scale, a box
// has its triangles the other way round, and must look as the plain one whichever way it
// is drawn: alone, several in one call, or merged into a batch of still pieces.
TEST_F(Render, MirroredBoxesLookAsPlainOnes) {
    struct Way {
        const char* name;
        int boxes;
        int frames;
        int calls;
    };
    const Way ways[] = {
        {"alone", 1, 1, 1},
        {"two in one call", 2, 1, 1},
        {"still, in a batch", 2, runtime::desktop::StaticBatches::kStillFrames + 1, 1},
    };
    auto picture = [&](const Way& way, Vector3 scale) {
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        CameraAt(*world, {0, 0, -5}, kBackground);
        Attach<Light>(*Child(*world, "Sun"))->transform().set_localEulerAngles({40, 30, 0});
        for (int i = 0; i < way.boxes; ++i) {
            auto box = Shape(*world, "Box", "box", {Paint({0.8f, 0.5f, 0.2f, 1})}, {-1.2f + 2.4f * static_cast<float>(i), 0, 0});
            box->transform().set_localEulerAngles({25, 35, 0});
            box->transform().set_localScale(scale);
        }
        scene.ActivateScene(Scene{"T", 0}, {world});
        context_->MakeCurrent();
        for (int frame = 0; frame < way.frames; ++frame) renderer_->Draw(scene, kWidth, kHeight);
        EXPECT_EQ(renderer_->lastCounts().calls, way.calls);
        return renderer_->Capture(kWidth, kHeight);
    };
    const Vector3 mirrors[] = {{-1.2f, 1.2f, 1.2f}, {1.2f, -1.2f, 1.2f}, {1.2f, 1.2f, -1.2f}, {-1.2f, -1.2f, -1.2f}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const RgbaImage plain = picture(way, {1.2f, 1.2f, 1.2f});
        ASSERT_GT(CountNot(plain, kBgR, kBgG, kBgB, 10, {0, 0, kWidth, kHeight}), 1000 * way.boxes);
        for (const Vector3& scale : mirrors) {
            SCOPED_TRACE(testing::Message() << scale.x << " " << scale.y << " " << scale.z);
            EXPECT_LT(CountDiffering(plain, picture(way, scale), 8), 20);
        }
    }
}

TEST_F(Render, StillPiecesAreDrawnTogetherAndAMovedOneOnItsOwn) {
    const auto paint = Paint({0.1f, 0.9f, 0.1f, 1});
    std::vector<std::shared_ptr<GameObject>> bricks;
    for (int i = 0; i < 12; ++i) {
        // All in one patch of the world (x from 0.25 to 4.65).
        bricks.push_back(Shape(*root, "Brick", "box", {paint}, {0.25f + 0.4f * static_cast<float>(i), -1.0f, 0}));
        bricks.back()->transform().set_localScale({0.35f, 0.35f, 0.35f});
    }
    const RgbaImage apart = Picture();
    EXPECT_EQ(renderer_->lastCounts().meshes, 12);
    const RgbaImage together = StillPicture();
    EXPECT_EQ(renderer_->lastCounts().meshes, 1);
    // The same picture, give or take a rounding at an edge.
    EXPECT_LT(CountDiffering(apart, together, 8), 20);

    // Up out of the row: drawn on its own, where it is now, and the others stay together.
    bricks[0]->transform().set_localPosition({0.25f, 1.5f, 0});
    const RgbaImage moved = Picture();
    EXPECT_EQ(renderer_->lastCounts().meshes, 2);
    // Box 0 was around x 162..173, rows 116..127; now around rows 38..49.
    EXPECT_EQ(CountDominant(moved, 1, 60, {164, 118, 7, 7}), 0);
    EXPECT_EQ(CountDominant(moved, 1, 60, {164, 40, 7, 7}), 49);
}

// Pieces of one mesh, each in its own place, size, turn and paint (one glossy), are drawn
// in one call where the context has instancing, and look as they do drawn one by one.
TEST_F(Render, PiecesOfOneMeshInOneCallLookAsDrawnOneByOne) {
    ASSERT_TRUE(renderer_->instancing()) << "Mesa's contexts have instancing";
    auto sun = Child(*root, "Sun");
    Attach<Light>(*sun)->transform().set_localEulerAngles({40, 30, 0});
    struct Case {
        Color colour;
        float gloss;
        Vector3 at, euler, scale;
    };
    const Case cases[] = {
        {{0.9f, 0.1f, 0.1f, 1}, 0.0f, {-2.5f, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}},
        {{0.1f, 0.9f, 0.1f, 1}, 0.8f, {0, 0.8f, 0}, {30, 45, 0}, {1.2f, 1.2f, 1.2f}},
        {{0.1f, 0.2f, 0.9f, 1}, 0.0f, {2.5f, 0.5f, 1}, {0, -35, 20}, {0.6f, 1.6f, 0.9f}},
        {{0.9f, 0.8f, 0.2f, 1}, 0.3f, {0, -1.2f, 0}, {0, 60, 0}, {3.0f, 0.4f, 1.0f}},
    };
    for (const Case& c : cases) {
        auto paint = Paint(c.colour);
        paint->gloss = c.gloss;
        // Spheres: their slanted normals show a stretched piece lit wrongly.
        auto piece = Shape(*root, "Piece", "sphere", {paint}, c.at);
        piece->transform().set_localEulerAngles(c.euler);
        piece->transform().set_localScale(c.scale);
    }
    renderer_->SetInstancing(false);
    const RgbaImage alone = Picture();
    EXPECT_EQ(renderer_->lastCounts().calls, 4);
    renderer_->SetInstancing(true);
    const RgbaImage together = Picture();
    EXPECT_EQ(renderer_->lastCounts().meshes, 4);
    EXPECT_EQ(renderer_->lastCounts().calls, 2) << "the two glossy pieces in one call, the two matt ones in another";
    EXPECT_LT(CountDiffering(alone, together, 4), 10);
    EXPECT_GT(CountDominant(together, 0, 60), 500) << "the red piece is there";
    EXPECT_GT(CountDominant(together, 2, 60), 300) << "and the blue one";
}

// Still pieces of several paints share one batch, each keeping its own colour, and a paint
// that changes on a still piece shows at once.
TEST_F(Render, StillPiecesOfSeveralPaintsShareABatchAndKeepTheirColours) {
    ASSERT_TRUE(renderer_->instancing());
    const Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}};
    std::vector<std::shared_ptr<Material>> paints;
    for (int i = 0; i < 9; ++i) {
        paints.push_back(Paint(colours[i % 3]));
        Shape(*root, "Brick", "box", {paints.back()}, {0.25f + 0.5f * static_cast<float>(i), -1.0f, 0})
            ->transform()
            .set_localScale({0.4f, 0.4f, 0.4f});
    }
    const RgbaImage apart = Picture();
    const RgbaImage together = StillPicture();
    EXPECT_EQ(renderer_->lastCounts().calls, 1);
    EXPECT_LT(CountDiffering(apart, together, 8), 20);
    // The first brick turns blue where it stands: no longer red anywhere.
    const int red = CountDominant(together, 0, 60);
    paints[0]->color = colours[2];
    const RgbaImage repainted = Picture();
    EXPECT_EQ(renderer_->lastCounts().calls, 1);
    EXPECT_LT(CountDominant(repainted, 0, 60), red * 3 / 4) << "red before " << red;
    EXPECT_GT(CountDominant(repainted, 2, 60), CountDominant(together, 2, 60));
}

// Mean of the three channels over a small square round a point of the world, as seen.
float BrightnessAt(const RgbaImage& picture, const Camera& camera, Vector3 world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const int cx = static_cast<int>(screen.x), cy = picture.height - 1 - static_cast<int>(screen.y);
    float sum = 0.0f;
    int count = 0;
    for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            const auto* p = picture.at(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0f;
            ++count;
        }
    }
    return count ? sum / static_cast<float>(count) : -1.0f;
}

// A car-like body on the ground under a high sun, seen from its left and above: the roof,
// facing the sun, is brighter than the side; the car's blob shadow darkens the ground beside
// the body but not the body itself; far from the car the ground keeps its own tone.
TEST_F(Render, LitBodyRoofOutshinesItsSideAndItsShadowDarkensTheGround) {
    GameObject& cameraObject = *root->children().front();
    cameraObject.transform().set_localPosition({-4, 4, 0});
    cameraObject.transform().set_localRotation(Quaternion::LookRotation(Vector3(4, -3.5f, 0)));
    const Camera& camera = *cameraObject.GetComponent<Camera>();
    auto sun = Child(*root, "Sun");
    sun->transform().set_localEulerAngles({50, 20, 0});
    Attach<Light>(*sun);
    auto ground = Shape(*root, "Ground", "plane", {Paint({0.6f, 0.6f, 0.6f, 1})}, {0, 0, 0});
    ground->transform().set_localScale({30, 1, 30});
    auto car = Child(*root, "Car");
    auto shadow = Attach<BlobShadow>(*car);
    shadow->size = {3, 5};
    shadow->darkness = 0.7f;
    auto body = Shape(*car, "Body", "box", {Paint({0.8f, 0.15f, 0.15f, 1})}, {0, 0.7f, 0});
    body->transform().set_localScale({1, 0.8f, 4});

    const RgbaImage lit = Picture();
    const float roof = BrightnessAt(lit, camera, {0, 1.1f, 0});
    const float side = BrightnessAt(lit, camera, {-0.5f, 0.7f, 0});
    EXPECT_GT(roof, side + 25) << "roof " << roof << ", side " << side;
    const float shaded = BrightnessAt(lit, camera, {-0.8f, 0, 0});
    const float open = BrightnessAt(lit, camera, {-0.8f, 0, -3.6f});
    EXPECT_LT(shaded, 0.7f * open) << "under the car " << shaded << ", away from it " << open;

    shadow->enabled = false;
    const RgbaImage unshaded = Picture();
    EXPECT_NEAR(BrightnessAt(unshaded, camera, {-0.8f, 0, 0}), open, 3.0f) << "the darkening is the shadow's";
    EXPECT_NEAR(BrightnessAt(unshaded, camera, {0, 1.1f, 0}), roof, 1.0f) << "the body hides its own shadow";
}

// A blob shadow lies on the slope under its object, uphill as well as downhill of it (not
// in the object's own level plane, which would sink into the rising ground), and fades out
// once the object is high above the ground.
TEST_F(Render, BlobShadowLiesAlongTheSlopeUnderItAndFadesHighAboveIt) {
    GameObject& cameraObject = *root->children().front();
    cameraObject.transform().set_localPosition({0, 9, -7});
    cameraObject.transform().set_localRotation(Quaternion::LookRotation(Vector3(0, -9, 7)));
    const Camera& camera = *cameraObject.GetComponent<Camera>();
    Attach<Light>(*Child(*root, "Sun"))->transform().set_localEulerAngles({90, 0, 0});
    // Rising towards +Z at 20 degrees, its top face through the origin.
    constexpr float kSlope = 20.0f;
    const Vector3 up = Quaternion::Euler(-kSlope, 0, 0) * Vector3::up();
    auto ramp = Shape(*root, "Ramp", "box", {Paint({0.6f, 0.6f, 0.6f, 1})}, up * -0.5f);
    ramp->transform().set_localRotation(Quaternion::Euler(-kSlope, 0, 0));
    ramp->transform().set_localScale({14, 1, 14});
    Attach<BoxCollider>(*ramp);
    auto car = Child(*root, "Car");
    auto shadow = Attach<BlobShadow>(*car);
    shadow->size = {3, 3};
    shadow->darkness = 0.8f;
    const float rise = std::tan(kSlope * Mathf::Deg2Rad);
    auto onRamp = [&](float z) { return Vector3(0, z * rise, z); };

    Picture();
    engine.Frame(Time::fixedDeltaTime());  // the ramp's collider joins the physics world
    struct Case {
        const char* name;
        float height;  // of the object above the ground at its foot
        bool shaded;
    } cases[] = {{"standing on the slope", 0.05f, true}, {"high above it", 2.0f * runtime::desktop::kShadowFade, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car->transform().set_localPosition({0, c.height, 0});
        const RgbaImage picture = Picture();
        const float open = BrightnessAt(picture, camera, onRamp(-3.5f));
        for (const float z : {-1.0f, 1.0f}) {
            const float ground = BrightnessAt(picture, camera, onRamp(z));
            if (c.shaded) EXPECT_LT(ground, 0.75f * open) << "at z " << z << ": " << ground << " against " << open;
            else EXPECT_NEAR(ground, open, 4.0f) << "at z " << z;
        }
    }
}

// Paint with gloss shows the light's highlight where it mirrors the light to the eye; the
// same paint without gloss does not.
TEST_F(Render, GlossyPaintShowsTheHighlightMattPaintDoesNot) {
    auto sun = Child(*root, "Sun");
    Attach<Light>(*sun);  // shining along +Z, from behind the camera
    auto paint = Paint({0.5f, 0.1f, 0.1f, 1});
    Shape(*root, "Ball", "sphere", {paint}, {0, 0, 0})->transform().set_localScale({3, 3, 3});
    const Camera& camera = *root->children().front()->GetComponent<Camera>();
    const float matt = BrightnessAt(Picture(), camera, {0, 0, -1.5f});
    paint->gloss = 0.8f;
    const float glossy = BrightnessAt(Picture(), camera, {0, 0, -1.5f});
    EXPECT_GT(glossy, matt + 40) << "matt " << matt << ", glossy " << glossy;
}

// The sky replaces the first camera's background: its zenith colour towards the top of the
// picture, the horizon's across the middle, the ground's below.
TEST_F(Render, SkyRunsFromZenithThroughHorizonToGround) {
    auto skyObject = Child(*root, "Sky");
    auto sky = Attach<Sky>(*skyObject);
    sky->zenith = {0.1f, 0.1f, 0.9f, 1};
    sky->horizon = {0.9f, 0.9f, 0.9f, 1};
    sky->ground = {0.1f, 0.8f, 0.1f, 1};
    const RgbaImage picture = Picture();
    const auto* top = picture.at(kWidth / 2, 2);
    const auto* middle = picture.at(kWidth / 2, kHeight / 2 - 2);
    const auto* bottom = picture.at(kWidth / 2, kHeight - 3);
    EXPECT_GT(top[2], top[0] + 40) << "blue towards the top";
    EXPECT_GT(middle[0], 200) << "pale at the horizon";
    EXPECT_GT(middle[2], 200);
    EXPECT_GT(bottom[1], bottom[0] + 60) << "the ground's green below";
    EXPECT_EQ(CountColour(picture, kBgR, kBgG, kBgB, 2), 0) << "no background left showing";
    sky->enabled = false;
    EXPECT_EQ(CountColour(Picture(), kBgR, kBgG, kBgB, 2), kWidth * kHeight);
}

// A mesh from a file draws each sub-mesh in its own material slot, an empty slot skipped;
// a file that does not read is not drawn and the frame goes on.
TEST_F(Render, MeshFilesDrawTheirSlotsAndABadOneIsSkipped) {
    const testing_support::TempFolder folder{"render-meshes"};
    const auto& content = folder.path();
    // Two squares facing the camera: the left one in slot 0, the right one in slot 2.
    std::ofstream(content / "pair.json") << R"({"positions": [-2,-1,0, -0.2,-1,0, -0.2,1,0, -2,1,0, 0.2,-1,0, 2,-1,0, 2,1,0, 0.2,1,0],
        "normals": [0,0,-1, 0,0,-1, 0,0,-1, 0,0,-1, 0,0,-1, 0,0,-1, 0,0,-1, 0,0,-1],
        "subMeshes": [[0,1,2, 0,2,3], [], [4,5,6, 4,6,7]]})";
    std::ofstream(content / "broken.json") << R"({"positions": [0,0,0]})";
    context_->MakeCurrent();
    runtime::desktop::FrameRenderer renderer(content);
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    auto fromFile = [](const char* path) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = mesh->path = path;
        return mesh;
    };
    runtime::Engine scene;
    auto world = std::make_shared<GameObject>("World");
    CameraAt(*world, {0, 0, -5}, kBackground);
    auto pair = Shape(*world, "Pair", "box", {Paint({0.9f, 0.1f, 0.1f, 1}), Paint({0.1f, 0.1f, 0.9f, 1}), Paint({0.1f, 0.9f, 0.1f, 1})},
                      {0, 0, 0});
    pair->GetComponent<MeshFilter>()->mesh = fromFile("pair.json");
    auto broken = Shape(*world, "Broken", "box", {Paint({0.1f, 0.1f, 0.9f, 1})}, {0, 0, 0});
    broken->GetComponent<MeshFilter>()->mesh = fromFile("broken.json");
    scene.ActivateScene(Scene{"T", 0}, {world});
    renderer.Draw(scene, kWidth, kHeight);
    const RgbaImage picture = renderer.Capture(kWidth, kHeight);
    EXPECT_EQ(renderer.lastCounts().meshes, 2);
    EXPECT_GT(CountDominant(picture, 0, 60, {0, 0, kWidth / 2, kHeight}), 2000) << "slot 0 on the left";
    EXPECT_GT(CountDominant(picture, 1, 60, {kWidth / 2, 0, kWidth / 2, kHeight}), 2000) << "slot 2 on the right";
    EXPECT_EQ(CountDominant(picture, 2, 60), 0) << "slot 1 is empty; the broken mesh is not drawn";
}

}  // namespace
