/*
 * Holds the game's forms, timer queue and game clock, and turns input, timer ticks and window
 * placing into handler calls. Handlers go through run, which passes any exception to report and
 * then serves the work posted meanwhile. The game clock wraps the clock given at construction, so
 * pause and resume stop and restart every timer together, and the audio device is paused alongside
 * it. Once terminate sets the ended flag, run, input, close and place do nothing and the timer
 * loops stop.
 */
#include "ui/application.h"

#include <algorithm>
#include <exception>

#include "ui/form.h"

namespace ui {

Application::Application(const Clock& clock, AudioDevice& audio, Random& random)
    : clock_(clock), audio_(audio), random_(random), timers_(clock_) {}

void Application::add_form(Form& f) {
    forms_.push_back(&f);
}

Form* Application::find_form(const std::string& name) const {
    for (Form* f : forms_) {
        if (f->name() == name) return f;
    }
    return nullptr;
}

std::vector<Form*> Application::visible_forms() const {
    std::vector<Form*> out;
    for (Form* f : forms_) {
        if (f->visible()) out.push_back(f);
    }
    return out;
}

void Application::terminate() {
    if (ended_) return;
    ended_ = true;
    // Nothing of the game may tick once the run is over.
    for (Form* f : forms_) f->hide();
    changed();
}

bool Application::pause() {
    // The clock's own pause returns false when it is already paused, so the audio and the change
    // count are touched only on a real change.
    if (ended_ || !clock_.pause()) return false;
    audio_.set_paused(true);
    changed();
    return true;
}

bool Application::resume() {
    if (ended_ || !clock_.resume()) return false;
    audio_.set_paused(false);
    changed();
    return true;
}

void Application::report_once(const std::string& key, const std::string& message) {
    // The set's insert yields false for a key already seen, so a repeated key returns here. The
    // key is recorded even when no report is set, so a later report under it stays silent.
    if (!reported_.insert(key).second) return;
    if (report) report(message);
}

void Application::run(const std::function<void()>& handler) {
    if (ended_ || !handler) return;
    try {
        handler();
    } catch (const std::exception& e) {
        if (report) report(e.what());
    } catch (...) {
        if (report) report("");
    }
    drain_posted();
}

void Application::drain_posted() {
    // Reports posted by a posted handler are served in the same pass, in order.
    for (std::size_t i = 0; i < posted_.size() && !ended_; ++i) {
        auto fn = std::move(posted_[i]);
        try {
            fn();
        } catch (const std::exception& e) {
            if (report) report(e.what());
        } catch (...) {
            if (report) report("");
        }
    }
    posted_.clear();
}

bool Application::click(Control& c, MouseButton b) {
    if (ended_ || paused() || !c.showing() || !c.enabled()) return false;
    run([&] {
        // Focus moves and a speed button is pressed before on_mouse_down and on_click run, so the
        // handlers see the new state; on_click runs for the left button only.
        if (c.takes_focus()) c.form().set_focus(&c);
        if (auto* sb = dynamic_cast<SpeedButton*>(&c)) sb->press();
        if (c.on_mouse_down) c.on_mouse_down(b);
        if (b == MouseButton::left && c.on_click) c.on_click();
    });
    return true;
}

bool Application::arrow(Control& c, Arrow a) {
    if (ended_ || paused() || !c.showing() || !c.enabled()) return false;
    if (auto* ud = dynamic_cast<UpDown*>(&c)) {
        run([&] {
            c.form().set_focus(&c);
            ud->arrow(a);
        });
        return true;
    }
    if (auto* se = dynamic_cast<SpinEdit*>(&c)) {
        run([&] {
            c.form().set_focus(&c);
            se->arrow(a);
        });
        return true;
    }
    return false;
}

void Application::click_at(Form& f, int x, int y, MouseButton b) {
    if (paused()) return;
    Control* c = f.control_at(x, y);
    if (!c) return;
    const Rect r = f.client_rect(*c);
    // The half is chosen by the control's vertical middle: with top 10 and bottom 30 the middle is
    // 20, so y 19 is up and y 20 is down.
    const Arrow a = y < (r.top + r.bottom) / 2 ? Arrow::up : Arrow::down;
    if (c->kind() == ControlKind::up_down) {
        if (b == MouseButton::left) arrow(*c, a);
        return;
    }
    // The spin edit's arrows are the 16 pixels at its right; its text takes no clicks.
    if (c->kind() == ControlKind::spin_edit) {
        // With the right edge at 100, x from 84 to 99 hits the arrows; elsewhere, or with the
        // right button, an enabled spin edit only takes the focus.
        if (b == MouseButton::left && x >= r.right - 16)
            arrow(*c, a);
        else if (c->enabled())
            f.set_focus(c);
        return;
    }
    click(*c, b);
}

void Application::key(Key k) {
    auto shown = visible_forms();
    if (ended_ || paused() || shown.empty()) return;
    // Keys go to the first visible form in creation order.
    Form& f = *shown.front();
    if (k == Key::tab || k == Key::shift_tab) {
        run([&] { f.focus_next(k == Key::shift_tab); });
        return;
    }
    Control* c = f.focus();
    if (!c) return;
    if ((k == Key::space || k == Key::enter) && c->kind() == ControlKind::button) {
        // Space and Enter act as a left click on a focused button; up and down go to arrow, which
        // refuses controls other than up-downs and spin edits.
        click(*c, MouseButton::left);
    } else if (k == Key::up || k == Key::down) {
        arrow(*c, k == Key::up ? Arrow::up : Arrow::down);
    }
}

void Application::close(Form& f) {
    if (ended_) return;
    run([&] { f.close(); });
}

void Application::place(Form& f, int left, int top, int width, int height) {
    if (ended_) return;
    f.set_left(left);
    f.set_top(top);
    f.set_client_width(width);
    f.set_client_height(height);
}

void Application::fire(Timer& t) {
    auto handler = timers_.fire(t);
    run(handler);
}

void Application::advance(VirtualClock& clock, std::int64_t until) {
    // A handler may pause the game; what is due after that waits for the resume.
    while (!ended_ && !paused()) {
        // until is wall time, so it is turned into game time to pick the timer, and the due time
        // is turned back to set the virtual clock: with 50 ms stood paused, game 100 fires at
        // virtual 150. max keeps the clock from going back.
        Timer* t = timers_.next_at_or_before(clock_.to_game(until));
        if (!t) break;
        clock.set(std::max(clock.now(), clock_.to_base(t->due_time())));
        fire(*t);
    }
    if (clock.now() < until) clock.set(until);
}

std::int64_t Application::wait_ms() const {
    const std::int64_t due = timers_.next_due();
    if (due < 0 || paused()) return -1;
    // Due time and now are both game time, which runs at wall speed while not paused; an overdue
    // timer gives 0.
    return std::max<std::int64_t>(0, due - clock_.now());
}

void Application::fire_due() {
    if (paused()) return;
    const std::int64_t now = clock_.now();
    // A timer fired here begins its next countdown from now, so it cannot come up again.
    while (!ended_ && !paused()) {
        Timer* t = timers_.next_at_or_before(now);
        if (!t) break;
        if (on_late) on_late(*t, clock_.now() - t->due_time());
        fire(*t);
    }
}

}  // namespace ui
