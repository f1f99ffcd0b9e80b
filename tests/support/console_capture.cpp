/*
 * Keeps a copy of each console line its sink is handed, for tests to search.
 */
#include "support/console_capture.hpp"

#include "utils/pure/log.hpp"

namespace marbellow {

ConsoleCapture::ConsoleCapture() {
    Console::setSink([this](std::string_view line) { m_lines.emplace_back(line); });
}

ConsoleCapture::~ConsoleCapture() {
    // The sink holds this object's address, so it goes before m_lines does.
    Console::setSink({});
}

bool ConsoleCapture::contains(const std::string& fragment) const {
    for (const std::string& line : m_lines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace marbellow
