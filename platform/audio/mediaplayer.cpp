// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/mediaplayer.h"

#include "platform/audio/midibackend.h"
#include "platform/error.h"
#include "platform/core/midifile.h"
#include "platform/audio/tunefile.h"

namespace platform {

namespace {

// Every message reaches the player through here.
[[noreturn]] void fail(const std::string &message) { throw Error(message); }

std::string quoted(const std::string &fileName) { return quotedFileName(fileName); }

// The switch has no default: a fault without a case of its own gets the general message at the
// end.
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

// Turns a parse fault into a message that names the file. Errors raised by readTuneFile already
// carry such a message and pass through unchanged.
MidiFile readTune(const std::string &fileName)
{
    if (fileName.empty())
        fail("Не задан MIDI-файл для проигрывания.");
    const std::string bytes = readTuneFile(fileName);
    try {
        return MidiFile::parse(bytes);
    } catch (const MidiFile::FormatError &error) {
        fail(formatMessage(error.fault(), fileName));
    }
}

} // namespace

MediaPlayer::MediaPlayer(std::string fileName, MidiBackendFactory backends)
    : m_fileName(std::move(fileName))
    , m_backends(std::move(backends))
{
}

MediaPlayer::~MediaPlayer() { close(); }

void MediaPlayer::open()
{
    // The old tune goes first, so a failure further down leaves the player closed rather than on
    // the previous file.
    close();
    // Read and checked before a backend exists, so a bad file never reaches the sound output. The
    // tune lives only until open() returns; a backend must not keep a reference to it.
    const MidiFile tune = readTune(m_fileName);
    // An empty factory means the platform's own backend.
    std::unique_ptr<MidiBackend> backend = m_backends ? m_backends() : createPlatformMidiBackend();
    backend->open(m_fileName, tune);
    // Stored only once opened: if the backend's open throws, it is destroyed here and checkOpen()
    // keeps refusing.
    m_backend = std::move(backend);
}

void MediaPlayer::play()
{
    checkOpen();
    // A finished tune starts over, a stopped one goes on from where it is. A backend whose atEnd()
    // is always false has to rewind by itself.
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

void MediaPlayer::checkOpen() const
{
    if (!m_backend)
        fail("Проигрыватель не открыт.");
}

} // namespace platform
