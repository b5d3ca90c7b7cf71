// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every control of the API over the backend's table, and the input that reaches them.

#include "platform/controls/controlimpl.h"

#include "platform/checkbox.h"
#include "platform/core/bell.h"
#include "platform/core/clock.h"
#include "platform/core/pictures.h"
#include "platform/core/spinmodel.h"
#include "platform/core/utf8.h"
#include "platform/editbox.h"
#include "platform/errorbox.h"
#include "platform/groupbox.h"
#include "platform/intconv.h"
#include "platform/label.h"
#include "platform/memobox.h"
#include "platform/controls/input.h"
#include "platform/controls/screenimpl.h"
#include "platform/picture.h"
#include "platform/picturebutton.h"
#include "platform/shape.h"
#include "platform/spinfield.h"

#include <algorithm>

namespace platform {

namespace {

// Keeps the state of the controls in ControlImpl objects and changes it from two sides: the
// setters the program calls, and the input functions the backend calls. A visible change normally
// ends in ControlImpl::repaint, which updates the native edit if there is one, tells the window
// the state changed and asks for the control's area to be painted. Keys go to the control in
// ScreenImpl::focused. A pointer press is remembered in ScreenImpl::pressed, and moves then go to
// that control until the release. A held count-field arrow also runs a chain of one-shot timers,
// which the release or the control's destructor stops.
ScreenImpl &screenOf(Screen &owner) { return implOf(owner); }

// Runs while a control's base is still being built, so the result has no control pointer yet;
// Control's constructor fills it in.
std::unique_ptr<ControlImpl> makeImpl(Screen &owner, ControlKind kind, const Rect &bounds)
{
    return std::make_unique<ControlImpl>(implOf(owner), kind, bounds);
}

// Within ControlImpl's own methods the name native means the edit member, not this function.
controls::Backend &native() { return controls::backend(); }

// A label is as wide as its text in its font.
Rect labelRect(Point topLeft, const std::string &text, const Font &font)
{
    const looks::Size size = native().measure(font, text);
    return Rect{topLeft.x, topLeft.y, size.width, size.height};
}

// Null when no control has the focus; callers check before they use it.
ControlImpl *focusedImpl(Screen &screen)
{
    Control *focused = implOf(screen).focused;
    return focused ? &implOf(*focused) : nullptr;
}

// The arrow keys, the held arrows and a screen reader's actions all step through here. A zero
// delta leaves the text and the selection as they are. After a real step the whole text is
// selected, so the next typed character replaces the number instead of extending it.
void stepField(ControlImpl &field, int delta)
{
    if (delta == 0)
        return;
    field.text = spin::stepped(field.text, delta);
    field.selectedAll = true;
    field.repaint();
}

// A key that moves the check and the focus among a group's radio buttons, in creation order.
void moveInGroup(ControlImpl &button, int direction)
{
    std::vector<Control *> buttons;
    for (Control *control : button.screen.controls) {
        // The screen keeps one flat list for all its controls, so a group's buttons are picked out
        // by kind and group. Hidden ones are left out, so the check cannot land on a button nobody
        // sees.
        const ControlImpl &impl = implOf(*control);
        if (impl.kind == ControlKind::RadioButton && impl.group == button.group && impl.isShown())
            buttons.push_back(control);
    }
    const auto at = std::find(buttons.begin(), buttons.end(), button.control) - buttons.begin();
    const auto count = ptrdiff_t(buttons.size());
    if (count == 0)
        return;
    // Wraps at both ends. Adding count before the second % is needed because % keeps the sign in
    // C++: with three buttons, going back from index 0 gives -1 % 3 = -1, then -1 + 3 = 2, the
    // last button.
    Control *next = buttons[size_t(((at + direction) % count + count) % count)];
    static_cast<RadioButton *>(next)->setChecked(true);
    button.screen.focus(next);
}

// Ctrl+A in a drawn count field: typing then replaces the whole text.
bool selectAll(ControlImpl &target)
{
    if (target.kind != ControlKind::SpinField)
        return false;
    target.selectedAll = true;
    target.repaint();
    return true;
}

// Edits the text of a control the shared layer draws itself; keyPressed and typed turn away
// controls with a native edit before calling. Space, Backspace and Delete arrive here as
// characters too, so one set of rules covers them. Kinds that take no characters return without a
// repaint.
void typeCharacter(ControlImpl &target, char32_t c)
{
    switch (target.kind) {
    case ControlKind::EditBox:
        // The caret is at the end: Backspace takes the last character; other control
        // characters edit nothing.
        if (target.readOnly || (c < U' ' && c != U'\b') || c == U'\x7f')
            return;
        if (c == U'\b')
            target.text = withoutLastCharacter(target.text);
        else
            target.text += encodeUtf8(std::u32string(1, target.upperCase ? capitalOf(c) : c));
        break;
    case ControlKind::SpinField: {
        const std::u32string typed(1, c);
        // The filter comes before the selection is touched, so a refused character rings and
        // leaves both the text and the selection as they were.
        if (!spin::letsIn(typed, native().decimalSeparator())) {
            if (target.bell)
                target.bell->ring();
            else
                SystemBell().ring();
            break;
        }
        // The caret is at the end: Backspace takes the selection or the last character, Delete
        // only the selection; Tab and Escape edit nothing.
        if (c < U' ' && c != U'\b')
            break;
        // With "12" selected, typing 5 clears the text first and leaves "5"; unselected, it gives
        // "125". Backspace leaves "" when selected and "1" when not. Delete with nothing selected
        // changes nothing, as it is neither removed from the end nor appended.
        if (target.selectedAll) {
            target.text.clear();
        } else if (c == U'\b') {
            target.text = withoutLastCharacter(target.text);
        }
        target.selectedAll = false;
        if (c != U'\b' && c != U'\x7f')
            target.text += encodeUtf8(std::u32string(1, c));
        break;
    }
    case ControlKind::CheckBox:
        if (c == U' ')
            target.checked = !target.checked;
        break;
    default:
        return;
    }
    target.repaint();
}

// Works on decoded characters, not bytes, since a letter outside ASCII takes several bytes in
// UTF-8.
std::string capitals(const std::string &text)
{
    std::u32string characters = decodeUtf8(text);
    for (char32_t &c : characters)
        c = capitalOf(c);
    return encodeUtf8(characters);
}

// A button that shows itself pressed while the left button is held over it.
bool showsPress(const ControlImpl &control)
{
    return control.kind == ControlKind::PictureButton || control.kind == ControlKind::CheckBox
           || control.kind == ControlKind::RadioButton;
}

// Tells whether a point is on the arrow for step: 1 the upper, -1 the lower, 0 either. The halves
// split by integer division: a field with top 100 and height 21 splits at 110, so y = 109 is the
// upper arrow and y = 110 the lower.
bool overArrow(const ControlImpl &field, Point at, int step)
{
    const Rect r = field.screenRect();
    const Rect arrows{r.right() - SpinField::arrowWidth, r.top, SpinField::arrowWidth, r.height};
    if (!arrows.contains(at))
        return false;
    const bool upper = at.y < r.top + r.height / 2;
    return step == 0 || (step > 0) == upper;
}

// One link of the repeat chain: steps the field, then starts the next one-shot timer. The chain
// ends by itself once no arrow is held.
void repeatTick(ControlImpl &field)
{
    // The timer that called this was a one-shot and is spent. Its number is forgotten at once, so
    // that neither the release nor the destructor stops a timer that no longer exists.
    field.repeatTimer = 0;
    if (!field.repeat || !field.repeat->pressedStep())
        return;
    stepField(field, field.repeat->fire());
    // At least 1 ms: a negative wait would turn into a huge unsigned one, as -5 becomes 4294967291
    // ms, about 49 days. The action holds a reference to the field, which is why Control's
    // destructor must stop the timer.
    field.repeatTimer = native().startTimer(uint32_t(std::max<int64_t>(1, field.repeat->msToNext())), true,
                                            [&field] { repeatTick(field); });
}

} // namespace

// --- ControlImpl ---

Rect ControlImpl::screenRect() const
{
    // A radio button's bounds are relative to its group. With the group at (100, 50), a button at
    // (8, 20) is at (108, 70) on the screen. Painting and pointer tests need this rectangle, not
    // bounds.
    if (!group)
        return bounds;
    const Rect outer = implOf(*group).bounds;
    return Rect{outer.left + bounds.left, outer.top + bounds.top, bounds.width, bounds.height};
}

// Tells nothing about the screen itself: a control on a hidden screen still counts as shown here,
// so callers that care check the screen as well.
bool ControlImpl::isShown() const { return visible && (!group || implOf(*group).visible); }

// The one way a state change reaches the outside. The native edit and the screen reader are told
// even when the control is hidden; only the painting is skipped. It uses the control pointer, so
// it must not run before Control's constructor has set that.
void ControlImpl::repaint() const
{
    if (native)
        native->update(*this);
    // What a screen reader is told may have changed with what shows.
    screen.window->stateChanged(*control);
    if (isShown())
        screen.repaint(screenRect());
}

// --- Control ---

Control::Control(Screen &owner, std::unique_ptr<ControlImpl> impl) : m_owner(owner), d(std::move(impl))
{
    // Comes first because the repaint below passes *control to the window.
    d->control = this;
    implOf(owner).addControl(this);
    // The native edit is made before the derived constructor's body runs, so it starts without the
    // look. EditBox and MemoBox therefore repaint once they have set it, which passes it on.
    if (d->kind == ControlKind::EditBox || d->kind == ControlKind::MemoBox)
        d->native = native().edit(*this, *d);
    d->repaint();
}

Control::~Control()
{
    // What showed under the control shows once it is gone (a radio button's group may be gone first).
    ScreenImpl &screen = implOf(m_owner);
    // The group pointer is only compared with the addresses in the screen's list. It is followed,
    // through isShown and screenRect, only when the group is still listed; otherwise it may point
    // at a destroyed object.
    const bool inGroup
        = !d->group || std::find(screen.controls.begin(), screen.controls.end(), d->group) != screen.controls.end();
    const bool shown = inGroup && d->isShown();
    const Rect area = inGroup ? d->screenRect() : Rect{};
    // A pending timer's action refers to this control's state, so it must not fire after the
    // destructor.
    if (d->repeatTimer)
        native().stopTimer(d->repeatTimer);
    screen.window->controlGone(*this);
    d->native.reset();
    // The control leaves the list before its area is repainted, so that the painting no longer
    // finds it. Whether it showed and where was worked out above, while its state could still be
    // asked.
    screen.removeControl(this);
    if (shown)
        screen.repaint(area);
}

Rect Control::geometry() const { return d->bounds; }

void Control::setGeometry(const Rect &rect)
{
    if (rect == d->bounds)
        return;
    // Asks for the old area before the move and the new one after it; without the first, the
    // control's old image would stay behind.
    d->repaint();
    d->bounds = rect;
    d->repaint();
}

bool Control::isVisible() const { return d->visible; }

void Control::setVisible(bool visible)
{
    if (visible == d->visible)
        return;
    // Of the two repaints only one asks for painting: the first when hiding, as the control still
    // shows then, and the second when showing. Both are needed, since the same lines serve either
    // direction.
    d->repaint();
    d->visible = visible;
    d->repaint();
    // Comes after the flag has changed, so the screen already sees the control as hidden.
    if (!visible)
        implOf(m_owner).controlHidden(*this);
}

void Control::setFocus()
{
    // On a hidden screen the control is the one to focus when the screen is shown.
    if (!m_owner.isVisible())
        implOf(m_owner).memory.choose(this);
    if (d->takesFocus())
        implOf(m_owner).focus(this);
}

// Being the screen's focused control is not enough: the screen must be visible, its window must
// have the keyboard and the control must show.
bool Control::hasFocus() const
{
    return implOf(m_owner).focused == this && implOf(m_owner).visible && implOf(m_owner).window->isActive()
           && d->isShown();
}

void Control::setAccessibleName(const std::string &name)
{
    d->accessibleName = name;
    if (d->native)
        d->native->update(*d);
    implOf(m_owner).window->stateChanged(*this);
}

// --- Picture ---

namespace {

// Finds the size before the Control base exists, as the base needs the bounds. If decoding throws,
// no control has yet been added to the screen.
std::unique_ptr<ControlImpl> makePicture(Screen &owner, const std::string &name, Point topLeft)
{
    auto size = builtInPictureSize(name);
    if (!size) {
        // Decoded at once, so a picture that cannot be is reported now.
        const PixelImage &image = builtInPicture(name);
        size = std::pair{image.width, image.height};
    }
    auto impl = makeImpl(owner, ControlKind::Picture, Rect{topLeft.x, topLeft.y, size->first, size->second});
    impl->pictureName = name;
    return impl;
}

} // namespace

Picture::Picture(Screen &owner, const std::string &name, Point topLeft)
    : Control(owner, makePicture(owner, name, topLeft))
{
}

Picture::~Picture() = default;

bool Picture::isStretched() const { return implOf(*this).stretched; }

// Changes only how the picture is drawn within its bounds; the bounds stay as they are.
void Picture::setStretched(bool stretch)
{
    implOf(*this).stretched = stretch;
    implOf(*this).repaint();
}

bool Picture::fillsClientArea() const { return implOf(*this).fillsClientArea; }

void Picture::setFillsClientArea(bool fill)
{
    implOf(*this).fillsClientArea = fill;
    // Takes the client area as it is at this moment. Turning the flag off leaves the geometry as
    // it was last set.
    if (fill)
        setGeometry(implOf(screen()).window->clientRect());
}

// --- Shape ---

Shape::Shape(Screen &owner, const Rect &bounds) : Control(owner, makeImpl(owner, ControlKind::Shape, bounds)) { }

Shape::~Shape() = default;

Colour Shape::brushColour() const { return implOf(*this).brush; }

void Shape::setBrushColour(Colour colour)
{
    if (colour == implOf(*this).brush)
        return;
    implOf(*this).brush = colour;
    implOf(*this).repaint();
}

Colour Shape::penColour() const { return implOf(*this).pen; }

void Shape::setPenColour(Colour colour)
{
    if (colour == implOf(*this).pen)
        return;
    implOf(*this).pen = colour;
    implOf(*this).repaint();
}

// --- Label ---

Label::Label(Screen &owner, Point topLeft, const std::string &text, const Look &look)
    : Control(owner, makeImpl(owner, ControlKind::Label, labelRect(topLeft, text, look.font)))
{
    implOf(*this).text = text;
    implOf(*this).look = look;
}

Label::~Label() = default;

std::string Label::text() const { return implOf(*this).text; }

void Label::setText(const std::string &text)
{
    ControlImpl &impl = implOf(*this);
    if (text == impl.text)
        return;
    // The new text is stored before the geometry changes, since setGeometry repaints and may cause
    // the label to be painted.
    impl.text = text;
    setGeometry(labelRect(Point{impl.bounds.left, impl.bounds.top}, text, impl.look.font));
    // Needed when the new text measures the same as the old one: setGeometry then returns early
    // and repaints nothing.
    impl.repaint();
}

// --- PictureButton ---

PictureButton::PictureButton(Screen &owner, const std::string &faceName, const std::string &word, Point topLeft)
    : Control(owner, makeImpl(owner, ControlKind::PictureButton, Rect{topLeft.x, topLeft.y, buttonWidth, buttonHeight}))
{
    // The result is dropped on purpose: the call makes a face that cannot be decoded fail here, at
    // construction, and not at the first painting.
    builtInPicture(faceName);
    implOf(*this).pictureName = faceName;
    implOf(*this).accessibleName = word;
}

PictureButton::~PictureButton() = default;

void PictureButton::setAction(std::function<void()> action) { implOf(*this).action = std::move(action); }

// Pointer releases and a screen reader's press both end here. With no action set it does nothing.
void PictureButton::click()
{
    // A copy: the action may replace itself or destroy the button.
    const std::function<void()> action = implOf(*this).action;
    if (action)
        runGuarded(action);
}

// --- EditBox ---

EditBox::EditBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, makeImpl(owner, ControlKind::EditBox, bounds))
{
    implOf(*this).look = look;
    implOf(*this).repaint();
}

