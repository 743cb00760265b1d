// Files written on threads of their own while the next drawing is made:
// several documents in one call wait for the disk (the whole-file writer
// syncs every file) only once, not once per file. Each file is still
// written whole through the one whole-file writer.
#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plotwerk {

class FileQueue {
public:
    // threads writers; Add waits while more than maxQueuedBytes wait.
    explicit FileQueue(int threads = 4, qsizetype maxQueuedBytes = 64 << 20);
    ~FileQueue(); // finishes every file
    FileQueue(const FileQueue&) = delete;
    FileQueue& operator=(const FileQueue&) = delete;

    // data to path, whole; a failure is kept with label (the document the
    // file belongs to) and returned by Finish.
    void Add(const std::string& label, const std::string& path, QByteArray data);

    // Waits for every file; the messages of those that failed, each
    // "„label“: -o: <the writer's message>", in the order they were added.
    std::vector<std::string> Finish();

private:
    struct Job {
        std::size_t Number;
        std::string Label, Path;
        QByteArray Data;
    };
    void Work();

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<Job> FJobs;
    std::vector<std::pair<std::size_t, std::string>> FFailures;
    qsizetype FQueuedBytes = 0, FMaxQueuedBytes;
    std::size_t FAdded = 0;
    int FBusy = 0;
    bool FStopping = false;
    std::vector<std::thread> FThreads;
};

} // namespace plotwerk
