// Renders every image description under a source folder into the game data tree: each raster
// image at 250, 500 and 1000 pixels per metre, each fixed-pixel image once into gfx/static/.
//   imagemaker SOURCES DATA FONTS
#include "canvas.hpp"
#include "recipe.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace imagemaker;

namespace {

// Each number also names the output folder of its set.
constexpr int kSets[] = {250, 500, 1000};

struct Job {
    fs::path source;
    fs::path output;
    int ppm; // 0 for a fixed-pixel image
};

// Lists the work without rendering any of it. A source ui/a.img becomes gfx/png/250/ui/a.png and
// likewise for the other sets, while static/a.img becomes gfx/static/a.png.
std::vector<Job> findJobs(const fs::path& sources, const fs::path& data) {
    std::vector<Job> jobs;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".img") {
            continue;
        }
        fs::path rel = fs::relative(entry.path(), sources);
        std::string top = rel.begin()->string();
        // Parts are only drawn through the images that name them, so they get no output of their
        // own.
        if (top == "parts") {
            continue;
        }
        rel.replace_extension(".png");
        if (top == "static") {
            jobs.push_back({entry.path(), data / "gfx" / rel, 0});
            continue;
        }
        for (int ppm : kSets) {
            jobs.push_back({entry.path(), data / "gfx" / "png" / std::to_string(ppm) / rel, ppm});
        }
    }
    // The largest resolution comes first and fixed-pixel images, with 0, come last. The path
    // settles ties, because a directory walk has no set order.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return a.ppm != b.ppm ? a.ppm > b.ppm : a.output < b.output;
    });
    return jobs;
}

void render(const Job& job, const fs::path& sources, const fs::path& fonts) {
    Recipe recipe = readRecipe(job.source, sources / "parts", fonts);
    // The folder decides the job's ppm and the description sets its own flag; the two must agree,
    // or the units would be read at the wrong scale.
    if ((job.ppm == 0) != recipe.fixedPixels) {
        throw marbellow::GameError(job.source.string() +
                                   ": fixed-pixel images belong in static/, and only they");
    }
    double scale = job.ppm == 0 ? 1.0 : job.ppm / 1000.0; // pixels per millimetre
    int w = static_cast<int>(std::lround(recipe.width * scale));
    int h = static_cast<int>(std::lround(recipe.height * scale));
    Canvas canvas(w, h, scale);
    for (const Op& op : recipe.ops) {
        canvas.draw(op);
    }
    fs::create_directories(job.output.parent_path());
    // The seed comes from the file name without its folder, so an image has the same seed in all
    // its sets.
    auto seed = static_cast<unsigned>(std::hash<std::string>{}(job.output.filename().string()));
    if (!writePng(job.output.string(), w, h, canvas.quantize(seed))) {
        throw marbellow::GameError("cannot write " + job.output.string());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        marbellow::log("usage: imagemaker SOURCES DATA FONTS");
        return 2;
    }
    const fs::path sources = argv[1], data = argv[2], fonts = argv[3];
    const std::vector<Job> jobs = findJobs(sources, data);
    // Workers claim jobs through this shared counter; each increment hands out an index once, so
    // no two threads render the same job.
    std::atomic<std::size_t> next{0};
    std::mutex failMutex;
    std::string failure;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            // An exception leaving a thread would end the whole program, so it is caught here. The
            // worker goes on with other jobs, and only the first message recorded is kept.
            try {
                render(jobs[i], sources, fonts);
            } catch (const std::exception& e) {
                std::lock_guard lock(failMutex);
                if (failure.empty()) {
                    failure = e.what();
                }
            }
        }
    };
    // hardware_concurrency may return 0, and at least one worker is needed.
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& t : threads) {
        t = std::thread(worker);
    }
    for (auto& t : threads) {
        t.join();
    }
    // Read without the lock, which is fine only after all threads are joined.
    if (!failure.empty()) {
        marbellow::log("imagemaker failed:", failure);
        return 1;
    }
    marbellow::log("images written:", static_cast<double>(jobs.size()));
    return 0;
}
