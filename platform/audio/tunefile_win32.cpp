// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/tunefile.h"

#include "platform/win32/native.h"

#include "platform/error.h"
#include "platform/core/midifile.h"

namespace platform {

// Only a regular file of a sensible size is read whole: a device or pipe name would block the
// sequencer's open, a folder gives it a misleading message.
std::string readTuneFile(const std::string &name)
{
    const std::wstring path = win32::widen(name);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        throw Error("Файл " + quotedFileName(name) + " не найден.");
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        throw Error("Файл " + quotedFileName(name)
                    + " не является обычным файлом: "
                      "мелодию можно прочитать только из файла на диске.");
    if (data.nFileSizeHigh || data.nFileSizeLow > DWORD(MidiFile::maxFileSize))
        throw Error("Файл " + quotedFileName(name) + " слишком велик для MIDI-файла.");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw Error("Не удалось прочитать файл " + quotedFileName(name) + ".");
    // What was opened decides: only a file on a disk is read.
    std::string bytes;
    LARGE_INTEGER size{};
    const bool regular
        = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart <= MidiFile::maxFileSize;
    if (regular) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!bytes.empty()
            && (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size()))
            bytes.clear();
    }
    CloseHandle(file);
    if (!regular)
        throw Error("Файл " + quotedFileName(name)
                    + " не является обычным файлом: "
                      "мелодию можно прочитать только из файла на диске.");
    return bytes;
}

} // namespace platform
