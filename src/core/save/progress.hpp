#pragma once

#include "utils/pure/value.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace marbellow {

struct App;
namespace avatar {
class Portal;
}
class LegacyImport;

// Level lists hold flags for the numbered levels 1 to 57 and, while the game runs, under the
// titles of completed scenes; the file holds only the 57 numbered flags.
inline constexpr int kLevelCount = 57;

// The player's lasting state: one record for the run, read once at start-up and written at every
// level change, never at quit. The record is a table of field name to value in template order,
// so fields that scenes add are written too.
class Progress {
  public:
    // The record may be made before the portal exists (`defaults()`) and handed over here.
    Progress(App& app, avatar::Portal& portal, LegacyImport& legacy, TablePtr record = defaults());

    TablePtr data;

    // Fills the record from the progress file, or from an older release's progress.
    void importRecord();
    // Hands the record to the save writer; true when it was taken. A failed write prints
    // "saving progress failed" on the game thread once the failure is reported.
    bool exportRecord();
    // Recounts the level counts, merges statistics with the store, applies the achievement rules.
    void sync();

    void load(Table& record);
    bool save(Table& record);

    // The template record with every field at its default.
    static TablePtr defaults();
    // The level list as 57 characters of "0" and "1".
    static std::string listText(const Value& list);
    // Flags from a list text: character i set means level i.
    static TablePtr listFlags(std::string_view text);

  private:
    void keepMalformedFile();

    App& m_app;
    avatar::Portal& m_portal;
    LegacyImport& m_legacy;
    bool m_malformedFile = false;
};

// Whether a portal's user id may stand in a file name as it is: 1 to 64 letters, digits, "_" and
// "-".
bool isFileSafeId(std::string_view id);
// A portal's user id as it may stand in a file name: itself when it is safe, otherwise a fixed
// hash of it.
std::string fileSafeId(std::string_view id);

} // namespace marbellow
