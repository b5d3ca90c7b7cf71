#pragma once
// The Win32 build's media player, until the shared platform/mediaplayer.h is free of Qt types:
// CMake puts this folder first on the include path for Windows only.

#include <memory>
#include <string>

namespace platform {

namespace win32 {
class MciSequencer;
}

// An invisible MIDI player for one file, named relative to the working folder, played by the
// multimedia control interface's sequencer. Failures are thrown as platform::Error.
class MediaPlayer {
public:
    explicit MediaPlayer(const std::string &fileName = {});
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer &) = delete;
    MediaPlayer &operator=(const MediaPlayer &) = delete;

    std::string fileName() const { return name; }
    void setFileName(const std::string &fileName) { name = fileName; }
    // Closes if open, checks the file, then opens a sequencer device of its own on it.
    void open();
    // Starts playing and returns at once; the tune plays once to its end.
    void play();
    // Stops the sound and releases the device; does nothing when closed.
    void close();
    bool isOpen() const;

    // Nothing to preload: the system's synthesizer needs no SoundFont.
    static void preloadSoundFont() {}

private:
    std::string name;
    std::unique_ptr<win32::MciSequencer> sequencer;
};

} // namespace platform
