/*
 * Runs a game screen without a visible window: the constructor runs the start-up loader and
 * registers the states, a test calls actions on the top state, and the destructor unwinds the
 * stack. Pictures come from the renderer's pixels, and the two free functions reduce them to
 * numbers a test can compare.
 */
#include "support/screen_frame.hpp"

#include "states/registry.hpp"
#include "support/artifacts.hpp"
#include "support/gl_window.hpp"

#include <vector>

namespace marbellow::test {

ScreenFrame::ScreenFrame() : HeadlessApp("screens", width, height, 3) {
    runStartupLoader(app, runtime);
    defineStates(app, runtime);
}

ScreenFrame::~ScreenFrame() {
    // The states go while the app and runtime of the base class still exist; a base is destroyed
    // only after this body.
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
    saveArtifact(picture, name);
    return picture;
}

int brightness(const platform::ImageData& image, int x, int y) {
    unsigned p = image.pixel(x, y);
    // The top byte is ignored and the division rounds down: bytes 0, 128 and 255 give 383 / 3 =
    // 127.
    return static_cast<int>(((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3);
}

int brighterIn(const platform::ImageData& image, int x0, int y0, int x1, int y1, int level) {
    int count = 0;
    // The right and bottom edges are outside the rectangle, so x0 = 10, x1 = 12 covers columns 10
    // and 11.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += brightness(image, x, y) > level ? 1 : 0;
        }
    }
    return count;
}

} // namespace marbellow::test
