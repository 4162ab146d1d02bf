/*
 * Checks which ExTool calls get through to the native side or the host page, and with what
 * arguments. A table pairs each operation with the AppData switches it needs, and Bridge puts an
 * ExTool over two recorders. The tests call through the tool and read the recorders back: first
 * with each switch off in turn, then for the arguments ExTool adds or converts, and last with a
 * default AppData.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commonData/AppData.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"
#include "tool/ExTool.h"

namespace {

// Each value is one bit, so needs can be joined with | and tested with &: SDK | XOCDE is 3.
enum Switch { SDK = 1, XOCDE = 2, DATAEYE = 4, SHARE = 8, H5 = 16 };

// The name is also the expected record, so it must match the recorded operation exactly.
struct Op {
    const char* name;
    int needs;  // every switch named here must be on
    std::function<void(ExTool&)> call;
};

// The table is built on the first call and then shared. A new ExTool operation is covered by the
// switch test only when it has a row here; the arguments matter little, since that test compares
// only names and counts.
const std::vector<Op>& ops() {
    static const std::vector<Op> table = {
        {"removeFolder", 0, [](ExTool& t) { t.removeFolder("/w/src"); }},
        {"removeFile", 0, [](ExTool& t) { t.removeFile("/w/a"); }},
        {"downZipFileBuyUrl", 0, [](ExTool& t) { t.downZipFileBuyUrl("http://u/p.zip", "updata.zip"); }},
        {"getDownLen", 0, [](ExTool& t) { t.getDownLen(); }},
        {"getMd5ByFile", 0, [](ExTool& t) { t.getMd5ByFile("/w/updata.zip"); }},
        {"UnzipFiles", 0, [](ExTool& t) { t.UnzipFiles("/w/updata.zip", "/w/"); }},
        {"getUnzipLen", 0, [](ExTool& t) { t.getUnzipLen(); }},
        {"installAPK", 0, [](ExTool& t) { t.installAPK("/w/vintrel.apk"); }},
        {"openUrl", 0, [](ExTool& t) { t.openUrl("http://x"); }},
        {"login", SDK, [](ExTool& t) { t.login(); }},
        {"logout", SDK, [](ExTool& t) { t.logout(); }},
        {"showOrHideSuspendView", SDK, [](ExTool& t) { t.showOrHideSuspendView(1); }},
        {"androidBackBtu", SDK, [](ExTool& t) { t.androidBackBtu(); }},
        {"uploadHeroMeg", SDK, [](ExTool& t) { t.uploadHeroMeg("u", "r", "3", "7", "z"); }},
        {"topUpByAnySDK", SDK | XOCDE, [](ExTool& t) { t.topUpByAnySDK("1", "2", "3", "4", "", "", "", "", "9", "10"); }},
        {"shareByAnySDK", SHARE | XOCDE, [](ExTool& t) { t.shareByAnySDK("T", "TU", "S", "SU", "C"); }},
        {"callJavaFunc", XOCDE, [](ExTool& t) { t.callJavaFunc(8); }},
        {"addPushMeg", XOCDE, [](ExTool& t) { t.addPushMeg("1", "DAILY_TIMEING_CYCLE", "09:10:00", "Vintrel", "c", "BELL_AND_SHAKE", "1", "GENERAL"); }},
        {"passAllPushComplete", XOCDE, [](ExTool& t) { t.passAllPushComplete(); }},
        {"dataEyeSetUserID", DATAEYE, [](ExTool& t) { t.dataEyeSetUserID("u"); }},
        {"dataEyeHeroMegUpdata", DATAEYE, [](ExTool& t) { t.dataEyeHeroMegUpdata("7", 1, 10); }},
        {"dataEyeSetCoinNum", DATAEYE, [](ExTool& t) { t.dataEyeSetCoinNum("钻石", 5); }},
        {"dataEyeGain", DATAEYE, [](ExTool& t) { t.dataEyeGain("r", "银币", 1, 2); }},
        {"dataEyeLost", DATAEYE, [](ExTool& t) { t.dataEyeLost("r", "银币", 1, 2); }},
        {"dataEyeBeginGK", DATAEYE, [](ExTool& t) { t.dataEyeBeginGK("12", "k"); }},
        {"dataEyeCompleteGK", DATAEYE, [](ExTool& t) { t.dataEyeCompleteGK("k"); }},
        {"dataEyeFailGK", DATAEYE, [](ExTool& t) { t.dataEyeFailGK("k"); }},
        {"dataEyeBeginTask", DATAEYE, [](ExTool& t) { t.dataEyeBeginTask("1_1_1"); }},
        {"dataEyeCompleteTask", DATAEYE, [](ExTool& t) { t.dataEyeCompleteTask("1_1_1"); }},
        {"dataEyeFailTask", DATAEYE, [](ExTool& t) { t.dataEyeFailTask("1_1_1"); }},
        {"dataEyeTopUp", DATAEYE | XOCDE, [](ExTool& t) { t.dataEyeTopUp("TopUp1234567", 6, "DEBUG"); }},
        {"callJS", H5, [](ExTool& t) { t.callJS(1); }},
    };
    return table;
}

// All five switches are written, so no AppData default shows through. A switch counts as on when
// its masked bit is nonzero: on & H5 is 16 or 0.
AppData withSwitches(int on) {
    AppData c;
    c.IS_OPEN_SDK = on & SDK;
    c.IS_XOCDE = on & XOCDE;
    c.IS_OPEN_DATAEYE = on & DATAEYE;
    c.ID_OPEN_SHARE = on & SHARE;
    c.IS_H5 = on & H5;
    return c;
}

// The recording native side and host page behind one ExTool.
struct Bridge {
    // The tool is handed the other three members, so it must stay declared last: members are built
    // in declaration order and destroyed in reverse.
    explicit Bridge(AppData c) : config(c), tool(native, host, config) {}
    // Native calls come first in their own order, then one "callJS" for each call to the host
    // page. The order between the two sides is not kept.
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const engine::NativeCall& c : native.calls()) out.push_back(c.op);
        for (size_t i = 0; i < host.calls().size(); ++i) out.push_back("callJS");
        return out;
    }
    // Needs at least one recorded native call, as back() on an empty list is undefined. Use it
    // only after an operation the switches let through.
    std::vector<std::string> lastArgs() const { return native.calls().back().args; }
    engine::RecordingNativeSide native;
    engine::RecordingJsManager host;
    AppData config;
    ExTool tool;
};

TEST(ExTool, EachSwitchOffMeansNoCall) {
    const int all = SDK | XOCDE | DATAEYE | SHARE | H5;
    for (const Op& op : ops()) {
        SCOPED_TRACE(op.name);
        {
            Bridge b(withSwitches(all));
            op.call(b.tool);
            // With everything on, the operation must be recorded exactly once and under its own
            // name.
            EXPECT_EQ(b.ops(), std::vector<std::string>{op.name});
        }
        for (int sw : {SDK, XOCDE, DATAEYE, SHARE, H5}) {
            // A fresh bridge each time keeps earlier calls out of the count. Turning DATAEYE off
            // takes 31 to 27 and leaves the other four on.
            Bridge b(withSwitches(all & ~sw));
            op.call(b.tool);
            // This catches a missing gate and a needless one. topUpByAnySDK needs 3, so it falls
            // silent without SDK (3 & 1) but must still go out without SHARE (3 & 8 is 0).
            if (op.needs & sw) EXPECT_TRUE(b.ops().empty()) << "switch " << sw;
            else EXPECT_EQ(b.ops().size(), 1u) << "switch " << sw;
        }
    }
}

TEST(ExTool, FixedArgumentsTheNativeSideReliesOn) {
    // H5 stays off because no call here goes to the host page, whose arguments lastArgs() would
    // not show.
    Bridge b(withSwitches(SDK | XOCDE | DATAEYE | SHARE));
    ExTool& tool = b.tool;
    tool.uploadHeroMeg("u1", "名字", "12", "7", "第7区");
    // The caller's five values pass through unchanged and ExTool appends the last two.
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"u1", "名字", "12", "7", "第7区", "1", "login"}));
    tool.shareByAnySDK("T", "TU", "S", "SU", "C");
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"T", "TU", "S", "SU", "C", "", ""}));
    tool.passAllPushComplete();
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"ext"}));
    tool.dataEyeFailGK("k");
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"k", "fail"}));
    tool.dataEyeFailTask("1_2_3");
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"1_2_3", "打不过！"}));
    tool.dataEyeBeginTask("1_2_3");
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"1_2_3", "1"}));
    tool.dataEyeHeroMegUpdata("7", 1, 12);
    // Here the added value leads the list, and the numbers arrive as decimal text.
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"1", "7", "1", "12"}));
    tool.dataEyeSetCoinNum("钻石", 120);
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"钻石", "120"}));
    tool.dataEyeTopUp("TopUp1000000", 6, "VINTREL_TESSIK");
    // The currency goes in between the amount and the edition key.
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"TopUp1000000", "6", "RMB", "VINTREL_TESSIK", ""}));
    // The second argument is optional: the table above calls removeFile with the path alone.
    tool.removeFile("/w/x", "http://g/index.php?");
    EXPECT_EQ(b.lastArgs(), (std::vector<std::string>{"/w/x", "http://g/index.php?"}));
}

TEST(ExTool, GatedReadsAndTheDevelopmentEdition) {
    Bridge b{AppData{}};  // the desktop DEBUG edition before its record is copied: all off but XOCDE
    // The recorder hands these values back, which shows that both reads return the native answer
    // with the SDK switch off.
    b.native.downLen = engine::NativeSide::kComplete;
    b.native.md5 = "abc";
    EXPECT_EQ(b.tool.getDownLen(), engine::NativeSide::kComplete);
    EXPECT_EQ(b.tool.getMd5ByFile("/w/updata.zip"), "abc");
    // The two reads above were recorded as well, so they are dropped before the check that nothing
    // got through.
    b.native.clear();
    b.tool.login();
    b.tool.dataEyeSetUserID("u");
    b.tool.shareByAnySDK("T", "TU", "S", "SU", "C");
    b.tool.callJS(1);
    EXPECT_TRUE(b.ops().empty());
    EXPECT_FALSE(b.tool.shareOpen());
    // The native side counts as present even while the switches hold its calls back.
    EXPECT_TRUE(b.tool.nativePresent());
}

}  // namespace
