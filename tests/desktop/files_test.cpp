// Files the desktop reads and writes: PNG pictures and MP3 clips.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "runtime/desktop/audio_mixer.h"
#include "runtime/desktop/clip_decoder.h"
#include "runtime/desktop/mesh_file.h"
#include "runtime/desktop/png_file.h"
#include "support/source_tree.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace runtime::desktop;

const fs::path& kContent = testing_support::kContentDir;

// Googletest builds a fresh fixture for each test, so no test finds files another one left in its
// folder. The suites below are aliases of this one class: the alias only gives the tests their
// suite name.
class TempDir : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) { return folder.Write(name, bytes); }
    testing_support::TempFolder folder{"desktop"};
    // Members are initialised in the order they are declared, so this must stay below folder,
    // which it reads.
    const fs::path& dir = folder.path();
};

using PngFile = TempDir;

TEST_F(PngFile, WrittenPictureReadsBackPixelForPixel) {
    RgbaImage image{3, 2, {}};
    // The 24 bytes run from 0 to 230 in steps of 10. They fit a byte without wrapping and are all
    // different, so a swapped channel, pixel or row would show in the comparison.
    for (int i = 0; i < 3 * 2 * 4; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i * 10));
    ASSERT_EQ(WritePng(dir / "shot.png", image), std::nullopt);
    std::string error;
    const RgbaImage back = ReadPng(dir / "shot.png", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST_F(PngFile, UnreadableAndUnwritableFilesAreErrorsNamingTheFile) {
    std::string error;
    EXPECT_TRUE(ReadPng(Write("fake.png", "GIF89a not a png"), error).empty());
    EXPECT_NE(error.find("fake.png"), std::string::npos);
    // WritePng returns nullopt on success and the error text otherwise. Nothing here creates the
    // folders "no" and "such", so the write has to fail.
    const auto refused = WritePng(dir / "no" / "such" / "folder.png", RgbaImage{1, 1, {0, 0, 0, 255}});
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("folder.png"), std::string::npos);
    EXPECT_TRUE(WritePng(dir / "empty.png", RgbaImage{}));
}

using MeshFile = TempDir;

TEST_F(MeshFile, ReadsTrianglesIntoTheirSlots) {
    // The last vertex alone has the normal 0,1,0 and the uv 1,1, which shows below that each
    // vertex gets its own values.
    const fs::path file = Write("two.json", R"({"positions": [0,0,0, 1,0,0, 0,1,0, 0,0,1], "normals": [0,0,1, 0,0,1, 0,0,1, 0,1,0],
        "uvs": [0,0, 1,0, 0,1, 1,1], "subMeshes": [[0,1,2], [], [0,2,3, 1,2,3]]})");
    std::string error;
    const MeshData mesh = ReadMeshFile(file, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[3].normal[1], 1.0f);
    EXPECT_EQ(mesh.vertices[3].uv[0], 1.0f);
    ASSERT_EQ(mesh.subMeshes.size(), 3u);
    EXPECT_EQ(mesh.subMeshes[1].count, 0u) << "an empty slot keeps its place";
    // The slots hold 3, 0 and 6 indices in one shared run, so the third starts at 3 + 0 = 3.
    EXPECT_EQ(mesh.subMeshes[2].first, 3u);
    EXPECT_EQ(mesh.subMeshes[2].count, 6u);
}

