/*
 * Moves pictures between PNG bytes, RGBA pixels in memory and GL textures. Decoding tries
 * `decodeRgbaPng` first and falls back to stb_image, so both routes end in the same `ImageData`.
 * `Image::fromPng` chains decoding and upload; the pixels are needed only until the constructor
 * has handed them to GL.
 */
#include "platform/graphics/image.hpp"

#include "platform/error.hpp"
#include "platform/graphics/png_rgba.hpp"

#include <cstring>
#include <epoxy/gl.h>
#include <limits>
#include <stb_image.h>
#include <stb_image_write.h>

namespace platform {

// Coordinates are not checked and must lie inside the picture. An opaque red pixel reads as
// 0xff0000ff: alpha on top, red at the bottom.
unsigned ImageData::pixel(int x, int y) const {
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4;
    return pixels[at] | pixels[at + 1] << 8 | pixels[at + 2] << 16 |
           static_cast<unsigned>(pixels[at + 3]) << 24;
}

std::optional<ImageData> decodePng(std::span<const unsigned char> bytes) {
    // stb_image takes the length as an int, so longer input is refused before the cast below could
    // change it.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    if (std::optional<ImageData> image = decodeRgbaPng(bytes)) {
        return image;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes
    // per pixel; `channels` only receives the file's own count.
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        return std::nullopt;
    }
    ImageData image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

std::vector<unsigned char> encodePng(const ImageData& image) {
    std::vector<unsigned char> out;
    // stb hands over the output through this callback, possibly in pieces, so each is appended.
    // The lambda captures nothing, as it must convert to a C function pointer; the vector travels
    // through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(),
                           image.width * 4);
    return out;
}

std::optional<Image> Image::fromPng(std::span<const unsigned char> bytes) {
    std::optional<ImageData> data = decodePng(bytes);
    if (!data) {
        return std::nullopt;
    }
    return Image(*data);
}

Image::Image(const ImageData& data) {
    // glTexImage2D gets a pointer without a length and would read past a short buffer. Checking
    // before the texture is made also means a throw leaves no GL object behind.
    if (data.width <= 0 || data.height <= 0 ||
        data.pixels.size() !=
            static_cast<std::size_t>(data.width) * static_cast<std::size_t>(data.height) * 4) {
        throw Error("image pixels do not match the size " + std::to_string(data.width) + "x" +
                    std::to_string(data.height));
    }
    m_width = data.width;
    m_height = data.height;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 data.pixels.data());
}

} // namespace platform
