// The pieces of sliced and tiled images where the widget does not fit the picture evenly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/content/asset_catalogue.h"
#include "runtime/desktop/image_quads.h"
#include "support/temp_folder.h"

namespace {

using runtime::desktop::ImageQuad;
using runtime::desktop::ImageSlices;

void ExpectQuad(const ImageQuad& got, const ImageQuad& want) {
    const float a[8] = {got.x0, got.y0, got.x1, got.y1, got.u0, got.v0, got.u1, got.v1};
    const float b[8] = {want.x0, want.y0, want.x1, want.y1, want.u0, want.v0, want.u1, want.v1};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "value " << i;
}

TEST(ImagePieces, BorderShrinksEvenlyWhenTheWidgetIsSmallerThanIt) {
    // 30×30 picture, 10-pixel border at scale 2: 20 screen pixels a side, on a 20×80 widget.
    const ImageSlices slices{10, 10, 10, 10, 30, 30, 2.0f};
    const auto quads = runtime::desktop::SlicedQuads({0, 0, 20, 80}, slices, true);
    // No middle column is left: the two columns of 10 pixels keep the whole border's picture.
    ASSERT_EQ(quads.size(), 6u);
    ExpectQuad(quads[0], {0, 0, 10, 20, 0, 0, 1.0f / 3, 1.0f / 3});
    ExpectQuad(quads[1], {10, 0, 20, 20, 2.0f / 3, 0, 1, 1.0f / 3});
    ExpectQuad(quads[2], {0, 20, 10, 60, 0, 1.0f / 3, 1.0f / 3, 2.0f / 3});  // the left edge stretches
    ExpectQuad(quads[5], {10, 60, 20, 80, 2.0f / 3, 2.0f / 3, 1, 1});
}

TEST(ImagePieces, TilesRepeatFromTheLowerLeftAndTheLastIsCutShort) {
    struct Case {
        const char* name;
        Rect widget;
        ImageSlices slices;
        bool fillCenter;
        size_t quads;
        ImageQuad last;
    };
    const Case cases[] = {
        // 20×10 picture on 50×25: three columns (the last half a tile), three rows likewise.
        {"no border", {0, 0, 50, 25}, {0, 0, 0, 0, 20, 10, 1.0f}, true, 9, {40, 20, 50, 25, 0, 0, 0.5f, 0.5f}},
        // 30×30 with a 10 border: corners and edges stay, the 10×10 middle repeats inside.
        // 4 corners, 3 tiles along each of the 4 edges, 3×3 in the middle.
        {"with a border", {0, 0, 50, 50}, {10, 10, 10, 10, 30, 30, 1.0f}, true, 4 + 12 + 9, {40, 40, 50, 50, 2.0f / 3, 2.0f / 3, 1, 1}},
        {"frame only", {0, 0, 50, 50}, {10, 10, 10, 10, 30, 30, 1.0f}, false, 4 + 12, {40, 40, 50, 50, 2.0f / 3, 2.0f / 3, 1, 1}},
        // A picture far too small for the widget is stretched rather than drawn a million times.
        {"tiny tiles", {0, 0, 50, 25}, {0, 0, 0, 0, 1, 1, 0.001f}, true, 1, {0, 0, 50, 25, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quads = runtime::desktop::TiledQuads(c.widget, c.slices, c.fillCenter);
        ASSERT_EQ(quads.size(), c.quads);
        ExpectQuad(quads.back(), c.last);
    }
}

TEST(ImagePieces, SpriteBorderComesFromTheAssetsFile) {
    const testing_support::TempFolder folder{"sprite-border"};
    const auto file = folder / "assets.json";
    auto load = [&](const std::string& border) {
        std::ofstream(file) << R"({"sprites": {"Frame": {"tint": "#ffffff", "border": )" << border << "}}}";
        return runtime::content::AssetCatalogue::Load(file, "assets.json");
    };
    const auto sprite = std::dynamic_pointer_cast<Sprite>(load("[1, 2, 3.5, 4]").Find("Frame"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->border.left, 1.0f);
    EXPECT_EQ(sprite->border.bottom, 2.0f);
    EXPECT_EQ(sprite->border.right, 3.5f);
    EXPECT_EQ(sprite->border.top, 4.0f);
    for (const char* bad : {"[1, 2, 3]", "[1, 2, -3, 4]", "\"wide\"", "[1, 2, \"3\", 4]"}) {
        try {
            load(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("/sprites/Frame/border: expected [left, bottom, right, top]"), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