EditBox::~EditBox() = default;

std::string EditBox::text() const { return implOf(*this).text; }

void EditBox::setText(const std::string &text)
{
    ControlImpl &impl = implOf(*this);
    const bool same = text == impl.text;
    impl.text = text;
    // Told even when the text is the same as before, unlike the repaint below.
    if (impl.native)
        impl.native->textSet(text);
    // A native edit shows its own text, so the same text again changes nothing on the screen.
    if (same && impl.native)
        return;
    impl.repaint();
}

bool EditBox::isUpperCase() const { return implOf(*this).upperCase; }

// Affects only what is typed or edited from now on. The present text stays as it is, so there is
// nothing to repaint, and setText does not change case either.
void EditBox::setUpperCase(bool upper) { implOf(*this).upperCase = upper; }

bool EditBox::isReadOnly() const { return implOf(*this).readOnly; }

void EditBox::setReadOnly(bool readOnly)
{
    implOf(*this).readOnly = readOnly;
    implOf(*this).repaint();
}

bool EditBox::hasFrame() const { return implOf(*this).frame; }

void EditBox::setFrame(bool frame)
{
    implOf(*this).frame = frame;
    implOf(*this).repaint();
}

// --- MemoBox ---

MemoBox::MemoBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, makeImpl(owner, ControlKind::MemoBox, bounds))
{
    implOf(*this).look = look;
    implOf(*this).repaint();
}

