// A second thread kept for work done beside the caller's: starting a thread
// for every frame costs its start, a fresh stack and, for drawing text, the
// toolkit's font caches, which live per thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plotwerk {

class HelperThread {
public:
    HelperThread() = default;
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // Runs `job` on the helper thread while `own` runs on the caller's and
    // returns when both are done; false, with neither run, when no thread
    // can be had. Neither may throw.
    bool RunBeside(const std::function<void()>& job, const std::function<void()>& own) noexcept;

private:
    void Loop(std::stop_token stop);

    std::mutex FMutex;
    std::condition_variable_any FWake;
    std::condition_variable FDone;
    const std::function<void()>* FJob = nullptr;
    bool FFinished = false;
    std::jthread FThread; // started at the first job, stopped and joined first
};

} // namespace plotwerk
