// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/accessibletree.h"

#include "platform/controls/controlimpl.h"
#include "platform/controls/input.h"
#include "platform/win32/native.h"
#include "platform/win32/screenwindow.h"

#include <oleacc.h>

#include <algorithm>
#include <map>
#include <new>
#include <vector>

// The screen window's IAccessible (MSAA). Its children are the screen's shown controls with
// something to say (controls::describe), in creation order: a native edit is its window's own
// object (the system's), every drawn control a simple element of this object. A control's
// child id is its place among all the screen's controls, plus one, so an id stays the same
// while controls are hidden and shown; the children are enumerated through IEnumVARIANT. The
// window itself is the system's client object. Everything is looked up at each call, so an
// object a screen reader keeps after the screen is gone only fails. Calls arrive through COM on
// the screen's thread, from its event loop.

namespace platform::win32 {

namespace {

using CreateStdFn = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
using FromWindowFn = HRESULT(WINAPI *)(HWND, DWORD, REFIID, void **);
using LresultFn = LRESULT(WINAPI *)(REFIID, WPARAM, LPUNKNOWN);

// Looks a function of oleacc.dll up by name at run time. The callers keep the pointer in a static,
// so the lookup runs once for each function, and they test it for null before use.
template <typename Fn> Fn oleacc(const char *name) { return reinterpret_cast<Fn>(systemFunction(L"oleacc.dll", name)); }

// There is no default case, so a compiler with switch warnings can point at a Role added without a
// line here. A Graphic leaves the switch and takes the role at the end.
LONG roleOf(accessible::Role role)
{
    switch (role) {
    case accessible::Role::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case accessible::Role::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case accessible::Role::Text:
        return ROLE_SYSTEM_TEXT;
    case accessible::Role::Grouping:
        return ROLE_SYSTEM_GROUPING;
    case accessible::Role::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case accessible::Role::CheckBox:
        return ROLE_SYSTEM_CHECKBUTTON;
    case accessible::Role::SpinBox:
        return ROLE_SYSTEM_SPINBUTTON;
    case accessible::Role::Graphic:
        break;
    }
    return ROLE_SYSTEM_GRAPHIC;
}

// Builds the MSAA state bits from the description alone. A hidden label gives READONLY, INVISIBLE
// and UNAVAILABLE together; a shown, focusable, checked check box gives FOCUSABLE and CHECKED.
// Whether the window has the keyboard is not known here, so get_accState takes FOCUSED away
// afterwards where needed.
LONG stateOf(const accessible::Description &description)
{
    const accessible::State &state = description.state;
    // Static text reads as read-only, as the system's own does.
    LONG flags = description.role == accessible::Role::Label ? STATE_SYSTEM_READONLY : 0;
    // A control that is not shown cannot be used either (an object kept from before).
    if (!state.shown)
        flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
    if (state.focusable)
        flags |= STATE_SYSTEM_FOCUSABLE;
    if (state.focused)
        flags |= STATE_SYSTEM_FOCUSED;
    if (state.checked)
        flags |= STATE_SYSTEM_CHECKED;
    if (state.readOnly)
        flags |= STATE_SYSTEM_READONLY;
    return flags;
}

// Both the name of the default action and the running of it ask this, so a drawn control names an
// action exactly when accDoDefaultAction would accept it.
bool offers(const accessible::Description &d, accessible::Action action)
{
    return std::find(d.actions.begin(), d.actions.end(), action) != d.actions.end();
}

// The default action's name, as the system's own controls name theirs.
const wchar_t *actionName(const accessible::Description &d)
{
    // Null here becomes S_FALSE with no string in get_accDefaultAction.
    if (!offers(d, accessible::Action::Press))
        return nullptr;
    switch (d.role) {
    case accessible::Role::RadioButton:
        return L"Check";
    case accessible::Role::CheckBox:
        // The name tells what the next press does, so a checked box offers to be unchecked.
        return d.state.checked ? L"Uncheck" : L"Check";
    default:
        return L"Press";
    }
}

// Graphics are left out of the tree: they are not enumerated and their ids do not resolve. They
// still take up a number, so with a button, a graphic and a check box the readable ids are 1 and
// 3.
bool readable(const accessible::Description &d) { return d.role != accessible::Role::Graphic; }

// The failure a COM call reports when what it runs throws: no exception crosses the loop.
template <typename Body> HRESULT guarded(Body body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The string belongs to the caller once it is handed out, as COM has it for out parameters.
HRESULT giveText(const std::wstring &text, BSTR *out)
{
    if (!out)
        return E_POINTER;
    *out = newBstr(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// No such text (a description, a help text): S_FALSE and no string.
HRESULT noText(BSTR *out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return S_FALSE;
}

// The variant is taken as a pure out parameter: what it held before is overwritten, not cleared.
HRESULT giveLong(LONG value, VARIANT *out)
{
    if (!out)
        return E_POINTER;
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

// Gives the system's object for a whole window, used for the native edits. On success the caller
// holds a reference and has to release it or pass it on.
HRESULT windowObject(HWND window, IDispatch **out)
{
    static const auto fromWindow = oleacc<FromWindowFn>("AccessibleObjectFromWindow");
    if (!fromWindow)
        return E_FAIL;
    return fromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch), reinterpret_cast<void **>(out));
}

// Runs a call on the accessible object of a native edit's window. The object is borrowed for the
// length of the call and released right after, so the call must not keep it. A success code that
// comes without an object is turned into E_FAIL, so the call is not run on null.
template <typename Call> HRESULT onWindow(HWND window, Call call)
{
    IDispatch *dispatch = nullptr;
    HRESULT result = windowObject(window, &dispatch);
    if (FAILED(result) || !dispatch)
        return FAILED(result) ? result : E_FAIL;
    IAccessible *object = nullptr;
    result = dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void **>(&object));
    dispatch->Release();
    if (FAILED(result) || !object)
        return FAILED(result) ? result : E_FAIL;
    result = call(*object);
    object->Release();
    return result;
}

// A native edit's own object does not know the child ids of this tree. A request for child 3 that
// lands on an edit must therefore go on as a request for the edit itself.
VARIANT selfId()
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// The screen's controls: its child id, and the shown ones a screen reader finds.
LONG idOf(const Screen &screen, const Control &control)
{
    // The third control in creation order has id 3, and resolve() takes the one off again. A
    // control that is not in the list gives 0, which is CHILDID_SELF, so the id then stands for
    // the window.
    const std::vector<Control *> &all = controls::controlsOf(screen);
    const auto at = std::find(all.begin(), all.end(), &control);
    return at == all.end() ? 0 : static_cast<LONG>(at - all.begin()) + 1;
}

// The list is built anew at each call, and a place in it is not a child id. With the second of
// three readable controls hidden, the places 0 and 1 hold the ids 1 and 3.
std::vector<Control *> shownChildren(const Screen &screen)
{
    std::vector<Control *> shown;
    for (Control *control : controls::controlsOf(screen)) {
        const accessible::Description d = controls::describe(*control);
        if (readable(d) && d.state.shown)
            shown.push_back(control);
    }
    return shown;
}

// One COM object with two interfaces and a single reference count. Most methods turn the child id
// into one of three cases through resolve(): the window itself goes to the system's object, a
// native edit to its window's object, and a drawn control is answered from its description. The
// only state that changes is the reference count and the place of the enumeration.
class ScreenAccessible final : public IAccessible, public IEnumVARIANT {
public:
    // Takes over the caller's reference to the system's object, which the destructor gives back.
    ScreenAccessible(HWND window, IAccessible *system) : m_window(window), m_system(system) { }
    ~ScreenAccessible() { m_system->Release(); }
    ScreenAccessible(const ScreenAccessible &) = delete;
    ScreenAccessible &operator=(const ScreenAccessible &) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (!out)
            return E_POINTER;
        // Both bases derive from IUnknown, so the cast has to name one of them. Using the
        // IAccessible side each time keeps the IUnknown pointer the same for every query, which is
        // how COM clients compare objects.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        if (iid == __uuidof(IEnumVARIANT)) {
            *out = static_cast<IEnumVARIANT *>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first because the member is gone after the delete.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    // IEnumVARIANT: the shown children, each a window's object or a simple element's id.
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT *items, ULONG *fetched) override
    {
        // Goes on from m_next in a freshly built list. With five shown children and three wanted,
        // the first call gives three and S_OK, the second gives two and S_FALSE. Once the window
        // is gone it gives none.
        return guarded([&] {
            if (!items)
                return E_POINTER;
            ULONG given = 0;
            if (ScreenWindow *screen = live()) {
                const std::vector<Control *> shown = shownChildren(screen->screen);
                while (given < wanted && m_next < shown.size()) {
                    // Marked empty before it is filled, so a child that fails leaves no stray type
                    // in the caller's array.
                    items[given].vt = VT_EMPTY;
                    // The place does not move past a child that failed, so the next call starts
                    // with that same child.
                    if (FAILED(childVariant(*screen, *shown[m_next], &items[given])))
                        break;
                    ++given;
                    ++m_next;
                }
            }
            if (fetched)
                *fetched = given;
            return given == wanted ? S_OK : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override
    {
        // Going past the end stops at the end. With five shown children and the place at 4,
        // skipping 3 makes 7, which is set back to 5 and answered with S_FALSE.
        const ScreenWindow *screen = live();
        const size_t total = screen ? shownChildren(screen->screen).size() : 0;
        m_next += count;
        if (m_next <= total)
            return S_OK;
        m_next = total;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_next = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT **out) override
    {
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }

    // IDispatch: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override { return m_system->get_accParent(parent); }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        // Counts the same list that Next() walks. Hidden controls and graphics are not in it, so
        // the count can be smaller than the highest valid child id.
        return guarded([&] {
            if (!count)
                return E_POINTER;
            const ScreenWindow *screen = live();
            if (!screen)
                return E_FAIL;
            *count = static_cast<LONG>(shownChildren(screen->screen).size());
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch **child) override
    {
        return guarded([&] {
            if (!child)
                return E_POINTER;
            *child = nullptr;
            const Child found = resolve(id);
            // Found by id, not by place among the shown children. For an edit the caller receives
            // the window's object with its reference.
            if (found.edit)
                return windowObject(found.edit, child);
            // A simple element is no object of its own: the caller asks this one with its id.
            return found.control ? S_FALSE : E_INVALIDARG;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR *name) override
    {
        return ask(id, &IAccessible::get_accName, name,
                   [&](const accessible::Description &d) { return giveText(widen(d.name), name); });
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR *value) override
    {
        return ask(id, &IAccessible::get_accValue, value, [&](const accessible::Description &d) {
            // An empty value is reported as no value at all, not as an empty string.
            if (d.value.empty())
                return noText(value);
            return giveText(widen(d.value), value);
        });
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR *text) override
    {
        return ask(id, &IAccessible::get_accDescription, text,
                   [&](const accessible::Description &) { return noText(text); });
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT *role) override
    {
        return ask(id, &IAccessible::get_accRole, role,
                   [&](const accessible::Description &d) { return giveLong(roleOf(d.role), role); });
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT *state) override
    {
        return ask(id, &IAccessible::get_accState, state, [&](const accessible::Description &d) {
            LONG flags = stateOf(d);
            // Focused only while the window has the keyboard, as the system's controls are.
            const ScreenWindow *screen = live();
            if (!screen || !screen->isActive())
                flags &= ~STATE_SYSTEM_FOCUSED;
            return giveLong(flags, state);
        });
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR *help) override
    {
        return ask(id, &IAccessible::get_accHelp, help, [&](const accessible::Description &) { return noText(help); });
    }

    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT id, LONG *topic) override
    {
        // This method has two out parameters and takes the id between them, so it cannot go
        // through ask() and repeats the same three cases by hand.
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return m_system->get_accHelpTopic(file, id, topic);
            if (found.edit)
                return onWindow(found.edit, [&](IAccessible &a) { return a.get_accHelpTopic(file, selfId(), topic); });
            return found.control ? S_FALSE : E_INVALIDARG;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR *shortcut) override
    {
        return ask(id, &IAccessible::get_accKeyboardShortcut, shortcut,
                   [&](const accessible::Description &) { return noText(shortcut); });
    }

    // The control with the shared focus, while the window has the keyboard.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        return guarded([&] {
            if (!focus)
                return E_POINTER;
            focus->vt = VT_EMPTY;
            ScreenWindow *screen = live();
            if (!screen)
                return E_FAIL;
            const Control *focused = controls::focusedControl(screen->screen);
            // When the window lacks the keyboard, nothing is focused or the focus is on a graphic,
            // the system's object for the window gives the answer.
            if (!screen->isActive() || !focused || !readable(controls::describe(*focused)))
                return m_system->get_accFocus(focus);
            return childVariant(*screen, *focused, focus);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        return m_system->get_accSelection(selection);
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR *action) override
    {
        return ask(id, &IAccessible::get_accDefaultAction, action, [&](const accessible::Description &d) {
            const wchar_t *name = actionName(d);
            return name ? giveText(name, action) : noText(action);
        });
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override
    {
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return m_system->accSelect(flags, id);
            if (found.edit)
                return onWindow(found.edit, [&](IAccessible &a) { return a.accSelect(flags, selfId()); });
            // Tested after the edit case, since an edit also has its control set. What is left
            // here is an id that did not resolve.
            if (!found.control)
                return E_INVALIDARG;
            // A drawn control that takes the focus takes it; nothing is selected.
            const accessible::Description d = controls::describe(*found.control);
            // The flags must be SELFLAG_TAKEFOCUS and nothing else. A combination with a selection
            // flag is refused as a whole, as is a control that is hidden or cannot take the focus.
            if (flags != SELFLAG_TAKEFOCUS || !d.state.focusable || !d.state.shown)
                return DISP_E_MEMBERNOTFOUND;
            found.control->setFocus();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT id) override
    {
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return m_system->accLocation(left, top, width, height, id);
            if (found.edit)
                return onWindow(found.edit,
                                [&](IAccessible &a) { return a.accLocation(left, top, width, height, selfId()); });
            if (!found.control)
                return E_INVALIDARG;
            if (!left || !top || !width || !height)
                return E_POINTER;
            // In screen coordinates: the window may lie anywhere on the desktop.
            const RECT device = found.screen->toDevice(controls::screenRect(*found.control));
            // The device rectangle counts from the window's client area. A control from 40 to 140
            // across, in a client area that begins at 300 on the desktop, is reported with left
            // 340 and width 100; only the corner needs the conversion.
            POINT corner{device.left, device.top};
            ClientToScreen(m_window, &corner);
            *left = corner.x;
            *top = corner.y;
            *width = device.right - device.left;
            *height = device.bottom - device.top;
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        return guarded([&] {
            if (!end)
                return E_POINTER;
            end->vt = VT_EMPTY;
            const Child found = resolve(start);
            if (!found.self && !found.control)
                return E_INVALIDARG;
            // The window's own neighbours are outside this tree, so moves other than to the first
            // or last child are left to the system's object.
            if (found.self && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
                return m_system->accNavigate(direction, start, end);
            // Moves go by the place among the shown children, not by id, so hidden controls and
            // graphics are stepped over. With the ids 1, 3 and 4 shown, next from id 3 goes from
            // place 1 to place 2, which is id 4; next from there makes 3 and ends below with
            // S_FALSE.
            const std::vector<Control *> shown = shownChildren(found.screen->screen);
            const auto at = found.control ? std::find(shown.begin(), shown.end(), found.control) : shown.end();
            const long place = at == shown.end() ? -1 : long(at - shown.begin());
            long target = -1;
            if (found.self)
                target = direction == NAVDIR_FIRSTCHILD ? 0 : long(shown.size()) - 1;
            else if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
                return S_FALSE; // no children below a child
            else if (place < 0)
                return S_FALSE; // a control not shown has no neighbours
            else if (direction == NAVDIR_NEXT)
                target = place + 1;
            else if (direction == NAVDIR_PREVIOUS)
                target = place - 1;
            else
                return E_NOTIMPL;
            // Also catches a screen without shown children: the first child would be place 0 of a
            // list of none, the last child place -1.
            if (target < 0 || target >= long(shown.size()))
                return S_FALSE;
            return childVariant(*found.screen, *shown[size_t(target)], end);
        });
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *at) override
    {
        return guarded([&] {
            if (!at)
                return E_POINTER;
            at->vt = VT_EMPTY;
            ScreenWindow *screen = live();
            if (!screen)
                return E_FAIL;
            // The point arrives in desktop coordinates. It is first made relative to the client
            // area and then brought to layout units, in which controlAt() looks controls up.
            POINT client{x, y};
            ScreenToClient(m_window, &client);
            RECT area{};
            GetClientRect(m_window, &area);
            if (!PtInRect(&area, client))
                return S_FALSE;
            const Control *control
                = controls::controlAt(screen->screen, Point{screen->layout(client.x), screen->layout(client.y)});
            if (control && readable(controls::describe(*control)))
                return childVariant(*screen, *control, at);
            // Over a graphic or the bare background the hit is the window itself.
            return giveLong(CHILDID_SELF, at);
        });
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override
    {
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return m_system->accDoDefaultAction(id);
            if (found.edit)
                return onWindow(found.edit, [&](IAccessible &a) { return a.accDoDefaultAction(selfId()); });
            if (!found.control)
                return E_INVALIDARG;
            const accessible::Description d = controls::describe(*found.control);
            if (!offers(d, accessible::Action::Press))
                return DISP_E_MEMBERNOTFOUND;
            // Run from the loop, as a click is: the action may hold a whole round, and the
            // screen reader's call returns at once.
            return PostMessageW(m_window, defaultActionMessage, static_cast<WPARAM>(accessible::Action::Press),
                                reinterpret_cast<LPARAM>(found.control))
                       ? S_OK
                       : E_FAIL;
        });
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // As first made it stands for an id that did not resolve. Callers test self, then edit, then
    // control: edit is set only along with control, so testing control first would treat a native
    // edit as a drawn one.
    struct Child {
        bool self = false;
        Control *control = nullptr;
        HWND edit = nullptr; // the control's native edit
        ScreenWindow *screen = nullptr;
    };

    // Asked at each call instead of keeping a pointer, since this object can outlive the window.
    // Null means the screen is gone, and the callers fail or act as if there were no children.
    ScreenWindow *live() const { return IsWindow(m_window) ? ScreenWindow::fromWindow(m_window) : nullptr; }

    // Turns a child id into what it stands for. A hidden control still resolves, so its state can
    // be read as invisible; a graphic does not.
    Child resolve(const VARIANT &id) const
    {
        Child found;
        ScreenWindow *screen = live();
        if (!screen || id.vt != VT_I4)
            return found;
        found.screen = screen;
        if (id.lVal == CHILDID_SELF) {
            found.self = true;
            return found;
        }
        const std::vector<Control *> &all = controls::controlsOf(screen->screen);
        // The lower bound is tested before the cast, which would turn a negative id into a huge
        // number. With four controls, id 4 is index 3 and id 5 is refused.
        if (id.lVal < 1 || size_t(id.lVal) > all.size())
            return found;
        Control *control = all[size_t(id.lVal - 1)];
        if (!readable(controls::describe(*control)))
            return found;
        found.control = control;
        found.edit = screen->editWindow(*control);
        return found;
    }

    // The one form in which a child is handed out: an edit as an object whose reference passes to
    // the caller, a drawn control as its plain id.
    static HRESULT childVariant(const ScreenWindow &screen, const Control &control, VARIANT *out)
    {
        if (HWND edit = screen.editWindow(control)) {
            IDispatch *dispatch = nullptr;
            const HRESULT result = windowObject(edit, &dispatch);
            if (FAILED(result))
                return result;
            out->vt = VT_DISPATCH;
            out->pdispVal = dispatch;
            return S_OK;
        }
        return giveLong(idOf(screen.screen, control), out);
    }

    // A property: the window's own from the system's object, a native edit's from its
    // window's object, a drawn control's from its description.
    template <typename Out, typename FromDescription>
    HRESULT ask(VARIANT id, HRESULT (STDMETHODCALLTYPE IAccessible::*property)(VARIANT, Out *), Out *out,
                FromDescription fromDescription)
    {
        // The caller names the property twice: as a member of IAccessible, called on the system's
        // objects, and as a function of the description for drawn controls. The description is
        // taken at each call, so no answer is older than the question.
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return (m_system->*property)(id, out);
            if (found.edit)
                return onWindow(found.edit, [&](IAccessible &a) { return (a.*property)(selfId(), out); });
            if (!found.control)
                return E_INVALIDARG;
            return fromDescription(controls::describe(*found.control));
        });
    }

    // Starts at one for the creator, clientAccessible(), which releases it after handing the
    // object over.
    ULONG m_references = 1;
    HWND m_window;
    IAccessible *m_system;
    // An index into the list of shown children, not a child id. The list may change between two
    // calls, so it is compared with the current size before use.
    size_t m_next = 0; // the enumeration's place
};

// What each control last told, so a change raises the events that fit it.
std::map<const Control *, accessible::Description> &told()
{
    // The keys are addresses. accessibleGone() has to remove a control's entry before the control
    // dies, or a later control at the same address would be compared with the old one.
    static std::map<const Control *, accessible::Description> descriptions;
    return descriptions;
}

// The id must be one that resolve() understands, as a listener uses it to ask the window's client
// object about the child.
void raise(const ScreenWindow &screen, DWORD event, LONG id) { NotifyWinEvent(event, screen.window, OBJID_CLIENT, id); }

} // namespace

// Makes a new object for each request and packs it into the message result for the wp given. Zero
// means that no object could be made.
LRESULT clientAccessible(ScreenWindow &screen, WPARAM wp)
{
    static const auto createStd = oleacc<CreateStdFn>("CreateStdAccessibleObject");
    static const auto lresult = oleacc<LresultFn>("LresultFromObject");
    if (!createStd || !lresult)
        return 0;
    startCom();
    IAccessible *system = nullptr;
    if (FAILED(createStd(screen.window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&system)))
        || !system)
        return 0;
    // Allocated without throwing, so that a failure can still release the system's object here.
    auto *object = new (std::nothrow) ScreenAccessible(screen.window, system);
    if (!object) {
        system->Release();
        return 0;
    }
    // LresultFromObject keeps a reference of its own, so the creator's is released whether or not
    // it succeeded.
    const LRESULT result = lresult(__uuidof(IAccessible), wp, static_cast<IAccessible *>(object));
    object->Release();
    // A failure comes back as an error HRESULT in the result's low 32 bits and is turned into
    // zero, so it is not passed on as an object.
    return FAILED(static_cast<HRESULT>(result)) ? 0 : result;
}

// Reports only for a visible window that has the keyboard. No control means that the focus is on
// the window itself, and a focused graphic raises nothing.
void focusEvent(ScreenWindow &screen, const Control *control)
{
    if (!IsWindowVisible(screen.window) || !screen.isActive())
        return;
    if (!control) {
        raise(screen, EVENT_OBJECT_FOCUS, CHILDID_SELF);
        return;
    }
    if (readable(controls::describe(*control)))
        raise(screen, EVENT_OBJECT_FOCUS, idOf(screen.screen, *control));
}

void accessibleChange(ScreenWindow &screen, const Control &control)
{
    // A native edit's window raises its own events.
    if (screen.editWindow(control))
        return;
    // Compares the description now with the one last recorded and raises an event for each kind of
    // difference. A check box in which only the checked state changed raises a single STATECHANGE.
    const accessible::Description now = controls::describe(control);
    // A control without a record has nothing to compare with, so the first call just stores its
    // description.
    const auto [entry, first] = told().try_emplace(&control, now);
    if (first)
        return;
    // The record is renewed before the tests below, so changes made while the window is hidden are
    // not raised later as if they were new.
    const accessible::Description before = std::exchange(entry->second, now);
    if (before == now || !IsWindowVisible(screen.window) || (!readable(before) && !readable(now)))
        return;
    const LONG id = idOf(screen.screen, control);
    if (before.state.shown != now.state.shown)
        raise(screen, now.state.shown ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, id);
    if (before.name != now.name)
        raise(screen, EVENT_OBJECT_NAMECHANGE, id);
    if (before.value != now.value)
        raise(screen, EVENT_OBJECT_VALUECHANGE, id);
    // Shown and focused are made equal in the copies, because events of their own tell of them.
    // What still differs is a change of another state.
    accessible::State was = before.state, is = now.state;
    was.shown = is.shown;
    was.focused = is.focused; // told by the focus event
    if (was != is)
        raise(screen, EVENT_OBJECT_STATECHANGE, id);
}

// Records the starting point of the screen's drawn controls without raising events, so the first
// later change is compared with what was shown. An older record is replaced.
void accessibleShown(ScreenWindow &screen)
{
    for (const Control *control : controls::controlsOf(screen.screen))
        if (!screen.editWindow(*control))
            told()[control] = controls::describe(*control);
}

// To be called while the control is still in the screen's list, since its description and id are
// read here. The erase stands first in the condition, so the record goes even when no event is
// raised; a control with no record raises none.
void accessibleGone(ScreenWindow &screen, const Control &control)
{
    if (told().erase(&control) && IsWindowVisible(screen.window) && controls::describe(control).state.shown
        && !screen.editWindow(control))
        raise(screen, EVENT_OBJECT_DESTROY, idOf(screen.screen, control));
}

} // namespace platform::win32