MemoBox::~MemoBox() = default;

void MemoBox::setLines(const std::vector<std::string> &lines)
{
    implOf(*this).lines = lines;
    implOf(*this).repaint();
}

std::vector<std::string> MemoBox::lines() const { return implOf(*this).lines; }

void MemoBox::setKeepsSelectionVisible(bool keep)
{
    implOf(*this).keepsSelection = keep;
    implOf(*this).repaint();
}

bool MemoBox::keepsSelectionVisible() const { return implOf(*this).keepsSelection; }

// --- GroupBox and RadioButton ---

GroupBox::GroupBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, makeImpl(owner, ControlKind::GroupBox, bounds))
    , m_look(look)
{
    implOf(*this).text = caption;
    implOf(*this).look = look;
}

GroupBox::~GroupBox() = default;

// The buttons belong to the screen's list, not to the group, so the whole list is searched. Null
// when no button is checked.
RadioButton *GroupBox::checkedButton() const
{
    for (Control *control : implOf(*this).screen.controls) {
        const ControlImpl &impl = implOf(*control);
        if (impl.kind == ControlKind::RadioButton && impl.group == this && impl.checked)
            return static_cast<RadioButton *>(control);
    }
    return nullptr;
}

namespace {

// The look is copied from the group here, once.
std::unique_ptr<ControlImpl> makeButton(GroupBox &group, const std::string &caption, const Rect &bounds)
{
    auto impl = makeImpl(group.screen(), ControlKind::RadioButton, bounds);
    impl->group = &group;
    impl->text = caption;
    impl->look = group.look();
    return impl;
}

} // namespace

