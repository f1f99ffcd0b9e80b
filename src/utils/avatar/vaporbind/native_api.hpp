/*
 * Describes the binary contract with the client library through types and macro tables, with no
 * logic of its own. The tables are X-macros: the user passes in a macro and gets it expanded once
 * per row, so one list can yield codes, texts, ids or function pointers. Calls answer either at
 * once, through return values and out-parameters, or later, through a `SteamAPICall_t` whose
 * result arrives as a packed record. The event table ties each event name to its callback id.
 * Field order, packing, slot order and signatures must match the library exactly, because the
 * compiler cannot check them across that boundary.
 */
#pragma once

// The C interface of the store's client library as the binding calls it: handle and id types,
// the enumerations, the callback object records, the event payloads and every entry point, each
// listed once in the tables below. The binding resolves the entry points by name at run time; the
// test stand-in of the library implements them from the same tables, so the two cannot drift.
//
// The numbers of the enumerations are this project's own: the binding and its stand-in agree on
// them through this header.

#include <cstdint>

namespace marbellow::vaporbind::native {

using HSteamUser = std::int32_t;      // 0 = none
using HSteamPipe = std::int32_t;      // 0 = none
using SteamAPICall_t = std::uint64_t; // 0 = none
using CSteamID = std::uint64_t;
using AppId_t = std::uint32_t;
using HAuthImage = int;
using UGCQueryHandle_t = std::uint64_t;
using PublishedFileId_t = std::uint64_t;
using UGCHandle_t = std::uint64_t;
using FriendsGroupID_t = std::int16_t;
using SteamLeaderboard_t = std::uint64_t;        // 0 = none
using SteamLeaderboardEntries_t = std::uint64_t; // the rows of one download answer
using EResult = int;

// Opaque interface pointers.
struct ISteamClient;
// Distinct incomplete types rather than `void*`, so the compiler rejects a friends pointer handed
// to a user stats call. They can be passed around but not dereferenced, copied by value or
// measured with `sizeof`.
struct ISteamUser;
struct ISteamFriends;
struct ISteamUserStats;
struct ISteamUtils;
struct ISteamRemoteStorage;
struct ISteamUGC;

// Result codes, in the order of the text table (`getError`).
#define VAPORBIND_RESULTS(X)                                                                       \
    X(k_EResultOK, "Success")                                                                      \
    X(k_EResultFail, "Generic failure")                                                            \
    X(k_EResultNoConnection, "No or failed network connection")                                    \
    X(k_EResultInvalidPassword, "Invalid password")                                                \
    X(k_EResultLoggedInElsewhere, "Logged in elsewhere")                                           \
    X(k_EResultInvalidProtocolVer, "Invalid protocol version")                                     \
    X(k_EResultInvalidParam, "Parameter is invalid")                                               \
    X(k_EResultFileNotFound, "File not found")                                                     \
    X(k_EResultBusy, "Called method busy - action not taken")                                      \
    X(k_EResultInvalidState, "Called object was in an invalid state")                              \
    X(k_EResultInvalidName, "Invalid name")                                                        \
    X(k_EResultInvalidEmail, "Invalid email")                                                      \
    X(k_EResultDuplicateName, "Duplicate name")                                                    \
    X(k_EResultAccessDenied, "Access denied")                                                      \
    X(k_EResultTimeout, "Operation timed out")                                                     \
    X(k_EResultAccountNotFound, "Account not found")                                               \
    X(k_EResultInvalidSteamID, "Invalid Steam ID")                                                 \
    X(k_EResultServiceUnavailable, "The requested service is currently unavailable")               \
    X(k_EResultNotLoggedOn, "The user is not logged on")                                           \
    X(k_EResultPending, "Pending")                                                                 \
    X(k_EResultEncryptionFailure, "Encryption failure")                                            \
    X(k_EResultInsufficientPrivilege, "Insufficient privilege")                                    \
    X(k_EResultLimitExceeded, "Limit exceeded: too much of a good thing")                          \
    X(k_EResultRevoked, "Revoked")                                                                 \
    X(k_EResultDuplicateRequest, "Duplicate request")                                              \
    X(k_EResultIPNotFound, "IP address not found")                                                 \
    X(k_EResultPersistFailed, "Persist failed")                                                    \
    X(k_EResultLockingFailed, "Locking failed")                                                    \
    X(k_EResultLogonSessionReplaced, "Logon session replaced")                                     \
    X(k_EResultConnectFailed, "Connect failed")                                                    \
    X(k_EResultHandshakeFailed, "Handshake failed")                                                \
    X(k_EResultIOFailure, "IO failure")                                                            \
    X(k_EResultRemoteDisconnect, "Remote disconnect")                                              \
    X(k_EResultShoppingCartNotFound, "Shopping cart not found")                                    \
    X(k_EResultBlocked, "Blocked")                                                                 \
    X(k_EResultIgnored, "Ignored")                                                                 \
    X(k_EResultNoMatch, "No match")                                                                \
    X(k_EResultAccountDisabled, "Account disabled")                                                \
    X(k_EResultServiceReadOnly, "Service read only")                                               \
    X(k_EResultAccountNotFeatured, "Account not featured")                                         \
    X(k_EResultAdministratorOK, "Allowed for an administrator only")                               \
    X(k_EResultContentVersion, "Content version")                                                  \
    X(k_EResultTryAnotherCM,                                                                       \
      "The current CM can't service the user making a request, user should try another")           \
    X(k_EResultPasswordRequiredToKickSession, "Password required to kick session")                 \
    X(k_EResultAlreadyLoggedInElsewhere, "Already logged in elsewhere")                            \
    X(k_EResultSuspended, "Suspended")                                                             \
    X(k_EResultCancelled, "Cancelled")                                                             \
    X(k_EResultDataCorruption, "Data corruption")                                                  \
    X(k_EResultDiskFull, "Disk full")                                                              \
    X(k_EResultRemoteCallFailed, "Remote call or IPC call failed")                                 \
    X(k_EResultPasswordUnset, "Password unset")                                                    \
    X(k_EResultExternalAccountUnlinked, "External account unlinked")                               \
    X(k_EResultPSNTicketInvalid, "PSN ticket invalid")                                             \
    X(k_EResultExternalAccountAlreadyLinked, "External account already linked")                    \
    X(k_EResultRemoteFileConflict, "Remote file conflict")                                         \
    X(k_EResultIllegalPassword, "Illegal password")                                                \
    X(k_EResultSameAsPreviousValue, "Same as previous value")                                      \
    X(k_EResultAccountLogonDenied, "Account logon denied")                                         \
    X(k_EResultCannotUseOldPassword, "Cannot use old password")                                    \
    X(k_EResultInvalidLoginAuthCode, "Invalid login auth code")                                    \
    X(k_EResultAccountLogonDeniedNoMail, "Account logon denied no mail")                           \
    X(k_EResultHardwareNotCapableOfIPT, "Hardware not capable of IPT")                             \
    X(k_EResultIPTInitError, "IPT init error")                                                     \
    X(k_EResultParentalControlRestricted, "Parental control restricted")                           \
    X(k_EResultFacebookQueryError, "Facebook query error")                                         \
    X(k_EResultExpiredLoginAuthCode, "Expired login auth code")                                    \
    X(k_EResultIPLoginRestrictionFailed, "Ip login restriction failed")                            \
    X(k_EResultAccountLockedDown, "Account locked down")                                           \
    X(k_EResultAccountLogonDeniedVerifiedEmailRequired,                                            \
      "Account logon denied verified email required")                                              \
    X(k_EResultNoMatchingURL, "No matching URL")                                                   \
    X(k_EResultBadResponse, "Bad response")                                                        \
    X(k_EResultRequirePasswordReEntry, "Require password re entry")                                \
    X(k_EResultValueOutOfRange, "Value out of range")                                              \
    X(k_EResultUnexpectedError, "Unexpected error")                                                \
    X(k_EResultDisabled, "Disabled")                                                               \
    X(k_EResultRestrictedDevice, "Restricted device")                                              \
    X(k_EResultRegionLocked, "Region locked")                                                      \
    X(k_EResultRateLimitExceeded, "Temporary rate limit exceeded, try again later, different "     \
                                  "from k_EResultLimitExceeded which may be permanent")            \
    X(k_EResultAccountLoginDeniedNeedTwoFactor, "Account login denied need two factor")            \
    X(k_EResultItemDeleted, "Item deleted")                                                        \
    X(k_EResultAccountLoginDeniedThrottle, "Account login denied throttle")                        \
    X(k_EResultTwoFactorCodeMismatch, "Two factor code mismatch")                                  \
    X(k_EResultTwoFactorActivationCodeMismatch, "Two factor activation code mismatch")             \
    X(k_EResultAccountAssociatedToMultiplePartners, "Account associated to multiple partners")     \
    X(k_EResultNotModified, "Not modified")                                                        \
    X(k_EResultNoMobileDevice, "No mobile device")                                                 \
    X(k_EResultTimeNotSynced, "Time not synced")                                                   \
    X(k_EResultSmsCodeFailed, "SMS code failed")                                                   \
    X(k_EResultAccountLimitExceeded, "Account limit exceeded")                                     \
    X(k_EResultAccountActivityLimitExceeded, "Account activity limit exceeded")                    \
    X(k_EResultPhoneActivityLimitExceeded, "Phone activity limit exceeded")

// The codes count from 1 in the order above.
enum : EResult {
    // Anchors the count: the first row of the table follows it and becomes 1, so `k_EResultOK` is
    // 1, `k_EResultFail` is 2 and `k_EResultBusy` is 9. Zero itself has no row and therefore no
    // text in the table.
    k_EResultNone = 0,
// Keeps the name of a row and drops its text. Since the position of a row is its number, inserting
// or removing one in the middle shifts every later code; a new code belongs at the end.
#define VAPORBIND_RESULT_CODE(name, text) name,
    VAPORBIND_RESULTS(VAPORBIND_RESULT_CODE)
#undef VAPORBIND_RESULT_CODE
};

// Callback-id bases; a callback id is a base plus the event's offset, below the maximum.
enum : int {
    // The bases only become ids once an offset is added: 100 + 2 is 102, the id of
    // `SteamServerConnectFailure`.
    k_iSteamUserCallbacks = 100,
    k_iSteamFriendsCallbacks = 300,
    k_iSteamUtilsCallbacks = 700,
    // Twelve events of the table sit on this base with offsets 1 to 12, which gives the unbroken
    // id range 1101 to 1112.
    k_iSteamUserStatsCallbacks = 1100,
    // Used by a single event in the table, `RemoteStorageFileShareResult`, whose id is 1300 + 7 =
    // 1307.
    k_iClientRemoteStorageCallbacks = 1300,
    k_iClientUGCCallbacks = 3400,
    // An exclusive upper bound, not a base. The highest id in the event table is 3400 + 4 = 3404,
    // well below it.
    k_iSteamCallbacksMax = 10000,
};

// A single bit of `m_nCallbackFlags`. Set and test it with bit operations rather than by assigning
// or comparing the whole byte, so that other bits survive.
constexpr std::uint8_t k_ECallbackFlagsRegistered = 0x01;

// Fields of a Steam ID.
constexpr std::uint64_t k_unSteamAccountIDMask = 0xFFFFFFFFull;
// Twenty bits wide, and meant for the id after it has been shifted right by 32; applied to the
// unshifted id it would cut into the account number instead. For 0x0110000100000001 the shift
// leaves 0x01100001 and the mask leaves instance 1.
constexpr std::uint64_t k_unSteamAccountInstanceMask = 0x000FFFFFull;
// Compared with the extracted instance field, not with the whole id: 0x0110000400000001 shifted
// right by 32 and masked gives 4.
constexpr std::uint32_t k_unSteamUserWebInstance = 4;

// The kind of account stored in a Steam ID, in the four bits above the instance. For
// 0x0110000100000001, shifting right by 52 and masking with 0xF gives 1, an individual account.
enum EAccountType : int {
    k_EAccountTypeInvalid = 0,
    k_EAccountTypeIndividual = 1,
    k_EAccountTypeMultiseat = 2,
    k_EAccountTypeGameServer = 3,
    k_EAccountTypeAnonGameServer = 4,
    k_EAccountTypePending = 5,
    k_EAccountTypeContentServer = 6,
    k_EAccountTypeClan = 7,
    k_EAccountTypeChat = 8,
    k_EAccountTypeConsoleUser = 9,
    k_EAccountTypeAnonUser = 10,
    // One past the last type, for range checks: a usable type is above `k_EAccountTypeInvalid` and
    // below this.
    k_EAccountTypeMax = 11,
};

// The top eight bits of a Steam ID. Shifting 0x0110000100000001 right by 56 gives 1, the public
// universe. `GetConnectedUniverse` reports the same numbering as a plain int.
enum EUniverse : int {
    k_EUniverseInvalid = 0,
    k_EUniversePublic = 1,
    k_EUniverseBeta = 2,
    k_EUniverseInternal = 3,
    k_EUniverseDev = 4,
    k_EUniverseRC = 5,
    // A bound like `k_EAccountTypeMax`; it never names a universe.
    k_EUniverseMax = 6,
};

// Bits that can be joined with `|` to filter friend lists; blocked plus immediate is 0x01 | 0x04 =
// 0x05. `GetFriendCount` and `GetFriendByIndex` must be given the same flags, because an index
// only has meaning within the list that those flags select.
enum EFriendFlags : int {
    k_EFriendFlagNone = 0x00,
    k_EFriendFlagBlocked = 0x01,
    k_EFriendFlagFriendshipRequested = 0x02,
    // Selects regular, confirmed friends, as opposed to blocked users or open requests.
    k_EFriendFlagImmediate = 0x04,
    // Covers the low 16 bits, so it also lets in blocked users and pending requests, not just
    // confirmed friends.
    k_EFriendFlagAll = 0xFFFF,
};

// Plain consecutive values, so they can index a seven-entry text table. The entry points return
// the state as an int, so check for 0 to 6 before indexing.
enum EPersonaState : int {
    k_EPersonaStateOffline = 0,
    k_EPersonaStateOnline = 1,
    k_EPersonaStateBusy = 2,
    k_EPersonaStateAway = 3,
    k_EPersonaStateSnooze = 4,
    k_EPersonaStateLookingToTrade = 5,
    k_EPersonaStateLookingToPlay = 6,
};

// What `GetFriendRelationship` returns. These are ordinals, not bits, and do not line up with
// `EFriendFlags`: a confirmed friend is 3 here, while the matching filter flag is 4. Compare with
// `==`, never with `&`.
enum EFriendRelationship : int {
    k_EFriendRelationshipNone = 0,
    k_EFriendRelationshipBlocked = 1,
    k_EFriendRelationshipRequestRecipient = 2,
    k_EFriendRelationshipFriend = 3,
    k_EFriendRelationshipRequestInitiator = 4,
    k_EFriendRelationshipIgnored = 5,
    k_EFriendRelationshipIgnoredFriend = 6,
    k_EFriendRelationshipSuggested = 7,
};

// The corner can be computed: right adds 1 and bottom adds 2, so bottom right is 1 + 2 = 3. The
// value goes to `SetOverlayNotificationPosition` as a plain int.
enum ENotificationPosition : int {
    k_EPositionTopLeft = 0,
    k_EPositionTopRight = 1,
    k_EPositionBottomLeft = 2,
    k_EPositionBottomRight = 3,
};

// What `GetAPICallFailureReason` returns for a call that has failed.
enum ESteamAPICallFailure : int {
    // No failure is -1 because 0 is already a real reason. A plain truth test would therefore get
    // both of these cases wrong; compare with this name.
    k_ESteamAPICallFailureNone = -1,
    k_ESteamAPICallFailureSteamGone = 0,
    k_ESteamAPICallFailureNetworkFailure = 1,
    k_ESteamAPICallFailureInvalidHandle = 2,
    k_ESteamAPICallFailureMismatchedCallback = 3,
};

// Chooses which of one user's lists `CreateQueryUserUGCRequest` walks. The entry point takes an
// int, as it does for the matching type and the sort order beside it, so the compiler will not
// notice if two of these arguments are swapped.
enum EUserUGCList : int {
    k_EUserUGCList_Published = 0,
    k_EUserUGCList_VotedOn = 1,
    k_EUserUGCList_VotedUp = 2,
    k_EUserUGCList_VotedDown = 3,
    k_EUserUGCList_WillVoteLater = 4,
    k_EUserUGCList_Favorited = 5,
    k_EUserUGCList_Subscribed = 6,
    k_EUserUGCList_UsedOrPlayed = 7,
    k_EUserUGCList_Followed = 8,
};

// Narrows a query to one kind of content. Both the per-user and the all-content query take it,
// also as a plain int.
enum EUGCMatchingUGCType : int {
    k_EUGCMatchingUGCType_Items = 0,
    k_EUGCMatchingUGCType_Items_Mtx = 1,
    k_EUGCMatchingUGCType_Items_ReadyToUse = 2,
    k_EUGCMatchingUGCType_Collections = 3,
    k_EUGCMatchingUGCType_Artwork = 4,
    k_EUGCMatchingUGCType_Videos = 5,
    k_EUGCMatchingUGCType_Screenshots = 6,
    k_EUGCMatchingUGCType_AllGuides = 7,
    k_EUGCMatchingUGCType_WebGuides = 8,
    k_EUGCMatchingUGCType_IntegratedGuides = 9,
    k_EUGCMatchingUGCType_UsableInGame = 10,
    k_EUGCMatchingUGCType_ControllerBindings = 11,
    k_EUGCMatchingUGCType_GameManagedItems = 12,
    // Lies outside the 0 to 12 sequence, so a table indexed by this type needs a separate case for
    // it.
    k_EUGCMatchingUGCType_All = -1,
};

// Applies to the per-user query; the all-content query has no such parameter and takes its order
// from `EUGCQuery`. The direction is part of each value, and only creation order is offered both
// ways.
enum EUserUGCListSortOrder : int {
    k_EUserUGCListSortOrder_CreationOrderDesc = 0,
    k_EUserUGCListSortOrder_CreationOrderAsc = 1,
    k_EUserUGCListSortOrder_TitleAsc = 2,
    k_EUserUGCListSortOrder_LastUpdatedDesc = 3,
    k_EUserUGCListSortOrder_SubscriptionDateDesc = 4,
    k_EUserUGCListSortOrder_VoteScoreDesc = 5,
};

// Selects both the filter and the ranking of `CreateQueryAllUGCRequest` in one value, so the two
// cannot be combined freely.
enum EUGCQuery : int {
    k_EUGCQuery_RankedByVote = 0,
    k_EUGCQuery_RankedByPublicationDate = 1,
    k_EUGCQuery_AcceptedForGameRankedByAcceptanceDate = 2,
    // Goes together with `SetRankedByTrendDays`, which sets how many days the trend looks back.
    k_EUGCQuery_RankedByTrend = 3,
    k_EUGCQuery_FavoritedByFriendsRankedByPublicationDate = 4,
    k_EUGCQuery_CreatedByFriendsRankedByPublicationDate = 5,
    k_EUGCQuery_RankedByNumTimesReported = 6,
    k_EUGCQuery_CreatedByFollowedUsersRankedByPublicationDate = 7,
    k_EUGCQuery_NotYetRated = 8,
    k_EUGCQuery_RankedByTotalVotesAsc = 9,
    k_EUGCQuery_RankedByVotesUp = 10,
    // Ranks by how well items match the text given through `SetSearchText`, which has to be set
    // before the query is sent.
    k_EUGCQuery_RankedByTextSearch = 11,
    k_EUGCQuery_RankedByTotalUniqueSubscriptions = 12,
    k_EUGCQuery_RankedByPlaytimeTrend = 13,
    k_EUGCQuery_RankedByTotalPlaytime = 14,
    k_EUGCQuery_RankedByAveragePlaytimeTrend = 15,
    k_EUGCQuery_RankedByLifetimeAveragePlaytime = 16,
    k_EUGCQuery_RankedByPlaytimeSessionsTrend = 17,
    k_EUGCQuery_RankedByLifetimePlaytimeSessions = 18,
};

// Picks the counter that `GetQueryUGCStatistic` writes for one result row. The answer comes
// through a 64-bit out-parameter, so the variable behind it must be a `std::uint64_t` even when
// the counts are small.
enum EItemStatistic : int {
    k_EItemStatistic_NumSubscriptions = 0,
    k_EItemStatistic_NumFavorites = 1,
    k_EItemStatistic_NumFollowers = 2,
    k_EItemStatistic_NumUniqueSubscriptions = 3,
    k_EItemStatistic_NumUniqueFavorites = 4,
    k_EItemStatistic_NumUniqueFollowers = 5,
    k_EItemStatistic_NumUniqueWebsiteViews = 6,
    k_EItemStatistic_ReportScore = 7,
    k_EItemStatistic_NumSecondsPlayed = 8,
    k_EItemStatistic_NumPlaytimeSessions = 9,
    k_EItemStatistic_NumComments = 10,
    // This and the next value cover only the window of days asked for with
    // `SetReturnPlaytimeStats`, unlike the lifetime totals at 8 and 9.
    k_EItemStatistic_NumSecondsPlayedDuringTimePeriod = 11,
    k_EItemStatistic_NumPlaytimeSessionsDuringTimePeriod = 12,
};

// Decides how `DownloadLeaderboardEntries` reads its start and end arguments, so the same two
// numbers can mean different rows.
enum ELeaderboardDataRequest : int {
    // The range is absolute and counts ranks from 1: start 1 and end 10 ask for the top ten.
    k_ELeaderboardDataRequestGlobal = 0,
    // The range is relative to the user's own row: start -4 and end 5 ask for four rows above, the
    // user and five below, ten in all. Fewer come back near the ends of the board.
    k_ELeaderboardDataRequestGlobalAroundUser = 1,
    // The range is ignored here; the rows of the user's friends come back.
    k_ELeaderboardDataRequestFriends = 2,
    // Belongs to a list of chosen users, which has an entry point of its own,
    // `DownloadLeaderboardEntriesForUsers`.
    k_ELeaderboardDataRequestUsers = 3,
};

// Tells an upload what to do when the user already has a score on the board.
enum ELeaderboardUploadScoreMethod : int {
    k_ELeaderboardUploadScoreMethodNone = 0,
    // What counts as best follows the sort method of the board. With 100 stored, an upload of 90
    // replaces it on an ascending board and is dropped on a descending one.
    k_ELeaderboardUploadScoreMethodKeepBest = 1,
    // Replaces the stored score even by a worse one, so the user's rank can fall.
    k_ELeaderboardUploadScoreMethodForceUpdate = 2,
};

// Sets which end of the scores is rank 1: the lowest when ascending, as for race times, the
// highest when descending, as for points.
enum ELeaderboardSortMethod : int {
    k_ELeaderboardSortMethodNone = 0,
    k_ELeaderboardSortMethodAscending = 1,
    k_ELeaderboardSortMethodDescending = 2,
};

// Affects how a score is shown, not how it is stored or ranked; the score stays a 32-bit integer
// in each case.
enum ELeaderboardDisplayType : int {
    k_ELeaderboardDisplayTypeNone = 0,
    k_ELeaderboardDisplayTypeNumeric = 1,
    k_ELeaderboardDisplayTypeTimeSeconds = 2,
    // The unit of the integer changes with the type: 90500 stands for 90.5 seconds here, but for
    // 90500 seconds under the type above.
    k_ELeaderboardDisplayTypeTimeMilliSeconds = 3,
};

// All 64 bits set. Unlike the handles marked "0 = none", a query handle has to be compared with
// this constant; a test against zero would take a failed creation for a valid query.
constexpr UGCQueryHandle_t k_UGCQueryHandleInvalid = ~UGCQueryHandle_t{0};
using AccountID_t = std::uint32_t;

// Callback object records. The library sees the dispatch table pointer, the flags byte and the
// callback id at these places and calls the three slots with the object first.
struct CCallbackBase;
// A hand-built dispatch table that stands in for a C++ virtual table. The library picks a slot by
// its position, so the order and the signatures are part of the contract, and a swapped pair would
// be called with the wrong arguments.
struct CCallbackVtbl {
    // Gets the payload alone. The pointer is untyped, so the receiver must know from the callback
    // id which record it points to.
    void (*Run1)(CCallbackBase* object, void* payload);
    // Also carries the call handle and a failure flag. When `ioFailure` is true the call did not
    // complete properly, and the payload should not be taken as an answer.
    void (*Run2)(CCallbackBase* object, void* payload, bool ioFailure, SteamAPICall_t call);
    // Reports the payload size in bytes, which must equal the `sizeof` of the packed record, for
    // instance 12 for `LeaderboardFindResult_t`.
    int (*GetCallbackSizeBytes)(CCallbackBase* object);
};

// Lies outside the 4-byte packing further down, so natural alignment applies. With 8-byte pointers
// the flags are at offset 8, the id at 12 and the size at 16. The object must keep its address
// while it is registered, because the library holds on to the pointer.
struct CCallbackBase {
    const CCallbackVtbl* pVtbl;
    // Three padding bytes follow, which bring the id to a 4-byte boundary.
    std::uint8_t m_nCallbackFlags;
    std::int32_t m_iCallback;
    std::int32_t m_nCallbackParamSize;
};

// Extends the base record for one pending call. Since `base` is the first member of a
// standard-layout struct, a pointer to the record and a pointer to its base hold the same address,
// so a slot that receives the base can cast back to the whole record.
struct CCallResultRecord {
    CCallbackBase base;
    // Ties the record to the one call it waits for. `SteamAPI_UnregisterCallResult` takes the same
    // handle again, so it has to be kept until the result arrives or is cancelled.
    SteamAPICall_t m_hAPICall; // 0 = inactive
};

// Event payloads, packed to 4 bytes.
#pragma pack(push, 4)
struct SteamServersConnected_t {
    // Carries no information; it gives the event a defined payload size of 1 byte.
    std::uint8_t m_unused;
};
// The flag follows the code at offset 4, and three padding bytes round the record up to 8.
struct SteamServerConnectFailure_t {
    EResult m_eResult;
    bool m_bStillRetrying;
};
struct SteamServersDisconnected_t {
    EResult m_eResult;
};
// A byte, not a bool: any value above 0 means that the overlay is open.
struct GameOverlayActivated_t {
    std::uint8_t m_bActive;
};
// Follows a request for an avatar that was not at hand yet. With packing the record takes 20
// bytes; the natural alignment of its 64-bit id would make it 24.
struct AvatarImageLoaded_t {
    CSteamID m_steamID;
    // A handle for `GetImageRGBA`, not pixel data. The buffer for it needs width * height * 4
    // bytes, so a 64 by 64 avatar takes 16384.
    int m_iImage;
    int m_iWide;
    int m_iTall;
};
// Shows why the packing matters: the user id sits at offset 12 right after the code, where natural
// alignment would move it to 16. Read without the packing, half of the id would come from the
// wrong bytes.
struct UserStatsReceived_t {
    std::uint64_t m_nGameID;
    EResult m_eResult;
    // Tells whose stats arrived, since the same record answers both for the signed-in user and for
    // others asked about through `RequestUserStats`.
    CSteamID m_steamIDUser;
};
// The outcome of a `StoreStats` call, 12 bytes long. A true return from that call only means that
// the request was sent; this code tells whether the values were kept.
struct UserStatsStored_t {
    std::uint64_t m_nGameID;
    EResult m_eResult;
};
// One record per achievement. The name runs from offset 9 to 136, three padding bytes follow, and
// the progress counts start at 140, for 148 bytes in all.
struct UserAchievementStored_t {
    std::uint64_t m_nGameID;
    bool m_bGroupAchievement;
    // A fixed buffer that includes the closing zero, so a name has room for 127 characters.
    char m_rgchAchievementName[128];
    // Both progress values are 0 when the achievement was really unlocked; otherwise they report a
    // step such as 20 of 50.
    std::uint32_t m_nCurProgress;
    std::uint32_t m_nMaxProgress;
};
// The answer to `FindLeaderboard`. Check the found flag before using the handle, since a missing
// board still produces this record.
struct LeaderboardFindResult_t {
    std::uint64_t m_hSteamLeaderboard;
    std::uint8_t m_bLeaderboardFound;
};
// Holds no rows, only a handle to them. Each row is fetched with `GetDownloadedLeaderboardEntry`,
// using indexes from 0 to `m_cEntryCount` - 1; a count of 0 is a valid answer with nothing to
// fetch.
struct LeaderboardScoresDownloaded_t {
    std::uint64_t m_hSteamLeaderboard;
    std::uint64_t m_hSteamLeaderboardEntries;
    int m_cEntryCount;
};
// Not an event but an out-parameter, filled by `GetDownloadedLeaderboardEntry`. It must still be
// packed like the events, as the library writes straight into it: 28 bytes, against 32 with
// natural alignment.
struct LeaderboardEntry_t {
    CSteamID m_steamIDUser;
    std::int32_t m_nGlobalRank;
    std::int32_t m_nScore;
    // Counts the extra integers stored with the score. The integers themselves go to the separate
    // `details` array, whose capacity is passed as `detailsMax`, so loops over that array must
    // stay within both numbers.
    std::int32_t m_cDetails;
    UGCHandle_t m_hUGC;
};
// The one-byte flags sit between wider fields, so padding appears twice: the handle starts at
// offset 4 and the new rank at 20, for 28 bytes in total.
struct LeaderboardScoreUploaded_t {
    std::uint8_t m_bSuccess;
    std::uint64_t m_hSteamLeaderboard;
    std::int32_t m_nScore;
    // Separate from success: an upload that keeps the best score can succeed and still leave this
    // at 0, because the older score was better.
    std::uint8_t m_bScoreChanged;
    int m_nGlobalRankNew;
    // Zero when the user had no entry on the board before, so it should not be shown as a rank.
    int m_nGlobalRankPrevious;
};
// The player count only has meaning when the success byte is not 0.
struct NumberOfCurrentPlayers_t {
    std::uint8_t m_bSuccess;
    std::int32_t m_cPlayers;
};
// Stats of other users are cached and can be dropped; after this event they have to be requested
// again before they are read.
struct UserStatsUnloaded_t {
    CSteamID m_steamIDUser;
};
// Arrives when an icon asked for through `GetAchievementIcon` was not loaded yet. The handle
// starts at offset 140, after the name, the flag and three padding bytes.
struct UserAchievementIconFetched_t {
    std::uint64_t m_nGameID;
    char m_rgchAchievementName[128];
    bool m_bAchieved;
    // Zero means that the achievement has no icon, so test it before asking for the image size.
    int m_nIconHandle;
};
// Once the code is good, the percentages are walked with `GetMostAchievedAchievementInfo` and then
// its "next" variant, each call passing on the iterator returned by the one before until it is -1.
struct GlobalAchievementPercentagesReady_t {
    std::uint64_t m_nGameID;
    EResult m_eResult;
};
// The code comes first, so the 64-bit handle starts at offset 4 and the record takes 12 bytes.
// Moving the handle to the front would keep the size but break the layout.
struct LeaderboardUGCSet_t {
    EResult m_eResult;
    std::uint64_t m_hSteamLeaderboard;
};
// Answers `RequestGlobalStats`; the totals can be read with `GetGlobalStat` or `GetGlobalStat0`
// after a good code.
struct GlobalStatsReceived_t {
    std::uint64_t m_nGameID;
    EResult m_eResult;
};
struct LowBatteryPower_t {
    // One byte, so 255 minutes is the largest value it can hold.
    std::uint8_t m_nMinutesBatteryLeft;
};
struct SteamShutdown_t {
    std::uint8_t m_unused;
};
// Announces that a sent query has its rows ready. The rows belong to `m_handle`, so read them all
// before passing it to `ReleaseQueryUGCRequest`.
struct SteamUGCQueryCompleted_t {
    UGCQueryHandle_t m_handle;
    EResult m_eResult;
    // The rows of this page only, while the next field counts the matches over all pages. With 50
    // rows a page and 120 matches, pages 1 to 3 return 50, 50 and 20. Row indexes are checked
    // against this field, not against the total.
    std::uint32_t m_unNumResultsReturned;
    std::uint32_t m_unTotalMatchingResults;
    // True when the answer came from the local cache, which is possible after
    // `SetAllowCachedResponse`.
    bool m_bCachedData;
};
// Has the same three fields as `SubmitItemUpdateResult_t` in another order: the file id is at
// offset 4 here and at 8 there. Both take 16 bytes, so a size check cannot tell them apart.
struct CreateItemResult_t {
    EResult m_eResult;
    PublishedFileId_t m_nPublishedFileId;
    bool m_bUserNeedsToAcceptWorkshopLegalAgreement;
};
struct SubmitItemUpdateResult_t {
    EResult m_eResult;
    // Placed before the id in this record; three padding bytes after it put the id at offset 8.
    bool m_bUserNeedsToAcceptWorkshopLegalAgreement;
    PublishedFileId_t m_nPublishedFileId;
};
// Filled by `GetQueryUGCResult` for one row. It takes 8176 bytes, nearly all of them description,
// so an array of these on the stack grows quickly: 50 rows need about 400 KB.
struct SteamUGCDetails_t {
    PublishedFileId_t m_nPublishedFileId;
    EResult m_eResult;
    AppId_t m_nCreatorAppID;
    AppId_t m_nConsumerAppID;
    // Holds 128 characters and the closing zero. The odd length leaves the description at offset
    // 149, which a char array allows without padding.
    char m_rgchTitle[129];
    char m_rgchDescription[8000];
    // The description ends at offset 8149, so three padding bytes come before this field at 8152.
    // Changing either text length moves every field from here on.
    std::uint64_t m_ulSteamIDOwner;
    // Seconds since the start of 1970, unsigned and 32 bits wide; widen it before doing arithmetic
    // in milliseconds.
    std::uint32_t m_rtimeCreated;
    std::uint32_t m_unVotesUp;
    std::uint32_t m_unVotesDown;
    float m_flScore;
};
// Answers `FileShare`. The handle starts at offset 4 directly after the code, and the whole record
// takes 272 bytes.
struct RemoteStorageFileShareResult_t {
    EResult m_eResult;
    UGCHandle_t m_hFile;
    // Names the shared file, so a receiver with several shares under way can match the answer to
    // its request.
    char m_rgchFilename[260];
};
#pragma pack(pop)

// The 23 client events: name, callback-id base, offset.
#define VAPORBIND_EVENTS(X)                                                                        \
    X(SteamServersConnected, k_iSteamUserCallbacks, 1)                                             \
    X(SteamServerConnectFailure, k_iSteamUserCallbacks, 2)                                         \
    X(SteamServersDisconnected, k_iSteamUserCallbacks, 3)                                          \
    X(GameOverlayActivated, k_iSteamFriendsCallbacks, 31)                                          \
    X(AvatarImageLoaded, k_iSteamFriendsCallbacks, 34)                                             \
    X(UserStatsReceived, k_iSteamUserStatsCallbacks, 1)                                            \
    X(UserStatsStored, k_iSteamUserStatsCallbacks, 2)                                              \
    X(UserAchievementStored, k_iSteamUserStatsCallbacks, 3)                                        \
    X(LeaderboardFindResult, k_iSteamUserStatsCallbacks, 4)                                        \
    X(LeaderboardScoresDownloaded, k_iSteamUserStatsCallbacks, 5)                                  \
    X(LeaderboardScoreUploaded, k_iSteamUserStatsCallbacks, 6)                                     \
    X(NumberOfCurrentPlayers, k_iSteamUserStatsCallbacks, 7)                                       \
    X(UserStatsUnloaded, k_iSteamUserStatsCallbacks, 8)                                            \
    X(UserAchievementIconFetched, k_iSteamUserStatsCallbacks, 9)                                   \
    X(GlobalAchievementPercentagesReady, k_iSteamUserStatsCallbacks, 10)                           \
    X(LeaderboardUGCSet, k_iSteamUserStatsCallbacks, 11)                                           \
    X(GlobalStatsReceived, k_iSteamUserStatsCallbacks, 12)                                         \
    X(LowBatteryPower, k_iSteamUtilsCallbacks, 2)                                                  \
    X(SteamShutdown, k_iSteamUtilsCallbacks, 4)                                                    \
    X(SteamUGCQueryCompleted, k_iClientUGCCallbacks, 1)                                            \
    X(CreateItemResult, k_iClientUGCCallbacks, 3)                                                  \
    X(SubmitItemUpdateResult, k_iClientUGCCallbacks, 4)                                            \
    X(RemoteStorageFileShareResult, k_iClientRemoteStorageCallbacks, 7)

// Entry points: name, return type, parameter list.
#define VAPORBIND_CORE_FUNCTIONS(X)                                                                \
    X(SteamAPI_Init, bool, ())                                                                     \
    X(SteamAPI_Shutdown, void, ())                                                                 \
    X(SteamAPI_IsSteamRunning, bool, ())                                                           \
    X(SteamAPI_RunCallbacks, void, ())                                                             \
    X(SteamAPI_RegisterCallback, void, (CCallbackBase * object, int callback))                     \
    X(SteamAPI_UnregisterCallback, void, (CCallbackBase * object))                                 \
    X(SteamAPI_RegisterCallResult, void, (CCallbackBase * object, SteamAPICall_t call))            \
    X(SteamAPI_UnregisterCallResult, void, (CCallbackBase * object, SteamAPICall_t call))          \
    X(SteamAPI_GetHSteamUser, HSteamUser, ())                                                      \
    X(SteamAPI_GetHSteamPipe, HSteamPipe, ())                                                      \
    X(SteamInternal_CreateInterface, ISteamClient*, (const char* version))                         \
    X(SteamAPI_ISteamClient_GetISteamUser, ISteamUser*,                                            \
      (ISteamClient*, HSteamUser, HSteamPipe, const char*))                                        \
    X(SteamAPI_ISteamClient_GetISteamFriends, ISteamFriends*,                                      \
      (ISteamClient*, HSteamUser, HSteamPipe, const char*))                                        \
    X(SteamAPI_ISteamClient_GetISteamUserStats, ISteamUserStats*,                                  \
      (ISteamClient*, HSteamUser, HSteamPipe, const char*))                                        \
    X(SteamAPI_ISteamClient_GetISteamUtils, ISteamUtils*,                                          \
      (ISteamClient*, HSteamPipe, const char*))                                                    \
    X(SteamAPI_ISteamClient_GetISteamRemoteStorage, ISteamRemoteStorage*,                          \
      (ISteamClient*, HSteamUser, HSteamPipe, const char*))                                        \
    X(SteamAPI_ISteamClient_GetISteamUGC, ISteamUGC*,                                              \
      (ISteamClient*, HSteamUser, HSteamPipe, const char*))

// The parameter list of each row is wrapped in parentheses, so its commas do not split it into
// further macro arguments. The first parameter is the interface pointer, which the C functions
// take in place of a C++ `this`. `GetUserDataFolder` writes into the caller's buffer and must be
// told its real size.
#define VAPORBIND_USER_FUNCTIONS(X)                                                                \
    X(SteamAPI_ISteamUser_BLoggedOn, bool, (ISteamUser*))                                          \
    X(SteamAPI_ISteamUser_GetSteamID, CSteamID, (ISteamUser*))                                     \
    X(SteamAPI_ISteamUser_GetUserDataFolder, bool, (ISteamUser*, char* buffer, int size))          \
    X(SteamAPI_ISteamUser_GetPlayerSteamLevel, int, (ISteamUser*))                                 \
    X(SteamAPI_ISteamUser_GetGameBadgeLevel, int, (ISteamUser*, int series, bool foil))

// Lists are walked by count and index, and the index runs from 0 to count - 1. Returned names
// point into memory owned by the library, so copy a name that has to outlive the next calls. The
// avatar functions return image handles: 0 means no avatar, and the large one can return -1 while
// it is still loading, after which `AvatarImageLoaded` follows.
#define VAPORBIND_FRIENDS_FUNCTIONS(X)                                                             \
    X(SteamAPI_ISteamFriends_GetPersonaName, const char*, (ISteamFriends*))                        \
    X(SteamAPI_ISteamFriends_GetPersonaState, int, (ISteamFriends*))                               \
    X(SteamAPI_ISteamFriends_GetFriendPersonaName, const char*, (ISteamFriends*, CSteamID))        \
    X(SteamAPI_ISteamFriends_GetPlayerNickname, const char*, (ISteamFriends*, CSteamID))           \
    X(SteamAPI_ISteamFriends_GetFriendRelationship, int, (ISteamFriends*, CSteamID))               \
    X(SteamAPI_ISteamFriends_GetFriendSteamLevel, int, (ISteamFriends*, CSteamID))                 \
    X(SteamAPI_ISteamFriends_HasFriend, bool, (ISteamFriends*, CSteamID, int flags))               \
    X(SteamAPI_ISteamFriends_GetFriendCount, int, (ISteamFriends*, int flags))                     \
    X(SteamAPI_ISteamFriends_GetFriendByIndex, CSteamID, (ISteamFriends*, int index, int flags))   \
    X(SteamAPI_ISteamFriends_GetFriendsGroupCount, int, (ISteamFriends*))                          \
    X(SteamAPI_ISteamFriends_GetFriendsGroupIDByIndex, FriendsGroupID_t, (ISteamFriends*, int))    \
    X(SteamAPI_ISteamFriends_GetClanCount, int, (ISteamFriends*))                                  \
    X(SteamAPI_ISteamFriends_GetClanByIndex, CSteamID, (ISteamFriends*, int))                      \
    X(SteamAPI_ISteamFriends_GetSmallFriendAvatar, int, (ISteamFriends*, CSteamID))                \
    X(SteamAPI_ISteamFriends_GetMediumFriendAvatar, int, (ISteamFriends*, CSteamID))               \
    X(SteamAPI_ISteamFriends_GetLargeFriendAvatar, int, (ISteamFriends*, CSteamID))

// A trailing 0 marks the floating-point twin of an integer function: `GetStat` fills a
// `std::int32_t`, `GetStat0` a float. Current stats are requested first and can be read or set
// after `UserStatsReceived`; changes stay local until `StoreStats`. Rows returning
// `SteamAPICall_t` answer later, and the others at once. The history functions take the array size
// in bytes, not elements: seven days of 64-bit values need 7 * 8 = 56.
#define VAPORBIND_USERSTATS_FUNCTIONS(X)                                                           \
    X(SteamAPI_ISteamUserStats_RequestCurrentStats, bool, (ISteamUserStats*))                      \
    X(SteamAPI_ISteamUserStats_GetStat, bool, (ISteamUserStats*, const char*, std::int32_t*))      \
    X(SteamAPI_ISteamUserStats_GetStat0, bool, (ISteamUserStats*, const char*, float*))            \
    X(SteamAPI_ISteamUserStats_SetStat, bool, (ISteamUserStats*, const char*, std::int32_t))       \
    X(SteamAPI_ISteamUserStats_SetStat0, bool, (ISteamUserStats*, const char*, float))             \
    X(SteamAPI_ISteamUserStats_UpdateAvgRateStat, bool,                                            \
      (ISteamUserStats*, const char*, float count, double length))                                 \
    X(SteamAPI_ISteamUserStats_StoreStats, bool, (ISteamUserStats*))                               \
    X(SteamAPI_ISteamUserStats_ResetAllStats, bool, (ISteamUserStats*, bool achievementsToo))      \
    X(SteamAPI_ISteamUserStats_GetAchievement, bool, (ISteamUserStats*, const char*, bool*))       \
    X(SteamAPI_ISteamUserStats_GetAchievementAndUnlockTime, bool,                                  \
      (ISteamUserStats*, const char*, bool*, std::uint32_t*))                                      \
    X(SteamAPI_ISteamUserStats_SetAchievement, bool, (ISteamUserStats*, const char*))              \
    X(SteamAPI_ISteamUserStats_ClearAchievement, bool, (ISteamUserStats*, const char*))            \
    X(SteamAPI_ISteamUserStats_GetAchievementDisplayAttribute, const char*,                        \
      (ISteamUserStats*, const char* name, const char* key))                                       \
    X(SteamAPI_ISteamUserStats_GetAchievementIcon, int, (ISteamUserStats*, const char*))           \
    X(SteamAPI_ISteamUserStats_IndicateAchievementProgress, bool,                                  \
      (ISteamUserStats*, const char*, std::uint32_t current, std::uint32_t max))                   \
    X(SteamAPI_ISteamUserStats_GetNumAchievements, std::uint32_t, (ISteamUserStats*))              \
    X(SteamAPI_ISteamUserStats_GetAchievementName, const char*, (ISteamUserStats*, std::uint32_t)) \
    X(SteamAPI_ISteamUserStats_RequestUserStats, SteamAPICall_t, (ISteamUserStats*, CSteamID))     \
    X(SteamAPI_ISteamUserStats_GetUserStat, bool,                                                  \
      (ISteamUserStats*, CSteamID, const char*, std::int32_t*))                                    \
    X(SteamAPI_ISteamUserStats_GetUserStat0, bool,                                                 \
      (ISteamUserStats*, CSteamID, const char*, float*))                                           \
    X(SteamAPI_ISteamUserStats_GetUserAchievement, bool,                                           \
      (ISteamUserStats*, CSteamID, const char*, bool*))                                            \
    X(SteamAPI_ISteamUserStats_GetUserAchievementAndUnlockTime, bool,                              \
      (ISteamUserStats*, CSteamID, const char*, bool*, std::uint32_t*))                            \
    X(SteamAPI_ISteamUserStats_RequestGlobalStats, SteamAPICall_t, (ISteamUserStats*, int days))   \
    X(SteamAPI_ISteamUserStats_GetGlobalStat, bool,                                                \
      (ISteamUserStats*, const char*, std::int64_t*))                                              \
    X(SteamAPI_ISteamUserStats_GetGlobalStat0, bool, (ISteamUserStats*, const char*, double*))     \
    X(SteamAPI_ISteamUserStats_GetGlobalStatHistory, std::int32_t,                                 \
      (ISteamUserStats*, const char*, std::int64_t*, std::uint32_t bytes))                         \
    X(SteamAPI_ISteamUserStats_GetGlobalStatHistory0, std::int32_t,                                \
      (ISteamUserStats*, const char*, double*, std::uint32_t bytes))                               \
    X(SteamAPI_ISteamUserStats_RequestGlobalAchievementPercentages, SteamAPICall_t,                \
      (ISteamUserStats*))                                                                          \
    X(SteamAPI_ISteamUserStats_GetMostAchievedAchievementInfo, int,                                \
      (ISteamUserStats*, char* name, std::uint32_t size, float* percent, bool* achieved))          \
    X(SteamAPI_ISteamUserStats_GetNextMostAchievedAchievementInfo, int,                            \
      (ISteamUserStats*, int previous, char* name, std::uint32_t size, float* percent,             \
       bool* achieved))                                                                            \
    X(SteamAPI_ISteamUserStats_GetAchievementAchievedPercent, bool,                                \
      (ISteamUserStats*, const char*, float*))                                                     \
    X(SteamAPI_ISteamUserStats_GetNumberOfCurrentPlayers, SteamAPICall_t, (ISteamUserStats*))      \
    X(SteamAPI_ISteamUserStats_FindLeaderboard, SteamAPICall_t, (ISteamUserStats*, const char*))   \
    X(SteamAPI_ISteamUserStats_GetLeaderboardName, const char*,                                    \
      (ISteamUserStats*, SteamLeaderboard_t))                                                      \
    X(SteamAPI_ISteamUserStats_GetLeaderboardEntryCount, int,                                      \
      (ISteamUserStats*, SteamLeaderboard_t))                                                      \
    X(SteamAPI_ISteamUserStats_GetLeaderboardSortMethod, int,                                      \
      (ISteamUserStats*, SteamLeaderboard_t))                                                      \
    X(SteamAPI_ISteamUserStats_GetLeaderboardDisplayType, int,                                     \
      (ISteamUserStats*, SteamLeaderboard_t))                                                      \
    X(SteamAPI_ISteamUserStats_DownloadLeaderboardEntries, SteamAPICall_t,                         \
      (ISteamUserStats*, SteamLeaderboard_t, int request, int rangeStart, int rangeEnd))           \
    X(SteamAPI_ISteamUserStats_DownloadLeaderboardEntriesForUsers, SteamAPICall_t,                 \
      (ISteamUserStats*, SteamLeaderboard_t, CSteamID * users, int count))                         \
    X(SteamAPI_ISteamUserStats_GetDownloadedLeaderboardEntry, bool,                                \
      (ISteamUserStats*, SteamLeaderboardEntries_t, int index, LeaderboardEntry_t*,                \
       std::int32_t* details, int detailsMax))                                                     \
    X(SteamAPI_ISteamUserStats_UploadLeaderboardScore, SteamAPICall_t,                             \
      (ISteamUserStats*, SteamLeaderboard_t, int method, std::int32_t score,                       \
       const std::int32_t* details, int count))                                                    \
    X(SteamAPI_ISteamUserStats_AttachLeaderboardUGC, SteamAPICall_t,                               \
      (ISteamUserStats*, SteamLeaderboard_t, UGCHandle_t))

// Images take two calls: `GetImageSize` for the dimensions, then `GetImageRGBA` with a buffer of
// width * height * 4 bytes. Call results can also be polled: wait for `IsAPICallCompleted`, then
// pass `GetAPICallResult` the exact record size and callback id. For a leaderboard search that is
// 12 bytes and 1100 + 4 = 1104. Its own return value and the `failed` flag both have to be
// checked.
#define VAPORBIND_UTILS_FUNCTIONS(X)                                                               \
    X(SteamAPI_ISteamUtils_GetAppID, AppId_t, (ISteamUtils*))                                      \
    X(SteamAPI_ISteamUtils_GetSecondsSinceAppActive, std::uint32_t, (ISteamUtils*))                \
    X(SteamAPI_ISteamUtils_GetIPCountry, const char*, (ISteamUtils*))                              \
    X(SteamAPI_ISteamUtils_GetSteamUILanguage, const char*, (ISteamUtils*))                        \
    X(SteamAPI_ISteamUtils_GetConnectedUniverse, int, (ISteamUtils*))                              \
    X(SteamAPI_ISteamUtils_GetImageSize, bool,                                                     \
      (ISteamUtils*, int image, std::uint32_t* width, std::uint32_t* height))                      \
    X(SteamAPI_ISteamUtils_GetImageRGBA, bool,                                                     \
      (ISteamUtils*, int image, std::uint8_t* buffer, int size))                                   \
    X(SteamAPI_ISteamUtils_SetOverlayNotificationPosition, void, (ISteamUtils*, int position))     \
    X(SteamAPI_ISteamUtils_SetWarningMessageHook, void,                                            \
      (ISteamUtils*, void (*hook)(int severity, const char* text)))                                \
    X(SteamAPI_ISteamUtils_IsAPICallCompleted, bool, (ISteamUtils*, SteamAPICall_t, bool* failed)) \
    X(SteamAPI_ISteamUtils_GetAPICallFailureReason, int, (ISteamUtils*, SteamAPICall_t))           \
    X(SteamAPI_ISteamUtils_GetAPICallResult, bool,                                                 \
      (ISteamUtils*, SteamAPICall_t, void* result, int size, int expected, bool* failed))          \
    X(SteamAPI_ISteamUtils_GetIPCCallCount, std::uint32_t, (ISteamUtils*))

// Cloud storage counts as on only when both the account and the app have it enabled, hence two
// queries. Files are listed by index below `GetFileCount`, and the name found that way is the key
// for the timestamp and for sharing. Sharing answers later with `RemoteStorageFileShareResult`.
#define VAPORBIND_REMOTESTORAGE_FUNCTIONS(X)                                                       \
    X(SteamAPI_ISteamRemoteStorage_IsCloudEnabledForAccount, bool, (ISteamRemoteStorage*))         \
    X(SteamAPI_ISteamRemoteStorage_IsCloudEnabledForApp, bool, (ISteamRemoteStorage*))             \
    X(SteamAPI_ISteamRemoteStorage_SetCloudEnabledForApp, void, (ISteamRemoteStorage*, bool))      \
    X(SteamAPI_ISteamRemoteStorage_GetQuota, bool,                                                 \
      (ISteamRemoteStorage*, std::uint64_t * total, std::uint64_t * available))                    \
    X(SteamAPI_ISteamRemoteStorage_FileShare, SteamAPICall_t, (ISteamRemoteStorage*, const char*)) \
    X(SteamAPI_ISteamRemoteStorage_GetFileCount, std::int32_t, (ISteamRemoteStorage*))             \
    X(SteamAPI_ISteamRemoteStorage_GetFileNameAndSize, const char*,                                \
      (ISteamRemoteStorage*, int index, std::int32_t* size))                                       \
    X(SteamAPI_ISteamRemoteStorage_GetFileTimestamp, std::int64_t,                                 \
      (ISteamRemoteStorage*, const char*))

// A query has a fixed life: create it, set its options, send it, wait for
// `SteamUGCQueryCompleted`, read rows by index and release the handle. Options must be set before
// sending, as they shape the request, and release is needed on failure paths too. Pages count from
// 1, rows and tags from 0. Text getters fill caller buffers whose sizes are passed along.
#define VAPORBIND_UGC_FUNCTIONS(X)                                                                 \
    X(SteamAPI_ISteamUGC_CreateQueryUserUGCRequest, UGCQueryHandle_t,                              \
      (ISteamUGC*, AccountID_t account, int listType, int matchingType, int sortOrder,             \
       AppId_t creator, AppId_t consumer, std::uint32_t page))                                     \
    X(SteamAPI_ISteamUGC_CreateQueryAllUGCRequest, UGCQueryHandle_t,                               \
      (ISteamUGC*, int queryType, int matchingType, AppId_t creator, AppId_t consumer,             \
       std::uint32_t page))                                                                        \
    X(SteamAPI_ISteamUGC_CreateQueryUGCDetailsRequest, UGCQueryHandle_t,                           \
      (ISteamUGC*, PublishedFileId_t * ids, std::uint32_t count))                                  \
    X(SteamAPI_ISteamUGC_SendQueryUGCRequest, SteamAPICall_t, (ISteamUGC*, UGCQueryHandle_t))      \
    X(SteamAPI_ISteamUGC_ReleaseQueryUGCRequest, bool, (ISteamUGC*, UGCQueryHandle_t))             \
    X(SteamAPI_ISteamUGC_GetQueryUGCResult, bool,                                                  \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t index, SteamUGCDetails_t*))                     \
    X(SteamAPI_ISteamUGC_GetQueryUGCPreviewURL, bool,                                              \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t index, char*, std::uint32_t size))              \
    X(SteamAPI_ISteamUGC_GetQueryUGCMetadata, bool,                                                \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t index, char*, std::uint32_t size))              \
    X(SteamAPI_ISteamUGC_GetQueryUGCStatistic, bool,                                               \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t index, int statistic, std::uint64_t*))          \
    X(SteamAPI_ISteamUGC_GetQueryUGCNumKeyValueTags, std::uint32_t,                                \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t index))                                         \
    X(SteamAPI_ISteamUGC_GetQueryUGCKeyValueTag, bool,                                             \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t index, std::uint32_t tag, char* key,            \
       std::uint32_t keySize, char* value, std::uint32_t valueSize))                               \
    X(SteamAPI_ISteamUGC_AddRequiredTag, bool, (ISteamUGC*, UGCQueryHandle_t, const char*))        \
    X(SteamAPI_ISteamUGC_AddExcludedTag, bool, (ISteamUGC*, UGCQueryHandle_t, const char*))        \
    X(SteamAPI_ISteamUGC_SetReturnOnlyIDs, bool, (ISteamUGC*, UGCQueryHandle_t, bool))             \
    X(SteamAPI_ISteamUGC_SetReturnKeyValueTags, bool, (ISteamUGC*, UGCQueryHandle_t, bool))        \
    X(SteamAPI_ISteamUGC_SetReturnLongDescription, bool, (ISteamUGC*, UGCQueryHandle_t, bool))     \
    X(SteamAPI_ISteamUGC_SetReturnMetadata, bool, (ISteamUGC*, UGCQueryHandle_t, bool))            \
    X(SteamAPI_ISteamUGC_SetReturnChildren, bool, (ISteamUGC*, UGCQueryHandle_t, bool))            \
    X(SteamAPI_ISteamUGC_SetReturnAdditionalPreviews, bool, (ISteamUGC*, UGCQueryHandle_t, bool))  \
    X(SteamAPI_ISteamUGC_SetReturnTotalOnly, bool, (ISteamUGC*, UGCQueryHandle_t, bool))           \
    X(SteamAPI_ISteamUGC_SetReturnPlaytimeStats, bool,                                             \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t days))                                          \
    X(SteamAPI_ISteamUGC_SetLanguage, bool, (ISteamUGC*, UGCQueryHandle_t, const char*))           \
    X(SteamAPI_ISteamUGC_SetAllowCachedResponse, bool,                                             \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t maxAgeSeconds))                                 \
    X(SteamAPI_ISteamUGC_SetCloudFileNameFilter, bool,                                             \
      (ISteamUGC*, UGCQueryHandle_t, const char*))                                                 \
    X(SteamAPI_ISteamUGC_SetMatchAnyTag, bool, (ISteamUGC*, UGCQueryHandle_t, bool))               \
    X(SteamAPI_ISteamUGC_SetSearchText, bool, (ISteamUGC*, UGCQueryHandle_t, const char*))         \
    X(SteamAPI_ISteamUGC_SetRankedByTrendDays, bool,                                               \
      (ISteamUGC*, UGCQueryHandle_t, std::uint32_t days))                                          \
    X(SteamAPI_ISteamUGC_AddRequiredKeyValueTag, bool,                                             \
      (ISteamUGC*, UGCQueryHandle_t, const char* key, const char* value))

// Joins the groups so that one expansion reaches every entry point. A macro that builds `ret
// (*name) params;` turns the first row into `bool (*SteamAPI_Init) ();`. A row added to a group is
// picked up here by itself, but a new group must be added to this list or its functions will be
// left out of whatever is generated from it.
#define VAPORBIND_FUNCTIONS(X)                                                                     \
    VAPORBIND_CORE_FUNCTIONS(X)                                                                    \
    VAPORBIND_USER_FUNCTIONS(X)                                                                    \
    VAPORBIND_FRIENDS_FUNCTIONS(X)                                                                 \
    VAPORBIND_USERSTATS_FUNCTIONS(X)                                                               \
    VAPORBIND_UTILS_FUNCTIONS(X)                                                                   \
    VAPORBIND_REMOTESTORAGE_FUNCTIONS(X)                                                           \
    VAPORBIND_UGC_FUNCTIONS(X)

} // namespace marbellow::vaporbind::native
