/*
 * Picks the console lines, from a given index on, that exactly equal a wanted line; repeats are
 * kept, and an index past the end gives an empty list.
 */
#include "support/runner_fixture.hpp"

#include <algorithm>

namespace marbellow::test {

std::vector<std::string> Runner::linesAmong(std::size_t from,
                                            const std::vector<std::string>& wanted) const {
    std::vector<std::string> got;
    const auto& lines = harness.console();
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (std::find(wanted.begin(), wanted.end(), lines[i]) != wanted.end()) {
            got.push_back(lines[i]);
        }
    }
    return got;
}

} // namespace marbellow::test
