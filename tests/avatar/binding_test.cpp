#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "utils/avatar/vaporbind/lib.hpp"
#include "utils/avatar/vaporbind/results.hpp"
#include "utils/pure/error.hpp"

#include <chrono>
#include <gtest/gtest.h>

namespace marbellow::vaporbind {
namespace {

using namespace native;

TEST(BindingLibrary, LoadsOnlyFromTheGivenFolderAndResolvesEveryEntryPoint) {
    std::string error;
    EXPECT_EQ(Lib::load("", error), nullptr);
    EXPECT_EQ(Lib::load("/nonexistent/folder", error), nullptr);
    // The message has to name the library file, so that a wrong folder can be told from other
    // failures.
    EXPECT_NE(error.find("libsteam_api.so"), std::string::npos) << error;
    // A relative folder would depend on the working folder.
    EXPECT_EQ(Lib::load(".", error), nullptr);

    std::unique_ptr<Lib> lib = Lib::load(test::StandinClient::folder(), error);
    ASSERT_NE(lib, nullptr) << error;
// The function list expands this macro once per entry point, so one added to the list is checked
// here without further edits, and a null pointer is reported by name.
#define EXPECT_RESOLVED(name, result, parameters) EXPECT_NE(lib->api().name, nullptr) << #name;
    VAPORBIND_FUNCTIONS(EXPECT_RESOLVED)
#undef EXPECT_RESOLVED
}

TEST(BindingStart, RaisesWithoutAClientAndHandsOutTheClientInterfaceOnceStarted) {
    test::StandinClient client;
    std::unique_ptr<Vaporbind> binding = client.load();
    try {
        binding->init();
        FAIL() << "started without a client";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Failed to initialize Steam API. Is the Steam client running?");
    }
    client.start("user 110000100000001\napp 480\n");
    // The same binding is used again: a failed init() must not keep it from starting once the
    // client is there.
    binding->init();
    ClientAccess access = binding->getISteamClient();
    EXPECT_NE(access.client, nullptr);
    EXPECT_NE(access.user, 0);
    EXPECT_NE(access.pipe, 0);
}

TEST(BindingStart, EachMissingPartOfTheClientAccessRaisesItsMessage) {
    struct Case {
        const char* refused;
        const char* message;
    };
    for (const Case& c :
         {Case{"SteamAPI_GetHSteamUser",
               "Failed to get Steam user handle, is steam client running?"},
          Case{"SteamAPI_GetHSteamPipe", "Failed to get Steam client process pipe handle"},
          Case{"SteamInternal_CreateInterface",
               "Failed to create Steam client interface, try updating Steam client"}}) {
        test::StandinClient client;
        client.start(std::string("user 1\nrefuse ") + c.refused + "\n");
        std::unique_ptr<Vaporbind> binding = client.load();
        binding->init();
        try {
            binding->getISteamClient();
            // A non-fatal failure lets the remaining cases run.
            ADD_FAILURE() << c.refused << " did not raise";
        } catch (const GameError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(BindingStart, TheSleepBlocksForItsMilliseconds) {
    test::StandinClient client;
    std::unique_ptr<Vaporbind> binding = client.load();
    // The steady clock is unaffected by changes to the system time. Only a lower bound is checked,
    // since a sleep may last longer than asked.
    const auto before = std::chrono::steady_clock::now();
    binding->SteamAPI_Sleep(20);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
}

// Packs the account into the low 32 bits, the instance from bit 32, the type from bit 52 and the
// universe from bit 56. With 1, 1, 1 and account 12345 the result is 0x0110000100003039. Nothing
// is masked, so an oversized field would spill into the next one.
std::uint64_t steamID(int universe, int type, std::uint64_t instance, std::uint64_t account) {
    return (std::uint64_t(universe) << 56) | (std::uint64_t(type) << 52) | (instance << 32) |
           account;
}

TEST(BindingSteamID, ValidityFollowsTheAccountTypeUniverseInstanceAndAccount) {
    struct Case {
        std::uint64_t id;
        bool valid;
    };
    const int individual = k_EAccountTypeIndividual;
    // The cases come in groups: individuals need a nonzero account and an instance up to the web
    // one, clans need instance 0, and game servers need a nonzero account. The Invalid and Max
    // values lie just outside the valid types and universes.
    for (const Case& c : {
             Case{steamID(k_EUniversePublic, individual, 1, 12345), true},
             Case{steamID(k_EUniversePublic, individual, 1, 0), false},
             Case{steamID(k_EUniversePublic, individual, k_unSteamUserWebInstance, 7), true},
             Case{steamID(k_EUniversePublic, individual, k_unSteamUserWebInstance + 1, 7), false},
             Case{steamID(k_EUniversePublic, k_EAccountTypeClan, 1, 7), false},
             Case{steamID(k_EUniversePublic, k_EAccountTypeClan, 0, 7), true},
             Case{steamID(k_EUniversePublic, k_EAccountTypeGameServer, 3, 0), false},
             Case{steamID(k_EUniversePublic, k_EAccountTypeGameServer, 3, 9), true},
             Case{steamID(k_EUniversePublic, k_EAccountTypeInvalid, 1, 7), false},
             Case{steamID(k_EUniversePublic, k_EAccountTypeMax, 1, 7), false},
             Case{steamID(k_EUniverseInvalid, individual, 1, 7), false},
             Case{steamID(k_EUniverseMax, individual, 1, 7), false},
             Case{steamID(k_EUniverseDev, k_EAccountTypeChat, 9, 0), true},
         }) {
        EXPECT_EQ(isValidSteamID(c.id), c.valid) << std::hex << c.id;
    }
}

TEST(BindingResultCodes, TextsKeyedByTheCodeAndUnknownOutsideTheTable) {
    EXPECT_EQ(getError(k_EResultOK), "Success");
    EXPECT_EQ(getError(k_EResultFail), "Generic failure");
    EXPECT_EQ(getError(k_EResultInvalidParam), "Parameter is invalid");
    EXPECT_EQ(getError(k_EResultConnectFailed), "Connect failed");
    EXPECT_EQ(getError(k_EResultRateLimitExceeded),
              "Temporary rate limit exceeded, try again later, different from "
              "k_EResultLimitExceeded which may be permanent");
    EXPECT_EQ(getError(k_EResultPhoneActivityLimitExceeded), "Phone activity limit exceeded");
    // These probe both ends of the table: 0, the last code plus one, a negative code and no code
    // at all must give a text and not fail.
    EXPECT_EQ(getError(0), "Unknown");
    EXPECT_EQ(getError(k_EResultPhoneActivityLimitExceeded + 1), "Unknown");
    EXPECT_EQ(getError(-3), "Unknown");
    EXPECT_EQ(getError(std::nullopt), "Unknown");
    EXPECT_EQ(getError(std::int64_t{k_EResultBusy}), getError(std::int32_t{k_EResultBusy}));
}

} // namespace
} // namespace marbellow::vaporbind
