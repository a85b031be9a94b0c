// The controllers' input watch, with socket pairs standing in for device files: input wakes the
// window and is emptied, a device that goes is dropped and said, a removed one is closed.
#include "platform/input_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Counts the watch's calls; waits for them with a bound, so a fault fails instead of hanging.
struct Heard {
    std::mutex mutex;
    std::condition_variable cv;
    int calls = 0;

    void call() {
        std::lock_guard lock(mutex);
        ++calls;
        cv.notify_all();
    }
    bool wait_for(int n) {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return calls >= n; });
    }
};

// A device file and the device's end of it.
struct Device {
    int file = -1, device = -1;
    Device() {
        int s[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s), 0);
        file = s[0];
        device = s[1];
    }
    ~Device() {
        if (device >= 0) close(device);
    }
    bool send_input() { return send(device, "abcdef", 6, MSG_NOSIGNAL) == 6; }
    // Whether the file's end is still open: a send to a closed end fails.
    bool file_open() { return send(device, "x", 1, MSG_NOSIGNAL) == 1; }
};

TEST(InputWatch, InputWakesAndIsEmptiedEachTime) {
    Heard heard;
    platform::InputWatch watch([&] { heard.call(); });
    Device pad;
    const int file = pad.file;
    ASSERT_TRUE(watch.add(7, pad.file));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(pad.send_input());
        ASSERT_TRUE(heard.wait_for(i)) << "press " << i;
    }
    // Emptied: nothing is left to read, so the watch sleeps instead of waking again at once.
    char c;
    EXPECT_EQ(recv(file, &c, 1, MSG_DONTWAIT | MSG_PEEK), -1);
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(watch.size(), 1u);
}

TEST(InputWatch, ADeviceThatGoesIsSaidAndDropped) {
    Heard heard;
    platform::InputWatch watch([&] { heard.call(); });
    Device stays, goes;
    ASSERT_TRUE(watch.add(1, stays.file));
    ASSERT_TRUE(watch.add(2, goes.file));
    close(goes.device);
    goes.device = -1;
    ASSERT_TRUE(heard.wait_for(1));
    EXPECT_EQ(watch.size(), 1u);
    // The other one is still heard.
    ASSERT_TRUE(stays.send_input());
    EXPECT_TRUE(heard.wait_for(2));
}

TEST(InputWatch, RemovedAndDestroyedWatchesCloseTheirFiles) {
    Device removed, kept;
    {
        Heard heard;
        platform::InputWatch watch([&] { heard.call(); });
        ASSERT_TRUE(watch.add(1, removed.file));
        ASSERT_TRUE(watch.add(2, kept.file));
        watch.remove(1);
        EXPECT_EQ(watch.size(), 1u);
        EXPECT_FALSE(removed.file_open());
        EXPECT_TRUE(kept.file_open());
    }
    EXPECT_FALSE(kept.file_open());
}

}  // namespace
