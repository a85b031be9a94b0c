#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/render.h"

namespace platform {

// Which part of a form changed since the last frame, found on its picture at zoom 1 drawn off
// screen: a zoomed window then redraws and sends only that part, so a click on a 4K screen
// costs about what it does at zoom 1.
class ChangedArea {
public:
    ChangedArea();
    ~ChangedArea();
    ChangedArea(const ChangedArea&) = delete;
    ChangedArea& operator=(const ChangedArea&) = delete;

    // The client rectangle that differs from the picture last given, widened by a few pixels
    // for texts, which are drawn anew at a zoom rather than scaled; nothing when nothing
    // changed; the whole client area the first time and after forget().
    std::optional<FormRenderer::Box> changed(const ui::Form& form, Held held, const Overlays& over);
    void forget() { last_.clear(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FormRenderer> painter_;
    std::vector<Uint32> last_;
};

}  // namespace platform
