#pragma once

#include "platform/midifile.h"
#include "platform/soundfont.h"

#include <mutex>

namespace platform {

// A synthesizer from SoundFont stepping through a tune as it renders: events are sent on the exact sample they fall on, so the
// timing comes from the sound itself, whether it goes to a device or to memory.
//
// render() runs on the sound thread; the control calls may come from any other
// thread and take effect at the start of the next rendered block.
class MidiRenderer {
public:
    static constexpr int sampleRate = SoundFont::sampleRate;

    // Throws platform::Error when the SoundFont cannot be had.
    explicit MidiRenderer(const MidiFile &tune);
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer &) = delete;
    MidiRenderer &operator=(const MidiRenderer &) = delete;

    // The synthesizer's settings, for opening an audio driver on the same rate.
    fluid_settings_t *settings() const { return m_loaded.settings; }

    void play();
    void stop();
    void rewind();
    bool isPlaying() const;
    bool atEnd() const;

    // Fills both channels with the next frames; silence (and fading notes) when stopped.
    void render(float *left, float *right, int frames);

private:
    qint64 frameOf(const MidiEvent &event) const;
    void sendDueEvents();
    void send(const MidiEvent &event);

    MidiFile m_tune;
    qint64 m_endFrame;
    LoadedSynth m_loaded;
    fluid_synth_t *m_synth;

    // Shared between the control and the sound thread.
    mutable std::mutex m_mutex;
    bool m_playing = false;
    bool m_atEnd = false;
    bool m_rewindPending = false;
    bool m_releasePending = false;

    // The sound thread's own.
    qint64 m_frame = 0;
    qsizetype m_next = 0;
};

} // namespace platform
