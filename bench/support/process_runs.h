// What the benchmarks of whole programs share: a program run as a script
// runs it, once an iteration, and a console report that keeps each
// benchmark's real time for the ratios printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace plotwerk::bench {

// args[0] found on the path, or a path; its output goes to a file (what it
// writes to standard output is dropped), its messages to the bench's
// standard error. A program that does not start or fails ends the run
// with an error.
inline void RunProgram(benchmark::State& state, std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
        if (spawned != 0) {
            posix_spawn_file_actions_destroy(&quiet);
            state.SkipWithError((args[0] + " does not start").c_str());
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((args[0] + " failed").c_str());
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

// The console's report; Times() holds the real time of every benchmark
// that ran without error, by name, for Finalize to compare.
class RealTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                FTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

protected:
    const std::map<std::string, double>& Times() const { return FTimes; }

private:
    std::map<std::string, double> FTimes;
};

} // namespace plotwerk::bench