RadioButton::RadioButton(GroupBox &group, const std::string &caption, const Rect &bounds)
    : Control(group.screen(), makeButton(group, caption, bounds))
    , m_group(group)
{
}

RadioButton::~RadioButton() = default;

bool RadioButton::isChecked() const { return implOf(*this).checked; }

void RadioButton::setChecked(bool checked)
{
    // Clearing every checked button of the group first, this one included, keeps at most one
    // checked. Unchecking clears only this button and may leave the group with none.
    if (checked) {
        for (Control *control : implOf(*this).screen.controls) {
            ControlImpl &impl = implOf(*control);
            if (impl.kind == ControlKind::RadioButton && impl.group == &m_group && impl.checked) {
                impl.checked = false;
                impl.repaint();
            }
        }
    }
    implOf(*this).checked = checked;
    implOf(*this).repaint();
}

// --- CheckBox ---

CheckBox::CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look)
    : Control(owner, makeImpl(owner, ControlKind::CheckBox, bounds))
{
    implOf(*this).text = caption;
    implOf(*this).look = look;
}

CheckBox::~CheckBox() = default;

bool CheckBox::isChecked() const { return implOf(*this).checked; }

void CheckBox::setChecked(bool checked)
{
    implOf(*this).checked = checked;
    implOf(*this).repaint();
}

