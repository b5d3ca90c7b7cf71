// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A backend to start from: every function the API leaves to a backend, each a TODO with its
// duty beside it. The build links it into the program and into the conformance suite (neither is
// run), so it follows the API.
//
// To start a backend <name>:
//   - copy this folder to platform/<name>/ and cmake/backends/template.cmake to
//     cmake/backends/<name>.cmake, rename its functions, and add <name> to KORVALEN_BACKENDS
//     in cmake/backend.cmake;
//   - split this file as the other backends do (one file per control) once it grows;
//   - write tests/conformance/driver_<name>.cpp (driver.h says what a driver does) and run the
//     conformance suite over it: it is the proof that the new backend agrees with the others.
// platform/README.md says what a backend must do, at more length; the null backend
// (platform/null/) is the smallest complete one.
//
// Limitations, as it stands: nothing is shown and nothing is heard; run() says there is no
// window system and returns 1; the clock stands still; every control keeps no state.
// Dependencies: the standard library and the shared core (platform/core/) only. A real backend
// adds its toolkit, linked privately in its cmake/backends/<name>.cmake, and names it here.
//
// Shared code a backend stands on instead of writing rules again:
//   core/looks.h        what every control looks like, as a Drawing to paint, and the dashes
//   core/focusrule.h    the Tab order, the focus after hiding, the focus a shown screen restores
//   core/screenrules.h  the main screen and what closing a screen does
//   core/spinmodel.h    the count field's typing filter, step, clamp and press-and-repeat timing
//   core/utf8.h         UTF-8, and the upper-case input box's capitals
//   core/errorboxtext.h the error box's caption and text
//   core/pictures.h     the picture table, over builtInPictureBytes below
//   core/clock.h        a steady clock, if the system's tick count is no better
//   core/accessible.h   what a screen reader is told about each control

#include "platform/announce.h"
#include "platform/beep.h"
#include "platform/checkbox.h"
#include "platform/control.h"
#include "platform/drawingsurface.h"
#include "platform/editbox.h"
#include "platform/errorbox.h"
#include "platform/eventdispatch.h"
#include "platform/groupbox.h"
#include "platform/intconv.h"
#include "platform/keyboardlayout.h"
#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/shape.h"
#include "platform/spinfield.h"
#include "platform/tickcounter.h"

#include "platform/core/pictures.h"
#include "platform/core/screenrules.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// --- state: one record per control and per screen, private to the backend ---

// TODO: the native handle (or none, for a graphic control) and what the toolkit does not keep:
// bounds, visibility, texts, look, checked state, the count field's repeat.
class ControlImpl {
public:
    Rect bounds;
};

// TODO: the native window, the controls in creation order, the focus order and the focus
// memory (core/focusrule.h), whether it is shown.
class ScreenImpl {
public:
    bool visible = false;
};

ControlImpl &implOf(const Control &control) { return *control.d; }
ScreenImpl &implOf(const Screen &screen) { return *screen.d; }

namespace {

std::unique_ptr<ControlImpl> makeImpl(const Rect &bounds)
{
    // TODO: create the native control as a child of the screen's window (a graphic control
    // has none: the screen paints it), hidden while its screen is.
    auto impl = std::make_unique<ControlImpl>();
    impl->bounds = bounds;
    return impl;
}

} // namespace

// --- Control ---

Control::Control(Screen &owner, std::unique_ptr<ControlImpl> impl) : m_owner(owner), d(std::move(impl))
{
    // TODO: register the control with its screen, after every control made before it.
}

Control::~Control()
{
    // TODO: unregister from the screen; destroy the native control.
}

Rect Control::geometry() const
{
    // TODO: the bounds as last set, in 96-dpi pixels of the screen (a radio button's, of its group).
    return d->bounds;
}

void Control::setGeometry(const Rect &rect)
{
    // TODO: move and size the native control; repaint only the old and the new rectangle.
    d->bounds = rect;
}

bool Control::isVisible() const
{
    // TODO: the control's own flag, not whether its screen is shown.
    return true;
}

void Control::setVisible(bool visible)
{
    // TODO: show or hide it, repainting its rectangle. Hiding the control that holds the focus
    // (or the group around it) moves the focus on as Tab would (focusAfterHiding).
    (void)visible;
}

void Control::setFocus()
{
    // TODO: give it the keyboard focus, if its kind can take it and it is shown. A count field
    // selects all its text on focus.
}

