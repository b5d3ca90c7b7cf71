// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboardlayout.h"

#include "platform/core/keymapscripts.h"
#include "platform/qt/waylandlayout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <X11/XKBlib.h>

namespace platform::qt {

namespace {

// Follows the X keyboard extension's current group on a connection of its own, which the
// event loop watches: a layout switch arrives as an event, so asking costs no round trip.
class XkbLayout final : public QObject {
public:
    XkbLayout()
    {
        int error = 0, major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
        display = XkbOpenDisplay(nullptr, &eventBase, &error, &major, &minor, &reason);
        if (!display)
            return;
        XkbSelectEvents(display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                        XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
        XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
        readKeymap();
        readGroup();
        notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &XkbLayout::readEvents);
        readEvents();
    }

    ~XkbLayout() override
    {
        delete notifier; // before the connection it watches
        if (display)
            XCloseDisplay(display);
    }

    Script script() const { return groupScripts.of(group); }

private:
    // Each group's script from its letter keys' first-level keysyms.
    void readKeymap()
    {
        groupScripts = KeymapScripts();
        XkbDescPtr keymap = XkbGetMap(display, XkbKeySymsMask | XkbKeyTypesMask, XkbUseCoreKbd);
        if (!keymap)
            return;
        for (int key = keymap->min_key_code; key <= keymap->max_key_code; ++key) {
            for (int g = 0; g < XkbKeyNumGroups(keymap, key) && g < XkbNumKbdGroups; ++g)
                groupScripts.add(g, XkbKeySymEntry(keymap, key, 0, g));
        }
        XkbFreeKeyboard(keymap, 0, True);
    }

    void readGroup()
    {
        XkbStateRec state{};
        group = XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : -1;
    }

    void readEvents()
    {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase)
                continue;
            const auto &xkb = reinterpret_cast<const XkbAnyEvent &>(event);
            if (xkb.xkb_type == XkbStateNotify) {
                group = reinterpret_cast<const XkbStateNotifyEvent &>(event).group;
            } else if (xkb.xkb_type == XkbNewKeyboardNotify || xkb.xkb_type == XkbMapNotify) {
                readKeymap();
                readGroup();
            }
        }
    }

    Display *display = nullptr;
    int eventBase = 0;
    QSocketNotifier *notifier = nullptr;
    KeymapScripts groupScripts;
    int group = -1;
};

// Keeps the Wayland listener until the application goes, before Qt's display connection.
class WaylandLayoutHolder final : public QObject {
public:
    explicit WaylandLayoutHolder(std::unique_ptr<WaylandLayout> layout) : layout(std::move(layout)) { }
    std::unique_ptr<WaylandLayout> layout;
};

} // namespace

} // namespace platform::qt

namespace platform {

Script activeLayoutScript()
{
    // Made at the first question and owned by the application: X11 through the keyboard
    // extension, Wayland through the compositor's keyboard events; elsewhere Unknown.
    static QPointer<qt::XkbLayout> xkb;
    static QPointer<qt::WaylandLayoutHolder> wayland;
    static bool asked = false;
    if (!asked) {
        asked = true;
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("xcb")) {
            xkb = new qt::XkbLayout;
            xkb->setParent(QCoreApplication::instance());
        } else if (auto layout = qt::WaylandLayout::create()) {
            wayland = new qt::WaylandLayoutHolder(std::move(layout));
            wayland->setParent(QCoreApplication::instance());
        }
    }
    if (xkb)
        return xkb->script();
    return wayland ? wayland->layout->script() : Script::Unknown;
}

} // namespace platform
