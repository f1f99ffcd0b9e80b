#pragma once

// The user-generated-content interface, acquired with the signed-in user.

#include "utils/avatar/vaporbind/native_api.hpp"

namespace marbellow::vaporbind {

class Vaporbind;
namespace native {
struct Api;
}
using Api = native::Api;

class UserContent {
  public:
    static UserContent init(Vaporbind& binding);

  private:
    UserContent(const Api& api, native::ISteamUGC* self) : m_api(&api), m_self(self) {}
    const Api* m_api;
    native::ISteamUGC* m_self;
};

} // namespace marbellow::vaporbind
