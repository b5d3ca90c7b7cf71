#include "platform/mediaplayer.h"

#include "platform/win32/mci.h"
#include "platform/win32/native.h"

#include "platform/error.h"

namespace platform {

namespace {

constexpr DWORD maxTuneBytes = 2 * 1024 * 1024;

[[noreturn]] void refuse(const std::string &name, const std::string &why)
{
    throw Error("Не удалось открыть музыку «" + name + "»: " + why);
}

// The whole file, once it is known to be a regular file of a sensible size: a device or pipe
// name would block the sequencer's open, a folder gives it a misleading message.
std::string readTune(const std::string &name)
{
    const std::wstring path = win32::widen(name);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        refuse(name, "файл не найден");
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        refuse(name, "это не файл");
    if (data.nFileSizeHigh || data.nFileSizeLow > maxTuneBytes)
        refuse(name, "файл слишком велик");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        refuse(name, win32::lastErrorText());
    // What was opened decides: only a file on a disk is read.
    std::string bytes;
    LARGE_INTEGER size{};
    const bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
                         size.QuadPart <= maxTuneBytes;
    if (regular) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!bytes.empty() && (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
                               got != bytes.size()))
            bytes.clear();
    }
    CloseHandle(file);
    if (!regular)
        refuse(name, "это не файл");
    return bytes;
}

// A Standard MIDI File starts with its header chunk.
void checkTune(const std::string &name, const std::string &bytes)
{
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0)
        refuse(name, "файл не является MIDI-файлом");
}

} // namespace

MediaPlayer::MediaPlayer(const std::string &fileName) : name(fileName) {}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::open()
{
    close();
    checkTune(name, readTune(name));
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
