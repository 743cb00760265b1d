// The kept helper thread.
#include "plot/helper_thread.h"

#include <system_error>

namespace plotwerk {

HelperThread::~HelperThread()
{
    if (FThread.joinable()) {
        FThread.request_stop();
        FThread.join();
    }
}

bool HelperThread::RunBeside(const std::function<void()>& job,
                             const std::function<void()>& own) noexcept
{
    if (!FThread.joinable()) {
        try {
            FThread = std::jthread([this](std::stop_token stop) { Loop(stop); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    {
        const std::lock_guard lock(FMutex);
        // Only the address is kept; job stays valid because this call waits for FFinished before
        // returning.
        FJob = &job;
        // Reset under the lock, or the wait below would end at once on the previous job's true.
        FFinished = false;
    }
    FWake.notify_one();
    own();
    std::unique_lock lock(FMutex);
    FDone.wait(lock, [this] { return FFinished; });
    return true;
}

void HelperThread::Loop(std::stop_token stop)
{
    std::unique_lock lock(FMutex);
    // With no job pending, a stop request makes the wait return false, which ends the loop and the
    // destructor's join.
    while (FWake.wait(lock, stop, [this] { return FJob != nullptr; })) {
        const std::function<void()>* job = FJob;
        lock.unlock();
        (*job)();
        lock.lock();
        // Cleared before the next wait, which would otherwise run the same job again.
        FJob = nullptr;
        FFinished = true;
        FDone.notify_one();
    }
}

} // namespace plotwerk
