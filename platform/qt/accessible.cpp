// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/accessible.h"

#include "platform/controls/controlimpl.h"
#include "platform/controls/input.h"
#include "platform/groupbox.h"
#include "platform/qt/convert.h"
#include "platform/qt/nativeedit.h"
#include "platform/qt/screenwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <map>

namespace platform::qt {

namespace {

using accessible::Action;
using accessible::Description;
using accessible::Role;

// Drawn controls a screen reader is told of: the rest are Qt's own widgets or say nothing.
bool isDrawnAndSpoken(const Control &control)
{
    const ControlImpl &impl = implOf(control);
    // Tested before describing: a control with a native widget is reported by Qt's own interface
    // and would otherwise be announced twice.
    if (impl.native)
        return false;
    const Role role = controls::describe(control).role;
    return role != Role::Graphic;
}

QAccessible::Role qtRole(Role role)
{
    // An EditableText result has further effects: interface_cast then offers the text interface,
    // and state() may report the control as editable.
    switch (role) {
    case Role::PushButton:
        return QAccessible::Button;
    case Role::Text:
    case Role::SpinBox:
        // The count field is read as the text it is typed into, as its line edit was.
        return QAccessible::EditableText;
    case Role::Label:
        return QAccessible::StaticText;
    case Role::Grouping:
        return QAccessible::Grouping;
    case Role::RadioButton:
        return QAccessible::RadioButton;
    case Role::CheckBox:
        return QAccessible::CheckBox;
    case Role::Graphic:
        break;
    }
    return QAccessible::Graphic;
}

// Declared ahead because DrawnControl hands out the interfaces of its relatives, while interfaceOf
// needs the complete class to create one.
QAccessibleInterface *interfaceOf(Control &control);
std::map<const Control *, QAccessible::Id> &registered();

// One drawn control before a screen reader, its every answer from the shared description.
class DrawnControl final : public QAccessibleInterface,
                           public QAccessibleActionInterface,
                           public QAccessibleTextInterface {
public:
    // The description taken here is the baseline that tellStateChanged compares with. The control
    // is held by reference, so forgetAccessible must run before the control is destroyed.
    explicit DrawnControl(Control &control) : m_control(control), m_last(controls::describe(control)) { }

    Control &control() const { return m_control; }
    // Returned by value, so tellStateChanged can keep the old description while setLast replaces
    // it.
    Description last() const { return m_last; }
    void setLast(const Description &description) { m_last = description; }

    bool isValid() const override { return true; }
    // No QObject stands behind a drawn control, which is why events about it are built from the
    // interface itself.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return screenWidget(m_control.screen())->windowHandle(); }

    QAccessibleInterface *parent() const override
    {
        // Must agree with the child lists: a control in a group is a child of that group and is
        // left out of ScreenAccessible's own list.
        if (GroupBox *group = implOf(m_control).group)
            return interfaceOf(*group);
        return QAccessible::queryAccessibleInterface(screenWidget(m_control.screen()));
    }
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        // The list is built anew on each call, so it follows controls as they come and go; an
        // index outside it gives nullptr.
        const std::vector<Control *> all = children();
        return index >= 0 && index < int(all.size()) ? interfaceOf(*all[size_t(index)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<Control *> all = children();
        for (size_t i = 0; i < all.size(); ++i) {
            // Comparing pointers works because interfaceOf returns the same interface for a
            // control until it is forgotten. It may create the interfaces of siblings on the way.
            if (interfaceOf(*all[i]) == child)
                return int(i);
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (Control *button : children()) {
            QAccessibleInterface *inside = interfaceOf(*button);
            // Both the point and rect() are in global coordinates, so no conversion is needed.
            if (inside->rect().contains(x, y))
                return inside;
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        Control *focused = controls::focusedControl(m_control.screen());
        for (Control *button : children()) {
            if (button == focused)
                return interfaceOf(*button);
        }
        return nullptr;
    }

    // A group labels its radio buttons, as a group box labels the widgets in it.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match
                                                                          = QAccessible::AllRelations) const override
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> related;
        // The two directions mirror each other: with three radio buttons in a group, each button
        // names the group as its label, and the group names all three as labelled by it.
        if (GroupBox *group = implOf(m_control).group; group && (match & QAccessible::Label))
            related.append({interfaceOf(*group), QAccessible::Label});
        if (match & QAccessible::Labelled) {
            for (Control *button : children())
                related.append({interfaceOf(*button), QAccessible::Labelled});
        }
        return related;
    }

    QString text(QAccessible::Text t) const override
    {
        const Description d = controls::describe(m_control);
        switch (t) {
        case QAccessible::Name:
            return toQString(d.name);
        case QAccessible::Value:
            return toQString(d.value);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        const Rect r = controls::screenRect(m_control);
        const QWidget *window = screenWidget(m_control.screen());
        // The shared rectangle is relative to the window: a control at (10, 20) in a window whose
        // origin is at (300, 200) is reported at (310, 220).
        return QRect(window->mapToGlobal(QPoint(r.left, r.top)), QSize(r.width, r.height));
    }
    QAccessible::Role role() const override { return qtRole(controls::describe(m_control).role); }
    QAccessible::State state() const override
    {
        const accessible::State s = controls::describe(m_control).state;
        QAccessible::State state;
        state.invisible = !s.shown;
        state.offscreen = !s.shown;
        state.focusable = s.focusable;
        // A screen keeps its focused control while another window is active, so the window must be
        // active too before the control counts as focused.
        state.focused = s.focused && screenWidget(m_control.screen())->isActiveWindow();
        state.checkable = s.checkable;
        state.checked = s.checked;
        state.readOnly = s.readOnly;
        state.multiLine = s.multiLine;
        // Tied to the mapped role, so a read-only count field still has the text role but is not
        // reported as editable.
        state.editable = qtRole(controls::describe(m_control).role) == QAccessible::EditableText && !s.readOnly;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts matter: each base class lies at its own address within the object, and the
        // caller turns the void pointer straight back into the interface it asked for.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        // The class implements the text methods for every control, but only those with a text role
        // may offer them; a button must not appear to hold text.
        if (type == QAccessible::TextInterface && role() == QAccessible::EditableText)
            return static_cast<QAccessibleTextInterface *>(this);
        return nullptr;
    }

    // --- actions ---
    QStringList actionNames() const override
    {
        QStringList names;
        const Description d = controls::describe(m_control);
        for (const Action action : d.actions) {
            switch (action) {
            case Action::Press:
                // Both names lead to the same Press action in doAction; only the wording differs,
                // for controls that are switched rather than pushed.
                names << (d.role == Role::PushButton ? pressAction() : toggleAction());
                break;
            case Action::Increase:
                names << increaseAction();
                break;
            case Action::Decrease:
                names << decreaseAction();
                break;
            }
        }
        // Focus is not among the shared actions, so it is added here and handled separately in
        // doAction.
        if (d.state.focusable)
            names << setFocusAction();
        return names;
    }
    void doAction(const QString &name) override
    {
        if (name == setFocusAction()) {
            m_control.setFocus();
            return;
        }
        // Any name other than the focus, increase and decrease actions counts as Press, which
        // covers both the press and toggle names.
        const Action action = name == increaseAction()   ? Action::Increase
                              : name == decreaseAction() ? Action::Decrease
                                                         : Action::Press;
        // Run from the event loop, as a button's animated click is: the action may wait in a
        // modal box, and the screen reader waits for the call's reply.
        Control *control = &m_control;
        // The window is the timer's context object, so Qt drops the call if the window is
        // destroyed first.
        QTimer::singleShot(0, screenWidget(m_control.screen()), [control, action] {
            // The control may have gone before the timer fires. The pointer serves only as a
            // lookup key until it is found, and forgetAccessible removes that key.
            if (registered().contains(control))
                controls::doAction(*control, action);
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // --- text, for the count field ---
    QString value() const { return toQString(controls::describe(m_control).value); }
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // Only index 0 can exist and it spans the whole value: "12" gives start 0 and end 2.
        // Otherwise both ends stay 0.
        if (index == 0 && implOf(m_control).selectedAll && selectionCount() > 0)
            *end = int(value().size());
    }
    int selectionCount() const override
    {
        // The selection counts only while the control has the focus and there is text to select,
        // so it is either one full selection or none.
        return implOf(m_control).selectedAll && !value().isEmpty()
                       && controls::focusedControl(m_control.screen()) == &m_control
                   ? 1
                   : 0;
    }
    // Requests to change the selection or the caret are accepted and ignored.
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    // No caret position is tracked here, so the end of the text is reported.
    int cursorPosition() const override { return int(value().size()); }
    void setCursorPosition(int) override { }
    // The end is exclusive: for "1234", start 1 and end 3 give "23".
    QString text(int start, int end) const override { return value().mid(start, end - start); }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    // Reports an empty range at the offset and no attributes.
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = offset;
        *end = offset;
        return {};
    }

private:
    // A group's radio buttons; nothing for the others.
    std::vector<Control *> children() const
    {
        std::vector<Control *> buttons;
        if (implOf(m_control).kind != ControlKind::GroupBox)
            return buttons;
        for (Control *control : controls::controlsOf(m_control.screen())) {
            // The same spoken test as in ScreenAccessible::drawn, so that each spoken control
            // turns up in exactly one of the two lists.
            if (implOf(*control).group == &m_control && isDrawnAndSpoken(*control))
                buttons.push_back(control);
        }
        return buttons;
    }

    Control &m_control;
    Description m_last;
};

// Keyed by address, so an entry must go with its control; otherwise a later control at the same
// address would be given the old interface.
std::map<const Control *, QAccessible::Id> &registered()
{
    static std::map<const Control *, QAccessible::Id> ids;
    return ids;
}

QAccessibleInterface *interfaceOf(Control &control)
{
    auto &ids = registered();
    if (const auto found = ids.find(&control); found != ids.end())
        return QAccessible::accessibleInterface(found->second);
    auto *drawn = new DrawnControl(control);
    // Once registered the interface belongs to Qt's cache, and it is released by id in
    // forgetAccessible, not with delete.
    ids[&control] = QAccessible::registerAccessibleInterface(drawn);
    return drawn;
}

// Looks up without creating, so that a change to a control nobody has asked about costs no
// interface. The cast holds because interfaceOf, the only place that adds ids, registers only
// DrawnControl objects.
DrawnControl *existingInterface(const Control &control)
{
    const auto found = registered().find(&control);
    return found == registered().end() ? nullptr
                                       : static_cast<DrawnControl *>(QAccessible::accessibleInterface(found->second));
}

// The screen's window: its own widgets (the native edits) and the drawn controls outside a group.
class ScreenAccessible final : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget *widget, Screen &screen)
        : QAccessibleWidget(widget, QAccessible::Window)
        , m_screen(screen)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(drawn().size()); }
    QAccessibleInterface *child(int index) const override
    {
        // Qt's own children come first and the drawn controls after them: with 2 widgets and 3
        // drawn controls, index 3 is the second drawn one. indexOfChild must keep the same order.
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        const std::vector<Control *> all = drawn();
        const size_t at = size_t(index - own);
        return at < all.size() ? interfaceOf(*all[at]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<Control *> all = drawn();
        for (size_t i = 0; i < all.size(); ++i) {
            if (interfaceOf(*all[i]) == child)
                return QAccessibleWidget::childCount() + int(i);
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Qt's own widgets take precedence over the drawn controls at the same point.
        if (QAccessibleInterface *own = QAccessibleWidget::childAt(x, y))
            return own;
        const std::vector<Control *> all = drawn();
        // Searched from the end, so the later of two overlapping controls wins. For a radio button
        // in a group this gives the group, whose own childAt then finds the button.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            QAccessibleInterface *inside = interfaceOf(**it);
            if (inside->rect().contains(x, y))
                return inside;
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        Control *focused = controls::focusedControl(m_screen);
        // A focused radio button is returned directly even though it is a child of its group.
        // Native edits fall through to Qt's own answer.
        if (focused && isDrawnAndSpoken(*focused))
            return interfaceOf(*focused);
        return QAccessibleWidget::focusChild();
    }

private:
    std::vector<Control *> drawn() const
    {
        std::vector<Control *> top;
        for (Control *control : controls::controlsOf(m_screen)) {
            // Grouped controls are left to their group's child list; listing them here too would
            // give them two places in the tree.
            if (!implOf(*control).group && isDrawnAndSpoken(*control))
                top.push_back(control);
        }
        return top;
    }

    Screen &m_screen;
};

QAccessibleInterface *screenFactory(const QString &, QObject *object)
{
    auto *widget = dynamic_cast<ScreenWidget *>(object);
    // Returning nullptr for other objects lets Qt go on to its other interface factories.
    return widget ? new ScreenAccessible(widget, widget->screen()) : nullptr;
}

// Qt reports a change of "showing" alone; the cache of the screen reader's AT-SPI library keeps
// "visible" as it first read it, and Orca wants both. Sent on Qt's own connection to the
// accessibility bus, so it comes from the object Qt serves.
void tellVisible(QAccessibleInterface &interface, bool visible)
{
    // This looks up an existing connection by name and opens none, so without Qt's bridge it is
    // not connected and nothing is sent.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    const QString prefix = QStringLiteral("/org/a11y/atspi/accessible/");
    // The object path ends in Qt's unique id for the interface, so the signal refers to the same
    // object as Qt's own events.
    QDBusMessage signal
        = QDBusMessage::createSignal(prefix + QString::number(QAccessible::uniqueId(&interface)),
                                     QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // The last argument identifies the application's root object as a pair of bus name and path.
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(prefix + QStringLiteral("root"));
    root.endStructure();
    // The arguments are positional: the state's name, 1 or 0 for its new value, an unused number,
    // a filler variant and the root reference.
    signal << QStringLiteral("visible") << int(visible) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(root);
    bus.send(signal);
}

void tellShown(QAccessibleInterface *interface, bool shown)
{
    if (!interface)
        return;
    // Qt's own show or hide event goes first, then the "visible" change it does not send.
    QAccessibleEvent event(interface, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
    tellVisible(*interface, shown);
}

} // namespace

void installScreenFactory()
{
    // The static initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = (QAccessible::installFactory(screenFactory), true);
    (void)installed;
}

void tellShownWithWindow(const Screen &screen, bool shown)
{
    // Done even when no screen reader is active, so that one started later still finds the drawn
    // controls.
    installScreenFactory();
    if (!QAccessible::isActive())
        return;
    QWidget *window = screenWidget(screen);
    for (QWidget *child : window->findChildren<QWidget *>()) {
        // Separate windows among the children are skipped. isVisibleTo asks whether the child
        // would show along with the window, so the test also works while the window itself is
        // hidden.
        if (child->isWindow() || !child->isVisibleTo(window))
            continue;
        QAccessibleEvent event(child, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
        if (QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(child))
            tellVisible(*interface, shown);
    }
    for (Control *control : controls::controlsOf(screen)) {
        if (isDrawnAndSpoken(*control) && implOf(*control).isShown()) {
            DrawnControl *drawn = static_cast<DrawnControl *>(interfaceOf(*control));
            // Brings the baseline up to date, so tellStateChanged does not later report the same
            // change again.
            drawn->setLast(controls::describe(*control));
            tellShown(drawn, shown);
        }
    }
}

void tellFocusMoved(Control *control)
{
    if (!QAccessible::isActive() || !control || !isDrawnAndSpoken(*control))
        return;
    // Focus set on a screen that is not visible is not announced.
    if (!control->screen().isVisible())
        return;
    auto *drawn = static_cast<DrawnControl *>(interfaceOf(*control));
    // The new focus state goes into the baseline here; tellStateChanged itself sends no event for
    // focus.
    drawn->setLast(controls::describe(*control));
    QAccessibleEvent event(drawn, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void tellStateChanged(Control &control)
{
    // Only a control a screen reader (or a test) has asked about has an interface to tell.
    DrawnControl *drawn = existingInterface(control);
    if (!drawn || !isDrawnAndSpoken(control))
        return;
    const Description now = controls::describe(control);
    const Description before = drawn->last();
    if (now == before)
        return;
    // Stored before any event is sent, so a call that re-enters while an event is handled finds no
    // difference and repeats nothing.
    drawn->setLast(now);
    if (now.name != before.name) {
        QAccessibleEvent event(drawn, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (now.value != before.value) {
        // The whole value is reported as replaced from position 0: going from 9 to 10 removes "9"
        // and inserts "10".
        QAccessibleTextUpdateEvent event(drawn, 0, toQString(before.value), toQString(now.value));
        QAccessible::updateAccessibility(&event);
    }
    if (now.state.checked != before.state.checked) {
        // This marks which state changed, not its new value; the listener reads that from state().
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(drawn, changed);
        QAccessible::updateAccessibility(&event);
    }
    // Other differences in the description, such as a change to read-only, update the baseline
    // without an event.
    if (now.state.shown != before.state.shown)
        tellShown(drawn, now.state.shown);
}

void forgetAccessible(const Control &control)
{
    auto &ids = registered();
    const auto found = ids.find(&control);
    // A control that was never asked about has no interface to remove.
    if (found == ids.end())
        return;
    const QAccessible::Id id = found->second;
    // The entry goes before the interface is deleted, so no lookup can reach a deleted one; the id
    // is copied first because erasing invalidates the iterator.
    ids.erase(found);
    QAccessible::deleteAccessibleInterface(id);
}

} // namespace platform::qt
