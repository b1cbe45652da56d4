/*
 * Moves 8-bit RGBA pictures to and from PNG files with libpng's simplified API, which reports
 * failure through return values and a message in png_image.
 */
#include "runtime/desktop/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace runtime::desktop {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

std::optional<std::string> WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    // Four bytes a pixel: a 2 × 2 picture needs at least 16, or libpng would read past the end.
    if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        return "no picture to write to " + file.string();
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    File out(std::fopen(file.c_str(), "wb"));
    if (!out) return "cannot write " + file.string();
    if (!png_image_write_to_stdio(&png, out.get(), 0, image.pixels.data(), image.width * 4, nullptr)) {
        std::string message = "cannot write " + file.string() + ": " + png.message;
        png_image_free(&png);
        return message;
    }
    // Output still buffered may fail only now, and FileCloser drops the result of fclose.
    if (std::fflush(out.get()) != 0) return "cannot write " + file.string();
    return std::nullopt;
}

RgbaImage ReadPng(const std::filesystem::path& file, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        error = file.string() + ": " + png.message;
        png_image_free(&png);
        return {};
    }
    // Has to be set before the size is taken: PNG_IMAGE_SIZE depends on it, and the finishing read
    // converts to it.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        // On success `error` is left as it was.
        error = file.string() + ": " + png.message;
        png_image_free(&png);
        return {};
    }
    return image;
}

}  // namespace runtime::desktop