// --- SpinField ---

SpinField::SpinField(Screen &owner, const Rect &bounds, const Look &look, Bell *bell)
    : Control(owner, makeImpl(owner, ControlKind::SpinField, bounds))
{
    implOf(*this).look = look;
    // May be null, and then the system bell rings. The field keeps only the pointer and uses it
    // when a key is refused, so the bell must outlive the field.
    implOf(*this).bell = bell;
    // Only count fields get a repeat, so code that uses it checks the kind first or tests the
    // pointer.
    implOf(*this).repeat = std::make_unique<spin::Repeat>(systemClock());
}

SpinField::~SpinField() = default;

std::string SpinField::text() const { return implOf(*this).text; }

void SpinField::setText(const std::string &text)
{
    implOf(*this).text = text;
    // Typing after this adds to the new text instead of replacing it.
    implOf(*this).selectedAll = false;
    implOf(*this).repaint();
}

int32_t SpinField::value() const { return spin::valueOf(text()); }

// --- input ---

bool controls::keyPressed(Screen &screen, Key key)
{
    ControlImpl *target = focusedImpl(screen);
    if (!target) {
        // No control has the focus: the keys reach the screen, where Tab still enters the order.
        if (key != Key::Tab && key != Key::BackTab)
            return false;
        implOf(screen).moveFocus(key == Key::Tab);
        return true;
    }
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        target->screen.moveFocus(key == Key::Tab);
        return true;
    case Key::Space:
        // A native edit handles its own editing keys. Its changed text comes back through
        // editChanged, so handling the key here as well would edit twice.
        if (target->native)
            return false;
        typeCharacter(*target, U' ');
        return true;
    case Key::Backspace:
    case Key::Delete:
        if (target->native)
            return false;
        typeCharacter(*target, key == Key::Backspace ? U'\b' : U'\x7f');
        return true;
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right: {
        // Up means opposite signs below: among radio buttons it goes back to the earlier one, in a
        // count field it adds one. Left and Right do nothing in a count field.
        const bool back = key == Key::Up || key == Key::Left;
        if (target->kind == ControlKind::RadioButton) {
            moveInGroup(*target, back ? -1 : 1);
            return true;
        }
        if (target->kind == ControlKind::SpinField && (key == Key::Up || key == Key::Down)) {
            stepField(*target, key == Key::Up ? 1 : -1);
            return true;
        }
        return false;
    }
    case Key::SelectAll:
        return selectAll(*target);
    case Key::Enter:
    case Key::Home:
    case Key::End:
    case Key::Escape:
        return false;
    }
    return false;
}

