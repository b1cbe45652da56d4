#pragma once
// PNG files through libpng: screenshots out, textures in.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/desktop/image.h"

namespace runtime::desktop {

// Writes the picture; an error message when the file cannot be written.
std::optional<std::string> WritePng(const std::filesystem::path& file, const RgbaImage& image);

// Any PNG (grey, palette, 16-bit, with or without alpha) expanded to 8-bit RGBA.
// Sets `error` and returns an empty image when the file is missing or not a PNG.
RgbaImage ReadPng(const std::filesystem::path& file, std::string& error);

}  // namespace runtime::desktop
