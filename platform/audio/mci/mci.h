// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Win32 backend: MIDI files through the multimedia control interface's sequencer.

#include <string>

namespace platform::win32 {

class MciSequencer {
public:
    MciSequencer();
    ~MciSequencer();
    MciSequencer(const MciSequencer &) = delete;
    MciSequencer &operator=(const MciSequencer &) = delete;

    // Opens a file (UTF-8 path) on a sequencer device of this player's own.
    // Raises platform::Error with a Russian message; stays closed then.
    void open(const std::string &path);
    // Starts playing and returns at once; at the end of the tune it starts over from the beginning.
    void play();
    void stop();
    void close();
    bool isOpen() const { return m_opened; }
    bool isPlaying() const;

private:
    std::wstring m_alias;
    bool m_opened = false;
};

// A Russian description of an MCI error code, with the system's own words when we have none.
std::string mciErrorText(unsigned long code);

} // namespace platform::win32
