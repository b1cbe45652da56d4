#pragma once
// Assets named in content/assets.json and referenced from scenes by name.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

struct Asset {
    std::string name;
    virtual ~Asset() = default;
};

struct Texture : Asset {
    std::string path;  // image file under the content folder; empty for a plain colour
    int width = 0;
    int height = 0;
};
struct Texture2D : Texture {};

struct Sprite : Asset {
    std::shared_ptr<Texture2D> texture;
    Color tint = Color::white();
    // Picture pixels along each edge that sliced and tiled images keep at their size.
    struct Border {
        float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    } border;
};

struct Material : Asset {
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    // 0 matt, up to 1 for polished paint: the strength of the light's highlight and of the
    // sky seen in the surface at grazing angles.
    float gloss = 0.0f;
    // Materials are shared between renderers: changing one changes every user, as on the
    // engine the game was written for.
};

// The runtime's own record of a clip loaded from a file at run time (its compressed bytes).
struct AudioClipData;

// A clip's samples come from a decoded file; headless clips keep only their length.
struct AudioClip : Asset {
    std::string path;
    float length = 0.0f;  // seconds
    // A clip made from an undecodable file never becomes ready.
    enum class LoadState { Unloaded, Loading, Loaded, Failed } loadState = LoadState::Loaded;
    // Set for a clip loaded from the device (AudioClipLoader); catalogue clips have none.
    std::shared_ptr<const AudioClipData> data;

    bool isReadyToPlay() const { return loadState == LoadState::Loaded; }
};

struct Font : Asset {
    std::string path;
};

struct Mesh : Asset {
    // box, cylinder, sphere, plane, quad, capsule, wheel
    std::string primitive = "box";
    // A mesh file under the content folder instead of a primitive (a car's body, a rim);
    // colliders still take `primitive`'s shape.
    std::string path;
};

// A car's handling preset and other tunables that live in content are assets too.
