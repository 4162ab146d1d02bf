// CrossServerRankLayer: the cross-server ladder five rows a page. A row is challenged, bet on
// (one bet a player) or looked at; attempts are bought in a confirmation that stays open; the
// last fight reports hang in a panel from the top edge, each with its replay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"
#include "ui/cross_server/CrossServerRules.h"

class CrossServerRankLayer : public kit::Screen<CrossServerRankLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "cross_server/kfpaihang_1.json", .cacheKey = "cross_server_main"};
    static constexpr const char* kBuyEvent = "buy_cross_pk_num";
    static constexpr const char* kBetEvent = "cross_bet";
    static constexpr int kRows = 5;
    static constexpr int kReports = 5;
    static inline const kit::RowKind kReportRow = {"cross_server/report_row.json", {"atk_img", "line", "replay_lbl", "replay_btn"},
                                                   "report_"};
    static constexpr int kConfirmZ = 20;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "CrossServerRankLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    const json& data() const { return *data_; }
    long long page() const { return page_; }
    bool reportsShown() const;

private:
    friend class kit::Screen<CrossServerRankLayer>;
    void init();

    void draw();
    void drawRow(int slot, const json& row);
    void fetchReports();
    void fillReports(const json& reply);
    void toggleReports();
    void replay(const json& id);

    void act(int slot);
    void challenge(const json& row);
    void askBet(const json& row);
    void bet(const json& uid, const json& serverid);
    void openBuy();
    void buy();
    void turn(crossRules::Paging which);
    void leaveFor(const char* key);
    void closeScreen();

    json& info();
    const json& rows() const;

    std::shared_ptr<json> data_;
    long long page_ = 1;
    bool buyable_ = false;  // the page reply carried times: for the page's whole life
    std::weak_ptr<ConfirmDialog> buyConfirm_;
};
