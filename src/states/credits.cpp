/*
 * Shows a text file as a rolling screen. The constructor ties the state's events to the methods;
 * enter() reads and parses the file and lays out the whole roll once, and from then on update()
 * only shifts that one layer by the elapsed time. The view and layer exist between enter() and
 * exit(), so update(), draw() and resize() need enter() to have succeeded first.
 */
#include "states/credits.hpp"

#include "core/audio/music.hpp"
#include "core/runtime.hpp"
#include "core/text/text.hpp"
#include "states/screen_text.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>

namespace marbellow {

namespace {

// One pass from left to right: inserted locale text is not scanned again, so braces inside it stay
// as they are.
std::string replaceKeys(std::string_view text, const LocaleTable& lang) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        // With no "{" left, `close` takes npos as well, so one test covers both plain remaining
        // text and an unclosed brace.
        std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        const std::string* found = lang.find(text.substr(open + 1, close - open - 1));
        out.append(found ? std::string_view(*found) : text.substr(open, close - open + 1));
        at = close + 1;
    }
    return out;
}

CreditLine sizedLine(std::string_view line) {
    // The longer prefix has to be tested first, because "**" also starts with "*".
    if (line.starts_with("**")) {
        return {CreditLine::Size::large, std::string(line.substr(2))};
    }
    if (line.starts_with("*")) {
        return {CreditLine::Size::medium, std::string(line.substr(1))};
    }
    return {CreditLine::Size::small, std::string(line)};
}

platform::Font& fontOf(Runtime& runtime, CreditLine::Size size) {
    switch (size) {
    case CreditLine::Size::large:
        return *runtime.fonts.large;
    case CreditLine::Size::medium:
        return *runtime.fonts.medium;
    case CreditLine::Size::small:
        break;
    }
    return *runtime.fonts.small;
}

} // namespace

std::vector<CreditLine> parseCredits(std::string_view text, const LocaleTable& lang) {
    // Keys are replaced before the split, so a locale text may bring its own line breaks and size
    // prefixes.
    std::string replaced = replaceKeys(text, lang);
    // The closing line break guarantees that find() succeeds below; with npos, `end + 1` would
    // wrap to 0 and the loop would not end.
    if (!replaced.ends_with('\n')) {
        replaced.push_back('\n');
    }
    std::vector<CreditLine> lines;
    std::string_view rest = replaced;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        lines.push_back(sizedLine(rest.substr(0, end)));
        rest.remove_prefix(end + 1);
    }
    return lines;
}

Credits::Credits(App& app, Runtime& runtime) : m_app(app), m_runtime(runtime) {
    on("enter", [this](Args args) {
        enter(args.size() > 0 ? args[0].asString() : std::string(),
              args.size() > 1 ? args[1].asNumber() : 0);
        return Value();
    });
    onAction("exit", [this] { exit(); });
    onSeconds("update", [this](double seconds) { update(seconds); });
    onSeconds("draw", [this](double seconds) { draw(seconds); });
    onSize("resize", [this](double w, double h) { resize(w, h); });
    for (const char* action : {"press", "pause", "cancel"}) {
        onAction(action, [this] { close(); });
    }
}

void Credits::enter(const std::string& file, double seconds) {
    // Written as a negation so that NaN is refused too. It also keeps the divisor in rolled()
    // above zero.
    if (!(seconds > kStill)) {
        throw GameError("credits must last more than 5 seconds");
    }
    std::optional<std::string> text = m_app.read(file);
    if (!text) {
        throw GameError("loading failed: " + file);
    }
    std::vector<CreditLine> lines = parseCredits(*text, *m_runtime.lang);

    double w = m_app.w, h = m_app.h;
    double line = h / 8;
    // With h = 800 and 12 lines, a line is 100 and the distance 2000. The last line starts at 12 *
    // 100 + 400 = 1600 and ends at -400, the top edge.
    m_distance = static_cast<double>(lines.size()) * line + h;
    m_duration = seconds;
    m_t = 0;

    m_view = std::make_shared<scene::View>(0, 0, w, h);
    m_view->setScene(0, 0, w, h);
    m_roll = m_view->newLayer(0, 0);
    addCentredText(*m_roll, *m_runtime.fonts.large, m_runtime.lang->formatKey("game.name", {}), 0,
                   0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still uses up its index, which leaves the gap.
        if (!lines[i].text.empty()) {
            addCentredText(*m_roll, fontOf(m_runtime, lines[i].size), lines[i].text, 0,
                           static_cast<double>(i + 1) * line + h / 2);
        }
    }
}

void Credits::exit() {
    if (m_view) {
        m_view->destroy();
    }
    m_view.reset();
    m_roll.reset();
}

double Credits::rolled() const {
    if (m_t <= kStill) {
        return 0;
    }
    // With a duration of 25, second 15 gives (15 - 5) / (25 - 5) = 0.5, half the distance. The
    // clamp absorbs a last step that overshoots.
    return m_distance * std::clamp((m_t - kStill) / (m_duration - kStill), 0.0, 1.0);
}

void Credits::update(double dt) {
    m_t += dt;
    // The layer is moved before close(), since leaving the state drops it in exit().
    m_roll->setPosition(0, -rolled());
    if (m_t >= m_duration) {
        close();
    }
}

void Credits::draw(double dt) {
    m_runtime.music->syncTracks(dt);
    m_view->draw(m_runtime.renderer);
}

void Credits::resize(double w, double h) {
    // The scene keeps the size it had in enter(), so the distance stays valid.
    m_view->setBoundsKeepingScene(0, 0, w, h);
    m_runtime.hints->reset();
}

void Credits::close() {
    // The check does not hold up the automatic close, as enter() accepts only durations above
    // kStill.
    if (m_t > kStill) {
        m_app.state.pop();
    }
}

} // namespace marbellow
