/*
 * A thread of its own polls the watched files together with the read end of a pipe; a byte written
 * to the pipe makes it rebuild its list from fds_ under the mutex. When a watched file has input
 * or an error, the thread empties it, closes and forgets it if its device has gone, and calls
 * ready_ outside the lock. Each change to the files raises changes_, and the thread records in
 * seen_ the count it polls with, so remove() can wait until no poll holds the closed file. The
 * destructor sets stop_, wakes and joins the thread before closing the files.
 */
#include "platform/input_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// Reads everything waiting. False when the file has ended or failed: its device has gone.
bool drain(int fd) {
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        // Only EAGAIN or EWOULDBLOCK mean emptied but still there; 0 (end of file) or any other
        // error means the device has gone.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

}  // namespace

InputWatch::InputWatch(std::function<void()> ready) : ready_(std::move(ready)) {
    // Without the pipe both ends are -1 and add() refuses every file, so the caller reads that
    // controller on a clock instead.
    if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
}

InputWatch::~InputWatch() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake();
    // Joined before the files are closed, so the thread is no longer polling them.
    if (thread_.joinable()) thread_.join();
    for (const auto& [key, fd] : fds_) close(fd);
    for (int fd : wake_) {
        if (fd >= 0) close(fd);
    }
}

bool InputWatch::add(int key, int fd) {
    if (wake_[0] < 0) {
        close(fd);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Adding a key again closes its old file first.
        if (const auto it = fds_.find(key); it != fds_.end()) close(it->second);
        fds_[key] = fd;
        ++changes_;
        if (!thread_.joinable()) {
            try {
                // Started while the mutex is held, so the thread's first list already includes
                // this file.
                thread_ = std::thread([this] { run(); });
                running_ = true;
            } catch (const std::system_error&) {
                // If the thread cannot start, the file is dropped and closed and the caller reads
                // it on a clock instead.
                fds_.erase(key);
                close(fd);
                return false;
            }
        }
    }
    wake();
    return true;
}

void InputWatch::remove(int key) {
    std::unique_lock lock(mutex_);
    const auto it = fds_.find(key);
    if (it == fds_.end()) return;
    close(it->second);
    fds_.erase(it);
    const std::uint64_t change = ++changes_;
    // With no thread running nothing can be polling the closed file, so there is nothing to wait
    // for.
    if (!running_) return;
    lock.unlock();
    wake();
    lock.lock();
    // Returns once the thread has rebuilt its list from this change or a later one, or has
    // stopped: after changes_ becomes 5, it waits until seen_ is at least 5.
    seen_cv_.wait(lock, [&] { return seen_ >= change || !running_; });
}

std::size_t InputWatch::size() const {
    std::lock_guard lock(mutex_);
    return fds_.size();
}

void InputWatch::wake() {
    if (wake_[1] < 0) return;
    const char byte = 0;
    // A full pipe already wakes the thread.
    [[maybe_unused]] const ssize_t n = write(wake_[1], &byte, 1);
}

void InputWatch::stopped() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    seen_cv_.notify_all();
}

void InputWatch::run() {
    std::vector<pollfd> polled;
    std::vector<int> keys;
    for (;;) {
        // Slot 0 is always the pipe; key -1 fills its place so keys[i] matches polled[i].
        polled.assign(1, pollfd{wake_[0], POLLIN, 0});
        keys.assign(1, -1);
        bool stop = false;
        {
            std::lock_guard lock(mutex_);
            stop = stop_;
            for (const auto& [key, fd] : fds_) {
                polled.push_back({fd, POLLIN, 0});
                keys.push_back(key);
            }
            // Set under the same lock as the copy of fds_, so seen_ names exactly the list polled.
            seen_ = changes_;
        }
        if (stop) return stopped();
        seen_cv_.notify_all();
        // Blocks until some file has input; an EINTR just goes round again.
        if (poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) return stopped();
        if (polled[0].revents) drain(wake_[0]);
        bool heard = false;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 1; i < polled.size(); ++i) {
                if (!polled[i].revents) continue;
                const auto it = fds_.find(keys[i]);
                // The descriptor is compared too, since the key may have been removed and added
                // again with a new file.
                if (it == fds_.end() || it->second != polled[i].fd) continue;  // removed since
                heard = true;
                const bool failed = polled[i].revents & (POLLERR | POLLNVAL);
                if (failed || !drain(it->second)) {
                    close(it->second);
                    fds_.erase(it);
                }
            }
        }
        // Called outside the lock, once per wake however many files had input.
        if (heard) ready_();
    }
}

}  // namespace platform
