#include "utils/avatar/portal_selector.hpp"

#include <gtest/gtest.h>

namespace marbellow::avatar {
namespace {

TEST(Portal, EverySystemRunsOfflineAsPlayerOne) {
    for (const char* os : {"Android", "Linux", "Windows", "OS X"}) {
        const std::unique_ptr<Portal> portal = select(os);
        ASSERT_TRUE(portal) << os;
        portal->connect();
        EXPECT_FALSE(portal->loadStats()) << os;
        const User user = portal->getUser();
        EXPECT_EQ(user.name, "player") << os;
        EXPECT_EQ(user.id, "1") << os;
        EXPECT_TRUE(portal->isConnected()) << os;
        EXPECT_FALSE(portal->areStatsReady()) << os << ": the sync must send nothing";
        portal->setStat("int", "balls_lost", 3);
        EXPECT_TRUE(portal->getStat("int", "balls_lost").isNil()) << os;
        EXPECT_FALSE(portal->saveStats()) << os;
        portal->update();
        portal->disconnect();
    }
}

} // namespace
} // namespace marbellow::avatar
