#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

// Waits on the device files of the open game controllers, on a thread of its own, and calls
// `ready` there when one has input or has gone, so the window can sleep until then instead of
// asking every millisecond. The files are read here only to be emptied: the presses themselves
// reach the game through SDL, which reads its own copy of each device.
class InputWatch {
public:
    explicit InputWatch(std::function<void()> ready);
    ~InputWatch();
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;

    // Watches fd, a non-blocking file it now owns, under key. False, with fd closed, when the
    // watch cannot run.
    bool add(int key, int fd);
    // Stops watching key and closes its file; when it returns, the thread has let go of it.
    void remove(int key);
    // The files watched: those added, less those removed or gone.
    std::size_t size() const;

private:
    void run();
    void stopped();
    void wake();

    const std::function<void()> ready_;
    int wake_[2] = {-1, -1};  // a pipe: a byte in it makes the thread read its files anew
    mutable std::mutex mutex_;
    std::map<int, int> fds_;  // key to file; closed only under the mutex
    bool stop_ = false;
    bool running_ = false;
    // Each change of the files counts one; the thread says which count it polls with. A file
    // closed while the thread polls it stays open underneath until that poll returns.
    std::uint64_t changes_ = 0, seen_ = 0;
    std::condition_variable seen_cv_;
    std::thread thread_;  // started by the first add
};

}  // namespace platform
