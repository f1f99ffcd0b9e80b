#pragma once

#include <string>
#include <vector>

namespace marbellow {

class Table;

// The PNG image names among the texts of a definition tree (its items and fields, nested tables
// included), each once, in the order met: what a level's objects will bind as they are built.
std::vector<std::string> imageNamesIn(const Table& tree);
// The same for the vector mesh names (".ser").
std::vector<std::string> meshNamesIn(const Table& tree);

} // namespace marbellow
