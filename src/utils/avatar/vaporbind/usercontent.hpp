#pragma once

// The user-generated-content interface and its queries: a query is made by one of the
// factories, takes options until its result has arrived, is sent once or again after a failed
// answer, and is read item by item (0-based) once the result arrived. The query is released
// with the client when the object is destroyed.

#include "utils/avatar/vaporbind/native_api.hpp"

#include <cstdint>
#include <memory>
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

// An account's items.
struct UserQueryArgs {
    std::optional<native::AppId_t> appID; // the creator application; required
    std::string listType;                 // "published", "votedOn", ...
    std::string ugcType;                  // "itemsAll", "artwork", ...
    std::string sortOrder;                // "creationDesc", "voteScore", ...
    native::AccountID_t accID = 0;
    std::uint32_t page = 1;
};

// The application's items.
struct AllQueryArgs {
    std::string qType;   // "rankedByVote", "rankedByTrend", ...
    std::string ugcType; // as for account queries
    native::AppId_t appID = 0;
    std::uint32_t page = 1;
};

class UGCQueryRequest {
  public:
    static constexpr int kCompleted = 0x1;

    virtual ~UGCQueryRequest();
    UGCQueryRequest(const UGCQueryRequest&) = delete;
    UGCQueryRequest& operator=(const UGCQueryRequest&) = delete;

    // Options: allowed only until the result has arrived; the client's answer.
    bool addRequiredTag(std::string_view name);
    bool addExcludedTag(std::string_view name);
    bool setReturnOnlyIDs(bool flag);
    bool setReturnKeyValueTags(bool flag);
    bool setReturnLongDescription(bool flag);
    bool setReturnMetadata(bool flag);
    bool setReturnChildren(bool flag);
    bool setReturnAdditionalPreviews(bool flag);
    bool setReturnTotalOnly(bool flag);
    bool setReturnPlaytimeStats(std::uint32_t days);
    bool setLanguage(std::string_view lang);
    bool setAllowCachedResponse(std::uint32_t maxAgeSecs);

    // The call handle; 0 (with a line) when the client refused.
    native::SteamAPICall_t send();

    // Result accessors: allowed only once the result arrived; nothing for an index the client
    // does not have.
    std::optional<native::SteamUGCDetails_t> getResult(int index);
    std::optional<std::string> getPreviewURL(int index);
    std::optional<std::string> getMetadata(int index);
    // `statType` is "subscriptions", "favorites", ...
    std::optional<std::uint64_t> getStat(int index, std::string_view statType);
    // (key, value) of each tag in order; two empty texts for a tag the client refuses.
    std::vector<std::pair<std::string, std::string>> iterKeyValueTags(int index);

    void onUGCQueryRequestComplete(const void* payload, bool failed);

    native::ISteamUGC* Owner;
    native::UGCQueryHandle_t Id;
    int Flags = 0;

  protected:
    UGCQueryRequest(Vaporbind& binding, native::ISteamUGC* owner, native::UGCQueryHandle_t id);
    void checkSelf() const;
    void checkModifiable() const;
    void checkReadable(int index) const;
    const native::Api& api() const;

  private:
    Vaporbind& m_binding;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

class UGCQueryRequestUser : public UGCQueryRequest {
  public:
    UGCQueryRequestUser(Vaporbind& binding, native::ISteamUGC* owner, native::UGCQueryHandle_t id)
        : UGCQueryRequest(binding, owner, id) {}
    bool setCloudFileNameFilter(std::string_view filterName);
};

class UGCQueryRequestAll : public UGCQueryRequest {
  public:
    UGCQueryRequestAll(Vaporbind& binding, native::ISteamUGC* owner, native::UGCQueryHandle_t id)
        : UGCQueryRequest(binding, owner, id) {}
    bool setMatchingAnyTag(bool flag);
    bool setSearchText(std::string_view text);
    bool setRankedByTrendDays(std::uint32_t numDays);
    bool addRequiredKeyValueTag(std::string_view key, std::string_view value);
};

class UGCQueryRequestDetails : public UGCQueryRequest {
  public:
    UGCQueryRequestDetails(Vaporbind& binding, native::ISteamUGC* owner,
                           native::UGCQueryHandle_t id)
        : UGCQueryRequest(binding, owner, id) {}
};

class UserContent {
  public:
    static UserContent init(Vaporbind& binding);

    // Raise for a missing application id or a name outside its table, before any call.
    std::unique_ptr<UGCQueryRequestUser> newQueryUser(const UserQueryArgs& args);
    std::unique_ptr<UGCQueryRequestAll> newQueryAll(const AllQueryArgs& args);
    std::unique_ptr<UGCQueryRequestDetails>
    newQueryDetails(const std::vector<native::PublishedFileId_t>& fileIDs);

  private:
    UserContent(Vaporbind& binding, native::ISteamUGC* self) : m_binding(&binding), m_self(self) {}
    Vaporbind* m_binding;
    native::ISteamUGC* m_self;
};

} // namespace marbellow::vaporbind
