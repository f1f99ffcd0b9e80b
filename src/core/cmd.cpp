/*
 * Carries out the commands that switch display mode, hints and sound, and the one that quits. Each
 * switching command changes its setting first and then calls status, which shows the new state as
 * a translated alert and logs it. WindowDisplay passes the display calls on to the real window.
 */
#include "core/cmd.hpp"

#include "core/level/hints.hpp"
#include "core/text/text.hpp"
#include "defs/options.hpp"
#include "platform/window.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/value.hpp"

#include <array>
#include <string>

namespace marbellow {

namespace {

// `command` must equal the name given to status. `on` is the text for a true state, which for
// "mute" means that sound is audible.
struct Label {
    std::string_view command, label, on, off;
};

constexpr std::array<Label, 3> labels{{
    {"toggle", "display.mode", "display.mode_fullscreen", "display.mode_windowed"},
    {"hint", "gameplay.hints", "gameplay.hints_enabled", "gameplay.hints_disabled"},
    {"mute", "audio.audio", "audio.audio_on", "audio.audio_off"},
}};

// A window this close to the desktop's height is shown maximised instead.
constexpr int maximiseMargin = 25;

} // namespace

bool WindowDisplay::fullscreen() const {
    return m_window.fullscreen();
}
void WindowDisplay::setFullscreen(bool on) {
    m_window.setFullscreen(on);
}
std::pair<int, int> WindowDisplay::size() const {
    return m_window.size();
}
std::pair<int, int> WindowDisplay::desktopSize() const {
    return m_window.desktopSize();
}
void WindowDisplay::maximize() {
    m_window.maximize();
}

void Commands::status(std::string_view name, bool on) {
    // A name without an entry produces neither an alert nor a log line.
    for (const Label& entry : labels) {
        if (entry.command != name) {
            continue;
        }
        const LocaleTable& lang = m_s.lang();
        std::string label = lang.formatKey(entry.label, {});
        std::string state = lang.formatKey(on ? entry.on : entry.off, {});
        m_s.hints.alert(lang.formatKey("format.status", {label, state}), 3);
        log(std::string(name) + ":" + (on ? "true" : "false"));
    }
}

void Commands::toggle() {
    bool f = !m_s.display.fullscreen();
    m_s.display.setFullscreen(f);
    // The mode is read back because the switch may not take effect; in that case the option stays
    // as it was and nothing is announced.
    if (m_s.display.fullscreen() != f) {
        return;
    }
    m_s.op.windowed = !f;
    status("toggle", f);
    // Applies only on leaving fullscreen. On a desktop 1080 high, a window of 1060 leaves 20 and
    // is maximised, while one of 1055 leaves 25 and is not. A window taller than the desktop gives
    // a negative difference and is maximised too.
    if (!f && m_s.display.desktopSize().second - m_s.display.size().second < maximiseMargin) {
        m_s.display.maximize();
    }
}

void Commands::hint() {
    bool on = !isTrue(m_s.progress.get("hints"));
    m_s.progress.set("hints", on);
    status("hint", on);
}

void Commands::mute() {
    // The sound volume alone decides for both. Any value above 0 silences sound and music, and 0
    // sets both to full, so a volume of 0.4 comes back as 1 after two calls.
    double v = m_s.op.svolume > 0 ? 0 : 1;
    m_s.op.svolume = v;
    m_s.op.mvolume = v;
    status("mute", v == 1);
}

void Commands::quit() {
    m_s.quit();
}

} // namespace marbellow
