// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/tunefile.h"

#include "platform/core/midifile.h"
#include "platform/error.h"

#include <emscripten.h>

#include <cstdlib>

extern "C" {
// Fetches a file beside the page: its bytes (malloc'd) and size, or the HTTP status as a
// negative size (-1 when the fetch itself failed).
void *kv_fetch(const char *name, int *size);
}

namespace platform {

// Tunes come from beside the page: a fetch that waits, handing the thread back to the browser.
std::string readTuneFile(const std::string &fileName)
{
    int size = 0;
    void *data = kv_fetch(fileName.c_str(), &size);
    if (size == -404)
        throw Error("Файл " + quotedFileName(fileName) + " не найден.");
    if (!data || size < 0)
        throw Error("Не удалось прочитать файл " + quotedFileName(fileName) + ".");
    std::string bytes(static_cast<const char *>(data), size_t(size));
    std::free(data);
    if (int64_t(bytes.size()) > MidiFile::maxFileSize)
        throw Error("Файл " + quotedFileName(fileName) + " слишком велик для MIDI-файла.");
    return bytes;
}

} // namespace platform