void controls::typed(Screen &screen, char32_t character)
{
    if (ControlImpl *target = focusedImpl(screen); target && !target->native)
        typeCharacter(*target, character);
}

// Only a focused count field without a native edit takes pasted text. It goes in whole, replacing
// a selected text or added at the end; spin::letsIn is asked only about typed characters.
void controls::pasted(Screen &screen, const std::string &text)
{
    ControlImpl *target = focusedImpl(screen);
    if (!target || target->native || target->kind != ControlKind::SpinField)
        return;
    if (target->selectedAll)
        target->text.clear();
    target->selectedAll = false;
    target->text += text;
    target->repaint();
}

// Selects the focused count field's text, so that typing replaces it. Other controls are left
// alone.
void controls::activated(Screen &screen)
{
    ControlImpl *target = focusedImpl(screen);
    if (!target || target->kind != ControlKind::SpinField || target->selectedAll)
        return;
    target->selectedAll = true;
    target->repaint();
}

void controls::pointerPressed(Screen &screen, Point at)
{
    ScreenImpl &impl = implOf(screen);
    Control *control = impl.controlAt(at);
    // Set even when nothing was hit, so an earlier press does not linger. From now until the
    // release, moves go to this control wherever the pointer is.
    impl.pressed = control;
    if (!control)
        return;
    ControlImpl &target = implOf(*control);
    if (target.takesFocus())
        impl.focus(control);
    // Focus by the pointer puts the caret where it points: nothing is selected.
    if (target.kind == ControlKind::SpinField)
        target.selectedAll = false;
    if (showsPress(target)) {
        target.pressed = true;
        target.repaint();
    } else if (target.kind == ControlKind::SpinField && overArrow(target, at, 0)) {
        // The same split as in overArrow: above the middle counts up, the rest down. The first
        // step is not made here; it comes from the timer or from the release.
        const int step = at.y < target.screenRect().top + target.screenRect().height / 2 ? 1 : -1;
        target.repeat->press(step);
        target.repeatTimer
            = native().startTimer(uint32_t(target.repeat->msToNext()), true, [&target] { repeatTick(target); });
        target.repaint();
    }
}

