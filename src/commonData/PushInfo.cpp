/*
 * Builds the two notice lists once, while the program's static objects are set up. Static
 * initialisers of other files may run earlier, so they must not read the rows.
 */
#include "commonData/PushInfo.h"

namespace {

// Fills in the title, prompt type and switch that all rows share; a table line states just what
// differs.
PushRow row(int id, const char* type, const char* time, const char* content) {
    return PushRow{id, type, time, "Vintrel", content, "BELL_AND_SHAKE", "1"};
}

// The text promises five minutes, so a row using it must be timed that much ahead: 11:55:00
// announces 12:00.
const char* kBossSoon = "主人，世界BOSS魔龙将在5分钟后降临，丰厚奖励等你来拿，快来集结讨伐吧！";

PushInfoTable build() {
    PushInfoTable t;
    t.GENERAL = {
        row(1, "DAILY_TIMEING_CYCLE", "09:10:00", "主人，征收次数已经恢复，又将是一大笔银币奖励！"),
        row(2, "DAILY_TIMEING_CYCLE", "11:55:00", kBossSoon),
        row(3, "DAILY_TIMEING_CYCLE", "19:55:00", kBossSoon),
        row(4, "ARRIVE_SET_DATA", "2014-12-1 21:00:10", "主人，冬天来了注意添加衣服，好友都在等你上线一起征战！"),
    };
    t.NEW_USER = {
        row(101, "EXIT_TIME_DELAY", "00:00:10", "主人，明天记得回来哦，五星英雄赵云在等你领取！"),
        row(102, "DELAY_DATA", "1 11:25:00", "主人，收到封陌生妹纸的来信，赶紧来看看！"),
        row(103, "DELAY_DATA", "1 18:00:00", "主人，五星英雄赵云今天可以领取了，快来带他回家！"),
        row(104, "DELAY_DATA", "6 18:00:00", "主人，七星英雄吕布今天可以领取了，赶紧上线！"),
        row(105, "DELAY_DATA", "29 18:00:00", "主人，七星英雄关羽今天可以领取了，千万别错过！"),
    };
    return t;
}

}  // namespace

const PushInfoTable PushInfo = build();
