#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program's accessibility tree over AT-SPI, as a screen reader sees it.

  atspi.py wait [SECONDS]        waits until the program's window is in the tree
  atspi.py tree                  prints every showing object: depth, role, name, states
  atspi.py press NAME            calls the Press action of the showing push button NAME
  atspi.py events SECONDS        prints the program's events for SECONDS: time, type, role, name, details
"""

import sys
import time

import pyatspi

APP = "korvalen"


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP:
            return app
    return None


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def walk(obj, depth=0):
    yield depth, obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states(obj):
    names = []
    for state in (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_FOCUSED, pyatspi.STATE_CHECKED,
                  pyatspi.STATE_EDITABLE, pyatspi.STATE_READ_ONLY, pyatspi.STATE_MULTI_LINE):
        if obj.getState().contains(state):
            names.append(pyatspi.stateToString(state))
    return names


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def main(argv):
    command = argv[1]
    if command == "wait":
        deadline = time.monotonic() + float(argv[2] if len(argv) > 2 else 30)
        while time.monotonic() < deadline:
            app = application()
            if app is not None and app.childCount > 0:
                return 0
            time.sleep(0.1)
        print("the program is not in the accessibility tree", file=sys.stderr)
        return 1
    app = application()
    if app is None:
        print("the program is not in the accessibility tree", file=sys.stderr)
        return 1
    if command == "tree":
        for depth, obj in walk(app):
            if depth and not showing(obj):
                continue
            print("%s%s | %s | %s | %s" % ("  " * depth, obj.getRoleName(), obj.name,
                                          ",".join(states(obj)), ",".join(actions(obj))))
        return 0
    if command == "press":
        for _, obj in walk(app):
            if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON and obj.name == argv[2] and showing(obj):
                action = obj.queryAction()
                for i in range(action.nActions):
                    if action.getName(i) == "Press":
                        action.doAction(i)
                        return 0
        print("no showing push button %r with a Press action" % argv[2], file=sys.stderr)
        return 1
    if command == "events":
        def printed(event):
            try:
                if event.host_application.name != APP:
                    return
                text = event.any_data if isinstance(event.any_data, str) else ""
                print("%.6f | %s | %s | %s | %s %s | %s" % (time.time(), event.type, event.source.getRoleName(),
                                                        event.source.name, event.detail1, event.detail2, text),
                      flush=True)
            except Exception:
                pass
        pyatspi.Registry.registerEventListener(printed, "object:state-changed:showing", "object:state-changed:focused",
                                               "object:state-changed:checked", "object:text-changed:insert")
        from gi.repository import GLib
        GLib.timeout_add(int(float(argv[2]) * 1000), lambda: pyatspi.Registry.stop())
        print("listening", flush=True)
        pyatspi.Registry.start()
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
