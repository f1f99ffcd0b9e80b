/*
 * Counts calls and adds up time per code site, then prints the result as a text table. call and
 * ret both pass through admit, which applies the hook choices and the filter and finds or creates
 * the site's entry. Entries live in one list, with an index by site address that must change
 * together with it. query copies them into sorted rows, which table lays out and report titles;
 * afterUpdate logs that report and starts the counts afresh.
 */
#include "utils/pure/profile.hpp"

#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <ctime>

namespace marbellow::profile {

Profiler* Profiler::s_listening = nullptr;

Profiler::Profiler() : m_clock([] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }) {}

Profiler::~Profiler() {
    // Clears the shared pointer before it dangles, but leaves it alone when another profiler is
    // listening.
    if (s_listening == this) {
        s_listening = nullptr;
    }
}

void Profiler::setclock(Clock clock) {
    if (!clock) {
        throw GameError("clock must be a function");
    }
    // Swapping the clock while calls are open would subtract a start taken from the old clock from
    // a time of the new one.
    m_clock = std::move(clock);
}

void Profiler::start() {
    s_listening = this;
}

void Profiler::stop() {
    if (s_listening == this) {
        s_listening = nullptr;
    }
    // One reading closes all the open calls at the same moment. With the depth at 0, a late ret
    // for one of them changes nothing.
    const double now = m_clock();
    for (Entry& e : m_entries) {
        if (e.start) {
            e.total += now - *e.start;
            e.start.reset();
        }
        e.depth = 0;
    }
}

// Entries, labels and hook choices stay, so the site index remains valid.
void Profiler::reset() {
    for (Entry& e : m_entries) {
        e.calls = 0;
        e.total = 0;
        e.start.reset();
        e.depth = 0;
    }
}

void Profiler::combine() {
    std::vector<Entry> kept;
    for (Entry& e : m_entries) {
        auto same = std::find_if(kept.begin(), kept.end(), [&e](const Entry& k) {
            return k.label == e.label && k.definition == e.definition;
        });
        if (same == kept.end()) {
            kept.push_back(std::move(e));
        } else {
            same->calls += e.calls;
            same->total += e.total;
        }
    }
    m_entries = std::move(kept);
    // Merging shifts positions, so the index is rebuilt. A site folded into another entry is no
    // longer indexed and gets a new entry at its next admitted event.
    m_bySite.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_bySite[m_entries[i].site] = i;
    }
}

// Cuts a full signature down to its qualified name: "void
// marbellow::scene::View::draw(platform::Renderer&)" gives "scene::View::draw". Anonymous
// namespace markers go first, because their own parenthesis and space would mislead the two scans.
std::string functionLabel(std::string_view signature) {
    std::string name(signature);
    for (std::string_view anonymous : {"(anonymous namespace)::", "{anonymous}::"}) {
        for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous)) {
            name.erase(at, anonymous.size());
        }
    }
    // The parameters start at the first parenthesis outside template arguments, but
    // "operator()" names one of its own.
    int depth = 0;
    std::size_t end = name.size();
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (name[i] == '(' && depth == 0 && name.compare(i, 3, "()(") != 0) {
            end = i;
            break;
        }
    }
    // The return type ends at the last space outside template arguments.
    std::size_t begin = 0;
    depth = 0;
    for (std::size_t i = end; i-- > 0;) {
        if (name[i] == '>') {
            ++depth;
        } else if (name[i] == '<') {
            --depth;
        } else if (name[i] == ' ' && depth == 0) {
            begin = i + 1;
            break;
        }
    }
    std::string_view label = std::string_view(name).substr(begin, end - begin);
    if (label.starts_with("marbellow::")) {
        label.remove_prefix(std::string_view("marbellow::").size());
    }
    return std::string(label);
}

Profiler::Entry& Profiler::entry(const Site& site) {
    auto it = m_bySite.find(&site);
    if (it != m_bySite.end()) {
        return m_entries[it->second];
    }
    // The current size is the position emplace_back is about to fill. The site's address is kept
    // as key and in the entry, so sites must outlive the profiler.
    m_bySite.emplace(&site, m_entries.size());
    Entry& e = m_entries.emplace_back();
    e.site = &site;
    e.definition = std::string(site.file) + ":" + std::to_string(site.line);
    if (site.internal && !m_internalHooked) {
        e.hooked = false;
    }
    return e;
}

void Profiler::hook(const Site& f, std::optional<std::string> label) {
    Entry& e = entry(f);
    e.hooked = true;
    e.label = label ? std::move(label) : std::optional<std::string>(functionLabel(f.name));
    // Hooking one function narrows the profiler to hooked entries, and unhook does not widen it
    // again.
    m_filter = "hooked";
}

void Profiler::unhook(const Site& f) {
    Entry& e = entry(f);
    e.hooked = false;
    e.label.reset();
}

