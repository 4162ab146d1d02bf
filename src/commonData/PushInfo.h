// PushInfo: the schedule of local notices registered with the native side.
#pragma once

#include <string>
#include <vector>

struct PushRow {
    int PushID = 0;
    std::string PushType;  // DAILY_TIMEING_CYCLE, ARRIVE_SET_DATA, EXIT_TIME_DELAY or DELAY_DATA
    std::string Time;      // form given by PushType
    std::string Title;
    std::string Content;
    std::string PromptType;
    std::string Switch;
};

struct PushInfoTable {
    std::vector<PushRow> GENERAL;   // registered at start-up, the row id as notice id
    std::vector<PushRow> NEW_USER;  // registered on entering the main scene, UserName + row id
};

extern const PushInfoTable PushInfo;
