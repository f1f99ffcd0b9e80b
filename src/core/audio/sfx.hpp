#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Mixer;
class Source;
class SoundData;
} // namespace platform

namespace marbellow {

struct App;
class Assets;

// Sound groups: every file of "sfx/" belongs to the group named by the first run of non-digits of
// its stem ("ball2.ogg" is in "ball"); `playSound` picks a member at random.
//
// Call order: the loader calls `files()` once, then `add` for each name (yielding in between).
// The sound data is bound as assets under the file's stem and never released.
//
// Sources come from `app.mixer`, which the program opens silent when the option `audio` is off, so
// with sound off every call still works and returns a source that accepts everything.
class Sfx {
  public:
    using SoundPtr = std::shared_ptr<const platform::SoundData>;

    // Points the assets' "ogg" kind at "sfx/".
    Sfx(App& app, Assets& assets);

    // The entry names of "sfx/" in the file system's order.
    std::vector<std::string> files() const;
    // Binds one file of "sfx/" and appends it to its group. A sub-folder or a file that is not
    // "ogg" is skipped with the console line "skipping:" and its path; a stem made only of digits
    // raises GameError "no sound group: " + path.
    void add(const std::string& fileName);
    // `files()` then `add` for each.
    void addAll();

    // The group's members in the order they were added; GameError "no sound group: " + name.
    const std::vector<SoundPtr>& group(std::string_view name) const;
    const std::map<std::string, std::vector<SoundPtr>, std::less<>>& groups() const {
        return m_groups;
    }
    // One member of the group, uniformly at random (`app.random`).
    SoundPtr sounds(std::string_view name) const;
    // A new source on a random member at `svolume` × factor, started; the caller may keep it to
    // loop, move or stop it, or drop it and let it play out.
    std::shared_ptr<platform::Source> playSound(std::string_view name, double factor = 1) const;

    // The group of a stem: its first run of non-digit characters ("7up" gives "up"); empty when
    // the stem holds only digits.
    static std::string_view groupName(std::string_view stem);

  private:
    App& m_app;
    Assets& m_assets;
    std::map<std::string, std::vector<SoundPtr>, std::less<>> m_groups;
};

} // namespace marbellow