bool Control::hasFocus() const
{
    // TODO: whether it holds the keyboard focus now.
    return false;
}

void Control::setAccessibleName(const std::string &name)
{
    // TODO: the name a screen reader says for the control; the rest of what it is told (role,
    // states, value, actions) comes from core/accessible.h, mapped onto the toolkit's bridge.
    (void)name;
}

// --- Screen ---

Screen::Screen() : d(std::make_unique<ScreenImpl>()), m_drawing(*this)
{
    // TODO: a borderless window covering its monitor, black, captioned "Korvalen", hidden.
    MainScreen::made(this);
}

Screen::~Screen()
{
    // TODO: destroy the window; its controls are gone already.
    MainScreen::gone(this);
}

void Screen::showScreen()
{
    // TODO: if hidden, run FormShow() through runGuarded first, then show the window: the whole
    // client area repaints (direct drawing is gone) and the remembered focus comes back
    // (focusToRestore). Visible already: nothing.
    if (d->visible)
        return;
    runGuarded([this] { FormShow(); });
    d->visible = true;
}

void Screen::hideScreen()
{
    // TODO: hide the window, remembering its focus.
    d->visible = false;
}

void Screen::closeScreen()
{
    // TODO: closingOf(this): hide, or for the main screen stay visible and ask the event loop
    // to end once the running action has returned. The window system's close request (Alt+F4)
    // calls closeRequested() through runGuarded, never closes by itself.
    if (closingOf(this) == Closing::Hide)
        hideScreen();
}

bool Screen::isVisible() const
{
    // TODO: shown by showScreen and not hidden since; the main screen stays visible while closing.
    return d->visible;
}

int Screen::clientWidth() const
{
    // TODO: the client area's width in 96-dpi pixels (device pixels over the display's scale).
    return 0;
}

int Screen::clientHeight() const
{
    // TODO: the client area's height in 96-dpi pixels.
    return 0;
}

void Screen::invalidate(const Rect &rect)
{
    // TODO: repaint rect from the controls: graphic ones in creation order, later on top, all
    // below the windowed ones; direct drawing there is wiped.
    (void)rect;
}

void Screen::setFocusOrder(const std::vector<Control *> &order)
{
    // TODO: keep the order Tab and Shift+Tab cycle through (tabTarget); a GroupBox stands for
    // its checked button, and controls left out never take the focus from the keyboard.
    (void)order;
}

// --- DrawingSurface ---

void DrawingSurface::lineTo(int x, int y)
{
    // TODO: a line from the pen position to (x, y), the last point excluded, penWidth() wide,
    // shown at once; PenStyle::Dash draws looks::dashPieces, the gaps opaque in the screen's
    // colour. The pen ends at (x, y).
    moveTo(x, y);
}

void DrawingSurface::setPixel(int x, int y, Colour colour)
{
    // TODO: one 96-dpi pixel (a device-pixel square at higher scales), shown at once.
    (void)x;
    (void)y;
    (void)colour;
}

// --- graphic controls: painted by their screen, never focused ---

Picture::Picture(Screen &owner, const std::string &name, Point topLeft)
    : Control(owner, makeImpl({topLeft.x, topLeft.y, 0, 0}))
{
    // TODO: builtInPicture(name) at its natural size; builtInPictureSize gives the size early.
    (void)name;
}

Picture::~Picture() = default;

bool Picture::isStretched() const
{
    // TODO: whether it is stretched to its bounds.
    return false;
}

void Picture::setStretched(bool stretch)
{
    // TODO: draw stretched to the bounds, or at natural size from the top-left; repaint.
    (void)stretch;
}

bool Picture::fillsClientArea() const
{
    // TODO: whether its bounds follow the client area.
    return false;
}

void Picture::setFillsClientArea(bool fill)
{
    // TODO: make the bounds the client area's, and keep them so as it changes.
    (void)fill;
}

Shape::Shape(Screen &owner, const Rect &bounds) : Control(owner, makeImpl(bounds))
{
    // TODO: a filled circle inside the bounds, with a one-pixel solid outline.
}

Shape::~Shape() = default;

Colour Shape::brushColour() const
{
    // TODO: the fill's colour (white until set).
    return Colour{0xFF, 0xFF, 0xFF};
}

void Shape::setBrushColour(Colour colour)
{
    // TODO: repaint the circle in the new fill.
    (void)colour;
}

