// The sample world's accounts on the stand-in: a registration gives an account without a role,
// and the role made under it is the one its record replies carry from then on.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

#include "StandinServer.h"

namespace {

using nlohmann::json;

class StandinRoles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start(0)); }
    // A game request of the account signed in as uid, as the client posts it.
    json post(const std::string& c, const std::string& m, const std::string& uid, const std::string& body) {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Post("/index.php?c=" + c + "&m=" + m + "&token_uid=" + uid, body,
                               "application/x-www-form-urlencoded");
        if (!res || res->status != 200) return nullptr;
        return json::parse(res->body, nullptr, false);
    }
    json registerAccount() {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Post("/index.php?c=register&m=reg", "u=newbie8&p=pw765432", "application/x-www-form-urlencoded");
        return res ? json::parse(res->body, nullptr, false) : json();
    }
    static standin::Options world() {
        standin::Options options;
        options.fixtures = std::string(HG_SOURCE_DIR) + "/tests/fixtures/world";
        return options;
    }
    standin::Server server{world()};
};

TEST_F(StandinRoles, ARoleMadeAfterRegistrationIsTheRecordUntilTheNextRegistration) {
    const json account = registerAccount();
    ASSERT_TRUE(account.is_object());
    const std::string uid = account.value("uid", "");
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(post("member", "index", uid, "uid=" + uid).value("status", -1), 0) << "no role yet";

    EXPECT_EQ(post("member", "select_role", uid, "sex=2&name=%E5%B0%8F%E7%99%BD%E9%BE%99").value("status", -1), 1);
    // The record asked for at creation, and the polls after it.
    for (const std::string& body : {std::string("sex=2&name=%E5%B0%8F%E7%99%BD%E9%BE%99"), "uid=" + uid}) {
        const json record = post("member", "index", uid, body);
        EXPECT_EQ(record.value("status", -1), 1) << body;
        EXPECT_EQ(record.value("nickname", ""), "小白龙") << body;
        EXPECT_EQ(record.value("gender", 0), 2) << body;
    }

    registerAccount();
    EXPECT_EQ(post("member", "index", uid, "uid=" + uid).value("status", -1), 0) << "a new account has no role";
}

}  // namespace
