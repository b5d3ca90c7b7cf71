// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/mci/mci.h"

#include "platform/win32/native.h"

#include "platform/error.h"

#include <mmsystem.h>

namespace platform::win32 {

namespace {

// mciSendString fills at most this many characters of a reply.
constexpr UINT replySize = 128;

// Runs one MCI command string and returns its code, 0 meaning success. The reply is copied out
// even when the command fails, so callers test the code before they trust the text. The zeroed
// buffer makes an unwritten reply an empty string.
MCIERROR send(const std::wstring &command, std::wstring *reply = nullptr)
{
    wchar_t buffer[replySize] = {};
    const MCIERROR code = mciSendStringW(command.c_str(), buffer, replySize, nullptr);
    if (reply)
        *reply = buffer;
    return code;
}

} // namespace

// Codes with a message of ours return from the switch. Any other code is shown as a number,
// followed by the system's text if mciGetErrorStringW knows it and by nothing if it does not.
std::string mciErrorText(unsigned long code)
{
    switch (code) {
    case MCIERR_FILE_NOT_FOUND:
        return "Файл не найден";
    case MCIERR_INVALID_FILE:
    case MCIERR_SEQ_DIV_INCOMPATIBLE:
        return "Файл не является воспроизводимым MIDI-файлом";
    case MCIERR_CANNOT_LOAD_DRIVER:
        return "Не удалось загрузить драйвер устройства MIDI";
    case MCIERR_SEQ_NOMIDIPRESENT:
        return "В системе нет устройства MIDI";
    case MCIERR_SEQ_PORT_NONEXISTENT:
    case MCIERR_SEQ_PORT_MISCERROR:
        return "Порт MIDI недоступен";
    case MCIERR_SEQ_PORT_INUSE:
    case MCIERR_DEVICE_OPEN:
    case MCIERR_MUST_USE_SHAREABLE:
        return "Устройство MIDI занято другой программой";
    case MCIERR_DEVICE_NOT_READY:
        return "Устройство MIDI не готово";
    case MCIERR_HARDWARE:
        return "Ошибка оборудования звукового устройства";
    case MCIERR_OUT_OF_MEMORY:
        return "Недостаточно памяти для воспроизведения музыки";
    default:
        break;
    }
    wchar_t text[MAXERRORLENGTH] = {};
    std::string detail;
    if (mciGetErrorStringW(code, text, MAXERRORLENGTH))
        detail = ": " + narrow(text);
    return "Ошибка мультимедийной системы (код " + std::to_string(code) + ")" + detail;
}

MciSequencer::MciSequencer()
{
    // Shared by all sequencers, so each gets its own alias for life: korvalen1, then korvalen2.
    // Two open at once never answer to each other's commands.
    static unsigned next = 0;
    m_alias = L"korvalen" + std::to_wstring(++next);
}

MciSequencer::~MciSequencer() { close(); }

void MciSequencer::open(const std::string &path)
{
    // The alias is reused for every file, so the earlier device must give it up first. It also
    // leaves m_opened false if the open below fails.
    close();
    // The device is chosen from the file; the alias keeps it our own (not shareable).
    const std::wstring command = L"open \"" + widen(path) + L"\" type sequencer alias " + m_alias;
    if (const MCIERROR code = send(command))
        throw Error("Не удалось открыть музыку «" + path + "»: " + mciErrorText(code));
    // Set only after success, so close() sends nothing for a device that never opened.
    m_opened = true;
    send(L"set " + m_alias + L" time format milliseconds");
}

void MciSequencer::play()
{
    if (!m_opened)
        return;
    // Both replies are compared as text, which works because they come in the same time format. At
    // the end, position 61500 equals length 61500 and the tune is sent to its start; at 20000 it
    // resumes from there. If either query fails, play goes ahead without the seek.
    std::wstring position, length;
    if (send(L"status " + m_alias + L" position", &position) == 0
        && send(L"status " + m_alias + L" length", &length) == 0 && !position.empty() && position == length)
        send(L"seek " + m_alias + L" to start");
    if (const MCIERROR code = send(L"play " + m_alias))
        throw Error("Не удалось воспроизвести музыку: " + mciErrorText(code));
}

void MciSequencer::stop()
{
    if (m_opened)
        send(L"stop " + m_alias);
}

bool MciSequencer::isPlaying() const
{
    // A closed device or a failed query counts as not playing.
    std::wstring mode;
    return m_opened && send(L"status " + m_alias + L" mode", &mode) == 0 && mode == L"playing";
}

void MciSequencer::close()
{
    if (!m_opened)
        return;
    send(L"close " + m_alias);
    // Cleared whatever the close command returned, so a second close(), such as the destructor's,
    // does nothing.
    m_opened = false;
}

} // namespace platform::win32
