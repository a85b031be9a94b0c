#pragma once

#include "ui/zoom.h"

namespace ui {

class Form;
class Control;

// The most a control's caption may measure, in client pixels, before it runs into something:
// a sized label, a button or a panel its own width (less the bevels); a label that sizes itself
// the space to the nearest control on its right and below, or its parent's edge. Lines of the
// same text box that start above a label do not limit it: the label above gives way.
// A caption of several lines, or a control that shows no caption, has no limit (a huge size).
Size caption_room(const Form& form, const Control& c);

}  // namespace ui
