// Renders the level page's thumbnails: every numbered level and mini-game of the level library,
// started over the data tree by the real start-up loader, stepped until its machine rests and drawn
// by the game into an offscreen canvas, written at three sizes as gfx/png/<ppm>/thumbs/<n>.png.
// First it checks every definition of the library against the data tree and the loop table, and
// fails with the checker's lines when one has a problem.
//   thumbs DATA_DIR LOOP_TABLE
#include "core/level/game.hpp"
#include "core/loader.hpp"
#include "core/runtime.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "layouts/levels.hpp"
#include "lvl/check/definition_check.hpp"
#include "lvl/modules.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/canvas.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "states/play.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace marbellow;

namespace {

// The 250 set's size, near what the level page's tile shows on the desktops that use that set;
// the 500 and 1000 sets are two and four times as large.
constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr int kLargest = 4;
constexpr double kStep = 1.0 / 60;
constexpr double kSettle = 3.5; // seconds of play before the picture

struct Set {
    int ppm;
    int factor; // the largest picture's pixels per side of one of this set's pixels
};
constexpr Set kSets[] = {{250, 4}, {500, 2}, {1000, 1}};

// Averages each factor × factor block: a smooth downscale that keeps thin silhouettes visible.
platform::ImageData boxFilter(const platform::ImageData& from, int factor) {
    platform::ImageData to;
    to.width = from.width / factor;
    to.height = from.height / factor;
    to.pixels.resize(static_cast<std::size_t>(to.width) * to.height * 4);
    const int area = factor * factor;
    for (int y = 0; y < to.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const std::size_t i =
                        (static_cast<std::size_t>(y * factor + dy) * from.width + x * factor + dx) *
                        4;
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += from.pixels[i + c];
                    }
                }
            }
            const std::size_t o = (static_cast<std::size_t>(y) * to.width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                to.pixels[o + c] = static_cast<unsigned char>((sum[c] + area / 2) / area);
            }
            // The tile shows the picture opaque, whatever alpha the blending left in the canvas.
            to.pixels[o + 3] = 255;
        }
    }
    return to;
}

void writePng(const fs::path& file, const platform::ImageData& image) {
    fs::create_directories(file.parent_path());
    const std::vector<unsigned char> png = platform::encodePng(image);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        throw std::runtime_error("not writable: " + file.string());
    }
}

bool numbered(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A fresh save folder, so the start-up finds no progress or options of a player.
struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "marbellow-thumbs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("no temporary folder");
        }
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

Value loopTable(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    literal::Parsed parsed = literal::parse(text.str(), file.string());
    if (!in || !parsed.ok()) {
        throw std::runtime_error("no loop table: " + (parsed.ok() ? file.string() : parsed.error));
    }
    return parsed.value;
}

// Every problem of the library's definitions on its own line; a problem ends the step.
void checkLevels(App& app, Runtime& runtime, const fs::path& loops) {
    check::DataTree tree = check::dataTree(app, loopTable(loops));
    tree.images = "gfx/png/" + std::to_string(runtime.ppm);
    tree.loopExtension = app.op.mext;
    const std::vector<check::Problem> problems = check::checkLibrary(runtime.levels, tree);
    for (const check::Problem& problem : problems) {
        std::cerr << problem.line() << '\n';
    }
    if (!problems.empty()) {
        throw std::runtime_error(std::to_string(problems.size()) +
                                 " problems in the level definitions");
    }
}

void run(const fs::path& dataDir, const fs::path& loops) {
    const int w = kWidth * kLargest, h = kHeight * kLargest;
    TempFolder save;
    auto window = platform::Window::create({"thumbs", false, true, 0, 0, w, h});
    platform::Renderer renderer(*window);
    auto mixer = platform::Mixer::open(false);
    platform::SystemClock clock;
    platform::SystemRandom random{1};
    platform::FileSystem files({dataDir.string(), save.path.string(), "marbellow"});
    Env env;
    Options op;
    App app(files, clock, random, env, op);
    app.window = window.get();
    app.mixer = mixer.get();
    // The level views cover the canvas; a desktop this high picks the 250 image set.
    app.dw = app.w = w;
    app.dh = app.h = h;
    Runtime runtime(renderer);
    defineLevels(app, runtime);

    Routine startup = startupLoader(app, runtime);
    for (;;) {
        const Routine::Outcome outcome = startup.resume();
        if (outcome.kind == Routine::Outcome::Kind::failed) {
            throw std::runtime_error("start-up failed: " + outcome.failure);
        }
        if (outcome.kind == Routine::Outcome::Kind::finished) {
            break;
        }
    }
    checkLevels(app, runtime, loops);

    // The folders hold nothing but this tool's output: a level gone loses its thumbnail.
    for (const Set& set : kSets) {
        fs::remove_all(dataDir / "gfx" / "png" / std::to_string(set.ppm) / "thumbs");
    }
    platform::Canvas canvas(w, h);
    Game& game = *runtime.game;
    int written = 0;
    for (const std::string& name : runtime.levels.names()) {
        if (!numbered(name) && !isMiniGame(name)) {
            continue;
        }
        LevelPtr lvl = game.load(runtime.levels.get(name));
        game.lvl = lvl;
        // The picture the level runner shows in a window of the thumbnail's shape.
        fitView(*lvl->view, w, h);
        for (int step = 0; step < static_cast<int>(kSettle / kStep + 0.5); ++step) {
            game.update(*lvl, kStep);
            game.collectGarbage();
        }
        renderer.setCanvas(&canvas);
        renderer.reset();
        renderer.clear({0, 0, 0, 1});
        game.sync(*lvl, kStep);
        const platform::ImageData picture = renderer.readPixels();
        renderer.setCanvas(nullptr);
        game.unload(lvl);
        game.lvl.reset();
        lvl.reset();
        game.collectGarbage();

        for (const Set& set : kSets) {
            writePng(dataDir / "gfx" / "png" / std::to_string(set.ppm) / "thumbs" / (name + ".png"),
                     boxFilter(picture, set.factor));
        }
        ++written;
    }
    if (written == 0) {
        throw std::runtime_error("the level library has no numbered level");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: thumbs DATA_DIR LOOP_TABLE\n";
        return 2;
    }
    // Headless and silent, chosen before any device opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    // The game's lines show only when something fails.
    std::vector<std::string> console;
    Console::setSink([&console](std::string_view line) { console.emplace_back(line); });
    int status = 0;
    try {
        run(argv[1], argv[2]);
    } catch (const std::exception& failure) {
        for (const std::string& line : console) {
            std::cerr << line << '\n';
        }
        std::cerr << "thumbs: " << failure.what() << '\n';
        status = 1;
    }
    Console::setSink({});
    return status;
}
