// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboardlayout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <vector>

namespace platform {

namespace {

// The letters one keysym types.
Script keysymScript(KeySym keysym)
{
    if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_a && keysym <= XK_z))
        return Script::Latin;
    if (keysym >= 0x6A1 && keysym <= 0x6FF) // the Cyrillic keysym block
        return Script::Cyrillic;
    if (keysym >= 0x1000100 && keysym <= 0x110FFFF) // a Unicode keysym
        return scriptOf(char32_t(keysym - 0x1000000));
    return Script::Unknown;
}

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

    Script script() const
    {
        return group >= 0 && size_t(group) < groupScripts.size() ? groupScripts[group] : Script::Unknown;
    }

private:
    // Each group's script: the one most of its letter keys type at the first level.
    void readKeymap()
    {
        groupScripts.clear();
        XkbDescPtr keymap = XkbGetMap(display, XkbKeySymsMask | XkbKeyTypesMask, XkbUseCoreKbd);
        if (!keymap)
            return;
        std::vector<int> latin(XkbNumKbdGroups), cyrillic(XkbNumKbdGroups);
        int groups = 0;
        for (int key = keymap->min_key_code; key <= keymap->max_key_code; ++key) {
            const int keyGroups = XkbKeyNumGroups(keymap, key);
            groups = std::max(groups, keyGroups);
            for (int g = 0; g < keyGroups && g < XkbNumKbdGroups; ++g) {
                const Script script = keysymScript(XkbKeySymEntry(keymap, key, 0, g));
                latin[g] += script == Script::Latin;
                cyrillic[g] += script == Script::Cyrillic;
            }
        }
        XkbFreeKeyboard(keymap, 0, True);
        for (int g = 0; g < groups; ++g) {
            groupScripts.push_back(latin[g] > cyrillic[g]   ? Script::Latin
                                   : cyrillic[g] > latin[g] ? Script::Cyrillic
                                                            : Script::Unknown);
        }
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
    std::vector<Script> groupScripts;
    int group = -1;
};

} // namespace

Script activeLayoutScript()
{
    // Made at the first question and owned by the application; only X11 can be asked.
    static QPointer<XkbLayout> layout;
    static bool asked = false;
    if (!asked) {
        asked = true;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            layout = new XkbLayout;
            layout->setParent(QCoreApplication::instance());
        }
    }
    return layout ? layout->script() : Script::Unknown;
}

} // namespace platform
