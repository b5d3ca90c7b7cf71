/*
 * Plays one MIDI tune at a time through a MidiRenderer, from which an output pulls sound: a
 * FluidSynth audio driver calling renderForDriver, or a thread that discards the sound at
 * real-time pace. open makes the renderer before the output, and close ends the output before the
 * renderer. The playback calls pass to the renderer and do nothing when no tune is open.
 * renderOffline works on a renderer of its own, so it leaves the playback alone.
 */
#include "platform/fluidsynthbackend.h"

#include "platform/error.h"
#include "platform/midirenderer.h"

#include <QStringList>

#include <fluidsynth.h>

#include <chrono>
#include <vector>

namespace platform {

namespace {

// Most desktops first; "file" is left out since it writes a file, not sound.
const char *const preferredDrivers[] = {"pulseaudio", "pipewire", "alsa", "sdl2", "oss", "jack"};

QStringList &driversForTesting()
{
    static QStringList drivers;
    return drivers;
}

// Preferred drivers that are offered come first, then the rest in FluidSynth's order. An offer of
// alsa, file, pipewire and xyz becomes pipewire, alsa, xyz.
QStringList driverOrder(fluid_settings_t *settings)
{
    if (!driversForTesting().isEmpty())
        return driversForTesting();

    QStringList offered;
    fluid_settings_foreach_option(settings, "audio.driver", &offered,
                                  [](void *data, const char *, const char *option) {
                                      static_cast<QStringList *>(data)->append(QString::fromLatin1(option));
                                  });
    QStringList order;
    for (const char *driver : preferredDrivers) {
        // removeAll returns how many it removed, so it both tests for the driver and keeps it from
        // being listed twice.
        if (offered.removeAll(QString::fromLatin1(driver)))
            order.append(QString::fromLatin1(driver));
    }
    offered.removeAll(QStringLiteral("file"));
    return order + offered;
}

// The driver's callback: renderer is the pointer handed over in openDevice, and the two output
// buffers are left and right.
int renderForDriver(void *renderer, int frames, int, float *[], int outputs, float *out[])
{
    if (outputs < 2)
        return FLUID_FAILED;
    static_cast<MidiRenderer *>(renderer)->render(out[0], out[1], frames);
    return FLUID_OK;
}

// How long the notes of an ended tune may ring on in an offline rendering.
constexpr int releaseSeconds = 2;
constexpr int offlineBlock = 1024;

// Frames are made at the renderer's rate but counted here at renderSampleRate; a difference would
// falsify the null output's pace and the offline length.
static_assert(MidiBackend::renderSampleRate == MidiRenderer::sampleRate);

} // namespace

FluidSynthBackend::FluidSynthBackend(AudioOutput output) : m_output(output) {}

FluidSynthBackend::~FluidSynthBackend()
{
    // Destroying a std::thread that is still joinable would terminate the program; close joins it.
    close();
}

void FluidSynthBackend::open(const MidiFile &tune)
{
    close();
    // Kept so that renderOffline can build its own renderer for the same tune.
    m_tune = tune;
    m_renderer = std::make_unique<MidiRenderer>(tune);
    try {
        if (m_output == AudioOutput::Device)
            openDevice();
        else
            startNullOutput();
    } catch (...) {
        // With no output the tune does not count as open: the playback calls then do nothing and
        // isPlaying is false.
        m_renderer.reset();
        throw;
    }
}

// The first driver that can be created wins; if none can, the error goes through open to its
// caller.
void FluidSynthBackend::openDevice()
{
    fluid_settings_t *settings = m_renderer->settings();
    for (const QString &driver : driverOrder(settings)) {
        // A refused name would leave the previous driver selected.
        if (fluid_settings_setstr(settings, "audio.driver", driver.toLatin1().constData()) != FLUID_OK)
            continue;
        m_driver = new_fluid_audio_driver2(settings, renderForDriver, m_renderer.get());
        if (m_driver)
            return;
    }
    throw Error(QString(QStringLiteral("Не удалось открыть звуковое устройство: "
                               "ни один вывод звука не доступен.")).toStdString());
}

void FluidSynthBackend::setDriverOrderForTesting(const QStringList &drivers)
{
    driversForTesting() = drivers;
}

void FluidSynthBackend::startNullOutput()
{
    // Set before the thread starts, or its loop could see false and end at once.
    m_nullOutputRunning = true;
    m_nullOutput = std::thread([this] { runNullOutput(); });
}

// Pulls sound at the pace a device would, so the tune ends when it would be heard to.
void FluidSynthBackend::runNullOutput()
{
    using Clock = std::chrono::steady_clock;
    std::vector<float> left(offlineBlock), right(offlineBlock);
    const auto start = Clock::now();
    qint64 frames = 0;
    while (m_nullOutputRunning) {
        m_renderer->render(left.data(), right.data(), offlineBlock);
        frames += offlineBlock;
        // Each deadline is counted from the start over all frames so far, so a late wake-up is
        // made up for and does not add to the next.
        std::this_thread::sleep_until(start + std::chrono::microseconds(frames * 1000000 / renderSampleRate));
    }
}

void FluidSynthBackend::play()
{
    if (m_renderer)
        m_renderer->play();
}

void FluidSynthBackend::stop()
{
    if (m_renderer)
        m_renderer->stop();
}

void FluidSynthBackend::rewind()
{
    if (m_renderer)
        m_renderer->rewind();
}

void FluidSynthBackend::close()
{
    // The sound thread goes first: it uses the renderer to the last.
    if (m_driver) {
        delete_fluid_audio_driver(m_driver);
        m_driver = nullptr;
    }
    if (m_nullOutput.joinable()) {
        // The loop checks the flag once per block, so join waits for the block in progress at
        // most.
        m_nullOutputRunning = false;
        m_nullOutput.join();
    }
    m_renderer.reset();
}

bool FluidSynthBackend::isPlaying() const
{
    return m_renderer && m_renderer->isPlaying();
}

bool FluidSynthBackend::atEnd() const
{
    return m_renderer && m_renderer->atEnd();
}

// Returns interleaved left and right samples, at most maxSeconds of them; zero or a negative limit
// gives an empty result.
QVector<float> FluidSynthBackend::renderOffline(int maxSeconds) const
{
    if (!m_renderer)
        return {};
    MidiRenderer renderer(m_tune);
    renderer.play();
    const qint64 maxFrames = qint64(std::max(maxSeconds, 0)) * renderSampleRate;
    qint64 releaseFrames = qint64(releaseSeconds) * renderSampleRate;
    std::vector<float> left(offlineBlock), right(offlineBlock);
    QVector<float> samples;
    for (qint64 frames = 0; frames < maxFrames && releaseFrames > 0; frames += offlineBlock) {
        renderer.render(left.data(), right.data(), offlineBlock);
        // The last block is trimmed to the limit: with 2500 frames allowed, the blocks give 1024,
        // 1024 and 452.
        const qint64 count = std::min<qint64>(offlineBlock, maxFrames - frames);
        for (qint64 i = 0; i < count; ++i) {
            samples.append(left[i]);
            samples.append(right[i]);
        }
        // The release time runs down only once the tune has stopped playing, block by block, so
        // the tail is rounded up to whole blocks.
        if (!renderer.isPlaying())
            releaseFrames -= offlineBlock;
    }
    return samples;
}

} // namespace platform
