/*
 * Renders a tune block by block, counting time in sample frames. Control calls set flags under the
 * mutex; render() takes them at the start of a block, then alternates between sending the events
 * now due and synthesizing up to the next one. The position and the next event's index are touched
 * by the rendering side alone and need no lock. When the events and the duration are used up, it
 * clears the playing flag and raises the end flag itself.
 */
#include "platform/midirenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Events are placed within this many frames even when none falls in between;
// it is FluidSynth's own block size.
constexpr int maxChunk = 64;

} // namespace

MidiRenderer::MidiRenderer(const MidiFile &tune)
    : m_tune(tune)
    , m_endFrame(tune.durationMicros() * sampleRate / 1000000)
    , m_loaded(SoundFont::acquire())
    , m_synth(m_loaded.synth)
{
}

MidiRenderer::~MidiRenderer()
{
    SoundFont::release(m_loaded);
}

void MidiRenderer::play()
{
    std::lock_guard lock(m_mutex);
    m_playing = true;
}

void MidiRenderer::stop()
{
    std::lock_guard lock(m_mutex);
    // Release is asked for only when something was playing; the notes then fade in the next block
    // instead of being cut.
    if (m_playing)
        m_releasePending = true;
    m_playing = false;
}

void MidiRenderer::rewind()
{
    std::lock_guard lock(m_mutex);
    m_rewindPending = true;
    // Cleared here and not in render(), so atEnd() is right before the next block is rendered.
    m_atEnd = false;
}

bool MidiRenderer::isPlaying() const
{
    std::lock_guard lock(m_mutex);
    return m_playing;
}

bool MidiRenderer::atEnd() const
{
    std::lock_guard lock(m_mutex);
    return m_atEnd;
}

void MidiRenderer::render(float *left, float *right, int frames)
{
    bool playing = false;
    bool rewind = false;
    bool release = false;
    {
        std::lock_guard lock(m_mutex);
        playing = m_playing;
        rewind = std::exchange(m_rewindPending, false);
        release = std::exchange(m_releasePending, false);
    }
    if (rewind) {
        m_frame = 0;
        m_next = 0;
        fluid_synth_system_reset(m_synth);
    } else if (release) {
        // Channel -1 means every channel. A reset already silences the notes, hence the else.
        fluid_synth_all_notes_off(m_synth, -1);
    }

    // fluid_synth_process() adds to its buffers, so they must start at zero.
    std::fill(left, left + frames, 0.0f);
    std::fill(right, right + frames, 0.0f);
    bool finished = false;
    for (int done = 0; done < frames;) {
        qint64 chunk = frames - done;
        if (playing && !finished) {
            sendDueEvents();
            if (m_next == m_tune.events().size() && m_frame >= m_endFrame) {
                finished = true;
            } else {
                chunk = std::min<qint64>(chunk, maxChunk);
                if (m_next < m_tune.events().size())
                    chunk = std::min(chunk, frameOf(m_tune.events()[m_next]) - m_frame);
                // At least one frame, since events may remain at or past the end frame and a zero
                // chunk would loop forever.
                chunk = std::min(chunk, std::max<qint64>(m_endFrame - m_frame, 1));
            }
        }
        float *buffers[2] = {left + done, right + done};
        fluid_synth_process(m_synth, int(chunk), 2, buffers, 2, buffers);
        if (playing && !finished)
            m_frame += chunk;
        done += int(chunk);
    }

    if (finished) {
        std::lock_guard lock(m_mutex);
        // A stop or rewind may have come in while this block was rendered; a rewound tune must go
        // on playing, not be marked as ended.
        if (m_playing && !m_rewindPending) {
            m_playing = false;
            m_atEnd = true;
        }
    }
}

qint64 MidiRenderer::frameOf(const MidiEvent &event) const
{
    return event.micros * sampleRate / 1000000;
}

void MidiRenderer::sendDueEvents()
{
    const QVector<MidiEvent> &events = m_tune.events();
    while (m_next < events.size() && frameOf(events[m_next]) <= m_frame)
        send(events[m_next++]);
}

void MidiRenderer::send(const MidiEvent &event)
{
    const int channel = event.status & 0x0F;
    switch (event.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(m_synth, channel, event.data1); break;
    case 0x90: fluid_synth_noteon(m_synth, channel, event.data1, event.data2); break;
    case 0xA0: fluid_synth_key_pressure(m_synth, channel, event.data1, event.data2); break;
    case 0xB0: fluid_synth_cc(m_synth, channel, event.data1, event.data2); break;
    case 0xC0: fluid_synth_program_change(m_synth, channel, event.data1); break;
    case 0xD0: fluid_synth_channel_pressure(m_synth, channel, event.data1); break;
    // The low seven bits come first: 0 and 64 make 8192, the centre of the 14-bit range.
    case 0xE0: fluid_synth_pitch_bend(m_synth, channel, event.data1 | (event.data2 << 7)); break;
    case 0xF0: {
        const QByteArray &body = m_tune.sysexMessages().at(event.sysex);
        fluid_synth_sysex(m_synth, body.constData(), int(body.size()), nullptr, nullptr, nullptr, 0);
        break;
    }
    }
}

} // namespace platform
