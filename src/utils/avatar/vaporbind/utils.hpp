#pragma once

// The utilities interface: the application id, country, language and universe, images as RGBA
// pixels, the notification corner, the warning hook and the state of asynchronous calls.

#include "utils/avatar/vaporbind/native_api.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow::vaporbind {

class Vaporbind;
namespace native {
struct Api;
}
using Api = native::Api;

struct RGBAImage {
    std::vector<std::uint8_t> pixels; // red, green, blue, alpha per pixel, row by row
    std::uint32_t width;
    std::uint32_t height;
};

class SteamUtils {
  public:
    static SteamUtils init(Vaporbind& binding);

    native::AppId_t appID() const;
    std::uint32_t appActiveSecs() const;
    std::string getCountry() const;
    std::string getLanguage() const;
    std::string getUniverse() const;
    // Nothing when the client knows no such image.
    std::optional<RGBAImage> getImageRGBA(native::HAuthImage hImage) const;
    // "topleft", "topright", "bottomleft" or "bottomright".
    void setNotificationOverlayPosition(std::string_view pos) const;
    // The hook stays installed for the rest of the run.
    void setMessageHook(void (*func)(int severity, const char* text)) const;
    bool isCallComplete(native::SteamAPICall_t hSteamAPICall) const;
    // Fills `results` (of `size` bytes) with the call's result record.
    bool getCallResults(native::SteamAPICall_t hSteamAPICall, int callbackID, void* results,
                        int size) const;
    std::uint32_t getIPCCallCount() const;

  private:
    SteamUtils(const Api& api, native::ISteamUtils* self) : m_api(&api), m_self(self) {}
    const Api* m_api;
    native::ISteamUtils* m_self;
};

} // namespace marbellow::vaporbind
