// Every global of the client back to what a fresh process starts with, always in one order.
// A fixture holds one for the length of a test: it resets when made and again when dropped, so
// neither what an earlier test left nor what this one leaves reaches the next.
#pragma once

void resetClientProcess();

class ProcessGuard {
public:
    ProcessGuard() { resetClientProcess(); }
    ~ProcessGuard() { resetClientProcess(); }
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;
};
