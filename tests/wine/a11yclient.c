/*
 * SPDX-FileCopyrightText: 2026 The Korvalen developers
 *
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

/*
 * What a Windows screen reader hears from the program: subscribes to name changes and live
 * region changes with SetWinEventHook, reads each object's name and role through
 * AccessibleObjectFromEvent and IAccessible, and writes one line per event to a file:
 * "NAMECHANGE|LIVEREGIONCHANGED <role> <name in UTF-8>". Runs for the given seconds.
 * Usage: a11yclient.exe OUTFILE SECONDS
 */

#define COBJMACROS
#include <windows.h>
#include <oleacc.h>
#include <stdio.h>
#include <stdlib.h>

static FILE *out;

static void CALLBACK onEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread,
                             DWORD time)
{
    IAccessible *accessible = NULL;
    VARIANT self;
    BSTR name = NULL;
    VARIANT role;
    char text[512] = "";
    (void)hook;
    (void)thread;
    (void)time;
    if (FAILED(AccessibleObjectFromEvent(window, object, child, &accessible, &self)) || !accessible)
        return;
    VariantInit(&role);
    if (SUCCEEDED(IAccessible_get_accName(accessible, self, &name)) && name) {
        WideCharToMultiByte(CP_UTF8, 0, name, -1, text, sizeof text, NULL, NULL);
        SysFreeString(name);
    }
    IAccessible_get_accRole(accessible, self, &role);
    fprintf(out, "%s %ld %s\n", event == EVENT_OBJECT_NAMECHANGE ? "NAMECHANGE" : "LIVEREGIONCHANGED",
            role.vt == VT_I4 ? role.lVal : -1L, text);
    fflush(out);
    VariantClear(&self);
    IAccessible_Release(accessible);
}

int main(int argc, char **argv)
{
    MSG message;
    DWORD end;
    if (argc < 3)
        return 2;
    out = fopen(argv[1], "wb"); /* line feeds, not CR LF */
    if (!out)
        return 2;
    CoInitialize(NULL);
    if (!SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, NULL, onEvent, 0, 0,
                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)
        || !SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, NULL, onEvent, 0, 0,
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
