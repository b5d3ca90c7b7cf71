/*
 * Plays one MIDI file through a synthesizer backend that exists from a successful open() to
 * close(). Opening reads and parses the whole file first, then creates a backend for the output
 * chosen for the program, and keeps it once it has opened the tune. Playing and offline rendering
 * go to that backend and throw while there is none. Failures to read or parse the file become an
 * Error with a Russian message.
 */
#include "platform/mediaplayer.h"

#include "platform/error.h"
#include "platform/midifile.h"
#include "platform/soundfont.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace platform {

namespace {

// Shared by the players and read at each open(), so a change leaves a player already open on its
// old output.
std::atomic<AudioOutput> audioOutput{AudioOutput::Device};

QString formatMessage(MidiFile::Fault fault, const QString &fileName)
{
    switch (fault) {
    case MidiFile::Fault::NotMidi:
        return QStringLiteral("Файл «%1» не является MIDI-файлом.").arg(fileName);
    case MidiFile::Fault::Damaged:
        return QStringLiteral("Файл «%1» повреждён.").arg(fileName);
    case MidiFile::Fault::Unsupported:
        return QStringLiteral("Файл «%1» записан в неподдерживаемом варианте формата MIDI.").arg(fileName);
    case MidiFile::Fault::TooLarge:
        return QStringLiteral("Файл «%1» слишком велик для MIDI-файла.").arg(fileName);
    case MidiFile::Fault::TooLong:
        return QStringLiteral("Мелодия в файле «%1» слишком длинная.").arg(fileName);
    }
    return QStringLiteral("Файл «%1» не удалось прочитать.").arg(fileName);
}

MidiFile readTune(const QString &fileName)
{
    if (fileName.isEmpty())
        throw Error(QString(QStringLiteral("Не задан MIDI-файл для проигрывания.")).toStdString());
    if (!QFileInfo::exists(fileName))
        throw Error(QString(QStringLiteral("Файл «%1» не найден.").arg(fileName)).toStdString());

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString(QStringLiteral("Не удалось прочитать файл «%1».").arg(fileName)).toStdString());
    // One byte past the limit is enough to tell the file is too large.
    const QByteArray bytes = file.read(MidiFile::maxFileSize + 1);
    // A read that fails midway can still return bytes, which would otherwise be parsed and
    // reported as a damaged tune.
    if (file.error() != QFileDevice::NoError)
        throw Error(QString(QStringLiteral("Не удалось прочитать файл «%1».").arg(fileName)).toStdString());

    try {
        return MidiFile::parse(bytes);
    } catch (const MidiFile::FormatError &error) {
        throw Error(QString(formatMessage(error.fault(), fileName)).toStdString());
    }
}

} // namespace

MediaPlayer::MediaPlayer(const QString &fileName, QObject *parent)
    : QObject(parent)
    , m_fileName(fileName)
{
}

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
    // Stored last: if reading, creating or opening throws, the player stays closed and checkOpen()
    // refuses to play.
    m_backend = std::move(backend);
}

void MediaPlayer::play()
{
    checkOpen();
    // Only a tune at its end is rewound, so calling this while it plays does not restart it.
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

QVector<float> MediaPlayer::renderOffline(int maxSeconds) const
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
        throw Error(QString(QStringLiteral("Проигрыватель не открыт.")).toStdString());
}

} // namespace platform
