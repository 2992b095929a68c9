// bench_measure_run OUT PROGRAM [ARG]...: runs PROGRAM with its standard
// output going to OUT and prints "WALL_US PEAK_KB STATUS": the wall time from
// the fork to its end, its peak resident memory (wait4's ru_maxrss) and its
// exit status (128 + the signal that ended it).
//
// A process's peak counts the memory of the process it was forked from up to
// its exec, so the measuring programs fork through this one: it holds next to
// nothing, where theirs would be added to every small program they measure.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

long Microseconds(const timespec& from, const timespec& to) {
    return (to.tv_sec - from.tv_sec) * 1000000L + (to.tv_nsec - from.tv_nsec) / 1000L;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: bench_measure_run OUT PROGRAM [ARG]...\n", stderr);
        return 2;
    }
    const int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        std::perror(argv[1]);
        return 2;
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        dup2(out, STDOUT_FILENO);
        execv(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        return 2;
    }
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%ld %ld %d\n", Microseconds(start, end), usage.ru_maxrss, exitStatus);
    return 0;
}
