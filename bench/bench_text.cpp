// The score panels of the mini-games format their texts on every fixed step.
#include "core/text/text.hpp"

#include <benchmark/benchmark.h>

namespace {

// Each row is a language code and its table as literal text; both hold the two keys that
// formatStatus needs, and the Arabic pattern parts label and number with a no-break space.
const std::string kTables[][2] = {
    {"en", "return {\n['format.status'] = \"$1: $2\",\n['stats.score'] = \"Score\",\n}"},
    {"ar", "return {\n['format.status'] = \"$1:\u00A0$2\",\n['stats.score'] = \"النتيجة\",\n}"},
};

void formatStatus(benchmark::State& state, const char* code) {
    const marbellow::Locales locales =
        marbellow::loadLocales({{kTables[0][0], kTables[0][1]}, {kTables[1][0], kTables[1][1]}});
    const marbellow::LocaleTable& table = locales.select(code);
    const std::string& label = *table.find("stats.score");
    int score = 0;
    for (auto _ : state) {
        // The score grows on each pass, so the formatted text keeps changing, while the label was
        // found once outside the timed loop.
        benchmark::DoNotOptimize(table.formatKey("format.status", {label, ++score}));
    }
}
BENCHMARK_CAPTURE(formatStatus, english, "en");
BENCHMARK_CAPTURE(formatStatus, arabic, "ar");

void secondsOfATrack(benchmark::State& state) {
    double t = 0;
    for (auto _ : state) {
        // The argument walks through a track's time: 3600 passes move it on by a minute.
        benchmark::DoNotOptimize(marbellow::seconds(t += 1.0 / 60));
    }
}
BENCHMARK(secondsOfATrack);

void rtlOfASentence(benchmark::State& state) {
    const std::string text = "اضغط على «$1» للحصول على نصيحة، ثم حاول مرة أخرى 10 مرات!";
    for (auto _ : state) {
        benchmark::DoNotOptimize(marbellow::rtl(text));
    }
}
BENCHMARK(rtlOfASentence);

void upperOfAWord(benchmark::State& state) {
    for (auto _ : state) {
        // The last letters lie outside ASCII, so multi-byte characters are timed too.
        benchmark::DoNotOptimize(marbellow::upper("Leertaste ßüö"));
    }
}
BENCHMARK(upperOfAWord);

} // namespace