namespace {

// The picture button under the pointer shows raised.
void hover(ScreenImpl &screen, Control *control)
{
    // Other kinds have no raised look, so being over them counts as being over nothing. That also
    // lowers the button the pointer has just left.
    if (control && implOf(*control).kind != ControlKind::PictureButton)
        control = nullptr;
    if (control == screen.hovered)
        return;
    if (screen.hovered) {
        implOf(*screen.hovered).hovered = false;
        implOf(*screen.hovered).repaint();
    }
    screen.hovered = control;
    if (control) {
        implOf(*control).hovered = true;
        implOf(*control).repaint();
    }
}

} // namespace

void controls::pointerMoved(Screen &screen, Point at)
{
    ScreenImpl &impl = implOf(screen);
    // While a button is held, no other control is raised: only the pressed one hears of the
    // movement.
    if (!impl.pressed) {
        hover(impl, impl.controlAt(at));
        return;
    }
    ControlImpl &target = implOf(*impl.pressed);
    // Asks about the arrow that was pressed, not either of them: sliding from the upper to the
    // lower one counts as leaving.
    if (target.kind == ControlKind::SpinField && target.repeat->pressedStep())
        target.repeat->pointerOver(overArrow(target, at, target.repeat->pressedStep()));
    if (target.kind == ControlKind::PictureButton) {
        // Held down, it shows sunken while the pointer is over it and flat once it is not.
        const bool over = target.screenRect().contains(at);
        target.pressed = over;
        hover(impl, over ? impl.pressed : nullptr);
    } else if (showsPress(target)) {
        target.pressed = target.screenRect().contains(at);
    }
    target.repaint();
}

void controls::pointerLeft(Screen &screen)
{
    ScreenImpl &impl = implOf(screen);
    hover(impl, nullptr);
    // Only the look is undone. ScreenImpl::pressed stays, so coming back with the button still
    // held shows the control pressed again.
    if (impl.pressed && showsPress(implOf(*impl.pressed))) {
        implOf(*impl.pressed).pressed = false;
        implOf(*impl.pressed).repaint();
    }
}

void controls::pointerReleased(Screen &screen, Point at)
{
    ScreenImpl &impl = implOf(screen);
    // Cleared before anything else, so the screen no longer refers to the control when an action
    // below destroys it.
    Control *control = std::exchange(impl.pressed, nullptr);
    if (!control)
        return;
    ControlImpl &target = implOf(*control);
    // A control hidden while it was held does not act, even with the pointer over its place.
    const bool over = target.isShown() && target.screenRect().contains(at);
    switch (target.kind) {
    case ControlKind::PictureButton:
        target.pressed = false;
        target.repaint();
        // Must be the last use of the button in this case: the action may destroy it, so the
        // pressed look is cleared and repainted first.
        if (over)
            static_cast<PictureButton *>(control)->click();
        break;
    case ControlKind::CheckBox:
        target.pressed = false;
        if (over)
            target.checked = !target.checked;
        target.repaint();
        break;
    case ControlKind::RadioButton:
        target.pressed = false;
        target.repaint();
        if (over)
            static_cast<RadioButton *>(control)->setChecked(true);
        break;
    case ControlKind::SpinField:
        if (target.repeat->pressedStep()) {
            // The step is read before release is called, since overArrow needs to know which arrow
            // was held. What release returns is the last step to make, and stepField ignores a
            // zero.
            const int step = target.repeat->pressedStep();
            stepField(target, target.repeat->release(overArrow(target, at, step)));
            // Stops the repeat that is still waiting and forgets its number, so the destructor
            // does not stop it a second time.
            if (target.repeatTimer)
                native().stopTimer(std::exchange(target.repeatTimer, 0));
            target.repaint();
        }
        break;
    default:
        break;
    }
}

