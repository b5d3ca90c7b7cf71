// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One virtual keyboard and one virtual pointer on a wlroots compositor's seat, held for the
// whole session so the seat keeps offering both, and fed by lines on standard input:
//   key CODE...     press and release each key in turn (Linux input codes: 30 is A)
//   hold CODE...    press the keys in order, then release them in reverse (56 62: Alt+F4)
//   click X Y       move to (X, Y) of the WIDTH × HEIGHT layout and click the left button
//   move X Y        move there only
//   group N         the compositor has switched to layout N (sent along with modifier keys)
// The compositor takes the modifiers of a virtual keyboard from its client, not from its keys:
// a modifier key pressed or released sends them, computed on a keymap state of our own.
// Each line is sent and acknowledged by the compositor before the next is read.
// Usage: virtual_input LAYOUTS WIDTH HEIGHT   (LAYOUTS as in xkb: "us,ru")

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

wl_seat *seat = nullptr;
zwp_virtual_keyboard_manager_v1 *keyboardManager = nullptr;
zwlr_virtual_pointer_manager_v1 *pointerManager = nullptr;

void global(void *, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    if (!seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1 *>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        pointerManager = static_cast<zwlr_virtual_pointer_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void globalRemove(void *, wl_registry *, uint32_t) { }

const wl_registry_listener registryListener = {global, globalRemove};

uint32_t now()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The keymap of the given layouts, in a file the compositor maps; its state in keyState.
xkb_state *keyState = nullptr;

int keymapFile(const char *layouts, uint32_t &size)
{
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names = {"evdev", "pc105", layouts, nullptr, nullptr};
    xkb_keymap *keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (!keymap)
        return -1;
    keyState = xkb_state_new(keymap);
    char *text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    size = uint32_t(std::strlen(text) + 1);
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != ssize_t(size))
        return -1;
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LAYOUTS WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = std::stoul(argv[2]), height = std::stoul(argv[3]);
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtual_input: no Wayland display\n");
        return 1;
    }
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!seat || !keyboardManager || !pointerManager) {
        std::fprintf(stderr, "virtual_input: the compositor offers no seat or no virtual keyboard or pointer\n");
        return 1;
    }
    zwp_virtual_keyboard_v1 *keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboardManager, seat);
    uint32_t size = 0;
    const int fd = keymapFile(argv[1], size);
    if (fd < 0) {
        std::fprintf(stderr, "virtual_input: no keymap for %s\n", argv[1]);
        return 1;
    }
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    close(fd);
    zwlr_virtual_pointer_v1 *pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointerManager, seat);
    if (wl_display_roundtrip(display) < 0)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);

    const auto sync = [&] {
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "virtual_input: the compositor closed the connection\n");
            std::exit(1);
        }
    };
    uint32_t group = 0;
    const auto press = [&](uint32_t code, bool down) {
        zwp_virtual_keyboard_v1_key(keyboard, now(), code,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        const auto changed = xkb_state_update_key(keyState, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        if (changed & (XKB_STATE_MODS_DEPRESSED | XKB_STATE_MODS_LATCHED | XKB_STATE_MODS_LOCKED)) {
            zwp_virtual_keyboard_v1_modifiers(keyboard, xkb_state_serialize_mods(keyState, XKB_STATE_MODS_DEPRESSED),
                                              xkb_state_serialize_mods(keyState, XKB_STATE_MODS_LATCHED),
                                              xkb_state_serialize_mods(keyState, XKB_STATE_MODS_LOCKED), group);
        }
        sync();
    };
    const auto moveTo = [&](uint32_t x, uint32_t y) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), x, y, width, height);
        zwlr_virtual_pointer_v1_frame(pointer);
        sync();
    };

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::vector<uint32_t> numbers;
        for (uint32_t n; words >> n;)
            numbers.push_back(n);
        if (command == "key") {
            for (uint32_t code : numbers) {
                press(code, true);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                press(code, false);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else if (command == "hold") {
            for (uint32_t code : numbers)
                press(code, true);
            for (auto code = numbers.rbegin(); code != numbers.rend(); ++code)
                press(*code, false);
        } else if (command == "group" && numbers.size() == 1) {
            group = numbers[0];
        } else if ((command == "click" || command == "move") && numbers.size() == 2) {
            moveTo(numbers[0], numbers[1]);
            if (command == "click") {
                const uint32_t left = 0x110; // BTN_LEFT
                for (auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
                    zwlr_virtual_pointer_v1_button(pointer, now(), left, state);
                    zwlr_virtual_pointer_v1_frame(pointer);
                    sync();
                }
            }
        } else if (!command.empty()) {
            std::fprintf(stderr, "virtual_input: unknown line: %s\n", line.c_str());
        }
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
