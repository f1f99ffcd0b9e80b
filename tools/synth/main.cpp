// synth: renders the sound recipes of data/sounds/{sfx,loops}/*.sound into Ogg Vorbis files
// of the data tree: sfx/<name><n>.ogg (or sfx/<name>.ogg) and loops/<name>.ogg, each at the
// loudness that <recipe folder>/loudness.txt gives its kind (a loop's kind is its channel in the
// loop table).
// Usage: synth <recipe folder> <loop table> <data folder>

#include "oggfile.hpp"
#include "recipe.hpp"
#include "render.hpp"
#include "targets.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace marbellow;

namespace {

struct Job {
    const synth::Recipe* recipe;
    int variant;
    fs::path file;
};

std::vector<synth::Recipe> readAll(const fs::path& root) {
    std::vector<fs::path> paths;
    for (const char* folder : {"sfx", "loops"}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (entry.path().extension() == ".sound") {
                paths.push_back(entry.path());
            }
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<synth::Recipe> recipes;
    for (const fs::path& p : paths) {
        recipes.push_back(synth::readRecipe(p.string()));
    }
    return recipes;
}

std::vector<Job> plan(const std::vector<synth::Recipe>& recipes, const fs::path& data) {
    std::vector<Job> jobs;
    for (const synth::Recipe& r : recipes) {
        for (int v = 0; v < r.variants; ++v) {
            std::string stem = r.numbered ? r.name + std::to_string(v + 1) : r.name;
            jobs.push_back({&r, v, data / r.folder / (stem + ".ogg")});
        }
    }
    return jobs;
}

// Files of earlier runs whose recipe is gone would otherwise still form sound groups.
void removeStale(const fs::path& data, const std::vector<Job>& jobs) {
    std::set<fs::path> made;
    for (const Job& j : jobs) {
        made.insert(j.file);
    }
    for (const char* folder : {"sfx", "loops"}) {
        for (const auto& entry : fs::directory_iterator(data / folder)) {
            if (entry.path().extension() == ".ogg" && !made.contains(entry.path())) {
                fs::remove(entry.path());
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        log("usage: synth <recipe folder> <loop table> <data folder>");
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    fs::path sources = argv[1];
    fs::path data = argv[3];
    std::vector<synth::Recipe> recipes;
    try {
        recipes = readAll(sources);
        synth::assignTargets(recipes, synth::readTargets(sources / "loudness.txt"), argv[2]);
        fs::create_directories(data / "sfx");
        fs::create_directories(data / "loops");
    } catch (const std::exception& e) {
        log("synth:", e.what());
        return 1;
    }
    std::vector<Job> jobs = plan(recipes, data);
    // Longest first, so that the big loops do not finish last on one thread.
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return a.recipe->seconds() > b.recipe->seconds(); });
    std::atomic<std::size_t> nextJob{0};
    std::mutex failMutex;
    std::vector<std::string> failures;
    auto worker = [&] {
        for (std::size_t i; (i = nextJob++) < jobs.size();) {
            try {
                synth::writeOgg(jobs[i].file.string(),
                                synth::render(*jobs[i].recipe, jobs[i].variant));
            } catch (const std::exception& e) {
                std::lock_guard lock(failMutex);
                failures.push_back(e.what());
            }
        }
    };
    unsigned count = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const std::string& f : failures) {
        log("synth:", f);
    }
    if (!failures.empty()) {
        return 1;
    }
    removeStale(data, jobs);
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    log("synth: wrote", jobs.size(), "sound files in", elapsed.count(), "s");
    return 0;
}
