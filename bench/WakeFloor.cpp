// What a thread that only wakes 50 times a second costs on this machine, in per cent of one core:
// the floor under the idle figures of bench/program-measure (the start-up menu steps 50 times a
// second). The thread waits as the program's tick thread does, on a futex with a deadline.
// Usage: bench_wake_floor [seconds]; prints the per cent and the wake-ups a second.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double Seconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// How many times the scheduler has run this thread: its wake-ups, when it never uses up a slice.
double Timeslices() {
    FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file) return 0;
    unsigned long long onCpu = 0, waiting = 0, slices = 0;
    const int read = std::fscanf(file, "%llu %llu %llu", &onCpu, &waiting, &slices);
    std::fclose(file);
    return read == 3 ? static_cast<double>(slices) : 0;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    int word = 0;
    const double slicesStart = Timeslices();
    const double start = Seconds(CLOCK_MONOTONIC), cpuStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    while (Seconds(CLOCK_MONOTONIC) - start < seconds) {
        deadline.tv_nsec += 20000000;
        if (deadline.tv_nsec >= 1000000000) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000;
        }
        syscall(SYS_futex, &word, FUTEX_WAIT_BITSET_PRIVATE, 0, &deadline, nullptr, FUTEX_BITSET_MATCH_ANY);
    }
    const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart, wall = Seconds(CLOCK_MONOTONIC) - start;
    std::printf("%.2f %.0f\n", 100 * cpu / wall, (Timeslices() - slicesStart) / wall);
    return 0;
}
