// Plays one level or world file headless through the real loader and level runner, fed by an
// input script (the form the route tests use), and writes what a level maker looks at:
//   OUT/frame-<time>.png   the pictures at the chosen times of play
//   OUT/console.txt        the game's console lines
//   OUT/events.txt         the level's events as they fired (but the per-step `update`, `sync`
//                          and `sound`): level time, name, arguments
//   OUT/results.txt        completed, optimal, bonus, next level, last waypoint
// usage: preview (--level NAME | --world FILE | both) [--script FILE] [--duration SECONDS]
//                [--size WxH] [--shots T1,T2,...] [--outlines] --out DIR
// With --world and --level, the level plays on that world file in place of its own; with
// --world alone, a level whose one object is the ball (body 55) shows the world (best with
// --outlines).
#include "core/level/definition.hpp"
#include "platform/graphics/image.hpp"
#include "support/input_script.hpp"
#include "support/level_harness.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace marbellow;

namespace {

constexpr const char* kUsage =
    "usage: preview (--level NAME | --world FILE | both) [--script FILE] [--duration SECONDS]\n"
    "               [--size WxH] [--shots T1,T2,...] [--outlines] --out DIR\n";

struct Request {
    std::string level;
    std::string world;
    std::string script;
    double duration = 10;
    int width = 1280, height = 720;
    std::vector<double> shots;
    bool outlines = false;
    fs::path out;
};

double number(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0) {
        throw GameError(what + " is not a number of seconds: " + text);
    }
    return value;
}

Request parse(int argc, char** argv) {
    Request request;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw GameError(option + " needs a value");
            }
            return argv[++i];
        };
        if (option == "--level") {
            request.level = value();
        } else if (option == "--world") {
            request.world = value();
        } else if (option == "--script") {
            request.script = value();
        } else if (option == "--duration") {
            request.duration = number(value(), "--duration");
        } else if (option == "--size") {
            const std::string size = value();
            char x = 0;
            std::istringstream in(size);
            if (!(in >> request.width >> x >> request.height) || x != 'x' || !in.eof() ||
                request.width < 16 || request.height < 16) {
                throw GameError("--size is WIDTHxHEIGHT in pixels: " + size);
            }
        } else if (option == "--shots") {
            std::istringstream in(value());
            for (std::string t; std::getline(in, t, ',');) {
                request.shots.push_back(number(t, "--shots"));
            }
            std::sort(request.shots.begin(), request.shots.end());
        } else if (option == "--outlines") {
            request.outlines = true;
        } else if (option == "--out") {
            request.out = value();
        } else {
            throw GameError("unknown option " + option);
        }
    }
    if ((request.level.empty() && request.world.empty()) || request.out.empty()) {
        throw GameError("a level or a world file, and an output folder, are needed");
    }
    return request;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw GameError("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        throw GameError("cannot write " + file.string());
    }
}

std::string seconds(double t) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << t;
    return out.str();
}

// Names the level to play, after putting the world file where that level reads its map.
std::string prepare(LevelHarness& harness, const Request& request) {
    if (request.world.empty()) {
        return request.level;
    }
    const std::string text = readFile(request.world);
    if (!request.level.empty()) {
        const LevelDefPtr def = harness.runtime.levels.get(request.level);
        harness.addWorld(def->data->get("map").asString(), text);
        return request.level;
    }
    const std::string map = fs::path(request.world).filename().string();
    harness.addWorld(map, text);
    harness.runtime.levels.define("preview", [map] {
        auto def = std::make_shared<LevelDef>();
        def->data = Table::make();
        def->data->set("title", "preview");
        def->data->set("map", map);
        def->data->set("ball", 55);
        def->obj = Table::make();
        def->obj->set("type", "material");
        def->obj->set("bid", 55);
        def->obj->set("sfx", "ball");
        return def;
    });
    return "preview";
}

std::string eventLines(const LevelHarness& harness) {
    std::ostringstream out;
    for (const LevelHarness::Fired& fired : harness.events()) {
        // The events of every step would drown the rest.
        if (fired.name == "update" || fired.name == "sync" || fired.name == "sound") {
            continue;
        }
        out << seconds(fired.time) << ' ' << fired.name;
        for (const Value& arg : fired.args) {
            out << ' ' << describe(arg);
        }
        out << '\n';
    }
    return out.str();
}

std::string resultLines(const Outcome& outcome) {
    std::ostringstream out;
    out << std::boolalpha << "completed " << outcome.completed << "\noptimal " << outcome.optimal
        << "\nbonus " << outcome.bonus << "\nnext " << (outcome.next.empty() ? "-" : outcome.next)
        << "\nwaypoint " << outcome.waypoint << '\n';
    return out.str();
}

int run(const Request& request) {
    fs::create_directories(request.out);
    const InputScript script =
        request.script.empty() ? InputScript{} : readInputScript(request.script);
    LevelHarness harness({request.width, request.height});
    harness.app.op.debugdraw = request.outlines;
    const std::string level = prepare(harness, request);
    int status = 0;
    try {
        harness.start(level);
        // The level the chain leads to may not be made yet: its exit then lands on a stand-in.
        if (const Value& next = harness.level().data->get("nextlevel");
            next.isString() && !harness.runtime.levels.has(next.asString())) {
            harness.defineStandIn(next.asString());
        }
        const Outcome outcome =
            playScript(harness, script, request.duration,
                       {request.shots, [&](double t, const platform::ImageData& picture) {
                            const std::vector<unsigned char> png = platform::encodePng(picture);
                            writeFile(request.out / ("frame-" + seconds(t) + ".png"),
                                      std::string(png.begin(), png.end()));
                        }});
        writeFile(request.out / "results.txt", resultLines(outcome));
        std::cout << resultLines(outcome);
    } catch (const std::exception& failure) {
        std::cerr << "preview: " << failure.what() << '\n';
        status = 1;
    }
    std::string console;
    for (const std::string& line : harness.console()) {
        console += line + '\n';
    }
    writeFile(request.out / "console.txt", console);
    writeFile(request.out / "events.txt", eventLines(harness));
    std::cout << "written under " << request.out.string() << '\n';
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Headless and silent, chosen before any device opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    try {
        return run(parse(argc, argv));
    } catch (const std::exception& failure) {
        std::cerr << "preview: " << failure.what() << '\n' << kUsage;
        return 2;
    }
}
