/*
 * Starts content queries for the user's application and shares stored files through Steam. Sharing
 * is asynchronous: fileShare returns the call handle, and onFileShare later records the resulting
 * file handle in RemoteFiles, keyed by file name. Failures leave a log line and RemoteFiles
 * unchanged.
 */
#include "utils/avatar/vaporbind/live_handler.hpp"
#include "utils/avatar/vaporbind/results.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/log.hpp"

#include <cstring>

namespace marbellow::vaporbind {

namespace {

// A fixed-size text field of the client, read up to its end when no zero ends it.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    // With N = 4, a field filled with "abcd" gives four characters, while "ab" followed by zeros
    // gives two.
    return std::string(field, strnlen(field, N));
}

} // namespace

std::unique_ptr<UGCQueryRequestAll> LocalUser::newContentQueryApp(const std::string& ugcType,
                                                                  const std::string& queryType,
                                                                  std::uint32_t page) {
    // The braces fill AllQueryArgs in order, query type before content type, the reverse of this
    // method's parameters. Both are strings, so a swap would compile and fail only in the table
    // lookup.
    return m_interfaces->content.newQueryAll({queryType, ugcType, appID(), page});
}

native::SteamAPICall_t LocalUser::fileShare(std::string_view path) {
    native::SteamAPICall_t call = m_interfaces->storage.fileShare(path);
    if (call == 0) {
        log("failed to share file [" + std::string(path) + "], did we lose connection to Steam?");
        return 0;
    }
    m_binding.listeners().registerCallListener(
        "RemoteStorageFileShareResult", call, this,
        liveHandler<native::RemoteStorageFileShareResult_t>(
            m_alive, [this](const auto& payload, bool failed) { onFileShare(payload, failed); }));
    return call;
}

void LocalUser::onFileShare(const native::RemoteStorageFileShareResult_t& payload, bool failed) {
    if (failed) {
        log("failed to make share file call:", getError(payload.m_eResult));
        return;
    }
    if (payload.m_eResult != native::k_EResultOK) {
        log("failed to share file:", getError(payload.m_eResult));
        return;
    }
    if (!RemoteFiles) {
        RemoteFiles.emplace();
    }
    (*RemoteFiles)[fieldText(payload.m_rgchFilename)] = payload.m_hFile;
}

} // namespace marbellow::vaporbind
