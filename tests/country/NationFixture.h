// The nation hall as a member of the sample world's nation 12 meets it: the veteran (uid 60001)
// opens it by its router key and gets the member panel.
#pragma once

#include <string>

#include "friend/FriendFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "ui/country/CountryLayer.h"

namespace nationTest {

using namespace friendTest;

inline const std::string kHall = "CountryLayer";
inline const std::string kMembers = kHall + "/country_member_layer/";
inline const std::string kJoin = kHall + "/join_apply_layer/";

class NationFixture : public FriendFixture {
protected:
    // The member list of the sample world with the own standing changed as given.
    static json memberList(json info = nullptr) {
        json reply = json::parse(fixtures::read("world/country/member_list.json"));
        if (info.is_object())
            for (auto& [k, v] : info.items()) reply["info"][k] = v;
        return reply;
    }
    CountryLayer* open(const json& reply = memberList()) {
        setLevel(200, 12);
        (*gameData.HERO_INFO)["uid"] = 60001;
        afresh({"updataGold", "expostulation_plan"});
        server->clearReplies();
        server->setReply("country", "member_list", reply.dump());
        openKey("fu_12");
        server->clearReplies();
        server->clearRequests();
        return hall();
    }
    CountryLayer* hall() const { return dynamic_cast<CountryLayer*>(node(kHall)); }
    std::string row(int i) const { return kMembers + "member_list/member_row_" + std::to_string(i) + "/"; }
    std::string joinRow(int i) const { return kJoin + "join_list/join_row_" + std::to_string(i) + "/"; }
    void tapPath(const std::string& path) {
        ASSERT_TRUE(harness->tap(path)) << path;
        settleAll();
    }
    bool bright(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isBright() && w->isEnabled();
    }
    engine::Color4B colourOf(const std::string& path) const { return textColor(path); }
    // The confirmation on the scene, by the name the hall gives it.
    ConfirmDialog* confirmation(const std::string& name) const { return dynamic_cast<ConfirmDialog*>(node(name)); }
    void confirm(const std::string& name) {
        ConfirmDialog* d = confirmation(name);
        ASSERT_NE(d, nullptr) << name;
        ASSERT_NE(d->right_btn, nullptr);
        ASSERT_TRUE(harness->tap(name + "/confirm_bg/menu/" + d->right_btn->getName())) << name;
        settleAll();
    }
    static std::string notJson() { return "<html>"; }
    // A toast of that text key is on the scene (toasts stand by their z-order, not their age).
    bool hinted(const std::string& key) const {
        for (const std::string& h : hintTexts())
            if (h == STRING.text(key)) return true;
        return false;
    }
};

inline const engine::Color4B kPurple{128, 0, 128, 255}, kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

}  // namespace nationTest
