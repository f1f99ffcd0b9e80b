/*
 * Wraps the client's remote storage interface: `init` fetches the interface pointer, and the other
 * methods pass it with each native call. Objects hold plain pointers to the binding's function
 * table and to the interface, so the binding must outlive them. Nothing is cached here; every
 * query asks the client again.
 */
#include "utils/avatar/vaporbind/remotestorage.hpp"

#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

namespace marbellow::vaporbind {

RemoteStorage RemoteStorage::init(Vaporbind& binding) {
    ClientAccess access = binding.getISteamClient();
    native::ISteamRemoteStorage* self = binding.api().SteamAPI_ISteamClient_GetISteamRemoteStorage(
        access.client, access.user, access.pipe, "STEAMREMOTESTORAGE_INTERFACE_VERSION014");
    // A client that does not offer this interface version gives null, hence the hint in the
    // message to update.
    if (!self) {
        throw GameError("Failed to get SteamRemoteStorage interface, try updating Steam client");
    }
    return RemoteStorage(binding.api(), self);
}

bool RemoteStorage::isEnabledForAccount() const {
    return m_api->SteamAPI_ISteamRemoteStorage_IsCloudEnabledForAccount(m_self);
}

bool RemoteStorage::isEnabledForApp() const {
    return m_api->SteamAPI_ISteamRemoteStorage_IsCloudEnabledForApp(m_self);
}

void RemoteStorage::setEnabled(bool flag) const {
    m_api->SteamAPI_ISteamRemoteStorage_SetCloudEnabledForApp(m_self, flag);
}

std::optional<Quota> RemoteStorage::getQuota() const {
    // Both fields are output parameters that the native call fills.
    Quota quota{0, 0};
    if (!m_api->SteamAPI_ISteamRemoteStorage_GetQuota(m_self, &quota.total, &quota.available)) {
        log("warn - failed to get remote storage quota");
        return std::nullopt;
    }
    return quota;
}

native::SteamAPICall_t RemoteStorage::fileShare(std::string_view path) const {
    if (path.empty()) {
        throw GameError("invalid argument #1, file path expected");
    }
    // A string view need not end in a null character, so a temporary string supplies one for the
    // length of the call.
    return m_api->SteamAPI_ISteamRemoteStorage_FileShare(m_self, std::string(path).c_str());
}

int RemoteStorage::size() const {
    return m_api->SteamAPI_ISteamRemoteStorage_GetFileCount(m_self);
}

std::vector<std::pair<int, RemoteFile>> RemoteStorage::iterRemoteFiles() const {
    const int count = size();
    std::vector<std::pair<int, RemoteFile>> files;
    std::int32_t bytes = 0;
    // Indexes handed out start at 1 while the client counts from 0: with three files the client is
    // asked for 0, 1 and 2 and the list carries 1, 2 and 3.
    for (int index = 1; index <= count; ++index) {
        const char* name =
            m_api->SteamAPI_ISteamRemoteStorage_GetFileNameAndSize(m_self, index - 1, &bytes);
        if (!name) {
            break;
        }
        files.emplace_back(
            index, RemoteFile{name, bytes,
                              m_api->SteamAPI_ISteamRemoteStorage_GetFileTimestamp(m_self, name)});
    }
    return files;
}

} // namespace marbellow::vaporbind