TEST_F(MeshFile, BadFilesAreErrorsNamingTheFileAndHoldNoMesh) {
    // Three sound vertices, put in place of %s, so that such a case fails for its one fault and
    // not for missing positions or normals. With three positions the highest valid index is 2.
    const char* kOk = R"("positions": [0,0,0, 1,0,0, 0,1,0], "normals": [0,0,1, 0,0,1, 0,0,1])";
    const struct {
        const char* body;
        const char* error;
    } cases[] = {
        {"not json", "is not a JSON object"},
        {R"({"positions": [0,0], "normals": [], "subMeshes": [[]]})", "\"positions\" must be a list of x, y, z"},
        {R"({"positions": [0,0,0], "normals": [0,1], "subMeshes": [[]]})", "\"normals\" must hold one x, y, z"},
        {"{%s, \"uvs\": [0], \"subMeshes\": [[0,1,2]]}", "\"uvs\" must hold one u, v"},
        {"{%s}", "\"subMeshes\" must be a list"},
        {"{%s, \"subMeshes\": [[0,1]]}", "sub-mesh 0 must be a list of triangles"},
        {"{%s, \"subMeshes\": [[0,1,2], [0,1,3]]}", "sub-mesh 1 has an index past the 3 positions"},
        {"{%s, \"subMeshes\": [[0,1,-2]]}", "sub-mesh 0 has an index past"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        std::string body = c.body;
        if (const auto at = body.find("%s"); at != std::string::npos) body.replace(at, 2, kOk);
        std::string error;
        const MeshData mesh = ReadMeshFile(Write("bad.json", body), error);
        EXPECT_TRUE(mesh.subMeshes.empty());
        // The message must hold the full path, a colon and the reason together, not merely mention
        // the file somewhere.
        EXPECT_NE(error.find((dir / "bad.json").string() + ": " + c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(ReadMeshFile(dir / "missing.json", error).subMeshes.empty());
    EXPECT_NE(error.find("missing.json: cannot be opened"), std::string::npos) << error;
}

// Every garage car's body mesh gives each of its materials a part of its own, and its paint
// (the slot the shop paints: 0, or 8 on car 31) and glass cover faces: a body whose paint slot
// were empty would take the shop's paint and show none of it.
TEST(ShippedCarBodies, EveryMaterialSlotOfABodyHasItsPartAndThePaintCoversFaces) {
    const auto garage = nlohmann::json::parse(std::ifstream(kContent / "scenes" / "garage.json"));
    const auto assets = nlohmann::json::parse(std::ifstream(kContent / "assets.json"));
    // Stays null when no object has the id "cars". Otherwise it points into garage, which must
    // outlive it.
    const nlohmann::json* cars = nullptr;
    for (const auto& object : garage["objects"]) {
        if (object.value("id", "") == "cars") cars = &object["children"];
    }
    // This has to be an ASSERT: the loop below dereferences cars, and going on with a null pointer
    // would crash the test program.
    ASSERT_TRUE(cars && cars->size() == 32u);
    for (size_t car = 0; car < cars->size(); ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        const auto& overrides = (*cars)[car]["overrides"];
        const std::string mesh = overrides["shell.body#MeshFilter"]["mesh"];
        const auto& materials = overrides["shell.body#MeshRenderer"]["materials"];
        std::string error;
        // The scene gives only the mesh's name; assets.json turns that name into a path below the
        // content folder.
        const MeshData body = ReadMeshFile(kContent / assets["meshes"][mesh]["path"].get<std::string>(), error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(body.subMeshes.size(), materials.size()) << mesh;
        const size_t paint = car == 31 ? 8 : 0;
        // Stops the test before materials is indexed with a paint slot it does not have.
        ASSERT_GT(materials.size(), paint);
        EXPECT_EQ(materials[paint], "CarPaint" + std::to_string(car));
        // Triangles: the painted panels are most of the body; the glass is four panes.
        EXPECT_GT(body.subMeshes[paint].count / 3, 100u) << mesh;
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            if (materials[slot] == "CarGlass") {
                // The count is in indices, three to a triangle. Four panes of at least two
                // triangles each make 8.
                EXPECT_GE(body.subMeshes[slot].count / 3, 8u) << mesh << " slot " << slot;
            }
        }
    }
}

using Mp3Clip = TempDir;

TEST_F(Mp3Clip, ShippedSoundsDecodeToTheirLength) {
    // Lengths as tools/gen_sounds.sh makes them; lame's tag lets the decoder drop its padding.
    const std::pair<const char*, float> sounds[] = {
        {"horn.mp3", 0.6f}, {"purchase.mp3", 0.6f}, {"coin.mp3", 0.4f}, {"engine.mp3", 1.0f}, {"shop.mp3", 0.5f}};
    for (const auto& [file, seconds] : sounds) {
        AudioClip clip;
        clip.path = std::string("audio/") + file;
        std::string error;
        // LoadClip returns the samples and records the state and length in the clip it is given,
        // so both are checked.
        auto decoded = LoadClip(clip, kContent, error);
        ASSERT_TRUE(decoded) << file << ": " << error;
        EXPECT_EQ(clip.loadState, AudioClip::LoadState::Loaded);
        EXPECT_NEAR(clip.length, seconds, 0.01f) << file;
        EXPECT_EQ(decoded->rate, 44100);
    }
}

TEST_F(Mp3Clip, UndecodableFilesNeverBecomeReady) {
    std::string horn;
    {
        std::ifstream in(kContent / "audio" / "horn.mp3", std::ios::binary);
        horn.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::pair<const char*, std::string> bad[] = {
        {"empty.mp3", ""}, {"text.mp3", "just some words, no sound\n"}, {"noise.mp3", std::string(4096, '\x5a')}};
    for (const auto& [name, bytes] : bad) {
        AudioClip clip;
        // Only the file name goes into the clip, because LoadClip gets the folder separately as
        // its second argument.
        clip.path = Write(name, bytes).filename().string();
        std::string error;
        EXPECT_EQ(LoadClip(clip, dir, error), nullptr) << name;
        EXPECT_EQ(clip.loadState, AudioClip::LoadState::Failed) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // A file cut short still plays what is there, and says how long that is.
    AudioClip cut;
    // Half the bytes of a 0.6 second sound should give roughly 0.3 seconds. The wide bounds below
    // allow for frames lost at the cut.
    cut.path = Write("cut.mp3", horn.substr(0, horn.size() / 2)).filename().string();
    std::string error;
    ASSERT_TRUE(LoadClip(cut, dir, error)) << error;
    EXPECT_LT(cut.length, 0.45f);
    EXPECT_GT(cut.length, 0.1f);
}

TEST(AudioMixer, VoicesMixAtTheirVolumeAndEnd) {
    // A clip at the output rate of constant 0.5 on both channels, 100 frames.
    auto clip = std::make_shared<DecodedClip>();
    clip->rate = 1000;
    // Samples are interleaved, two to a frame, so 200 values are 100 frames, or 0.1 seconds at
    // this rate.
    clip->samples.assign(200, 0.5f);
    AudioMixer mixer(1000);
    mixer.Set({{&mixer, clip, 0.0f, 0.5f, 1.0f, false, nullptr}});
    mixer.PlayOneShot(clip, 1.0f);
    std::vector<float> out(2 * 60);
    mixer.Mix(out.data(), 60);
    EXPECT_FLOAT_EQ(out[0], 0.75f);  // 0.5 × 0.5 + 0.5 × 1
    EXPECT_EQ(mixer.voiceCount(), 2u);
    mixer.Mix(out.data(), 60);  // both run out 40 frames in
    // Frame n has its left sample at 2 * n. After the first 60 of 100 frames, 40 remain, so frame
    // 39 is the last to sound.
    EXPECT_FLOAT_EQ(out[2 * 39], 0.75f);
    EXPECT_FLOAT_EQ(out[2 * 41], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);

    // A looping voice wraps; paused, nothing sounds; a mixed sum is clipped to 1.
    mixer.Set({{&mixer, clip, 0.09f, 1.0f, 1.0f, true, nullptr}});
    for (int i = 0; i < 3; ++i) mixer.PlayOneShot(clip, 1.0f);
    mixer.Mix(out.data(), 30);
    // Four voices of 0.5 add up to 2.0 before the clip to 1.
    EXPECT_FLOAT_EQ(out[2 * 20], 1.0f);
    mixer.SetPaused(true);
    mixer.Mix(out.data(), 30);
    // The buffer still held 1.0 from the mix before, so a paused mixer must write silence, not
    // leave the buffer alone.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Pausing drops no voice: the looping one and the three one-shots are still there.
    EXPECT_EQ(mixer.voiceCount(), 4u);
}

}  // namespace
