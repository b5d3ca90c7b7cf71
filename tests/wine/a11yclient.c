/*
 * SPDX-FileCopyrightText: 2026 The Korvalen developers
 *
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

/*
 * What a Windows screen reader hears from the program, and what it finds on screen.
 * a11yclient.exe OUTFILE SECONDS
 *   subscribes to name changes and live region changes with SetWinEventHook, reads each
 *   object's name and role through AccessibleObjectFromEvent and IAccessible, and writes one
 *   line per event: "NAMECHANGE|LIVEREGIONCHANGED <role> <name in UTF-8>", for the given seconds;
 *   and for focus, state and value changes and hidden objects:
 *   "FOCUS|STATECHANGE|VALUECHANGE|HIDE <role> <state in hex> <name>".
 * a11yclient.exe tree OUTFILE
 *   the children of the shown screen's client object (AccessibleObjectFromWindow, then
 *   AccessibleChildren), one line each:
 *   "child <role> <state in hex> <left> <top> <width> <height> <default action or -> <name>"
 *   for a simple element, "window <class>" for a child window's object.
 * a11yclient.exe press OUTFILE NAME
 *   calls accDoDefaultAction on the push button NAME of the shown screen; writes "pressed NAME".
 * a11yclient.exe watch OUTFILE NAME SECONDS
 *   writes "ready" once the push button NAME is among the shown screen's children, then, the
 *   first time it is not (a round hides НАЧАТЬ), writes the children as tree does.
 * a11yclient.exe point OUTFILE X Y
 *   the object under a point of the screen, as mouse routing finds it (AccessibleObjectFromPoint):
 *   "point <role> <name>".
 * a11yclient.exe shifted OUTFILE DX DY
 *   moves the shown screen's window by DX, DY, writes "window <left> <top>" (its place then,
 *   from GetWindowRect) and the children as tree does, and moves it back.
 * a11yclient.exe uia OUTFILE
 *   writes whether this Windows has UI Automation's notification event:
 *   "UiaRaiseNotificationEvent present" or "... absent".
 * Exits 0 on success, 1 when what was asked for did not come.
 */

#define COBJMACROS
#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static FILE *out;
/* Our own copy: x86-64 MinGW's liboleacc.a resolves IID_IAccessible to an import thunk. */
static const GUID iidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

static void CALLBACK onEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread,
                             DWORD time)
{
    IAccessible *accessible = NULL;
    VARIANT self;
    BSTR name = NULL;
    VARIANT role, state;
    char text[512] = "";
    const char *kind = "LIVEREGIONCHANGED";
    (void)hook;
    (void)thread;
    (void)time;
    if (FAILED(AccessibleObjectFromEvent(window, object, child, &accessible, &self)) || !accessible)
        return;
    VariantInit(&role);
    VariantInit(&state);
    if (SUCCEEDED(IAccessible_get_accName(accessible, self, &name)) && name) {
        WideCharToMultiByte(CP_UTF8, 0, name, -1, text, sizeof text, NULL, NULL);
        SysFreeString(name);
    }
    IAccessible_get_accRole(accessible, self, &role);
    IAccessible_get_accState(accessible, self, &state);
    switch (event) {
    case EVENT_OBJECT_NAMECHANGE:
        kind = "NAMECHANGE";
        break;
    case EVENT_OBJECT_FOCUS:
        kind = "FOCUS";
        break;
    case EVENT_OBJECT_STATECHANGE:
        kind = "STATECHANGE";
        break;
    case EVENT_OBJECT_VALUECHANGE:
        kind = "VALUECHANGE";
        break;
    case EVENT_OBJECT_HIDE:
        kind = "HIDE";
        break;
    }
    if (event == EVENT_OBJECT_NAMECHANGE || event == EVENT_OBJECT_LIVEREGIONCHANGED)
        fprintf(out, "%s %ld %s\n", kind, role.vt == VT_I4 ? role.lVal : -1L, text);
    else
        fprintf(out, "%s %ld %lx %s\n", kind, role.vt == VT_I4 ? role.lVal : -1L,
                state.vt == VT_I4 ? (unsigned long)state.lVal : 0UL, text);
    fflush(out);
    VariantClear(&self);
    IAccessible_Release(accessible);
}

static BOOL CALLBACK findScreen(HWND window, LPARAM found)
{
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (wcscmp(name, L"KorvalenScreen") != 0 || !IsWindowVisible(window))
        return TRUE;
    *(HWND *)found = window;
    return FALSE;
}

static HWND shownScreen(void)
{
    HWND window = NULL;
    EnumWindows(findScreen, (LPARAM)&window);
    return window;
}

