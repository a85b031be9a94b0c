#pragma once

#include <cstdint>

namespace ui {

// Milliseconds since the run began. The game reads time only through a Clock: a virtual one in
// tests and in the driver, the real one in the window.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now() const = 0;
};

class VirtualClock final : public Clock {
public:
    std::int64_t now() const override { return now_; }
    void set(std::int64_t t) { now_ = t; }

private:
    std::int64_t now_ = 0;
};

// The game's own time: the time of an underlying clock less every moment the game stood paused.
// Every timer and player of a run reads it, so a pause stops them all at once and each goes on
// afterwards with exactly the time it had left.
class GameClock final : public Clock {
public:
    explicit GameClock(const Clock& base) : base_(base) {}
    std::int64_t now() const override { return to_game(base_.now()); }
    const Clock& base() const { return base_; }

    bool paused() const { return paused_; }
    // Both return false when there was nothing to do.
    bool pause() {
        if (paused_) return false;
        paused_ = true;
        paused_at_ = base_.now();
        return true;
    }
    bool resume() {
        if (!paused_) return false;
        paused_ = false;
        stood_ += base_.now() - paused_at_;
        return true;
    }

    // Underlying time into game time and back; while paused, game time stands at the pause.
    std::int64_t to_game(std::int64_t base_time) const {
        return (paused_ ? paused_at_ : base_time) - stood_;
    }
    std::int64_t to_base(std::int64_t game_time) const { return game_time + stood_; }

private:
    const Clock& base_;
    bool paused_ = false;
    std::int64_t paused_at_ = 0;
    std::int64_t stood_ = 0;  // how long the game has stood paused before the current pause
};

}  // namespace ui
