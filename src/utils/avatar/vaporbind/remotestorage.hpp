#pragma once

// The remote storage interface: the cloud switches, the quota, sharing a file and the listing of
// the stored files. Writing and reading files are not offered.

#include "utils/avatar/vaporbind/native_api.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marbellow::vaporbind {

class Vaporbind;
namespace native {
struct Api;
}
using Api = native::Api;

struct RemoteFile {
    std::string name;
    std::int32_t size;  // bytes
    std::int64_t ctype; // the file's timestamp as the client gives it
};

struct Quota {
    std::uint64_t total;
    std::uint64_t available;
};

class RemoteStorage {
  public:
    static RemoteStorage init(Vaporbind& binding);

    bool isEnabledForAccount() const;
    bool isEnabledForApp() const;
    void setEnabled(bool flag) const;
    // Nothing (with a warning line) when the client refuses.
    std::optional<Quota> getQuota() const;
    // 0 when refused.
    native::SteamAPICall_t fileShare(std::string_view path) const;
    int size() const;
    // (index from 1, file); the listing ends early at a file the client cannot name.
    std::vector<std::pair<int, RemoteFile>> iterRemoteFiles() const;
    void fileWrite(std::string_view) const {}
    void fileRead(std::string_view) const {}

  private:
    RemoteStorage(const Api& api, native::ISteamRemoteStorage* self) : m_api(&api), m_self(self) {}
    const Api* m_api;
    native::ISteamRemoteStorage* m_self;
};

} // namespace marbellow::vaporbind
