// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The conformance suite's driver for the web backend, run in a page (tests/conformance_web.sh):
// input goes into the page's queue as its listeners put it there, pixels are read from the
// canvas, error boxes are answered by clicking their OK button.

#include "driver.h"

#include "platform/control.h"
#include "platform/controls/input.h"
#include "platform/eventdispatch.h"
#include "platform/web/backend.h"

#include <emscripten.h>

#include <cstdlib>

extern "C" void kv_init();
// The backend's areas waiting for the next frame, painted now.
extern "C" void korvalen_paint();

// The page's event kinds (library.js): 1 key down, 2 button down, 3 button up, 4 move.
EM_JS(void, drv_push, (int type, const char *key, int x, int y, int mods),
      { KV.push({type : type, key : UTF8ToString(key), x : x, y : y, button : 0, mods : mods}); });

EM_JS(int, drv_pixel, (int x, int y), {
    const data = KV.ctx.getImageData(Math.floor(x * KV.scale), Math.floor(y * KV.scale), 1, 1).data;
    return (data[0] << 16) | (data[1] << 8) | data[2];
});

// Every error box shown from now on is noted and answered a moment later, as a person would.
EM_JS(void, drv_answerBoxes, (), {
    window.drvBoxes = [];
    if (window.drvObserver)
        return;
    const box = document.getElementById('errorbox');
    window.drvObserver = new MutationObserver(function() {
        if (box.hidden)
            return;
        window.drvBoxes.push(
            [ document.getElementById('errorcaption').textContent, document.getElementById('errortext').textContent ]);
        setTimeout(
            function() { document.getElementById('errorok').click(); }, 10);
    });
    window.drvObserver.observe(box, {attributes : true, attributeFilter : ['hidden']});
});
EM_JS(int, drv_boxCount, (), { return window.drvBoxes.length; });
// A noted box's caption (part 0) or text (part 1), in memory the caller frees.
EM_JS(char *, drv_boxPart, (int index, int part), {
    const text = window.drvBoxes[index][part];
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

namespace driver {

namespace {

void deliver(int type, const std::string &key, platform::Point at = {}, int mods = 0)
{
    drv_push(type, key.c_str(), at.x, at.y, mods);
    platform::dispatchPendingEvents();
}

platform::Point onScreen(const platform::Control &control, platform::Point at)
{
    const platform::Rect r = platform::controls::screenRect(control);
    return {r.left + at.x, r.top + at.y};
}

std::string takeString(char *text)
{
    std::string out(text);
    std::free(text);
    return out;
}

} // namespace

const char *backendName() { return "web"; }

std::shared_ptr<void> start(int &, char **)
{
    kv_init();
    return nullptr;
}

void pressKey(Key key)
{
    switch (key) {
    case Key::Tab:
        return deliver(1, "Tab");
    case Key::BackTab:
        return deliver(1, "Tab", {}, 1);
    case Key::Up:
        return deliver(1, "ArrowUp");
    case Key::Down:
        return deliver(1, "ArrowDown");
    case Key::Space:
        return deliver(1, " ");
    }
}

void typeText(const std::string &text)
{
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        deliver(1, text.substr(i, length));
        i += length;
    }
}

void press(const platform::Control &control, platform::Point at)
{
    const platform::Point point = onScreen(control, at);
    deliver(4, "", point);
    deliver(2, "", point);
}

void release(const platform::Control &control, platform::Point at)
{
    const platform::Point point = onScreen(control, at);
    deliver(4, "", point);
    deliver(3, "", point);
}

void click(const platform::Control &control, platform::Point at)
{
    press(control, at);
    release(control, at);
}

void wait(int ms)
{
    const double end = emscripten_get_now() + ms;
    for (double now = emscripten_get_now(); now < end; now = emscripten_get_now())
        platform::dispatchEventsWithin(static_cast<uint32_t>(end - now) + 1);
}

std::optional<platform::Colour> pixel(const platform::Screen &, platform::Point at)
{
    korvalen_paint();
    const int rgb = drv_pixel(at.x, at.y);
    return platform::Colour{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

void requestClose(platform::Screen &screen) { platform::controls::closeRequested(screen); }

bool endsTheLoop(const std::function<void()> &action)
{
    platform::web::endRequested() = false;
    action();
    const bool ended = platform::web::endRequested();
    platform::web::endRequested() = false;
    return ended;
}

std::vector<ShownBox> boxesShownBy(const std::function<void()> &action)
{
    drv_answerBoxes();
    action();
    std::vector<ShownBox> boxes;
    for (int i = 0; i < drv_boxCount(); ++i)
        boxes.push_back({takeString(drv_boxPart(i, 0)), takeString(drv_boxPart(i, 1))});
    return boxes;
}

// The page's program file, as its error box is captioned.
std::string programFilePath() { return "korvalen.js"; }

} // namespace driver
