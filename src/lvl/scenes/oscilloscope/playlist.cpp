/*
 * Plays the music folder as a numbered list. Each call of `play` reads and sorts the folder
 * afresh, tries entries from the wanted number on and stores the one that starts as `track`.
 * `swipe` asks for the neighbour of that number, and `playNextAfterSilence` fires the same event
 * as a swipe to the right, so hand and clock take one path. What has to last between calls, such
 * as the pause, the wait and the undecodable names, is kept in the level's data.
 */
#include "core/level/game.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/oscilloscope/player.hpp"
#include "obj/visual/scope.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace marbellow::oscilloscope {

namespace {

// Folds ASCII letters only and does not depend on the locale; other bytes, UTF-8 ones included,
// stay as they are.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Letters compare without their case, then byte by byte: the same order on every platform.
bool listedBefore(const std::string& a, const std::string& b) {
    const auto less = [](char x, char y) { return folded(x) < folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less)) {
        return true;
    }
    // Reached when `a` does not come first by folded letters. If `b` does, the answer is no; if
    // they tie, as "A.ogg" and "a.ogg" do, the raw bytes decide, since `std::sort` promises no
    // order for equal names.
    return !std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less) && a < b;
}

std::vector<std::string> listFolder(Level& level, const kit::Services& services) {
    std::vector<std::string> names = services.getdir(kFolder);
    std::sort(names.begin(), names.end(), listedBefore);
    TablePtr files = Table::make();
    for (const std::string& name : names) {
        files->push(Value(name));
    }
    level.data->set("files", files);
    return names;
}

// Up to ten entries around entry k, which stands on the fifth line while it can.
std::string trackWindow(const std::vector<std::string>& files, int k) {
    const int n = static_cast<int>(files.size());
    // Entries count from 1. With n = 20 and k = 8 the window is 4 to 13. With n = 12 and k = 11 it
    // would be 7 to 12, only six lines, so the start moves back to 3 and the marked entry drops to
    // the ninth line.
    int s = std::max(k - 4, 1);
    const int e = std::min(s + 9, n);
    if (e - s + 1 < 10 && s > 1) {
        s = std::max(e - 9, 1);
    }
    std::string text;
    for (int i = s; i <= e; ++i) {
        if (i > s) {
            text += '\n';
        }
        text += i == k ? " > " : "   ";
        text += files[static_cast<std::size_t>(i - 1)];
    }
    return text;
}

// The entries found undecodable in this visit, by name: each is reported once and not read
// again while the folder is listed every second.
Table& unplayable(Level& level) {
    if (!level.data->get("unplayable").isTable()) {
        level.data->set("unplayable", Table::make());
    }
    return *level.data->get("unplayable").table();
}

// Counts tracks started, not heard to the end. Without a progress table nothing is counted, and a
// missing number counts as 0.
void countSong(Level& level) {
    const TablePtr& progress = level.game().services.progress;
    if (progress) {
        const double* played = progress->get("songsplayed").number();
        progress->set("songsplayed", (played ? *played : 0) + 1);
    }
}

// 0 before the first track, so a swipe to the right then asks for entry 1.
double trackNumber(const Level& level) {
    return kit::numberAt(level, "track").value_or(0);
}

} // namespace

Value play(Level& level, const kit::Services& services, std::span<const Value> args) {
    const double* first = args.empty() ? nullptr : args[0].number();
    const double* towards = args.size() > 1 ? args[1].number() : nullptr;
    const int step = towards && *towards < 0 ? -1 : 1;
    const std::vector<std::string> files = listFolder(level, services);
    const int n = static_cast<int>(files.size());
    auto& scope = kit::object<obj::Scope>(level, "scope");
    Table& skipped = unplayable(level);
    // Going on by `step` keeps the direction: if entry 3 is undecodable, a swipe back from 4
    // reaches 2, where a fixed +1 would return to 4. A number outside the list ends the loop at
    // once and leaves the current track alone.
    for (int k = first ? static_cast<int>(*first) : 1; k >= 1 && k <= n; k += step) {
        const std::string& name = files[static_cast<std::size_t>(k - 1)];
        if (truthy(skipped.get(name))) {
            continue;
        }
        const std::string path = std::string(kFolder) + name;
        if (scope.streamFile(path)) {
            countSong(level);
            level.data->set("track", k);
            scope.setStatus(trackWindow(files, k), 5);
            return {};
        }
        log("skipping a music file that cannot be played:", path);
        skipped.set(name, true);
    }
    return {};
}

Value swipe(Level& level, std::span<const Value> args) {
    const std::string* direction = args.empty() ? nullptr : args[0].string();
    if (!direction) {
        return {};
    }
    const double track = trackNumber(level);
    if (*direction == "left" || *direction == "down") {
        return level.event("play", track - 1, -1);
    }
    if (*direction == "right" || *direction == "up") {
        return level.event("play", track + 1);
    }
    return {};
}

Value longpress(Level& level, const kit::Services& services) {
    auto& scope = kit::object<obj::Scope>(level, "scope");
    // The flag is needed beside the stream's own state, because a paused stream and a finished one
    // are both silent to `playNextAfterSilence`.
    const bool pausing = !kit::isSet(level, "paused");
    level.data->set("paused", pausing ? Value(true) : Value());
    if (pausing) {
        scope.pauseStream();
        scope.setStatus(" > " + services.text("oscilloscope.pause") + "\n", 3600);
    } else {
        scope.play();
        scope.setStatus("", 5);
    }
    return {};
}

void playNextAfterSilence(Level& level, double dt) {
    auto& scope = kit::object<obj::Scope>(level, "scope");
    // The count starts afresh after every track, so each silence lasts the whole second.
    if (scope.isPlaying() || kit::isSet(level, "paused")) {
        level.data->set("delay", Value());
        return;
    }
    // A missing `delay` means a fresh second: with steps of 0.25 s it holds 0.75, 0.5 and 0.25,
    // and the fourth step fires.
    const double delay = kit::numberAt(level, "delay").value_or(1) - dt;
    if (delay > 0) {
        level.data->set("delay", delay);
        return;
    }
    // Cleared before the event, so if no track starts, as after the last entry, the next attempt
    // comes a full second later.
    level.data->set("delay", Value());
    level.event("swipe", "right");
}

} // namespace marbellow::oscilloscope
