// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/audio/fluidsynth/midirenderer.h"

#include "platform/audio/fluidsynth/audiolibraries.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace platform {

namespace {

// Events are placed within this many frames even when none falls in between;
// it is FluidSynth's own block size.
constexpr int maxChunk = 64;
constexpr int channels = 16;
// Below this a sample is far under the least step of 16-bit sound (1 / 32768).
constexpr float inaudible = 1e-6f;

} // namespace

MidiRenderer::MidiRenderer(const MidiFile &tune, const std::string &soundFont)
    : m_tune(tune)
    , m_endFrame(tune.durationMicros() * sampleRate / 1000000)
    , m_loaded(SoundFont::acquire(soundFont))
    , m_synth(m_loaded.synth)
    , m_fluid(fluid())
{
    loadInstruments();
}

MidiRenderer::~MidiRenderer() { SoundFont::release(m_loaded); }

// The SoundFont reads an instrument's samples when a channel first selects it.
// Selecting them all here, on the caller's thread, and pinning them keeps that
// disk work out of render(). The synthesizer resolves bank selects and falls
// back on missing presets itself, so its choice is what gets pinned.
void MidiRenderer::loadInstruments()
{
    std::set<std::tuple<int, int, int>> presets;
    const auto note = [&](int channel) {
        int font = 0, bank = 0, program = 0;
        if (m_fluid.fluid_synth_get_program(m_synth, channel, &font, &bank, &program) == FLUID_OK && font > 0)
            presets.emplace(font, bank, program);
    };
    m_fluid.fluid_synth_system_reset(m_synth);
    for (int channel = 0; channel < channels; ++channel)
        note(channel);
    for (const MidiEvent &event : m_tune.events()) {
        const int channel = event.status & 0x0F;
        switch (event.status & 0xF0) {
        case 0xB0:
            if (event.data1 == 0 || event.data1 == 32)
                m_fluid.fluid_synth_cc(m_synth, channel, event.data1, event.data2);
            break;
        case 0xC0:
            m_fluid.fluid_synth_program_change(m_synth, channel, event.data1);
            note(channel);
            break;
        case 0xF0: // a GM or GS reset may change the drum channels
            send(event);
            for (int c = 0; c < channels; ++c)
                note(c);
            break;
        }
    }
    for (const auto &[font, bank, program] : presets)
        m_fluid.fluid_synth_pin_preset(m_synth, font, bank, program);
    m_fluid.fluid_synth_system_reset(m_synth);
}

void MidiRenderer::play() { m_playing = true; }

void MidiRenderer::stop()
{
    if (m_playing.exchange(false))
        m_releasePending = true;
}

void MidiRenderer::rewind()
{
    m_rewindPending = true;
    m_atEnd = false;
}

bool MidiRenderer::isPlaying() const { return m_playing; }

bool MidiRenderer::atEnd() const { return m_atEnd; }

void MidiRenderer::render(float *left, float *right, int frames)
{
    const bool playing = m_playing;
    if (m_rewindPending.exchange(false)) {
        m_frame = 0;
        m_next = 0;
        m_fluid.fluid_synth_system_reset(m_synth);
    } else if (m_releasePending.exchange(false)) {
        m_fluid.fluid_synth_all_notes_off(m_synth, -1);
    }

    std::fill(left, left + frames, 0.0f);
    std::fill(right, right + frames, 0.0f);
    if (playing)
        m_resting = false;
    else if (m_resting)
        return;
    const size_t eventCount = m_tune.events().size();
    bool finished = false;
    for (int done = 0; done < frames;) {
        int64_t chunk = frames - done;
        if (playing && !finished) {
            sendDueEvents();
            if (m_next == eventCount && m_frame >= m_endFrame) {
                finished = true;
                silenceAll();
            } else {
                chunk = std::min<int64_t>(chunk, maxChunk);
                if (m_next < eventCount)
                    chunk = std::min(chunk, frameOf(m_tune.events()[m_next]) - m_frame);
                chunk = std::min(chunk, std::max<int64_t>(m_endFrame - m_frame, 1));
            }
        }
        float *buffers[2] = {left + done, right + done};
        m_fluid.fluid_synth_process(m_synth, int(chunk), 2, buffers, 2, buffers);
        if (playing && !finished)
            m_frame += chunk;
        done += int(chunk);
    }

    if ((!playing || finished) && m_fluid.fluid_synth_get_active_voice_count(m_synth) == 0) {
        const auto loud = [](float sample) { return std::abs(sample) >= inaudible; };
        m_resting = std::none_of(left, left + frames, loud) && std::none_of(right, right + frames, loud);
    }

    // A rewind asked for meanwhile wins: the tune plays on from its start.
    if (finished && !m_rewindPending) {
        bool wasPlaying = true;
        if (m_playing.compare_exchange_strong(wasPlaying, false))
            m_atEnd = true;
    }
}

// Notes still held and a pedal still down at the end of a tune would sound on.
void MidiRenderer::silenceAll()
{
    for (int channel = 0; channel < channels; ++channel) {
        m_fluid.fluid_synth_cc(m_synth, channel, 120, 0); // all sound off
        m_fluid.fluid_synth_cc(m_synth, channel, 121, 0); // reset all controllers
    }
}

int64_t MidiRenderer::frameOf(const MidiEvent &event) const { return event.micros * sampleRate / 1000000; }

void MidiRenderer::sendDueEvents()
{
    const std::vector<MidiEvent> &events = m_tune.events();
    while (m_next < events.size() && frameOf(events[m_next]) <= m_frame)
        send(events[m_next++]);
}

void MidiRenderer::send(const MidiEvent &event)
{
    const int channel = event.status & 0x0F;
    switch (event.status & 0xF0) {
    case 0x80:
        m_fluid.fluid_synth_noteoff(m_synth, channel, event.data1);
        break;
    case 0x90:
        m_fluid.fluid_synth_noteon(m_synth, channel, event.data1, event.data2);
        break;
    case 0xA0:
        m_fluid.fluid_synth_key_pressure(m_synth, channel, event.data1, event.data2);
        break;
    case 0xB0:
        m_fluid.fluid_synth_cc(m_synth, channel, event.data1, event.data2);
        break;
    case 0xC0:
        m_fluid.fluid_synth_program_change(m_synth, channel, event.data1);
        break;
    case 0xD0:
        m_fluid.fluid_synth_channel_pressure(m_synth, channel, event.data1);
        break;
    case 0xE0:
        m_fluid.fluid_synth_pitch_bend(m_synth, channel, event.data1 | (event.data2 << 7));
        break;
    case 0xF0: {
        const std::vector<uint8_t> &body = m_tune.sysexMessages().at(size_t(event.sysex));
        m_fluid.fluid_synth_sysex(m_synth, reinterpret_cast<const char *>(body.data()), int(body.size()), nullptr,
                                  nullptr, nullptr, 0);
        break;
    }
    }
}

} // namespace platform
