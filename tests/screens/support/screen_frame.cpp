#include "support/screen_frame.hpp"

#include "states/registry.hpp"
#include "support/gl_window.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace marbellow::test {

ScreenFrame::ScreenFrame() : HeadlessApp("screens", width, height, 3) {
    runStartupLoader(app, runtime);
    defineStates(app, runtime);
}

ScreenFrame::~ScreenFrame() {
    while (app.state.top()) {
        app.state.pop();
    }
}

void ScreenFrame::call(const std::string& action, std::initializer_list<Value> args) {
    std::vector<Value> values(args);
    app.state.call(action, values);
}

void ScreenFrame::frame(double dt) {
    call("update", {dt});
    call("draw", {dt});
}

platform::ImageData ScreenFrame::savePicture(const std::string& name) {
    platform::ImageData picture = renderer.readPixels();
    const char* folder = std::getenv("MARBELLOW_ARTIFACTS");
    std::filesystem::path dir = folder ? folder : ".";
    std::filesystem::create_directories(dir);
    std::vector<unsigned char> png = platform::encodePng(picture);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return picture;
}

int brightness(const platform::ImageData& image, int x, int y) {
    unsigned p = image.pixel(x, y);
    return static_cast<int>(((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3);
}

int brighterIn(const platform::ImageData& image, int x0, int y0, int x1, int y1, int level) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += brightness(image, x, y) > level ? 1 : 0;
        }
    }
    return count;
}

} // namespace marbellow::test
