#include "platform/mediaplayer.h"

#include "platform/error.h"
#include "platform/midifile.h"
#include "platform/soundfont.h"

#include <QString>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<AudioOutput> audioOutput{AudioOutput::Device};

// Every message reaches the player through here.
[[noreturn]] void fail(const std::string &message)
{
    throw Error(message);
}

std::string quoted(const std::string &fileName)
{
    return "«" + fileName + "»";
}

std::string formatMessage(MidiFile::Fault fault, const std::string &fileName)
{
    switch (fault) {
    case MidiFile::Fault::NotMidi:
        return "Файл " + quoted(fileName) + " не является MIDI-файлом.";
    case MidiFile::Fault::Damaged:
        return "Файл " + quoted(fileName) + " повреждён.";
    case MidiFile::Fault::Unsupported:
        return "Файл " + quoted(fileName) + " записан в неподдерживаемом варианте формата MIDI.";
    case MidiFile::Fault::TooLarge:
        return "Файл " + quoted(fileName) + " слишком велик для MIDI-файла.";
    case MidiFile::Fault::TooLong:
        return "Мелодия в файле " + quoted(fileName) + " слишком длинная.";
    }
    return "Файл " + quoted(fileName) + " не удалось прочитать.";
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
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
std::string readFile(const std::string &fileName)
{
    const std::string cannotRead = "Не удалось прочитать файл " + quoted(fileName) + ".";
    const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT)
            fail("Файл " + quoted(fileName) + " не найден.");
        fail(cannotRead);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        fail(cannotRead);
    if (S_ISDIR(info.st_mode))
        fail(cannotRead);
    if (!S_ISREG(info.st_mode))
        fail("Файл " + quoted(fileName) + " не является обычным файлом: "
             "мелодию можно прочитать только из файла на диске.");
    if (info.st_size > MidiFile::maxFileSize)
        fail(formatMessage(MidiFile::Fault::TooLarge, fileName));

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

MidiFile readTune(const std::string &fileName)
{
    if (fileName.empty())
        fail("Не задан MIDI-файл для проигрывания.");
    const std::string bytes = readFile(fileName);
    try {
        return MidiFile::parse(bytes);
    } catch (const MidiFile::FormatError &error) {
        fail(formatMessage(error.fault(), fileName));
    }
}

} // namespace

MediaPlayer::MediaPlayer(std::string fileName) : m_fileName(std::move(fileName)) {}

MediaPlayer::~MediaPlayer()
{
    close();
}

void MediaPlayer::open()
{
    close();
    const MidiFile tune = readTune(m_fileName);
    std::unique_ptr<MidiBackend> backend = MidiBackend::create(audioOutput);
    backend->open(tune);
    m_backend = std::move(backend);
}

void MediaPlayer::play()
{
    checkOpen();
    if (m_backend->atEnd())
        m_backend->rewind();
    m_backend->play();
}

void MediaPlayer::close()
{
    if (!m_backend)
        return;
    m_backend->close();
    m_backend.reset();
}

bool MediaPlayer::isPlaying() const
{
    return m_backend && m_backend->isPlaying();
}

std::vector<float> MediaPlayer::renderOffline(int maxSeconds) const
{
    checkOpen();
    return m_backend->renderOffline(maxSeconds);
}

void MediaPlayer::preloadSoundFont()
{
    SoundFont::preload();
}

void MediaPlayer::setAudioOutput(AudioOutput output)
{
    audioOutput = output;
}

void MediaPlayer::checkOpen() const
{
    if (!m_backend)
        fail("Проигрыватель не открыт.");
}

} // namespace platform
