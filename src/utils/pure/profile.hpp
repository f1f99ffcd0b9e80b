#pragma once

// The developer profiler: counts the calls of the game's instrumented functions and the time
// spent in each, and renders a table of the costliest. Functions report their calls and returns
// with MARBELLOW_PROFILE() at their entry, a scope guard that does nothing unless a profiler has
// been started. One thread; one profiler listens at a time.

#include <cstddef>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marbellow::profile {

// Function kinds, as filters name them: "script" (the game's own functions), "native" (the
// platform's) and "main" (a program's top level).
enum class Kind { Script, Native, Main };

// One instrumented function: its identity is the address of its Site.
struct Site {
    const char* name;
    const char* file;
    unsigned line;
    Kind kind = Kind::Script;
    bool internal = false; // part of the profiler's own machinery: never measured unless hooked
};

class Profiler {
  public:
    using Clock = std::function<double()>; // seconds

    // The processor clock until setclock.
    Profiler();
    ~Profiler();
    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;

    // An empty function raises GameError "clock must be a function".
    void setclock(Clock clock);
    // Starts listening to call and return events; this becomes the listening profiler.
    void start();
    // Stops listening and closes every pending call.
    void stop();
    // Counts and totals become 0; labels and definitions stay.
    void reset();
    // Merges functions of equal label and definition; the first keeps the sums.
    void combine();
    // Measures f under the label (its own name without one); the filter becomes "hooked".
    void hook(const Site& f, std::optional<std::string> label = std::nullopt);
    // Excludes f and clears its label.
    void unhook(const Site& f);
    // Filter by a kind name ("script", "native", "main"); "internal" hooks the internal set.
    void hookall(std::string_view kind);

    struct Row {
        std::string label; // the label, or the definition without one
        long calls;
        double total;           // seconds
        std::string definition; // "file:line"
    };
    // Largest first: by total then calls for "time", by calls then total for any other order.
    std::vector<Row> query(std::string_view order, std::optional<std::size_t> n = {}) const;
    // "Profilling report:", a line feed and the table of query(order, n).
    std::string report(std::string_view order, std::optional<std::size_t> n = {}) const;
    // For the main update callback after each update: on every 100th it logs
    // report("time", 15) and resets, so each report covers the last 100 updates.
    void afterUpdate(long updateCount);

    // The events; the scope guard calls them.
    void call(const Site& site);
    void ret(const Site& site);
    static Profiler* listening() { return s_listening; }

  private:
    struct Entry {
        const Site* site;
        std::optional<bool> hooked;
        std::optional<std::string> label;
        std::string definition;
        long calls = 0;
        double total = 0;
        std::optional<double> start;
        int depth = 0;
    };
    Entry* admit(const Site& site);
    Entry& entry(const Site& site);

    Clock m_clock;
    std::optional<std::string> m_filter;
    bool m_internalHooked = false;
    std::vector<Entry> m_entries; // in the order first met
    std::unordered_map<const Site*, std::size_t> m_bySite;
    static Profiler* s_listening;
};

// The qualified name in a compiler's function signature, without its return type, parameters,
// anonymous namespaces and the game's own namespace: "Level::callObjects".
std::string functionLabel(std::string_view signature);

// The table alone: rule, header, rule, one line per row, rule; every line 117 characters.
std::string table(const std::vector<Profiler::Row>& rows);

class Scope {
  public:
    explicit Scope(const Site& site) : m_site(site) {
        if (Profiler* p = Profiler::listening()) {
            p->call(site);
        }
    }
    ~Scope() {
        if (Profiler* p = Profiler::listening()) {
            p->ret(m_site);
        }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    const Site& m_site;
};

} // namespace marbellow::profile

#define MARBELLOW_PROFILE()                                                                        \
    static constexpr ::marbellow::profile::Site marbellowProfileSite{                              \
        std::source_location::current().function_name(),                                           \
        std::source_location::current().file_name(), std::source_location::current().line()};      \
    const ::marbellow::profile::Scope marbellowProfileScope(marbellowProfileSite)
