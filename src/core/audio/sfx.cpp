/*
 * Sorts the sound files of one folder into named groups and plays a random member of a group.
 * Loading runs from files through add, which binds the sound as an asset and files it under the
 * group taken from its stem. Playing runs from playSound through sounds and group to the mixer. A
 * group is created only together with its first member, so the random pick never meets an empty
 * one.
 */
#include "core/audio/sfx.hpp"

#include "core/visuals/assets.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/fs.hpp"
#include "platform/random.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <algorithm>

namespace marbellow {
namespace {

constexpr std::string_view folder = "sfx/";
// The sound effects are Ogg files; the option `sext` is kept in the file but read by nothing.
constexpr std::string_view kind = "ogg";

} // namespace

Sfx::Sfx(App& app, Assets& assets) : m_app(app), m_assets(assets) {
    // Has to happen before the first add, since bind is given the bare file name without the
    // folder.
    m_assets.paths[std::string(kind)] = std::string(folder);
}

std::string_view Sfx::groupName(std::string_view stem) {
    constexpr std::string_view digits = "0123456789";
    // For a stem of digits only the search gives npos, which substr would reject by throwing; the
    // minimum turns it into the stem's length and the result is empty.
    auto first = std::min(stem.find_first_not_of(digits), stem.size());
    std::string_view rest = stem.substr(first);
    // "12hit3" loses its leading "12" and is cut before the "3", which gives "hit". With no later
    // digit the rest is kept whole.
    return rest.substr(0, rest.find_first_of(digits));
}

std::vector<std::string> Sfx::files() const {
    return m_app.getdir(folder);
}

void Sfx::add(const std::string& fileName) {
    MARBELLOW_PROFILE();
    std::string path = std::string(folder) + fileName;
    // The folder test matters even for a matching ending, as a sub-folder may itself be named like
    // an Ogg file.
    if (Assets::kindOf(fileName) != kind || m_app.fs.isDirectory(path)) {
        log("skipping:", path);
        return;
    }
    std::string_view stem = std::string_view(fileName).substr(0, fileName.rfind('.'));
    std::string_view group = groupName(stem);
    if (group.empty()) {
        throw GameError("no sound group: " + path);
    }
    const Asset& asset = m_assets.bind(fileName, stem);
    auto found = m_groups.find(group);
    if (found == m_groups.end()) {
        found = m_groups.emplace(std::string(group), std::vector<SoundPtr>{}).first;
    }
    found->second.push_back(asset.sound);
}

void Sfx::addAll() {
    for (const auto& file : files()) {
        add(file);
    }
}

// The reference stays valid while other groups are added, because map entries do not move, but
// adding to the same group may move its elements.
const std::vector<Sfx::SoundPtr>& Sfx::group(std::string_view name) const {
    auto found = m_groups.find(name);
    if (found == m_groups.end()) {
        throw GameError("no sound group: " + std::string(name));
    }
    return found->second;
}

Sfx::SoundPtr Sfx::sounds(std::string_view name) const {
    const auto& members = group(name);
    // The draw runs from 1 to the group's size, so 1 is taken off for the index: three members
    // give 1 to 3, hence 0 to 2.
    auto pick = m_app.random.integer(1, static_cast<std::int64_t>(members.size()));
    return members[static_cast<std::size_t>(pick - 1)];
}

std::shared_ptr<platform::Source> Sfx::playSound(std::string_view name, double factor) const {
    // The option is read once, when the sound starts. The app's mixer must be set by then.
    return m_app.mixer->play(sounds(name), static_cast<float>(m_app.op.svolume * factor));
}

} // namespace marbellow
