// The writer threads of several documents' files.
#include "render_cli/file_queue.h"

#include "file/whole_file.h"
#include "render_cli/render_errors.h"

#include <QString>

#include <algorithm>

namespace plotwerk {

// Writes files on a fixed set of threads while the caller goes on. Add numbers a job and queues
// it, waiting when too many bytes are pending; Work, running on each thread, takes jobs and
// records failures; Finish waits for all of them and returns the messages. One mutex guards the
// shared state, and one condition variable serves every kind of wait, which is why changes wake
// all waiters.
FileQueue::FileQueue(int threads, qsizetype maxQueuedBytes) : FMaxQueuedBytes(maxQueuedBytes)
{
    for (int i = 0; i < threads; ++i)
        FThreads.emplace_back([this] { Work(); });
}

FileQueue::~FileQueue()
{
    {
        const std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FChanged.notify_all();
    for (std::thread& thread : FThreads)
        thread.join();
}

void FileQueue::Add(const std::string& label, const std::string& path, QByteArray data)
{
    std::unique_lock lock(FMutex);
    // One file larger than the limit still goes, once the queue is empty.
    FChanged.wait(lock,
                  [&] { return FJobs.empty() || FQueuedBytes + data.size() <= FMaxQueuedBytes; });
    // Counted until the file is written, so jobs already taken by a thread still weigh against the
    // limit.
    FQueuedBytes += data.size();
    FJobs.push_back({FAdded++, label, path, std::move(data)});
    lock.unlock();
    FChanged.notify_all();
}

std::vector<std::string> FileQueue::Finish()
{
    std::unique_lock lock(FMutex);
    // An empty queue is not enough: a job taken from it may still be being written.
    FChanged.wait(lock, [&] { return FJobs.empty() && FBusy == 0; });
    // Threads fail in any order; the job number restores the order of adding.
    std::sort(FFailures.begin(), FFailures.end());
    std::vector<std::string> messages;
    for (const auto& failure : FFailures)
        messages.push_back(failure.second);
    FFailures.clear();
    return messages;
}

void FileQueue::Work()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FChanged.wait(lock, [&] { return FStopping || !FJobs.empty(); });
        // Stopping ends a thread only once no job is left, so the destructor loses no queued file.
        if (FJobs.empty())
            return;
        Job job = std::move(FJobs.front());
        FJobs.pop_front();
        ++FBusy;
        // The write runs unlocked, so other threads can write and Add can queue meanwhile.
        lock.unlock();
        std::string failure;
        try {
            WriteFileWhole(QString::fromStdString(job.Path), job.Data);
        } catch (const EFileWriteError& e) {
            failure = Quoted(job.Label) + ": -o: " + e.what();
        }
        lock.lock();
        --FBusy;
        FQueuedBytes -= job.Data.size();
        if (!failure.empty())
            FFailures.emplace_back(job.Number, std::move(failure));
        FChanged.notify_all();
    }
}

} // namespace plotwerk