/* The shown screen's client object, or NULL. */
static IAccessible *screenObject(void)
{
    HWND window = shownScreen();
    IAccessible *accessible = NULL;
    if (!window || FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, &iidAccessible, (void **)&accessible)))
        return NULL;
    return accessible;
}

struct child {
    IAccessible *object; /* owned */
    int full; /* an object of its own: a child window */
    VARIANT id;
    LONG role;
    LONG state;
    char name[256];
};

static void utf8(BSTR text, char *to, int size)
{
    to[0] = 0;
    if (text) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, to, size, NULL, NULL);
        SysFreeString(text);
    }
}

/* The children of the shown screen (simple elements are asked of the screen's object by id). */
static int children(IAccessible **screen, struct child *list, int most)
{
    VARIANT found[64];
    LONG count = 0, obtained = 0;
    int i, n = 0;
    *screen = screenObject();
    if (!*screen || FAILED(IAccessible_get_accChildCount(*screen, &count)))
        return -1;
    if (count > 64)
        count = 64;
    if (FAILED(AccessibleChildren(*screen, 0, count, found, &obtained)))
        return -1;
    for (i = 0; i < obtained && n < most; ++i) {
        struct child *c = &list[n];
        VARIANT value;
        BSTR name = NULL;
        c->object = NULL;
        c->full = found[i].vt == VT_DISPATCH;
        VariantInit(&c->id);
        c->id.vt = VT_I4;
        c->id.lVal = CHILDID_SELF;
        if (found[i].vt == VT_DISPATCH && found[i].pdispVal) {
            IDispatch_QueryInterface(found[i].pdispVal, &iidAccessible, (void **)&c->object);
            IDispatch_Release(found[i].pdispVal);
            if (!c->object)
                continue;
        } else if (found[i].vt == VT_I4) {
            c->object = *screen;
            IAccessible_AddRef(*screen);
            c->id.lVal = found[i].lVal;
        } else {
            VariantClear(&found[i]);
            continue;
        }
        VariantInit(&value);
        c->role = SUCCEEDED(IAccessible_get_accRole(c->object, c->id, &value)) && value.vt == VT_I4 ? value.lVal : -1;
        VariantInit(&value);
        c->state = SUCCEEDED(IAccessible_get_accState(c->object, c->id, &value)) && value.vt == VT_I4 ? value.lVal : -1;
        if (FAILED(IAccessible_get_accName(c->object, c->id, &name)))
            name = NULL;
        utf8(name, c->name, sizeof c->name);
        ++n;
    }
    return n;
}

static void release(IAccessible *screen, struct child *list, int n)
{
    int i;
    for (i = 0; i < n; ++i)
        IAccessible_Release(list[i].object);
    if (screen)
        IAccessible_Release(screen);
}

static int writeTree(void)
{
    IAccessible *screen = NULL;
    struct child list[64];
    int i, n = children(&screen, list, 64);
    if (n < 0) {
        fprintf(out, "no screen object\n");
        release(screen, list, 0);
        return 1;
    }
    for (i = 0; i < n; ++i) {
        LONG left = 0, top = 0, width = 0, height = 0;
        BSTR action = NULL;
        char verb[64] = "-";
        if (list[i].full) {
            /* Wine's window objects answer little (no role): the window's class says which it is. */
            HWND window = NULL;
            char name[64] = "?";
            if (SUCCEEDED(WindowFromAccessibleObject(list[i].object, &window)) && window)
                GetClassNameA(window, name, sizeof name);
            fprintf(out, "window %s\n", name);
            continue;
        }
        IAccessible_accLocation(list[i].object, &left, &top, &width, &height, list[i].id);
        if (SUCCEEDED(IAccessible_get_accDefaultAction(list[i].object, list[i].id, &action)) && action)
            utf8(action, verb, sizeof verb);
        fprintf(out, "child %ld %lx %ld %ld %ld %ld %s %s\n", list[i].role, (unsigned long)list[i].state, left, top,
                width, height, verb[0] ? verb : "-", list[i].name);
    }
    fflush(out);
    release(screen, list, n);
    return 0;
}

/* Whether the shown screen has the push button name; presses it when press is set. */
static int hasButton(const char *name, int press)
{
    IAccessible *screen = NULL;
    struct child list[64];
    int i, n = children(&screen, list, 64), found = 0;
    for (i = 0; i < n && !found; ++i) {
        if (list[i].role != ROLE_SYSTEM_PUSHBUTTON || strcmp(list[i].name, name) != 0)
            continue;
        found = 1;
        if (press && FAILED(IAccessible_accDoDefaultAction(list[i].object, list[i].id)))
            found = 0;
    }
    release(screen, list, n < 0 ? 0 : n);
    return found;
}

