// Lists built from row layouts on the offscreen software renderer: the hero list's tap with a
// long roster against a short one in the same run, a long list's build, frame and tap against a
// short one's, the resident memory the bag leaves behind when it is opened and closed, and a
// full mail folder's build and taps.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameInit.h"
#include "OffscreenStage.h"
#include "base/Global.h"
#include "base/ListKit.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/MopEntry.h"
#include "engine/base/FreeAside.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "guide/GuideManager.h"
#include "manager/DataManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "net/HttpTransport.h"
#include "ui/friend/FriendLayer.h"

#include "ui/dailyactivity/DailyActivityLayer.h"
#include "ui/dailyreward/DailyRewardLayer.h"
#include "engine/ui/TableView.h"
#include "ui/gift/GiftRows.h"
#include "ui/gift/LevelGiftLayer.h"
#include "ui/hero/HeroLayer.h"
#include "ui/mail/MailFolderLayer.h"
#include "ui/mail/MailRules.h"
#include "ui/mainMap/TavernLayer.h"
#include "ui/dungeon/DungeonLayer.h"
#include "ui/country/CountryLayer.h"
#include "ui/cross_server/CrossServerStoreLayer.h"
#include "ui/foster/FosterLayer.h"
#include "ui/mainMap/AchieveListDialog.h"
#include "ui/mainMap/HeroAchieveLayer.h"

#include "tool/ChatLine.h"
#include "ui/hero/HeroLayer.h"
#include "ui/message/ChitChatLayer.h"
#include "ui/pack/pack.h"
#include "ui/vip/VipSystemLayer.h"
#include "ui/vip/vipwage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// This thread's processor time: a frame's own cost, whatever else the machine runs meanwhile.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Holds each request until the benchmark answers it, as a server on the next frame would.
class HeldTransport : public HttpTransport {
public:
    int post(const std::string&, const std::string&, Callback callback) override {
        held.push_back(std::move(callback));
        return static_cast<int>(held.size());
    }
    void answerAll(const std::string& body) {
        std::vector<Callback> now = std::move(held);
        held.clear();
        for (Callback& c : now) {
            engine::HttpResult res;
            res.ok = true;
            res.status = 200;
            res.body = body;
            if (c) c(res);
        }
    }
    std::vector<Callback> held;
};

json hero(int i) {
    return {{"id", std::to_string(1000 + i)}, {"name", "英雄" + std::to_string(i)}, {"image", 100 + i % 40},
            {"quality", 1 + i % 5},           {"level", 10 + i % 90},               {"type", 1 + i % 3},
            {"turn", i % 3},                  {"star", 1 + i % 5}};
}

json equipments(int n) {
    json list = json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"id", 5000 + i}, {"equipid", 1100 + i % 10}, {"name", "剑" + std::to_string(i)}, {"type", 1},
                        {"quality", 1 + i % 5}, {"level", "0"}, {"needlevel", 10}, {"powerup", 60}, {"available", 1}});
    return list;
}

// The client's services that the hero screens reach, with requests held for the benchmark.
struct Services {
    std::unique_ptr<engine::Renderer> renderer;
    HeldTransport transport;

    Services() {
        renderer = startOffscreenStage();
        engine::Director& d = engine::Director::instance();
        Global::baseMgr = std::make_shared<BaseManager>();
        Global::netMgr = std::make_shared<HttpMessage>(APP_DATA, gameData);
        Global::dataMgr = std::make_shared<DataManager>();
        Global::httpMgr = std::make_shared<HttpManager>(transport);
        Global::timerMgr = std::make_shared<TimerManager>();
        Global::guide = std::make_shared<GuideManager>();
        Global::uiMgr = std::make_shared<UIManager>();
        Global::httpMgr->setEvents(Global::baseMgr.get());
        Global::httpMgr->setTimer(Global::timerMgr.get());
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 50001}, {"level", 200}});
        d.runWithScene(engine::Scene::create());
        d.mainLoop(0);
    }
    ~Services() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        Global::reset();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame);
    }
};

