// Offscreen pictures of small scenes: what is in the scene model shows, in its colours,
// and what is switched off does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/color_grading.h"
#include "platform/engine/input.h"
#include "runtime/desktop/frame_renderer.h"
#include "runtime/desktop/offscreen_context.h"
#include "runtime/desktop/png_file.h"
#include "runtime/input/input_state.h"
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
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        CameraAt(*world, {0, 0, -5}, kBackground);
        c.build(*world);
        scene.ActivateScene(Scene{"T", 0}, {world});
        context_->MakeCurrent();
        renderer_->Draw(scene, kWidth, kHeight);
        const int count = CountDominant(renderer_->Capture(kWidth, kHeight), 1, 60);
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
    const auto content = std::filesystem::temp_directory_path() / "torvel-render-slices";
    std::filesystem::create_directories(content);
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
    std::filesystem::remove_all(content);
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
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        CameraAt(*world, {0, 0, -5}, kBackground);
        auto box = Shape(*world, "Box", "box", {Paint({0.1f, 0.9f, 0.1f, 1})}, c.position);
        box->transform().set_localScale(c.scale);
        scene.ActivateScene(Scene{"T", 0}, {world});
        context_->MakeCurrent();
        renderer_->Draw(scene, kWidth, kHeight);
        EXPECT_EQ(renderer_->lastCounts().meshes, c.drawn ? 1 : 0);
        const int green = CountDominant(renderer_->Capture(kWidth, kHeight), 1, 60);
        if (c.drawn) EXPECT_GT(green, 20);
        else EXPECT_EQ(green, 0);
    }
}

// Round shapes far away draw with fewer segments; up close, and stretched ones whose round
// side is big on the screen, with all of them.
TEST_F(Render, RoundShapesTakeFewerTrianglesWhereTheyAreSmallOnTheScreen) {
    auto triangles = [&](const std::string& primitive, Vector3 position, Vector3 scale, int& green) {
        runtime::Engine scene;
        auto world = std::make_shared<GameObject>("World");
        CameraAt(*world, {0, 0, -5}, kBackground);
        auto shape = Shape(*world, "Shape", primitive, {Paint({0.1f, 0.9f, 0.1f, 1})}, position);
        shape->transform().set_localScale(scale);
        scene.ActivateScene(Scene{"T", 0}, {world});
        context_->MakeCurrent();
        renderer_->Draw(scene, kWidth, kHeight);
        green = CountDominant(renderer_->Capture(kWidth, kHeight), 1, 60);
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
    RgbaImage together;
    for (int frame = 0; frame <= runtime::desktop::StaticBatches::kStillFrames; ++frame) together = Picture();
    EXPECT_EQ(renderer_->lastCounts().meshes, 1);
    // The same picture, give or take a rounding at an edge.
    int differ = 0;
    for (size_t i = 0; i < apart.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(apart.pixels[i + c] - together.pixels[i + c]) > 8) {
                ++differ;
                break;
            }
        }
    }
    EXPECT_LT(differ, 20);

    // Up out of the row: drawn on its own, where it is now, and the others stay together.
    bricks[0]->transform().set_localPosition({0.25f, 1.5f, 0});
    const RgbaImage moved = Picture();
    EXPECT_EQ(renderer_->lastCounts().meshes, 2);
    // Box 0 was around x 162..173, rows 116..127; now around rows 38..49.
    EXPECT_EQ(CountDominant(moved, 1, 60, {164, 118, 7, 7}), 0);
    EXPECT_EQ(CountDominant(moved, 1, 60, {164, 40, 7, 7}), 49);
}

}  // namespace