/* The arguments in UTF-8, whatever the ANSI code page (the names are Russian). */
static char **utf8Arguments(int *argc)
{
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), argc);
    char **args = calloc((size_t)*argc + 1, sizeof *args);
    int i;
    for (i = 0; i < *argc; ++i) {
        args[i] = calloc(1024, 1);
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, args[i], 1024, NULL, NULL);
    }
    LocalFree(wide);
    return args;
}

static int treeCommand(int argc, char **argv)
{
    DWORD end;
    if (strcmp(argv[1], "tree") == 0)
        return writeTree();
    if (strcmp(argv[1], "point") == 0 && argc >= 5) {
        POINT at = {atol(argv[3]), atol(argv[4])};
        IAccessible *object = NULL;
        VARIANT id, role;
        BSTR name = NULL;
        char text[256];
        VariantInit(&id);
        VariantInit(&role);
        if (FAILED(AccessibleObjectFromPoint(at, &object, &id)) || !object) {
            fprintf(out, "no object at %ld,%ld\n", at.x, at.y);
            return 1;
        }
        IAccessible_get_accRole(object, id, &role);
        if (FAILED(IAccessible_get_accName(object, id, &name)))
            name = NULL;
        utf8(name, text, sizeof text);
        fprintf(out, "point %ld %s\n", role.vt == VT_I4 ? role.lVal : -1L, text);
        IAccessible_Release(object);
        return 0;
    }
    if (strcmp(argv[1], "shifted") == 0 && argc >= 5) {
        HWND window = shownScreen();
        RECT before, after;
        int status;
        if (!window || !GetWindowRect(window, &before)) {
            fprintf(out, "no screen window\n");
            return 1;
        }
        SetWindowPos(window, NULL, before.left + atol(argv[3]), before.top + atol(argv[4]), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Sleep(500);
        GetWindowRect(window, &after);
        fprintf(out, "window %ld %ld\n", after.left, after.top);
        status = writeTree();
        SetWindowPos(window, NULL, before.left, before.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Sleep(300);
        return status;
    }
    if (strcmp(argv[1], "uia") == 0) {
        HMODULE uia = LoadLibraryW(L"uiautomationcore.dll");
        fprintf(out, "UiaRaiseNotificationEvent %s\n",
                uia && GetProcAddress(uia, "UiaRaiseNotificationEvent") ? "present" : "absent");
        return 0;
    }
    if (strcmp(argv[1], "press") == 0 && argc >= 4) {
        if (!hasButton(argv[3], 1)) {
            fprintf(out, "no button %s to press\n", argv[3]);
            return 1;
        }
        fprintf(out, "pressed %s\n", argv[3]);
        return 0;
    }
    if (strcmp(argv[1], "watch") != 0 || argc < 5)
        return 2;
    end = GetTickCount() + (DWORD)(atof(argv[4]) * 1000);
    while (!hasButton(argv[3], 0)) {
        if ((LONG)(end - GetTickCount()) <= 0)
            return 1;
        Sleep(20);
    }
    fprintf(out, "ready\n");
    fflush(out);
    while (hasButton(argv[3], 0)) {
        if ((LONG)(end - GetTickCount()) <= 0)
            return 1;
        Sleep(10);
    }
    return writeTree();
}

int main(void)
{
    MSG message;
    DWORD end;
    int argc = 0, status;
    char **argv = utf8Arguments(&argc);
    if (argc < 3)
        return 2;
    if (strcmp(argv[1], "tree") == 0 || strcmp(argv[1], "press") == 0 || strcmp(argv[1], "watch") == 0
        || strcmp(argv[1], "point") == 0 || strcmp(argv[1], "uia") == 0 || strcmp(argv[1], "shifted") == 0) {
        out = fopen(argv[2], "ab");
        if (!out)
            return 2;
        CoInitialize(NULL);
        status = treeCommand(argc, argv);
        fclose(out);
        CoUninitialize();
        return status;
    }
    out = fopen(argv[1], "wb"); /* line feeds, not CR LF */
    if (!out)
        return 2;
    CoInitialize(NULL);
    if (!SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, NULL, onEvent, 0, 0,
                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)
        || !SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, NULL, onEvent, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)
        || !SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, NULL, onEvent, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)
        || !SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, NULL, onEvent, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)
        || !SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, NULL, onEvent, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)
        || !SetWinEventHook(EVENT_OBJECT_HIDE, EVENT_OBJECT_HIDE, NULL, onEvent, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)) {
        fprintf(out, "no hook\n");
        return 1;
    }
    fprintf(out, "listening\n");
    fflush(out);
    end = GetTickCount() + (DWORD)(atof(argv[2]) * 1000);
    while ((LONG)(end - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
        while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    fclose(out);
    CoUninitialize();
    return 0;
}