engine::Vec2 centre(const engine::Node* n) {
    const engine::Rect box = n->getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

// The hero screen on stage with `heroes` heroes, opened and faded in.
struct HeroStage {
    std::shared_ptr<HeroLayer> screen;
    engine::Vec2 first, second;

    explicit HeroStage(int heroes) {
        json roster = json::array();
        for (int i = 1; i <= heroes; ++i) roster.push_back(hero(i));
        Global::dataMgr->put("hero", std::make_shared<json>(json{{"status", 1}, {"list", roster}, {"equipments", equipments(24)}}));
        screen = HeroLayer::create();
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        Services::frames(40);
        auto* list = engine::ui::findWidget(screen.get(), "hero_list");
        first = centre(engine::ui::findWidget(list, "hero_entry_1"));
        second = centre(engine::ui::findWidget(list, "hero_entry_2"));
    }
    ~HeroStage() { screen->removeFromParent(); }
};

// One tap on a hero of the list: the touch, the reply to its request, and the next frame.
[[gnu::noinline]] void tapHero(Services& s, engine::Vec2 at, const std::string& reply) {
    engine::EventDispatcher& ev = engine::Director::instance().eventDispatcher();
    ev.touchDown(0, at);
    engine::Director::instance().mainLoop(kFrame);
    ev.touchUp(0, at);
    s.transport.answerAll(reply);
    engine::Director::instance().mainLoop(kFrame);
}

std::string equipReply(int i) {
    return json{{"status", 1}, {"info", hero(i)}, {"equipments", equipments(24)}}.dump();
}

// HG_ROSTER=400 measures one roster alone (for a profiler).
const std::vector<int> kRosters = std::getenv("HG_ROSTER") ? std::vector<int>{std::atoi(std::getenv("HG_ROSTER"))}
                                                          : std::vector<int>{20, 400};

// Taps with 400 heroes against taps with 20, in turn within each iteration, so drift in the
// machine hits both alike.
void BM_HeroListTapLongOverShort(benchmark::State& state) {
    Services s;
    const std::string replies[2] = {equipReply(1), equipReply(2)};
    double shortTaps = 0, longTaps = 0;
    long taps = 0;
    for (auto _ : state) {
        for (int roster : kRosters) {
            HeroStage stage(roster);
            const auto t0 = Clock::now();
            for (int k = 0; k < 10; ++k) tapHero(s, k % 2 ? stage.first : stage.second, replies[k % 2]);
            const double t = seconds(t0, Clock::now());
            (roster == 20 ? shortTaps : longTaps) += t;
        }
        taps += 10;
    }
    state.counters["tap_20_ms"] = shortTaps / double(taps) * 1000;
    state.counters["tap_400_ms"] = longTaps / double(taps) * 1000;
    state.counters["ratio"] = shortTaps > 0 ? longTaps / shortTaps : 0;
}
BENCHMARK(BM_HeroListTapLongOverShort)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// --- a long list from the row step: building its rows, a frame of it scrolling, a tap ---

const kit::RowKind kRow = {"hero/hero_entry.json", {"head", "name"}, "row_"};

std::shared_ptr<engine::ui::ListView> rowStepList(int rows) {
    auto list = engine::ui::ListView::create();
    list->setContentSize({600, 700});
    list->setPosition(268, 34);
    list->setItemsMargin(4);
    std::vector<int> entries;
    for (int i = 1; i <= rows; ++i) entries.push_back(i);
    kit::fillList<int>(*list, "Bench", kRow, entries, [](engine::ui::Widget& row, const int& i, size_t) {
        if (auto* t = engine::ui::findWidgetAs<engine::ui::Text>(&row, "name")) t->setString("英雄" + std::to_string(i));
    });
    return list;
}

void BM_RowStepBuild(benchmark::State& state) {
    Services s;
    for (auto _ : state) benchmark::DoNotOptimize(rowStepList(int(state.range(0))));
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_RowStepBuild)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

struct RowStepStage {
    Services s;
    std::shared_ptr<engine::ui::ListView> list;
    explicit RowStepStage(int rows) : list(rowStepList(rows)) {
        engine::Director::instance().getRunningScene()->addChild(list);
        Services::frames(2);
    }
};

// Whole frames, as while the list scrolls (a list at rest draws nothing again).
void BM_RowStepFrame(benchmark::State& state) {
    RowStepStage stage(int(state.range(0)));
    stage.s.renderer->setChangedOnly(false);
    for (auto _ : state) engine::Director::instance().mainLoop(kFrame);
    state.counters["rows"] = double(state.range(0));
    state.counters["draw_calls"] = double(stage.s.renderer->drawCalls());
}
BENCHMARK(BM_RowStepFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RowStepTap(benchmark::State& state) {
    RowStepStage stage(int(state.range(0)));
    engine::EventDispatcher& ev = engine::Director::instance().eventDispatcher();
    for (auto _ : state) {
        ev.touchDown(0, {568, 400});
        ev.touchUp(0, {568, 400});
    }
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_RowStepTap)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

// --- the sweep and quick-training results: one more round's row on a list grown long ---

void BM_ResultRowAdd(benchmark::State& state) {
    Services s;
    auto list = engine::ui::ListView::create();
    list->setContentSize({265, 210});
    engine::Director::instance().getRunningScene()->addChild(list);
    const mopEntry::Lines lines{"扫荡10次", "英雄", "700", "额外经验", "70"};
    auto add = [&] {
        auto row = kit::loadRow("Bench", mopEntry::kRow, list->getItems().size() + 1);
        mopEntry::fill(*row, 365, 130, lines);
        list->pushBackCustomItem(row);
        list->doLayout();
        list->scrollToBottom(0.5f, true);
    };
    for (int i = 0; i < state.range(0); ++i) add();
    for (auto _ : state) {
        add();
        state.PauseTiming();
        list->removeLastItem();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_ResultRowAdd)->Arg(3)->Arg(300)->Unit(benchmark::kMicrosecond);

// --- the activity hub's seventeen tiles built at once; the sign-in's day list, long and short ---

void BM_HubBuild(benchmark::State& state) {
    Services s;
    json tiles = json::object();
    for (const hub::Tile& t : hub::kTiles) tiles[t.listKey] = {{"openlevel", 1}, {"starttime", "10:00"}, {"endtime", "11:00"}};
    Global::dataMgr->put("activity", std::make_shared<json>(json{{"status", 1}, {"list", tiles}}));
    engine::Node* scene = engine::Director::instance().getRunningScene();
    for (auto _ : state) {
        auto hub = DailyActivityLayer::create();
        scene->addChild(hub, 10);
        engine::Director::instance().mainLoop(kFrame);
        hub->removeFromParent();
    }
}
BENCHMARK(BM_HubBuild)->Unit(benchmark::kMillisecond);

// Whole frames while the list scrolls: the table view builds only the rows in sight.
void BM_SignInListFrame(benchmark::State& state) {
    Services s;
    json days = json::array();
    for (int i = 0; i < state.range(0); ++i)
        days.push_back({{"type", i == 3 ? 1 : 2}, {"gettype1", 1}, {"getvalue1", 500 * i}, {"gettype2", 2}, {"getvalue2", 5},
                        {"gettype3", 0}, {"gettype4", 0}});
    Global::dataMgr->put("dailyreward", std::make_shared<json>(json{{"status", 1}, {"day", 4}, {"list", days}}));
    auto screen = DailyRewardLayer::create();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    Services::frames(30);
    s.renderer->setChangedOnly(false);
    auto* table = dynamic_cast<engine::ui::ScrollView*>(engine::ui::findWidget(screen.get(), "day_list"));
    float percent = 0;
    for (auto _ : state) {
        percent = percent >= 100 ? 0 : percent + 1;
        if (table) table->jumpToPercentVertical(percent);
        engine::Director::instance().mainLoop(kFrame);
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["draw_calls"] = double(s.renderer->drawCalls());
}
BENCHMARK(BM_SignInListFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

// --- the chat window: a tab change rebuilds its list from the chat buffer (at most 30 lines) ---

void BM_ChatTabChange(benchmark::State& state) {
    Services s;
    gameData.ALL_CHAT_MEG = json::array();
    json list = json::array();
    for (int i = 0; i < state.range(0); ++i)
        list.push_back({{"type", i % 2}, {"nickname", "白虎小七"}, {"uid", 50002},
                        {"message", "第" + std::to_string(i) + "句{1,玄武,50004}通关了{3,黄巾之乱,1}，{2,查看战报,77}"}});
    chat::fileChatList(list, gameData);
    auto window = ChitChatLayer::create();
    engine::Director::instance().getRunningScene()->addChild(window, 10);
    Services::frames(40);
    engine::EventDispatcher& ev = engine::Director::instance().eventDispatcher();
    const engine::Vec2 tabs[2] = {centre(engine::ui::findWidget(window.get(), "tab_1")),
                                  centre(engine::ui::findWidget(window.get(), "tab_3"))};
    int k = 0;
    for (auto _ : state) {
        ev.touchDown(0, tabs[k % 2]);
        ev.touchUp(0, tabs[k % 2]);
        engine::Director::instance().mainLoop(kFrame);
        ++k;
    }
    state.counters["lines"] = double(state.range(0));
    window->removeFromParent();
    gameData.ALL_CHAT_MEG = json::array();
}
BENCHMARK(BM_ChatTabChange)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);

// --- the bag opened and closed on a 400-item world: what stays resident ---

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Opened through the router as a player opens it (its reply cached under "bag") and closed by
// its close button.
void BM_BagOpenClose(benchmark::State& state) {
    Services s;
    const std::string reply = json{{"status", 1}, {"list", equipments(400)}}.dump();
    engine::EventDispatcher& ev = engine::Director::instance().eventDispatcher();
    auto cycle = [&] {
        Global::uiMgr->openui("fu_6");
        Services::frames(1);
        s.transport.answerAll(reply);
        Services::frames(30);
        engine::Node* scene = engine::Director::instance().getRunningScene();
        engine::Node* bag = engine::ui::findWidget(scene, "pack");
        if (engine::Node* close = bag ? engine::ui::findWidget(bag, "close") : nullptr) {
            ev.touchDown(0, centre(close));
            Services::frames(1);
            ev.touchUp(0, centre(close));
        }
        Services::frames(40);
    };
    long growth = 0, left = 0;
    double nodes = 0, textures = 0, frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) cycle();
        const long after10 = residentKb();
        const long nodes10 = engine::Node::liveCount();
        const size_t textures10 = engine::TextureCache::instance().size();
        const size_t frames10 = engine::SpriteFrameCache::instance().size();
        for (int i = 10; i < 100; ++i) cycle();
        growth = residentKb() - after10;
        nodes = double(engine::Node::liveCount() - nodes10);
        textures = double(engine::TextureCache::instance().size()) - double(textures10);
        frames = double(engine::SpriteFrameCache::instance().size()) - double(frames10);
        left = engine::ui::findWidget(engine::Director::instance().getRunningScene(), "pack") != nullptr;
    }
    state.counters["rss_growth_kb_after_10"] = double(growth);
    state.counters["bag_left_open"] = double(left);
    // What the caches and the tree hold more after the last 90 cycles than after the first ten.
    state.counters["nodes_more"] = nodes;
    state.counters["textures_more"] = textures;
    state.counters["sheet_frames_more"] = frames;
}
BENCHMARK(BM_BagOpenClose)->Unit(benchmark::kMillisecond)->Iterations(1);


// --- a mail folder: up to 100 letters come, 20 rows are built; taps on rows read before ---

json mailFolder(int letters) {
    json list = json::array();
    for (int i = 1; i <= letters; ++i)
        list.push_back({{"id", 200 + i}, {"name", "玩家" + std::to_string(i)}, {"message", "第" + std::to_string(i) + "封信的开头"},
                        {"type", "0"}});
    return {{"status", 1}, {"list", list}, {"info", {{"name", "玩家1"}, {"message", "信的全文"}, {"dateline", "2026-12-28"}}}};
}

void BM_MailFolderBuild(benchmark::State& state) {
    Services s;
    const SharedJson reply = std::make_shared<json>(mailFolder(int(state.range(0))));
    size_t rows = 0;
    for (auto _ : state) {
        auto layer = MailFolderLayer::create(mail::sent(), reply, nullptr);
        rows = layer->rowCount();
        benchmark::DoNotOptimize(layer);
    }
    state.counters["letters"] = double(state.range(0));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_MailFolderBuild)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

// Two rows whose details were fetched once, tapped in turn: each tap draws the cached letter.
void BM_MailFolderTapRead(benchmark::State& state) {
    Services s;
    auto layer = MailFolderLayer::create(mail::sent(), std::make_shared<json>(mailFolder(int(state.range(0)))), nullptr);
    engine::Director::instance().getRunningScene()->addChild(layer, 10);
    Services::frames(30);
    const engine::Vec2 rows[2] = {centre(engine::ui::findWidget(layer.get(), "mail_row_1")),
                                  centre(engine::ui::findWidget(layer.get(), "mail_row_2"))};
    const std::string detail =
        json{{"status", 1}, {"list", {{"name", "玩家2"}, {"message", "信的全文"}, {"dateline", "2026-12-28"}}}}.dump();
    engine::EventDispatcher& ev = engine::Director::instance().eventDispatcher();
    auto tap = [&](engine::Vec2 at) {
        ev.touchDown(0, at);
        engine::Director::instance().mainLoop(kFrame);
        ev.touchUp(0, at);
        s.transport.answerAll(detail);
        engine::Director::instance().mainLoop(kFrame);
    };
    tap(rows[1]);
    long taps = 0;
    for (auto _ : state) {
        tap(rows[taps % 2 == 0 ? 0 : 1]);
        ++taps;
    }
    layer->removeFromParent();
}
BENCHMARK(BM_MailFolderTapRead)->Arg(100)->Unit(benchmark::kMillisecond);

// --- the friend list: a page turn of a long list against a short one's ---

json friendPage(int page, int pages) {
    json rows = json::array();
    for (int i = 1; i <= 4; ++i)
        rows.push_back({{"fuid", 50000 + page * 4 + i}, {"nickname", "好友" + std::to_string(page * 4 + i)}, {"level", 30},
                        {"country", "蜀国"}, {"job", i % 2 ? "将军" : ""}, {"online", i % 2}});
    return {{"status", 1}, {"page", page}, {"all_page", pages}, {"now_number", pages * 4}, {"all_number", pages * 4},
            {"online", pages}, {"list", rows}};
}

// One next and one first a round: each tap, its reply and the frame after it.
void BM_FriendListPageTurn(benchmark::State& state) {
    Services s;
    const int pages = int(state.range(0));
    Global::dataMgr->put("friend", std::make_shared<json>(friendPage(1, pages)));
    auto screen = FriendLayer::create();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    Services::frames(40);
    const engine::Vec2 next = centre(engine::ui::findWidget(screen.get(), "next_btn"));
    const engine::Vec2 first = centre(engine::ui::findWidget(screen.get(), "first_btn"));
    const std::string second = friendPage(2, pages).dump(), front = friendPage(1, pages).dump();
    for (auto _ : state) {
        tapHero(s, next, second);
        tapHero(s, first, front);
    }
    state.counters["pages"] = double(pages);
    state.counters["page_now"] = double(screen->page());
    screen->removeFromParent();
}
BENCHMARK(BM_FriendListPageTurn)->Arg(2)->Arg(250)->Unit(benchmark::kMicrosecond);

// --- the VIP screen's fourteen pages and the salary's fourteen rows: building each, a tap ---

json vipPages() {
    json list = json::object();
    for (int n = 1; n <= 14; ++n)
        list[std::to_string(n)] = {{"left", "每日可购买体力" + std::to_string(n) + "次<br />扫荡次数上限提升<br />每日俸禄<br />"},
                                   {"right", json::array({{{"gettype", 1}, {"getvalue", 1000 * n}},
                                                          {{"gettype", 2}, {"jadetype", 2}, {"jadenum", n}}})},
                                   {"status", n == 1 ? 1 : 0}};
    return {{"status", 1}, {"level", 1}, {"exp", 80}, {"top_exp", 320}, {"list", list}};
}

json wageRows() {
    json list = json::array();
    for (int n = 1; n <= 14; ++n)
        list.push_back({{"type1", 1}, {"get1", n * 5000}, {"type2", 3}, {"get2", 10 + n}, {"type3", 6}, {"get3", n}});
    return {{"status", 1}, {"list", list}, {"get", 1}, {"my_reward", {{"type1", 1}, {"get1", 5000}}}};
}

// Opened as the router opens them (the reply cached first), one frame on stage, then closed.
template <class S>
void openOnce(const char* cacheKey, const json& reply) {
    Global::dataMgr->put(cacheKey, std::make_shared<json>(reply));
    auto screen = S::create();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    engine::Director::instance().mainLoop(kFrame);
    screen->removeFromParent();
}

void BM_VipScreenOpen(benchmark::State& state) {
    Services s;
    const json reply = vipPages();
    for (auto _ : state) openOnce<VipSystemLayer>("vip", reply);
}
BENCHMARK(BM_VipScreenOpen)->Unit(benchmark::kMillisecond);

void BM_VipWageOpen(benchmark::State& state) {
    Services s;
    const json reply = wageRows();
    for (auto _ : state) openOnce<vipwage>("vipwage", reply);
}
BENCHMARK(BM_VipWageOpen)->Unit(benchmark::kMillisecond);

// A turn of the VIP pages: the arrow's tap and the frames of the page's slide.
void BM_VipPageTurn(benchmark::State& state) {
    Services s;
    Global::dataMgr->put("vip", std::make_shared<json>(vipPages()));
    auto screen = VipSystemLayer::create();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    Services::frames(40);
    const engine::Vec2 right = centre(engine::ui::findWidget(screen.get(), "page_right"));
    const engine::Vec2 left = centre(engine::ui::findWidget(screen.get(), "page_left"));
    engine::EventDispatcher& ev = engine::Director::instance().eventDispatcher();
    int k = 0;
    for (auto _ : state) {
        const engine::Vec2 at = (k++ / 13) % 2 ? left : right;
        ev.touchDown(0, at);
        ev.touchUp(0, at);
        Services::frames(20);
    }
    screen->removeFromParent();
}
BENCHMARK(BM_VipPageTurn)->Unit(benchmark::kMillisecond);

// --- the hero altar: its roster in pages of nine, every cell built when it opens ---

json altarRoster(int n) {
    json list = json::object();
    for (int i = 1; i <= n; ++i) {
        json h = hero(i);
        h["goout"] = i <= 5 ? 1 : 0;
        list[std::to_string(i)] = h;
    }
    return {{"status", 1}, {"list", list}, {"first", hero(1)}, {"sale_cd", 0}};
}

// Opened through the router on a roster of `n` heroes, one frame on stage, then removed.
void BM_AltarOpen(benchmark::State& state) {
    Services s;
    const std::string reply = altarRoster(static_cast<int>(state.range(0))).dump();
    for (auto _ : state) {
        Global::uiMgr->openui("fu_47");
        Services::frames(1);
        s.transport.answerAll(reply);
        Services::frames(1);
        state.PauseTiming();
        engine::Node* scene = engine::Director::instance().getRunningScene();
        if (engine::Node* altar = engine::ui::findWidget(scene, "HeroAltarLayer")) altar->removeFromParent();
        Services::frames(1);
        state.ResumeTiming();
    }
    state.counters["heroes"] = double(state.range(0));
}
BENCHMARK(BM_AltarOpen)->Arg(9)->Arg(999)->Unit(benchmark::kMillisecond);

// A frame of the open altar on its first page, with 9 heroes and with 999.
void BM_AltarFrame(benchmark::State& state) {
    Services s;
    Global::uiMgr->openui("fu_47");
    Services::frames(1);
    s.transport.answerAll(altarRoster(static_cast<int>(state.range(0))).dump());
    Services::frames(30);
    for (auto _ : state) engine::Director::instance().mainLoop(kFrame);
    state.counters["heroes"] = double(state.range(0));
}
BENCHMARK(BM_AltarFrame)->Arg(9)->Arg(999)->Unit(benchmark::kMillisecond);

// The tavern opened on a tab of n heroes (its most is 100 cells), one frame on stage, closed.
json tavernTab(int n) {
    json list = json::object();
    for (int k = 1; k <= n; ++k)
        list[std::to_string(k)] = {{"generalid", k}, {"price", 100 * k}, {"paytype", 1 + k % 3}, {"isown", k % 4 == 0 ? 1 : 0},
                                   {"open", k % 5 == 0 ? 0 : 1},
                                   {"info", {{"name", "将" + std::to_string(k)}, {"image", k}, {"type", 1 + k % 2}, {"star", 1 + k % 6},
                                             {"wuli", 80}, {"zhili", 60}, {"tili", 70},
                                             {"talent", {{"name", "勇"}, {"description", "攻"}}},
                                             {"skill", {{"name", "斩"}, {"description", "砍"}}}}}};
    return {{"status", 1}, {"jade", {{"1", 1000}, {"2", 1000}, {"3", 1000}}}, {"list", list}};
}

void BM_TavernOpen(benchmark::State& state) {
    Services s;
    const json reply = tavernTab(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto screen = TavernLayer::create(reply);
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        screen->removeFromParent();
    }
}
BENCHMARK(BM_TavernOpen)->Arg(9)->Arg(100)->Unit(benchmark::kMillisecond);

// --- the level gifts' rows: a claim redraws the list where it stands, then the frame; the table
// view builds only the rows in sight (four slots a row, one an equipment with its glow) ---

json levelGiftRows(long n) {
    json rows = json::array();
    for (long i = 0; i < n; ++i)
        rows.push_back({{"level", 15 + 5 * i}, {"type", i == 3 ? 1 : 2}, {"gettype1", 1}, {"getvalue1", 500 * i},
                        {"gettype2", 4}, {"getvalue2", 2201}, {"gettype3", 2}, {"getvalue3", 20}, {"gettype4", 7},
                        {"getvalue4", 30}, {"information", {{"2", {{"id", 2201}, {"name", "剑"}, {"quality", 4}}}}}});
    return {{"status", 1}, {"list", rows}};
}

void BM_LevelGiftClaimRedraw(benchmark::State& state) {
    Services s;
    Global::dataMgr->put("levelgift", std::make_shared<json>(levelGiftRows(state.range(0))));
    auto screen = LevelGiftLayer::create();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    Services::frames(30);
    s.renderer->setChangedOnly(false);
    auto* list = dynamic_cast<engine::ui::TableView*>(engine::ui::findWidget(screen.get(), "gift_list"));
    int step = 0;
    for (auto _ : state) {
        // Somewhere down the list each time, as claims come.
        if (list) gift::setOffset(*list, gift::kRowHeight * static_cast<float>(step++ % 40));
        if (list) gift::redrawAfterClaim(list, false);
        engine::Director::instance().mainLoop(kFrame);
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["draw_calls"] = double(s.renderer->drawCalls());
}
BENCHMARK(BM_LevelGiftClaimRedraw)->Arg(14)->Arg(2000)->Unit(benchmark::kMillisecond);

// The team dungeon on a stage with n open teams: the screen built on its team list, one frame on
// stage, removed; and the team list redrawn as each poll does.
json dungeonTeams(int n) {
    json teams = json::array();
    for (int k = 1; k <= n; ++k) {
        json seat = {{"uid", 70000 + k}, {"nickname", "队长" + std::to_string(k)}, {"level", 40}, {"gender", 1 + k % 2}};
        teams.push_back({{"team", {{"leader", 70000 + k}, {"team_type", k % 3 == 0 ? 1 : 0}, {"country", k % 2 ? "" : "魏国"},
                                   {"site1", seat}, {"site2", json::object()}, {"site3", json::object()}}},
                         {"num", 1 + k % 3}});
    }
    json stages = json::array();
    for (int k = 1; k <= 8; ++k) stages.push_back({{"id", k}, {"open", k < 6 ? 1 : 0}, {"name", "关卡" + std::to_string(k)}});
    return {{"status", 1}, {"list", stages}, {"team", teams}, {"number", 3}, {"supper_group", {{"gold", 50}}}};
}

void BM_DungeonOpen(benchmark::State& state) {
    Services s;
    const json reply = dungeonTeams(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Global::dataMgr->put("dungeon", std::make_shared<json>(reply));
        auto screen = DungeonLayer::create();
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        screen->removeFromParent();
    }
}
BENCHMARK(BM_DungeonOpen)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_DungeonTeamRedraw(benchmark::State& state) {
    Services s;
    Global::dataMgr->put("dungeon", std::make_shared<json>(dungeonTeams(static_cast<int>(state.range(0)))));
    auto screen = DungeonLayer::create();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    Services::frames(30);
    for (auto _ : state) {
        screen->upadate_team();
        engine::Director::instance().mainLoop(kFrame);
    }
}
BENCHMARK(BM_DungeonTeamRedraw)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

// The nation hall's member panel over a member list of n (the hall shows 50 as the cap), one
// frame on stage, closed; and the panel drawn again on an open hall (a refresh, a row tap).
json nationMembers(int n) {
    json list = json::array();
    for (int k = 1; k <= n; ++k)
        list.push_back({{"uid", 70000 + k}, {"nickname", "成员" + std::to_string(k)}, {"job", k < 4 ? k : 6},
                        {"job_name", k < 4 ? "官" : "平民"}, {"level", 50 + k % 100}, {"contribute", 10 * k},
                        {"allcontribute", 100 * k}, {"dateline", 37 * k}});
    return {{"status", 1},
            {"country", {{"id", 12}, {"name", "苍龙国"}, {"member", n}, {"level", 12}, {"exp", 1}, {"levelupexp", 2}, {"notice", ""}}},
            {"info", {{"job", 1}, {"rank", 3}, {"make_way", 1}, {"usurp", 0}}},
            {"audit", 2},
            {"list", list}};
}

void BM_NationMembersOpen(benchmark::State& state) {
    Services s;
    const json reply = nationMembers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto hall = CountryLayer::create();
        hall->data() = reply;
        hall->update_country_member();
        engine::Director::instance().getRunningScene()->addChild(hall, 10);
        engine::Director::instance().mainLoop(kFrame);
        hall->removeFromParent();
    }
}
BENCHMARK(BM_NationMembersOpen)->Arg(7)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_NationMembersRedraw(benchmark::State& state) {
    Services s;
    auto hall = CountryLayer::create();
    hall->data() = nationMembers(static_cast<int>(state.range(0)));
    hall->update_country_member();
    engine::Director::instance().getRunningScene()->addChild(hall, 10);
    engine::Director::instance().mainLoop(kFrame);
    for (auto _ : state) {
        hall->update_country_member();
        engine::Director::instance().mainLoop(kFrame);
    }
}
BENCHMARK(BM_NationMembersRedraw)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The exploit store on a strip of n items, one frame on stage, closed.
void BM_CrossStoreOpen(benchmark::State& state) {
    Services s;
    json items = json::array();
    for (int k = 1; k <= state.range(0); ++k)
        items.push_back({{"id", k}, {"type", 1 + k % 8}, {"name", "货" + std::to_string(k)}, {"add1", k}, {"add2", k}, {"exploit", 10 * k}});
    Global::dataMgr->put("cross_server_store",
                         std::make_shared<json>(json{{"status", 1}, {"exploit", 100}, {"list", items}, {"log", json::array()}}));
    for (auto _ : state) {
        auto screen = CrossServerStoreLayer::create();
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        screen->removeFromParent();
    }
}
BENCHMARK(BM_CrossStoreOpen)->Arg(8)->Arg(200)->Unit(benchmark::kMillisecond);

// The hero hall's long lists, each built whole when its screen opens: the cultivation's heroes
// (at most 500), the manual's pages (the server sends the whole book) and the achievement sets.
json hallHeroes(int n) {
    json list = json::object();
    for (int k = 1; k <= n; ++k)
        list[std::to_string(k)] = {{"id", k}, {"name", "将" + std::to_string(k)}, {"image", k % 40}, {"quality", 1 + k % 6},
                                   {"level", 30}, {"type", 1 + k % 3}, {"wuli", 100}, {"zhili", 80}, {"tili", 90},
                                   {"wuliup", 10}, {"zhiliup", 5}, {"tiliup", 3}, {"cultivate", json::object()}};
    return list;
}

// Timed: the build and its first frame. The removal is left out (speed_bench times a close
// within the fade against the open).
template <class Build>
void openAndClose(benchmark::State& state, Build build) {
    Services s;
    for (auto _ : state) {
        auto screen = build();
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        engine::Director::instance().mainLoop(kFrame);
        state.PauseTiming();
        screen->removeFromParent();
        state.ResumeTiming();
    }
}

void BM_FosterOpen(benchmark::State& state) {
    const json rule = {{"1", {{"name", "普通"}, {"silver", 2000}}}, {"2", {{"name", "加强"}, {"gold", 10}}},
                       {"3", {{"name", "白金"}, {"gold", 50}}}};
    const json reply = {{"status", 1}, {"rule", rule}, {"list", hallHeroes(static_cast<int>(state.range(0)))}};
    openAndClose(state, [&] { return FosterLayer::create(std::make_shared<json>(reply)); });
}
BENCHMARK(BM_FosterOpen)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

// A frame of the open cultivation screen: the list clips, so a long roster draws what is in sight.
void BM_FosterFrame(benchmark::State& state) {
    Services s;
    const json rule = {{"1", {{"name", "普通"}, {"silver", 2000}}}, {"2", {{"name", "加强"}, {"gold", 10}}},
                       {"3", {{"name", "白金"}, {"gold", 50}}}};
    auto screen = FosterLayer::create(
        std::make_shared<json>(json{{"status", 1}, {"rule", rule}, {"list", hallHeroes(static_cast<int>(state.range(0)))}}));
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    Services::frames(30);
    for (auto _ : state) engine::Director::instance().mainLoop(kFrame);
    screen->removeFromParent();
}
BENCHMARK(BM_FosterFrame)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ManualOpen(benchmark::State& state) {
    json book = json::array();
    for (int k = 1; k <= state.range(0); ++k)
        book.push_back({{"isown", k % 2}, {"image", k % 40}, {"name", "将" + std::to_string(k)}, {"addtype", 1 + k % 14}, {"addvalue", k}});
    const json reply = {{"status", 1}, {"book", book}, {"addition", {{"wuli", 5}}}};
    openAndClose(state, [&] { return HeroAchieveLayer::create(reply); });
}
BENCHMARK(BM_ManualOpen)->Arg(9)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_AchieveListOpen(benchmark::State& state) {
    json sets = json::array();
    for (int k = 1; k <= state.range(0); ++k) {
        json set = {{"name", "套" + std::to_string(k)}, {"quality", 1 + k % 6}, {"complete", k % 3 ? 1 : 0},
                    {"addition", {{"addtype1", 1}, {"addvalue1", "5"}, {"addtype2", 10}, {"addvalue2", "0"}, {"addtype3", 0}}}};
        for (int m = 1; m <= 5; ++m) set["gid" + std::to_string(m)] = {{"image", m}, {"name", "将"}, {"isown", m % 2}};
        sets.push_back(set);
    }
    const json reply = {{"status", 1}, {"achievement", sets}, {"jade", {{"2", 10}, {"3", 5}}}};
    openAndClose(state, [&] { return AchieveListDialog::create(reply); });
}
BENCHMARK(BM_AchieveListOpen)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// --- long lists against short ones, in one run: open, redraw, close, scrolling, memory ---

// Runs `act(n)` (which returns the seconds it timed) at the short and the long length in turn, so
// that drift in the machine hits both alike, and reports both and their ratio.
template <class Act>
void longOverShort(benchmark::State& state, int shortN, int longN, Act act) {
    double a = 0, b = 0;
    long runs = 0;
    for (auto _ : state) {
        a += act(shortN);
        b += act(longN);
        ++runs;
    }
    state.counters["short_ms"] = a / double(runs) * 1000;
    state.counters["long_ms"] = b / double(runs) * 1000;
    state.counters["ratio"] = a > 0 ? b / a : 0;
    state.counters["short"] = shortN;
    state.counters["long"] = longN;
}

// A screen built by `build`, put on stage and shown one frame (the open), then taken off and let
// go (the close); `open` true times the first part, false the second.
template <class Build>
double openOrClose(Build build, bool open) {
    const auto t0 = Clock::now();
    std::shared_ptr<engine::Node> screen = build();
    engine::Director::instance().getRunningScene()->addChild(screen, 10);
    engine::Director::instance().mainLoop(kFrame);
    const auto t1 = Clock::now();
    engine::Director::instance().mainLoop(kFrame);
    const auto t2 = Clock::now();
    screen->removeFromParent();
    screen.reset();
    const auto t3 = Clock::now();
    return open ? seconds(t0, t1) : seconds(t2, t3);
}

json fosterReply(int heroes) {
    const json rule = {{"1", {{"name", "普通"}, {"silver", 2000}}}, {"2", {{"name", "加强"}, {"gold", 10}}},
                       {"3", {{"name", "白金"}, {"gold", 50}}}};
    return {{"status", 1}, {"rule", rule}, {"list", hallHeroes(heroes)}};
}

json manualReply(int n) {
    json book = json::array();
    for (int k = 1; k <= n; ++k)
        book.push_back({{"isown", k % 2}, {"image", k % 40}, {"name", "将" + std::to_string(k)}, {"addtype", 1 + k % 14}, {"addvalue", k}});
    return {{"status", 1}, {"book", book}, {"addition", {{"wuli", 5}}}};
}

json achievementReply(int n) {
    json sets = json::array();
    for (int k = 1; k <= n; ++k) {
        json set = {{"name", "套" + std::to_string(k)}, {"quality", 1 + k % 6}, {"complete", k % 3 ? 1 : 0},
                    {"addition", {{"addtype1", 1}, {"addvalue1", "5"}, {"addtype2", 10}, {"addvalue2", "0"}, {"addtype3", 0}}}};
        for (int m = 1; m <= 5; ++m) set["gid" + std::to_string(m)] = {{"image", m}, {"name", "将"}, {"isown", m % 2}};
        sets.push_back(set);
    }
    return {{"status", 1}, {"achievement", sets}, {"jade", {{"2", 10}, {"3", 5}}}};
}

json storeReply(int n) {
    json items = json::array();
    for (int k = 1; k <= n; ++k)
        items.push_back({{"id", k}, {"type", 1 + k % 8}, {"name", "货" + std::to_string(k)}, {"add1", k}, {"add2", k}, {"exploit", 10 * k}});
    return {{"status", 1}, {"exploit", 100}, {"list", items}, {"log", json::array()}};
}

// Each list's screen at length n, built as its router row builds it: on the reply the router
// keeps in its cache, where the screen shares it.
std::function<std::shared_ptr<engine::Node>()> screenOf(const std::string& list, int n) {
    if (list == "foster") return [r = std::make_shared<json>(fosterReply(n))] { return FosterLayer::create(r); };
    if (list == "manual")
        return [r = std::make_shared<const json>(manualReply(n))] { return HeroAchieveLayer::create(r); };
    if (list == "achievements") return [r = achievementReply(n)] { return AchieveListDialog::create(r); };
    if (list == "tavern") return [r = tavernTab(n)] { return TavernLayer::create(r); };
    if (list == "dungeon")
        return [r = dungeonTeams(n)] {
            Global::dataMgr->put("dungeon", std::make_shared<json>(r));
            return DungeonLayer::create();
        };
    if (list == "members")
        return [r = nationMembers(n)] {
            auto hall = CountryLayer::create();
            hall->data() = r;
            hall->update_country_member();
            return hall;
        };
    if (list == "store")
        return [r = storeReply(n)] {
            Global::dataMgr->put("cross_server_store", std::make_shared<json>(r));
            return CrossServerStoreLayer::create();
        };
    if (list == "bag")
        return [r = json{{"status", 1}, {"list", equipments(n)}}] {
            Global::dataMgr->put(pack::kFiles.cacheKey, std::make_shared<json>(r));
            return pack::create();
        };
    return {};
}

// The altar opens through the router on a roster reply: the request, the reply, its frame. The
// transport is set as the client sets it, so a long reply is decoded on the worker while the main
// thread waits for its next frame: the open is the main thread's own time.
double altarOpenOrClose(Services& s, int heroes, bool open) {
    const std::string reply = altarRoster(heroes).dump();
    Global::httpMgr->setDecodeAside(HttpManager::kClientDecodeAsideBytes);
    const double t0 = threadSeconds();
    Global::uiMgr->openui("fu_47");
    Services::frames(1);
    s.transport.answerAll(reply);
    engine::drainFreedAside();
    Services::frames(1);
    const double t1 = threadSeconds();
    engine::Node* scene = engine::Director::instance().getRunningScene();
    engine::Node* found = engine::ui::findWidget(scene, "HeroAltarLayer");
    engine::NodePtr altar = found ? found->self() : nullptr;
    const auto t2 = Clock::now();
    if (altar) altar->removeFromParent();
    altar.reset();
    const auto t3 = Clock::now();
    Services::frames(1);
    return open ? t1 - t0 : seconds(t2, t3);
}

struct Lengths {
    const char* list;
    int shortN, longN;
};
constexpr Lengths kLists[] = {{"foster", 20, 500}, {"manual", 9, 300},   {"achievements", 10, 100}, {"tavern", 9, 100},
                              {"dungeon", 10, 200}, {"members", 7, 200}, {"store", 8, 200},   {"bag", 16, 400}};

void BM_ListOpenLongOverShort(benchmark::State& state) {
    Services s;
    const Lengths& l = kLists[state.range(0)];
    state.SetLabel(l.list);
    longOverShort(state, l.shortN, l.longN, [&](int n) { return openOrClose(screenOf(l.list, n), true); });
}
BENCHMARK(BM_ListOpenLongOverShort)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_ListCloseLongOverShort(benchmark::State& state) {
    Services s;
    const Lengths& l = kLists[state.range(0)];
    state.SetLabel(l.list);
    longOverShort(state, l.shortN, l.longN, [&](int n) { return openOrClose(screenOf(l.list, n), false); });
}
BENCHMARK(BM_ListCloseLongOverShort)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// Decoding the roster reply alone (the median of nine): the worker's part of a long open, the
// main thread's of a short one.
double altarDecodeSeconds(int heroes) {
    const std::string reply = altarRoster(heroes).dump();
    std::vector<double> runs;
    for (int k = 0; k < 9; ++k) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(jsonDecode(reply));
        runs.push_back(seconds(t0, Clock::now()));
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The altar at 9 and 999 heroes, and at 5000: the longest roster a server may send. Beside the
// ratio, the decoding of each reply.
void BM_AltarOpenLongOverShort(benchmark::State& state) {
    Services s;
    const int longN = static_cast<int>(state.range(0));
    longOverShort(state, 9, longN, [&](int n) { return altarOpenOrClose(s, n, true); });
    const double decodeShort = altarDecodeSeconds(9) * 1000, decodeLong = altarDecodeSeconds(longN) * 1000;
    state.counters["decode_short_ms"] = decodeShort;
    state.counters["decode_long_ms"] = decodeLong;
}
BENCHMARK(BM_AltarOpenLongOverShort)->Arg(999)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_AltarCloseLongOverShort(benchmark::State& state) {
    Services s;
    longOverShort(state, 9, 999, [&](int n) { return altarOpenOrClose(s, n, false); });
}
BENCHMARK(BM_AltarCloseLongOverShort)->Unit(benchmark::kMillisecond);

// The redraws that a poll, a kick or a claim makes on an open screen, and the frame after.
void BM_RedrawLongOverShort(benchmark::State& state) {
    Services s;
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(which == 0 ? "dungeon teams" : which == 1 ? "nation members" : "level gift claim");
    const int shortN = which == 0 ? 10 : which == 1 ? 7 : 14, longN = which == 0 ? 200 : which == 1 ? 200 : 2000;
    longOverShort(state, shortN, longN, [&](int n) {
        std::shared_ptr<engine::Node> screen;
        std::function<void()> redraw;
        if (which == 0) {
            Global::dataMgr->put("dungeon", std::make_shared<json>(dungeonTeams(n)));
            auto d = DungeonLayer::create();
            redraw = [d] { d->upadate_team(); };
            screen = d;
        } else if (which == 1) {
            auto hall = CountryLayer::create();
            hall->data() = nationMembers(n);
            hall->update_country_member();
            redraw = [hall] { hall->update_country_member(); };
            screen = hall;
        } else {
            Global::dataMgr->put("levelgift", std::make_shared<json>(levelGiftRows(n)));
            auto gifts = LevelGiftLayer::create();
            redraw = [g = gifts.get()] {
                if (auto* list = dynamic_cast<engine::ui::TableView*>(engine::ui::findWidget(g, "gift_list"))) {
                    gift::setOffset(*list, gift::kRowHeight * 7);
                    gift::redrawAfterClaim(list, false);
                }
            };
            screen = gifts;
        }
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        Services::frames(3);
        const auto t0 = Clock::now();
        for (int k = 0; k < 5; ++k) {
            redraw();
            engine::Director::instance().mainLoop(kFrame);
        }
        const double t = seconds(t0, Clock::now()) / 5;
        screen->removeFromParent();
        return t;
    });
}
BENCHMARK(BM_RedrawLongOverShort)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Scrolling a long list from end to end at a normal pace (a view's length a second): the dearest
// frame, against the open of the same list at its short length, both in processor time.
void BM_ScrollFrameOverShortOpen(benchmark::State& state) {
    Services s;
    const Lengths& l = kLists[state.range(0)];
    state.SetLabel(l.list);
    double worst = 0, open = 0, frames = 0;
    for (auto _ : state) {
        open = 0;
        for (int k = 0; k < 5; ++k) {
            auto build = screenOf(l.list, l.shortN);
            const double t0 = threadSeconds();
            std::shared_ptr<engine::Node> shown = build();
            engine::Director::instance().getRunningScene()->addChild(shown, 10);
            engine::Director::instance().mainLoop(kFrame);
            open += (threadSeconds() - t0) / 5;
            shown->removeFromParent();
        }
        std::shared_ptr<engine::Node> screen = screenOf(l.list, l.longN)();
        engine::Director::instance().getRunningScene()->addChild(screen, 10);
        Services::frames(30);
        engine::ui::ListView* view = nullptr;
        for (const char* name : {"hero_list", "member_list", "team_list", "set_list", "tavern_list", "strip"})
            if (!view) view = dynamic_cast<engine::ui::ListView*>(engine::ui::findWidget(screen.get(), name));
        worst = 0;
        frames = 0;
        if (view) {
            const bool vertical = view->getDirection() == engine::ui::ScrollView::Direction::Vertical;
            const engine::Size viewSize = view->getContentSize(), in = view->getInnerContainerSize();
            const float length = vertical ? in.height - viewSize.height : in.width - viewSize.width;
            const float step = (vertical ? viewSize.height : viewSize.width) * kFrame;
            for (float at = 0; at <= length; at += step) {
                const float percent = length > 0 ? at / length * 100 : 100;
                if (vertical) view->jumpToPercentVertical(percent);
                else view->jumpToPercentHorizontal(percent);
                const double t0 = threadSeconds();
                engine::Director::instance().mainLoop(kFrame);
                worst = std::max(worst, threadSeconds() - t0);
                ++frames;
            }
        }
        screen->removeFromParent();
    }
    state.counters["short_open_ms"] = open * 1000;
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["worst_over_open"] = open > 0 ? worst / open : 0;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ScrollFrameOverShortOpen)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// How far the process's peak resident memory rises above what it held before, while the altar
// opens on `heroes` and shows its first page. Measured in a child process of its own, so that
// neither length finds memory the other freed.
long altarPeakKb(int heroes) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        long growth = -1;
        {
            Services s;
            altarOpenOrClose(s, 9, true);  // the fonts, sheets and layouts either length shares
            Services::frames(2);
            const std::string reply = altarRoster(heroes).dump();
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
            const long before = statusKb("VmRSS:");
            Global::uiMgr->openui("fu_47");
            Services::frames(1);
            s.transport.answerAll(reply);
            Services::frames(30);
            growth = statusKb("VmHWM:") - before;
        }
        (void)!write(pipeEnds[1], &growth, sizeof growth);
        _exit(0);
    }
    close(pipeEnds[1]);
    long growth = -1;
    if (child < 0 || read(pipeEnds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return growth;
}

void BM_AltarPeakMemory(benchmark::State& state) {
    long shortKb = 0, longKb = 0;
    for (auto _ : state) {
        shortKb = altarPeakKb(9);
        longKb = altarPeakKb(999);
    }
    state.counters["peak_9_kb"] = double(shortKb);
    state.counters["peak_999_kb"] = double(longKb);
    state.counters["more_kb"] = double(longKb - shortKb);
}
BENCHMARK(BM_AltarPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