Colour Shape::penColour() const
{
    // TODO: the outline's colour (black until set).
    return Colour{0, 0, 0};
}

void Shape::setPenColour(Colour colour)
{
    // TODO: repaint the circle with the new outline.
    (void)colour;
}

Label::Label(Screen &owner, Point topLeft, const std::string &text, const Look &look)
    : Control(owner, makeImpl({topLeft.x, topLeft.y, 0, 0}))
{
    // TODO: one line in the look's font, sized to its text, on an opaque background.
    (void)text;
    (void)look;
}

Label::~Label() = default;

std::string Label::text() const
{
    // TODO: the text as last set.
    return {};
}

void Label::setText(const std::string &text)
{
    // TODO: resize to the new text and repaint the old and the new rectangle.
    (void)text;
}

PictureButton::PictureButton(Screen &owner, const std::string &faceName, const std::string &word, Point topLeft)
    : Control(owner, makeImpl({topLeft.x, topLeft.y, buttonWidth, buttonHeight}))
{
    // TODO: the face builtInPicture(faceName), its bottom-left colour transparent; the frame from
    // looks::pictureButtonFrame, raised while the pointer is over it, sunken while the left
    // button is held on it (the face at looks::pictureButtonFace). word is its accessible name.
    // It never takes the focus.
    (void)faceName;
    (void)word;
}

PictureButton::~PictureButton() = default;

void PictureButton::setAction(std::function<void()> action)
{
    // TODO: keep the action, run through runGuarded on a left-button release over the button.
    (void)action;
}

void PictureButton::click()
{
    // TODO: run the action as a release over the button would.
}

// --- windowed controls: every part in their Look, no system colour showing through ---

EditBox::EditBox(Screen &owner, const Rect &bounds, const Look &look) : Control(owner, makeImpl(bounds))
{
    // TODO: a single-line native edit where the toolkit has one (input methods, screen readers),
    // with a sunken frame (looks::sunkenEdge), in the look.
    (void)look;
}

EditBox::~EditBox() = default;

std::string EditBox::text() const
{
    // TODO: the text now in the box, typed or set.
    return {};
}

void EditBox::setText(const std::string &text)
{
    // TODO: replace the text and show it.
    (void)text;
}

bool EditBox::isUpperCase() const
{
    // TODO: as last set; off until then.
    return false;
}

void EditBox::setUpperCase(bool upper)
{
    // TODO: turn each letter to a capital as it is typed or pasted (capitalOf, core/utf8.h).
    (void)upper;
}

bool EditBox::isReadOnly() const
{
    // TODO: as last set; off until then.
    return false;
}

void EditBox::setReadOnly(bool readOnly)
{
    // TODO: the text can be selected but not changed; still in the focus order.
    (void)readOnly;
}

bool EditBox::hasFrame() const
{
    // TODO: as last set; framed until then.
    return true;
}

void EditBox::setFrame(bool frame)
{
    // TODO: without a frame the text fills the bounds.
    (void)frame;
}

MemoBox::MemoBox(Screen &owner, const Rect &bounds, const Look &look) : Control(owner, makeImpl(bounds))
{
    // TODO: read-only, word-wrapped (looks::wrappedLines), no border, no scroll bars; out of the
    // Tab order but focused by a click, so its text can be selected.
    (void)look;
}

MemoBox::~MemoBox() = default;

void MemoBox::setLines(const std::vector<std::string> &lines)
{
    // TODO: show the lines, each wrapped to the width.
    (void)lines;
}

std::vector<std::string> MemoBox::lines() const
{
    // TODO: the lines as set, unwrapped.
    return {};
}

void MemoBox::setKeepsSelectionVisible(bool keep)
{
    // TODO: keep the selection highlighted after the focus leaves.
    (void)keep;
}

bool MemoBox::keepsSelectionVisible() const
{
    // TODO: as last set; off until then.
    return false;
}

GroupBox::GroupBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, makeImpl(bounds))
    , m_look(look)
{
    // TODO: a frame with the caption in its top edge (looks::groupBox); never focused itself.
    (void)caption;
}

GroupBox::~GroupBox() = default;

RadioButton *GroupBox::checkedButton() const
{
    // TODO: the group's checked button, or nullptr.
    return nullptr;
}

