// Work that the frame loop runs between frames: pollers (the HTTP client, downloads) and
// queued callbacks (the native side's answers, a worker's results). Everything here runs on the
// main thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

// A poller runs once per frame until removed. Returns an id for removePoller.
int addPoller(std::function<void()> poll);
void removePoller(int id);
// Queues a callback to run between frames, after the pollers.
void postToMainLoop(std::function<void()> fn);
// The same from any thread (a worker's result): it runs after the pollers, before the callbacks
// queued on the main thread.
void postToMainLoopFromAnyThread(std::function<void()> fn);
// Called by the director once per frame; tests without a director call it themselves.
void runMainLoopWork();
// Drops every poller and queued callback (between tests).
void resetMainLoopWork();

}  // namespace engine