// Takes the whole text after an edit in a native field and returns the text the control keeps, for
// the edit to match. A read-only box gives back its old text. With upper case on, "ab" is kept and
// returned as "AB".
std::string controls::editChanged(Control &edit, const std::string &text)
{
    ControlImpl &impl = implOf(edit);
    if (impl.kind != ControlKind::EditBox || impl.readOnly)
        return impl.text;
    impl.text = impl.upperCase ? capitals(text) : text;
    // Only the screen reader is told. A full repaint would call the native edit's update while it
    // is still reporting this change.
    impl.screen.window->stateChanged(edit);
    return impl.text;
}

// Brings the shared focus in line when the toolkit has moved its own to an edit. A control that is
// hidden or takes no focus is ignored.
void controls::nativeFocus(Control &control)
{
    ScreenImpl &screen = implOf(control.screen());
    if (implOf(control).takesFocus() && implOf(control).isShown())
        screen.focus(&control);
}

// --- what a screen reader is told ---

accessible::Description controls::describe(const Control &control)
{
    const ControlImpl &impl = implOf(control);
    // Stricter than isShown alone: on a hidden screen nothing is described as shown or focused.
    // Unlike hasFocus, it does not ask whether the window is active.
    const bool shown = impl.isShown() && impl.screen.visible;
    const bool focused = impl.screen.focused == &control && shown;
    switch (impl.kind) {
    case ControlKind::PictureButton:
        return accessible::pictureButton(impl.accessibleName, shown);
    case ControlKind::EditBox:
        return accessible::editBox(impl.accessibleName, impl.text, impl.readOnly, focused, shown);
    case ControlKind::MemoBox:
        return accessible::memoBox(impl.accessibleName, impl.lines, focused, shown);
    case ControlKind::GroupBox:
        return accessible::groupBox(impl.text, shown);
    case ControlKind::RadioButton:
        return accessible::radioButton(impl.text, impl.checked, focused, shown);
    case ControlKind::CheckBox:
        return accessible::checkBox(impl.text, impl.checked, focused, shown);
    case ControlKind::SpinField:
        return accessible::spinField(impl.accessibleName, impl.text, focused, shown);
    case ControlKind::Label:
        return accessible::label(impl.text, impl.accessibleName, shown);
    case ControlKind::Picture:
    case ControlKind::Shape:
        break;
    }
    return accessible::graphic(shown);
}

void controls::doAction(Control &control, accessible::Action action)
{
    // The control is described afresh and only an action it offers now is carried out, so a
    // request based on an outdated description does nothing.
    const std::vector<accessible::Action> offered = describe(control).actions;
    if (std::find(offered.begin(), offered.end(), action) == offered.end())
        return;
    ControlImpl &impl = implOf(control);
    switch (impl.kind) {
    case ControlKind::PictureButton:
        static_cast<PictureButton &>(control).click();
        break;
    case ControlKind::RadioButton:
        static_cast<RadioButton &>(control).setChecked(true);
        break;
    case ControlKind::CheckBox:
        impl.checked = !impl.checked;
        impl.repaint();
        break;
    case ControlKind::SpinField:
        // Any offered action other than Increase counts down by one.
        stepField(impl, action == accessible::Action::Increase ? 1 : -1);
        break;
    default:
        break;
    }
}

} // namespace platform
