// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/tunefile.h"

#include "platform/error.h"
#include "platform/core/midifile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void fail(const std::string &message) { throw Error(message); }

std::string quoted(const std::string &fileName) { return quotedFileName(fileName); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads at most maxFileSize + 1 bytes: one past the limit tells the file is too large.
// A pipe, a device or a socket would block or never end, so only a regular file
// is read; opening without blocking keeps a pipe with no writer from hanging here.
} // namespace

std::string readTuneFile(const std::string &fileName)
{
    const std::string cannotRead = "Не удалось прочитать файл " + quoted(fileName) + ".";
    const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT)
            fail("Файл " + quoted(fileName) + " не найден.");
        fail(cannotRead);
    }
    struct stat info { };
    if (::fstat(file.get(), &info) != 0)
        fail(cannotRead);
    if (S_ISDIR(info.st_mode))
        fail(cannotRead);
    if (!S_ISREG(info.st_mode))
        fail("Файл " + quoted(fileName)
             + " не является обычным файлом: "
               "мелодию можно прочитать только из файла на диске.");
    if (info.st_size > MidiFile::maxFileSize)
        fail("Файл " + quoted(fileName) + " слишком велик для MIDI-файла.");

    std::string bytes(size_t(MidiFile::maxFileSize + 1), '\0');
    size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(cannotRead);
        if (got == 0)
            break;
        size += size_t(got);
    }
    bytes.resize(size);
    return bytes;
}

} // namespace platform
