// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class MidiBackend;

// Makes the synthesizer backend for a player being opened.
using MidiBackendFactory = std::function<std::unique_ptr<MidiBackend>()>;

// An invisible MIDI player for one file, named (in UTF-8) relative to the working
// folder. It holds a sound output of its own from open() to close(); destroying
// it closes it. Failures are thrown as platform::Error with a message for the player.
class MediaPlayer {
public:
    // backends makes each open()'s synthesizer; empty: the platform's own.
    explicit MediaPlayer(std::string fileName = {}, MidiBackendFactory backends = {});
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer &) = delete;
    MediaPlayer &operator=(const MediaPlayer &) = delete;

    // Closes if open, then reads and checks the whole file, loads the tune's
    // instruments and opens a sound output. Anything but a regular file is
    // refused without waiting on it.
    void open();
    // Starts playing and returns at once; the tune plays once to its end, where
    // every note and pedal is released. At the end, it starts over from the beginning.
    void play();
    // Stops the sound and releases the output; does nothing when closed.
    void close();

private:
    void checkOpen() const;

    std::string m_fileName;
    MidiBackendFactory m_backends;
    std::unique_ptr<MidiBackend> m_backend;
};

} // namespace platform
