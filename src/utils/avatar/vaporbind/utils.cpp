/*
 * Answers questions about the running client and reads the results of its asynchronous calls, all
 * through one interface pointer that init fetches. Arguments refused here raise a GameError before
 * the client is called, while a refusal by the client comes back as nothing or false. For an
 * asynchronous call, isCallComplete can be polled until it gives true, and getCallResults then
 * copies the record out.
 */
#include "utils/avatar/vaporbind/utils.hpp"

#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

namespace marbellow::vaporbind {

namespace {

std::string textOf(const char* text) {
    // A null pointer becomes an empty string, because building a std::string from null is
    // undefined.
    return text ? text : "";
}

// Zero is Steam's handle for no call, so it is turned away before the client is asked about it.
void checkCall(native::SteamAPICall_t call) {
    if (call == 0) {
        throw GameError("invalid argument #1, hSteamAPICall expected");
    }
}

} // namespace

SteamUtils SteamUtils::init(Vaporbind& binding) {
    ClientAccess access = binding.getISteamClient();
    native::ISteamUtils* self = binding.api().SteamAPI_ISteamClient_GetISteamUtils(
        access.client, access.pipe, "SteamUtils009");
    if (!self) {
        throw GameError("Failed to get SteamUtils interface, try updating Steam client");
    }
    // The object keeps the address of the function table and the raw interface pointer but owns
    // neither, so it is of use only while the binding is loaded.
    return SteamUtils(binding.api(), self);
}

native::AppId_t SteamUtils::appID() const {
    return m_api->SteamAPI_ISteamUtils_GetAppID(m_self);
}

std::uint32_t SteamUtils::appActiveSecs() const {
    return m_api->SteamAPI_ISteamUtils_GetSecondsSinceAppActive(m_self);
}

std::string SteamUtils::getCountry() const {
    return textOf(m_api->SteamAPI_ISteamUtils_GetIPCountry(m_self));
}

std::string SteamUtils::getLanguage() const {
    return textOf(m_api->SteamAPI_ISteamUtils_GetSteamUILanguage(m_self));
}

std::string SteamUtils::getUniverse() const {
    switch (m_api->SteamAPI_ISteamUtils_GetConnectedUniverse(m_self)) {
    case native::k_EUniverseInvalid:
        return "invalid";
    case native::k_EUniversePublic:
        return "public";
    case native::k_EUniverseBeta:
        return "beta";
    case native::k_EUniverseInternal:
        return "internal";
    case native::k_EUniverseDev:
        return "dev";
    case native::k_EUniverseRC:
        return "release_candidate";
    default:
        return "unknown";
    }
}

std::optional<RGBAImage> SteamUtils::getImageRGBA(native::HAuthImage hImage) const {
    RGBAImage image{{}, 0, 0};
    if (!m_api->SteamAPI_ISteamUtils_GetImageSize(m_self, hImage, &image.width, &image.height)) {
        return std::nullopt;
    }
    // Four bytes per pixel: a 64 by 64 image needs 16384. The width is widened to size_t first, so
    // the product is not cut to 32 bits.
    image.pixels.resize(std::size_t{image.width} * image.height * 4);
    if (!m_api->SteamAPI_ISteamUtils_GetImageRGBA(m_self, hImage, image.pixels.data(),
                                                  static_cast<int>(image.pixels.size()))) {
        return std::nullopt;
    }
    return image;
}

void SteamUtils::setNotificationOverlayPosition(std::string_view pos) const {
    if (pos.empty()) {
        throw GameError("invalid argument #1, position cannot be nil");
    }
    // Names must match exactly, case included: "TopLeft" raises and the client's setting stays as
    // it was.
    int position = 0;
    if (pos == "topleft") {
        position = native::k_EPositionTopLeft;
    } else if (pos == "topright") {
        position = native::k_EPositionTopRight;
    } else if (pos == "bottomleft") {
        position = native::k_EPositionBottomLeft;
    } else if (pos == "bottomright") {
        position = native::k_EPositionBottomRight;
    } else {
        throw GameError("invalid argument #1");
    }
    m_api->SteamAPI_ISteamUtils_SetOverlayNotificationPosition(m_self, position);
}

void SteamUtils::setMessageHook(void (*func)(int severity, const char* text)) const {
    if (!func) {
        throw GameError("invalid argument #1, function expected");
    }
    m_api->SteamAPI_ISteamUtils_SetWarningMessageHook(m_self, func);
}

// True means the call has ended, not that it succeeded: a failed call also gives true, and its
// reason is logged each time it is asked about.
bool SteamUtils::isCallComplete(native::SteamAPICall_t hSteamAPICall) const {
    checkCall(hSteamAPICall);
    bool failed = false;
    if (!m_api->SteamAPI_ISteamUtils_IsAPICallCompleted(m_self, hSteamAPICall, &failed)) {
        return false;
    }
    if (failed) {
        log("call failed with\t" +
            std::to_string(
                m_api->SteamAPI_ISteamUtils_GetAPICallFailureReason(m_self, hSteamAPICall)));
    }
    return true;
}

// False covers two cases, a result the client does not hand over and a call that failed; only the
// second logs a line. Use `results` only after true. The client gets an untyped pointer, so
// callbackID and size must both fit the record behind it.
bool SteamUtils::getCallResults(native::SteamAPICall_t hSteamAPICall, int callbackID, void* results,
                                int size) const {
    checkCall(hSteamAPICall);
    if (callbackID <= 0) {
        throw GameError("invalid argument #2, callbackID expected");
    }
    if (!results || size <= 0) {
        throw GameError("invalid argument #3 struct expected");
    }
    bool failed = false;
    if (!m_api->SteamAPI_ISteamUtils_GetAPICallResult(m_self, hSteamAPICall, results, size,
                                                      callbackID, &failed)) {
        return false;
    }
    if (failed) {
        log("call failed with\t" +
            std::to_string(
                m_api->SteamAPI_ISteamUtils_GetAPICallFailureReason(m_self, hSteamAPICall)));
        return false;
    }
    return true;
}

std::uint32_t SteamUtils::getIPCCallCount() const {
    return m_api->SteamAPI_ISteamUtils_GetIPCCallCount(m_self);
}

} // namespace marbellow::vaporbind
