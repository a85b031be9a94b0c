#pragma once

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace bench {

// VmHWM of this process, in kB.
inline long peak_rss_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    }
    std::fclose(f);
    return kb;
}

// User and system CPU time of the whole process so far, in microseconds.
inline long long cpu_us() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec +
           u.ru_stime.tv_usec;
}

// Time on a CPU and times scheduled in, of each of this process's threads so far, by thread
// name (threads of one name added together): the scheduler's own count, to the nanosecond.
struct ThreadTime {
    double cpu_ms = 0;
    long long runs = 0;
};
inline std::map<std::string, ThreadTime> thread_times() {
    std::map<std::string, ThreadTime> by_name;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return by_name;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        const std::string task = std::string("/proc/self/task/") + e->d_name;
        char name[64] = {};
        if (std::FILE* f = std::fopen((task + "/comm").c_str(), "r")) {
            if (!std::fgets(name, sizeof name, f)) name[0] = 0;
            std::fclose(f);
        }
        name[std::strcspn(name, "\n")] = 0;
        unsigned long long run_ns = 0, wait_ns = 0, runs = 0;
        if (std::FILE* f = std::fopen((task + "/schedstat").c_str(), "r")) {
            if (std::fscanf(f, "%llu %llu %llu", &run_ns, &wait_ns, &runs) == 3) {
                ThreadTime& t = by_name[name];
                t.cpu_ms += static_cast<double>(run_ns) / 1e6;
                t.runs += static_cast<long long>(runs);
            }
            std::fclose(f);
        }
    }
    closedir(dir);
    return by_name;
}

}  // namespace bench
