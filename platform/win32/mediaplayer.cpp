#include "platform/mediaplayer.h"

#include "platform/win32/mci.h"
#include "platform/win32/native.h"

#include "platform/error.h"

namespace platform {

namespace {

// The file must be a regular file of a sensible size before the sequencer sees it: a device
// or pipe name would block the open, a folder gives a misleading message.
void checkTuneFile(const std::string &name)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win32::widen(name).c_str(), GetFileExInfoStandard, &data))
        throw Error("Не удалось открыть музыку «" + name + "»: файл не найден");
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        throw Error("Не удалось открыть музыку «" + name + "»: это не файл");
    if (data.nFileSizeHigh || data.nFileSizeLow > 2 * 1024 * 1024)
        throw Error("Не удалось открыть музыку «" + name + "»: файл слишком велик");
    // A Standard MIDI File starts with its header chunk.
    HANDLE file = CreateFileW(win32::widen(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw Error("Не удалось открыть музыку «" + name + "»: " + win32::lastErrorText());
    char header[4] = {};
    DWORD got = 0;
    ReadFile(file, header, sizeof header, &got, nullptr);
    CloseHandle(file);
    if (got != 4 || std::string(header, 4) != "MThd")
        throw Error("Не удалось открыть музыку «" + name + "»: файл не является MIDI-файлом");
}

} // namespace

MediaPlayer::MediaPlayer(const std::string &fileName) : name(fileName) {}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::open()
{
    close();
    checkTuneFile(name);
    auto fresh = std::make_unique<win32::MciSequencer>();
    fresh->open(name);
    sequencer = std::move(fresh);
}

void MediaPlayer::play()
{
    if (sequencer)
        sequencer->play();
}

void MediaPlayer::close()
{
    sequencer.reset();
}

bool MediaPlayer::isOpen() const
{
    return sequencer != nullptr;
}

} // namespace platform
