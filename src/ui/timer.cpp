/*
 * Timers add themselves to their queue's list when built and remove themselves when destroyed. The
 * queue polls that list for the earliest armed timer. fire rearms the timer before handing back
 * its callback, so a timer repeats every interval until it is disabled. Ties on the due time go to
 * the timer armed first, by seq_.
 */
#include "ui/timer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

Timer::Timer(TimerQueue& queue, std::string name, std::int64_t interval)
    : queue_(queue), name_(std::move(name)), interval_(interval) {
    queue_.timers_.push_back(this);
}

Timer::~Timer() {
    std::erase(queue_.timers_, this);
}

void Timer::arm() {
    // Due is still computed when the timer is not armed. For example, an interval of 500 with a
    // scale of 2.0 gives due = now + 1000.
    armed_ = enabled_ && interval_ > 0;
    // Past the end of time is never: neither the stretch nor the sum may wrap into the past.
    constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
    std::int64_t length = std::max<std::int64_t>(interval_, 0);
    if (scale_ != 1.0) {
        const double stretched = static_cast<double>(length) * scale_;
        length = stretched >= 9.0e18 ? never : std::llround(stretched);
    }
    if (__builtin_add_overflow(queue_.clock_.now(), length, &due_)) due_ = never;
    seq_ = queue_.next_seq_++;
}

void Timer::set_enabled(bool on) {
    // Enabling an already enabled timer does not restart its count.
    if (on == enabled_) return;
    enabled_ = on;
    if (on) {
        arm();
    } else {
        armed_ = false;
    }
}

void Timer::set_interval(std::int64_t ms) {
    if (ms == interval_) return;
    interval_ = ms;
    // Changing the interval while enabled restarts the count from now.
    if (enabled_) arm();
}

std::int64_t TimerQueue::next_due() const {
    // Returns -1 when no timer is armed.
    std::int64_t best = -1;
    for (const Timer* t : timers_) {
        if (t->armed_ && (best < 0 || t->due_ < best)) best = t->due_;
    }
    return best;
}

Timer* TimerQueue::next_at_or_before(std::int64_t until) const {
    Timer* best = nullptr;
    for (Timer* t : timers_) {
        if (!t->armed_ || t->due_ > until) continue;
        if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->seq_ < best->seq_)) {
            best = t;
        }
    }
    return best;
}

std::function<void()> TimerQueue::fire(Timer& t) {
    // Rearms before the callback runs. The callback can therefore still disable the timer or
    // change its interval afterwards.
    t.arm();
    return t.on_timer;
}

}  // namespace ui
