// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/accessibletree.h"

#include "platform/win32/controlimpl.h"

#include <oleacc.h>

#include <algorithm>
#include <new>
#include <vector>

// The screen window's IAccessible (MSAA). Its children are, first, the window's own child
// windows, each a full object of the system's (CreateStdAccessibleObject), then one simple
// element per shown graphic control with something to say (accessible::Description): child
// ids count through both. The window itself is the system's client object. Everything is
// looked up by window at each call, so an object a screen reader keeps after the screen is gone
// only fails. Calls arrive through COM on the screen's thread, from its event loop.

namespace platform {

namespace {

using CreateStdFn = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
using FromWindowFn = HRESULT(WINAPI *)(HWND, DWORD, REFIID, void **);
using LresultFn = LRESULT(WINAPI *)(REFIID, WPARAM, LPUNKNOWN);

template <typename Fn> Fn oleacc(const char *name)
{
    return reinterpret_cast<Fn>(win32::systemFunction(L"oleacc.dll", name));
}

std::vector<HWND> childWindows(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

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

LONG stateOf(const accessible::Description &description)
{
    const accessible::State &state = description.state;
    // Static text reads as read-only, as the system's own does.
    LONG flags = description.role == accessible::Role::Label ? STATE_SYSTEM_READONLY : 0;
    if (!state.shown)
        flags |= STATE_SYSTEM_INVISIBLE;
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

HRESULT giveText(const std::wstring &text, BSTR *out)
{
    if (!out)
        return E_POINTER;
    *out = win32::newBstr(text);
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

HRESULT giveLong(LONG value, VARIANT *out)
{
    if (!out)
        return E_POINTER;
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

class ScreenAccessible final : public IAccessible {
public:
    ScreenAccessible(HWND window, IAccessible *system) : m_window(window), m_system(system) { }
    ~ScreenAccessible() { m_system->Release(); }
    ScreenAccessible(const ScreenAccessible &) = delete;
    ScreenAccessible &operator=(const ScreenAccessible &) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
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
        return guarded([&] {
            if (!count)
                return E_POINTER;
            const ScreenImpl *screen = live();
            if (!screen)
                return E_FAIL;
            *count = static_cast<LONG>(childWindows(m_window).size() + screen->readableGraphics().size());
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
            if (found.window)
                return windowObject(found.window, child);
            // A simple element is no object of its own: the caller asks this one with its id.
            return found.element ? S_FALSE : E_INVALIDARG;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR *name) override
    {
        return ask(id, &IAccessible::get_accName, name,
                   [&](const accessible::Description &d) { return giveText(win32::widen(d.name), name); });
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR *value) override
    {
        return ask(id, &IAccessible::get_accValue, value, [&](const accessible::Description &d) {
            if (d.value.empty())
                return noText(value);
            return giveText(win32::widen(d.value), value);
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
        return ask(id, &IAccessible::get_accState, state,
                   [&](const accessible::Description &d) { return giveLong(stateOf(d), state); });
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR *help) override
    {
        return ask(id, &IAccessible::get_accHelp, help, [&](const accessible::Description &) { return noText(help); });
    }

    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT id, LONG *topic) override
    {
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return m_system->get_accHelpTopic(file, id, topic);
            if (found.window)
                return onWindow(found.window, [&](IAccessible &a) { return a.get_accHelpTopic(file, self(), topic); });
            return found.element ? S_FALSE : E_INVALIDARG;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR *shortcut) override
    {
        return ask(id, &IAccessible::get_accKeyboardShortcut, shortcut,
                   [&](const accessible::Description &) { return noText(shortcut); });
    }

    // Only windowed controls take the focus: the system's object says which.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override { return m_system->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        return m_system->get_accSelection(selection);
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR *action) override
    {
        return ask(id, &IAccessible::get_accDefaultAction, action, [&](const accessible::Description &d) {
            if (std::find(d.actions.begin(), d.actions.end(), accessible::Action::Press) == d.actions.end())
                return noText(action);
            return giveText(L"Press", action);
        });
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override
    {
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return m_system->accSelect(flags, id);
            if (found.window)
                return onWindow(found.window, [&](IAccessible &a) { return a.accSelect(flags, self()); });
            // Graphic controls never take the focus, nor are they selected.
            return found.element ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
        });
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT id) override
    {
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return m_system->accLocation(left, top, width, height, id);
            if (found.window)
                return onWindow(found.window,
                                [&](IAccessible &a) { return a.accLocation(left, top, width, height, self()); });
            if (!found.element)
                return E_INVALIDARG;
            if (!left || !top || !width || !height)
                return E_POINTER;
            const RECT device = found.screen->toDevice(found.element->geometry());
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
            if (!found.self && !found.window && !found.element)
                return E_INVALIDARG;
            LONG count = 0;
            get_accChildCount(&count);
            LONG target = 0;
            if (found.self && direction == NAVDIR_FIRSTCHILD)
                target = 1;
            else if (found.self && direction == NAVDIR_LASTCHILD)
                target = count;
            else if (found.self)
                return m_system->accNavigate(direction, start, end);
            else if (direction == NAVDIR_NEXT)
                target = found.id + 1;
            else if (direction == NAVDIR_PREVIOUS)
                target = found.id - 1;
            else if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
                return S_FALSE; // no children below a child
            else
                return E_NOTIMPL;
            if (target < 1 || target > count)
                return S_FALSE;
            return childVariant(target, end);
        });
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *at) override
    {
        return guarded([&] {
            if (!at)
                return E_POINTER;
            at->vt = VT_EMPTY;
            const ScreenImpl *screen = live();
            if (!screen)
                return E_FAIL;
            POINT client{x, y};
            ScreenToClient(m_window, &client);
            RECT area{};
            GetClientRect(m_window, &area);
            if (!PtInRect(&area, client))
                return S_FALSE;
            // Child windows lie above everything the screen paints.
            HWND child = ChildWindowFromPointEx(m_window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            const std::vector<HWND> windows = childWindows(m_window);
            if (child && child != m_window) {
                const auto index = std::find(windows.begin(), windows.end(), child) - windows.begin();
                return childVariant(static_cast<LONG>(index) + 1, at);
            }
            const Point point{screen->layout(client.x), screen->layout(client.y)};
            const std::vector<GraphicImpl *> elements = screen->readableGraphics();
            for (size_t i = elements.size(); i-- > 0;) {
                if (elements[i]->geometry().contains(point))
                    return giveLong(static_cast<LONG>(windows.size() + i) + 1, at);
            }
            return giveLong(CHILDID_SELF, at);
        });
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override
    {
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return m_system->accDoDefaultAction(id);
            if (found.window)
                return onWindow(found.window, [&](IAccessible &a) { return a.accDoDefaultAction(self()); });
            if (!found.element)
                return E_INVALIDARG;
            const accessible::Description d = found.element->description();
            if (std::find(d.actions.begin(), d.actions.end(), accessible::Action::Press) == d.actions.end())
                return DISP_E_MEMBERNOTFOUND;
            // Run from the loop, as a click is: the action may hold a whole round, and the
            // screen reader's call returns at once.
            return PostMessageW(m_window, win32::defaultActionMessage, 0, reinterpret_cast<LPARAM>(found.element))
                       ? S_OK
                       : E_FAIL;
        });
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    struct Child {
        bool self = false;
        LONG id = 0;
        HWND window = nullptr;
        GraphicImpl *element = nullptr;
        const ScreenImpl *screen = nullptr;
    };

    static VARIANT self()
    {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = CHILDID_SELF;
        return v;
    }

    const ScreenImpl *live() const { return IsWindow(m_window) ? ScreenImpl::fromWindow(m_window) : nullptr; }

    Child resolve(const VARIANT &id) const
    {
        Child found;
        const ScreenImpl *screen = live();
        if (!screen || id.vt != VT_I4)
            return found;
        found.id = id.lVal;
        found.screen = screen;
        if (id.lVal == CHILDID_SELF) {
            found.self = true;
            return found;
        }
        const std::vector<HWND> windows = childWindows(m_window);
        if (id.lVal < 1)
            return found;
        const auto index = static_cast<size_t>(id.lVal - 1);
        if (index < windows.size()) {
            found.window = windows[index];
            return found;
        }
        const std::vector<GraphicImpl *> elements = screen->readableGraphics();
        if (index - windows.size() < elements.size())
            found.element = elements[index - windows.size()];
        return found;
    }

    static HRESULT windowObject(HWND window, IDispatch **out)
    {
        static const auto fromWindow = oleacc<FromWindowFn>("AccessibleObjectFromWindow");
        if (!fromWindow)
            return E_FAIL;
        return fromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                          reinterpret_cast<void **>(out));
    }

    template <typename Call> static HRESULT onWindow(HWND window, Call call)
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

    HRESULT childVariant(LONG id, VARIANT *out) const
    {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = id;
        const Child found = resolve(v);
        if (found.window) {
            IDispatch *dispatch = nullptr;
            const HRESULT result = windowObject(found.window, &dispatch);
            if (FAILED(result))
                return result;
            out->vt = VT_DISPATCH;
            out->pdispVal = dispatch;
            return S_OK;
        }
        return found.element ? giveLong(id, out) : S_FALSE;
    }

    // A property: the window's own from the system's object, a child window's from its
    // object, a graphic control's from its description.
    template <typename Out, typename FromDescription>
    HRESULT ask(VARIANT id, HRESULT (STDMETHODCALLTYPE IAccessible::*property)(VARIANT, Out *), Out *out,
                FromDescription fromDescription)
    {
        return guarded([&] {
            const Child found = resolve(id);
            if (found.self)
                return (m_system->*property)(id, out);
            if (found.window)
                return onWindow(found.window, [&](IAccessible &a) { return (a.*property)(self(), out); });
            if (!found.element)
                return E_INVALIDARG;
            return fromDescription(found.element->description());
        });
    }

    ULONG m_references = 1;
    HWND m_window;
    IAccessible *m_system;
};

} // namespace

std::vector<GraphicImpl *> ScreenImpl::readableGraphics() const
{
    std::vector<GraphicImpl *> shown;
    for (GraphicImpl *control : graphics) {
        if (control->isVisible() && control->description().role != accessible::Role::Graphic)
            shown.push_back(control);
    }
    return shown;
}

LRESULT win32::clientAccessible(ScreenImpl &screen, WPARAM wp)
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
    auto *object = new (std::nothrow) ScreenAccessible(screen.window, system);
    if (!object) {
        system->Release();
        return 0;
    }
    const LRESULT result = lresult(__uuidof(IAccessible), wp, object);
    object->Release();
    return FAILED(static_cast<HRESULT>(result)) ? 0 : result;
}

} // namespace platform
