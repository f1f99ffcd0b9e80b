/*
 * Prefixes each written line with the stamp's text and a colon when a stamp is set, then hands it
 * to the sink, or without one prints it to stdout with a line break.
 */
#include "utils/pure/log.hpp"

#include "utils/pure/literal.hpp"

#include <cstdio>

namespace marbellow {

namespace {
// The console is a process resource like stdout itself; these are its only statics.
Console::Sink& sink() {
    // Built on first use, so it is ready even for code that logs during static initialisation.
    static Console::Sink current;
    return current;
}
Console::Stamp& stamp() {
    static Console::Stamp current;
    return current;
}
} // namespace

void Console::setSink(Sink value) {
    sink() = std::move(value);
}
void Console::setStamp(Stamp value) {
    stamp() = std::move(value);
}

void Console::write(std::string_view line) {
    std::string text;
    if (stamp()) {
        text = stamp()();
        text += ':';
    }
    text += line;
    if (sink()) {
        sink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string detail::formatNumber(double value) {
    return literal::formatNumber(value);
}

} // namespace marbellow