RadioButton::RadioButton(GroupBox &group, const std::string &caption, const Rect &bounds)
    : Control(group.screen(), makeImpl(bounds))
    , m_group(group)
{
    // TODO: a radio button inside the group, bounds relative to it, in the group's look
    // (looks::radioButton). The arrow keys move the check and the focus within the group.
    (void)caption;
}

RadioButton::~RadioButton() = default;

bool RadioButton::isChecked() const
{
    // TODO: checked by setChecked, a click, Space or an arrow key; unchecked when another is.
    return false;
}

void RadioButton::setChecked(bool checked)
{
    // TODO: checking a button unchecks the group's other buttons.
    (void)checked;
}

CheckBox::CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, makeImpl(bounds))
{
    // TODO: a check box with the caption at its right (looks::checkBox); Space toggles it.
    (void)caption;
    (void)look;
}

CheckBox::~CheckBox() = default;

bool CheckBox::isChecked() const
{
    // TODO: as set, or as a click or Space toggled it.
    return false;
}

void CheckBox::setChecked(bool checked)
{
    // TODO: check or uncheck, and repaint.
    (void)checked;
}

SpinField::SpinField(Screen &owner, const Rect &bounds, const Look &look, Bell *bell) : Control(owner, makeImpl(bounds))
{
    // TODO: a text field with two arrows at its right (looks::spinField, spinParts). Typing goes
    // through spin::letsIn (a refused key rings bell, or beep() when there is none); Up, Down
    // and the arrows step through spin::stepped and select the number; a held arrow repeats
    // on spin::Repeat's timing. Focus selects all.
    (void)look;
    (void)bell;
}

SpinField::~SpinField() = default;

std::string SpinField::text() const
{
    // TODO: the field's text, free as pasted.
    return {};
}

void SpinField::setText(const std::string &text)
{
    // TODO: replace the text, unchecked.
    (void)text;
}

int32_t SpinField::value() const
{
    // The rule is the API's own: the text read as a number, 0 when it is not one.
    return strToIntDef(text(), 0);
}

// --- the system ---

const Clock &systemClock()
{
    // TODO: the system's millisecond tick count (wrapping uint32) beside a steady nanosecond
    // count; the one the screens' waits are timed by.
    class StillClock final : public Clock {
    public:
        int64_t nanoseconds() const override { return 0; }
        uint32_t milliseconds() const override { return 0; }
    };
    static const StillClock clock;
    return clock;
}

void dispatchPendingEvents()
{
    // TODO: dispatch every pending event (input, paints, timers) and return; never block.
}

void dispatchEventsWithin(uint32_t maxWaitMs)
{
    // TODO: sleep in the system's wait (never a busy loop) until an event arrives or maxWaitMs
    // pass, then dispatch what is pending.
    (void)maxWaitMs;
}

void showErrorBox(const std::string &message)
{
    // TODO: a modal box, error icon, one OK button, captioned errorBoxCaption(the program's
    // file), showing errorBoxText(message); return when it is closed.
    std::cerr << message << '\n';
}

void announce(const std::string &text)
{
    // TODO: have the screen reader say text at once, cutting short what it was saying, through
    // the toolkit's accessibility bridge; draw nothing. Without a screen reader, nothing.
    (void)text;
}

void beep()
{
    // TODO: the system bell.
}

Script activeLayoutScript()
{
    // TODO: the letters the active keyboard layout types; asked at every step of a round, so
    // kept current as the player switches, never waited for. Unknown where the system cannot
    // tell.
    return Script::Unknown;
}

std::string_view builtInPictureBytes(const std::string &name)
{
    // TODO: the raw bytes of assets/<name> built into the program (PLATFORM_ASSETS lists them),
    // or an empty view; thread-safe.
    (void)name;
    return {};
}

std::vector<std::string> builtInPictureNames()
{
    // TODO: the names of every built-in picture.
    return {};
}

int run(int argc, char **argv, const Program &program)
{
    // TODO: start the window system (none: a plain message and status 1), set the icon and the
    // fonts, call createScreens, then afterFirstPaint once the main screen is first painted (or
    // before the first input); run the loop until the main screen closes, call
    // destroyScreens, return the status. An exception escaping createScreens or afterFirstPaint
    // is printed to standard error and gives status 1.
    (void)argc;
    (void)argv;
    (void)program;
    std::cerr << "korvalen: this backend has no window system yet\n";
    return 1;
}

} // namespace platform
