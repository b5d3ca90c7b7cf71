// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/waylandlayout.h"

#include "platform/core/keymapscripts.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform::qt {

// Tracks the script of the active keyboard layout by listening to the Wayland compositor on a
// private event queue over Qt's own connection. create() binds the first seat announced; its
// capabilities event brings a keyboard, whose keymap event fills groupScripts and whose modifiers
// event sets group. script() then dispatches whatever is waiting on the queue and looks the group
// up. The listeners hold a raw pointer to State, so it lives on the heap and keeps its address
// when its owner moves.
struct WaylandLayout::State {
    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
    wl_display *displayOnQueue = nullptr; // a wrapper, so the registry's events come to our queue
    wl_registry *registry = nullptr;
    wl_seat *seat = nullptr;
    wl_keyboard *keyboard = nullptr;
    KeymapScripts groupScripts;
    // Stays -1 until a modifiers event names a group, and returns to it when the keyboard goes.
    int group = -1;

    ~State()
    {
        // The proxies go before the queue their events are assigned to. The display is Qt's
        // connection, so it is left open.
        releaseKeyboard();
        if (seat)
            wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION ? wl_seat_release(seat) : wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (displayOnQueue)
            wl_proxy_wrapper_destroy(displayOnQueue);
        if (queue)
            wl_event_queue_destroy(queue);
    }

    void releaseKeyboard()
    {
        if (keyboard) {
            // The release request exists only from a certain protocol version; for an older object
            // only the client's side can be destroyed.
            wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION ? wl_keyboard_release(keyboard)
                                                                                   : wl_keyboard_destroy(keyboard);
        }
        keyboard = nullptr;
        groupScripts = KeymapScripts();
        group = -1;
    }

    // Only the first level of each key is read, its symbol without Shift. With a US and a Russian
    // layout, the Q key adds a Latin letter to group 0 and a Cyrillic one to group 1.
    void readKeymap(const char *text, size_t size)
    {
        groupScripts = KeymapScripts();
        xkb_context *context
            = xkb_context_new(xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        if (!context)
            return;
        // The size sent counts the closing null byte, which is not keymap text; strnlen drops it
        // and still stops at the end of the mapping without one.
        xkb_keymap *keymap = xkb_keymap_new_from_buffer(context, text, strnlen(text, size), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                        XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (keymap) {
            for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
                for (xkb_layout_index_t g = 0; g < xkb_keymap_num_layouts_for_key(keymap, key); ++g) {
                    const xkb_keysym_t *syms = nullptr;
                    if (xkb_keymap_key_get_syms_by_level(keymap, key, g, 0, &syms) > 0)
                        groupScripts.add(int(g), syms[0]);
                }
            }
            xkb_keymap_unref(keymap);
        }
        xkb_context_unref(context);
    }
};

namespace {

using State = WaylandLayout::State;

// The old scripts are dropped first, so an unknown format or a failed mapping leaves none rather
// than stale ones.
void keymap(void *data, wl_keyboard *, uint32_t format, int fd, uint32_t size)
{
    auto *state = static_cast<State *>(data);
    state->groupScripts = KeymapScripts();
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void *text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            state->readKeymap(static_cast<const char *>(text), size);
            munmap(text, size);
        }
    }
    // The event hands over the descriptor, so each path must close it.
    close(fd);
}

// libwayland aborts on an event whose handler is null, so even ignored events need a function.
void enter(void *, wl_keyboard *, uint32_t, wl_surface *, wl_array *) { }
void leave(void *, wl_keyboard *, uint32_t, wl_surface *) { }
void key(void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t) { }

void modifiers(void *data, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t group)
{
    static_cast<State *>(data)->group = int(group);
}

void repeatInfo(void *, wl_keyboard *, int32_t, int32_t) { }

const wl_keyboard_listener keyboardListener = {keymap, enter, leave, key, modifiers, repeatInfo};

void capabilities(void *data, wl_seat *seat, uint32_t capabilities)
{
    auto *state = static_cast<State *>(data);
    const bool hasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    // This event comes again whenever the seat's devices change, so a keyboard already held is
    // kept.
    if (hasKeyboard && !state->keyboard) {
        state->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(state->keyboard, &keyboardListener, state);
    } else if (!hasKeyboard && state->keyboard) {
        state->releaseKeyboard();
    }
}

void seatName(void *, wl_seat *, const char *) { }

const wl_seat_listener seatListener = {capabilities, seatName};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *state = static_cast<State *>(data);
    if (state->seat || std::strcmp(interface, wl_seat_interface.name) != 0)
        return;
    // Binding above the offered version is a protocol error, and above 5 could bring events these
    // listeners lack: an offer of 9 binds 5, one of 3 binds 3.
    state->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
    wl_seat_add_listener(state->seat, &seatListener, state);
}

void globalRemove(void *, wl_registry *, uint32_t) { }

const wl_registry_listener registryListener = {global, globalRemove};

} // namespace

std::unique_ptr<WaylandLayout> WaylandLayout::create()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    auto *display = static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"));
    if (!display)
        return nullptr;
    auto state = std::make_unique<State>();
    state->display = display;
    state->queue = wl_display_create_queue(display);
    state->displayOnQueue = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    // Set before the registry is requested, because new objects inherit the queue of the one that
    // creates them.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(state->displayOnQueue), state->queue);
    state->registry = wl_display_get_registry(state->displayOnQueue);
    wl_registry_add_listener(state->registry, &registryListener, state.get());
    // Once, at the start: the globals, the seat's capabilities, then the keymap and, when the
    // program has the focus, the group. After this only events already read are dispatched.
    for (int i = 0; i < 3; ++i) {
        // Each trip delivers the answers to requests made during the one before, hence three.
        if (wl_display_roundtrip_queue(display, state->queue) < 0)
            return nullptr;
    }
    if (!state->seat)
        return nullptr;
    return std::unique_ptr<WaylandLayout>(new WaylandLayout(std::move(state)));
}

WaylandLayout::WaylandLayout(std::unique_ptr<State> state) : m_state(std::move(state)) { }

// Defined here because the unique_ptr needs State complete to delete it.
WaylandLayout::~WaylandLayout() = default;

Script WaylandLayout::script()
{
    // Qt's event handling reads the connection; the events meant for our queue wait there.
    wl_display_dispatch_queue_pending(m_state->display, m_state->queue);
    return m_state->groupScripts.of(m_state->group);
}

} // namespace platform::qt