void Profiler::hookall(std::string_view kind) {
    m_filter = std::string(kind);
    if (kind == "internal") {
        m_internalHooked = true;
        for (Entry& e : m_entries) {
            if (e.site->internal) {
                e.hooked = true;
            }
        }
        m_filter = "hooked";
    }
}

namespace {

std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Script:
        return "script";
    case Kind::Native:
        return "native";
    case Kind::Main:
        return "main";
    }
    return "";
}

} // namespace

// The entry of an event that passes the filter, or null.
Profiler::Entry* Profiler::admit(const Site& site) {
    auto it = m_bySite.find(&site);
    const Entry* known = it == m_bySite.end() ? nullptr : &m_entries[it->second];
    // An entry's own hook state decides first; a site without an entry is left out when it is
    // internal, unless internal sites were hooked.
    const bool excluded = known ? known->hooked == false : site.internal && !m_internalHooked;
    if (excluded) {
        return nullptr;
    }
    if (m_filter) {
        const bool hooked = known && known->hooked == true;
        if (*m_filter == "hooked"     ? !hooked
            : *m_filter == "internal" ? !site.internal
                                      : kindName(site.kind) != *m_filter) {
            return nullptr;
        }
    }
    // Created only now, so rejected events leave no rows behind. This may grow the list, so known
    // must not be used afterwards.
    Entry& e = entry(site);
    if (!e.label) {
        e.label = functionLabel(site.name);
    }
    return &e;
}

void Profiler::call(const Site& site) {
    Entry* e = admit(site);
    if (!e) {
        return;
    }
    // Recursive calls keep the outermost start, so nested time is not counted twice: three nested
    // calls add 3 to calls but a single span to total.
    if (!e->start) {
        e->start = m_clock();
    }
    ++e->depth;
    ++e->calls;
}

void Profiler::ret(const Site& site) {
    Entry* e = admit(site);
    if (!e) {
        return;
    }
    if (e->depth == 1 && e->start) {
        e->total += m_clock() - *e->start;
        e->start.reset();
    }
    // A return whose call was not counted, for example because of a reset in between, must not
    // take the depth below 0.
    if (e->depth > 0) {
        --e->depth;
    }
}

std::vector<Profiler::Row> Profiler::query(std::string_view order,
                                           std::optional<std::size_t> n) const {
    std::vector<Row> rows;
    rows.reserve(m_entries.size());
    for (const Entry& e : m_entries) {
        rows.push_back({e.label.value_or(e.definition), e.calls, e.total, e.definition});
    }
    const bool byTime = order == "time";
    // Largest first, with the other measure breaking ties; rows equal in both keep the order of
    // their entries. Any order other than "time" ranks by calls.
    std::stable_sort(rows.begin(), rows.end(), [byTime](const Row& a, const Row& b) {
        if (byTime) {
            return a.total != b.total ? a.total > b.total : a.calls > b.calls;
        }
        return a.calls != b.calls ? a.calls > b.calls : a.total > b.total;
    });
    if (n && rows.size() > *n) {
        rows.resize(*n);
    }
    return rows;
}

namespace {

constexpr std::size_t kWidths[] = {3, 32, 8, 24, 32};

std::string cell(std::string text, std::size_t width) {
    if (text.size() > width) {
        // Keeps the end of a long text, since the end of a code location holds the file name and
        // line number.
        return text.substr(text.size() - width);
    }
    text.append(width - text.size(), ' ');
    return text;
}

std::string rule() {
    std::string line = " +";
    for (std::size_t i = 0; i < std::size(kWidths); ++i) {
        // Two more dashes than the cell width cover the blank that line puts on either side.
        line += (i ? "+" : "") + std::string(kWidths[i] + 2, '-');
    }
    return line + "+ \n";
}

std::string line(const std::string (&cells)[5]) {
    std::string out = " | ";
    for (std::size_t i = 0; i < 5; ++i) {
        out += (i ? " | " : "") + cell(cells[i], kWidths[i]);
    }
    return out + " | \n";
}

} // namespace

std::string table(const std::vector<Profiler::Row>& rows) {
    std::string out = rule() + line({"#", "Function", "Calls", "Time", "Code"}) + rule();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Profiler::Row& r = rows[i];
        out += line({std::to_string(i + 1), r.label,
                     literal::formatNumber(static_cast<double>(r.calls)),
                     literal::formatNumber(r.total), r.definition});
    }
    return out + rule();
}

std::string Profiler::report(std::string_view order, std::optional<std::size_t> n) const {
    return "Profilling report:\n" + table(query(order, n));
}

void Profiler::afterUpdate(long updateCount) {
    // Resetting after the report makes each one cover just the updates since the last. An update
    // count of 0 also reports.
    if (updateCount % 100 == 0) {
        log(report("time", 15));
        reset();
    }
}

} // namespace marbellow::profile
