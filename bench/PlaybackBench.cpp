// Playback of a five-minute song (44.1 kHz stereo), as Ogg Vorbis and as MP3,
// made once with GStreamer's own encoders:
// - BM_DecodeSong: the editor's decoder on the whole song, against GStreamer
//   alone decoding the same file into nothing (the floor), run for run; with
//   the resident memory of the process holding the decoded song.
// - BM_F5OnFreshChart: the chart is given its song (decoding starts, as when
//   it is opened) and F5 is pressed at once; the time until sound starts,
//   with the time until the whole song is decoded and the floor beside it.
//     build/bench/voske_playback_bench

#include "chart/model/ChartDocument.h"
#include "chart/model/StepCodes.h"
#include "media/GstSongDecoder.h"
#include "session/ChartPlayback.h"
#include "ProcessTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <gst/gst.h>

using namespace Voske;
using namespace Voske::Bench;

namespace {

enum Format { Vorbis, Mp3 };

// Runs a GStreamer pipeline to its end; false when it fails.
bool runPipeline(const QByteArray &description)
{
    gst_init(nullptr, nullptr);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.constData(), &error);
    if (error) {
        g_error_free(error);
        return false;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *message = gst_bus_timed_pop_filtered(
        bus, GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

// Five minutes of pink noise under a sweeping tone, encoded once per format.
QString fiveMinuteSong(Format format)
{
    static QTemporaryDir dir;
    static QString made[2];
    if (made[format].isEmpty()) {
        const QString path = dir.filePath(format == Vorbis ? "song.ogg" : "song.mp3");
        const QByteArray encoder = format == Vorbis ? "vorbisenc ! oggmux" : "lamemp3enc bitrate=192";
        // 3000 buffers of 100 ms.
        const QByteArray pipeline =
            "audiotestsrc wave=pink-noise volume=0.3 num-buffers=3000 samplesperbuffer=4410 ! "
            "audio/x-raw,rate=44100,channels=2 ! audioconvert ! "
            + encoder + " ! filesink location=" + QFile::encodeName(path);
        if (!runPipeline(pipeline))
            qFatal("cannot encode %s", qPrintable(path));
        made[format] = path;
    }
    return made[format];
}

// GStreamer decoding the file into nothing: what decoding costs at least.
Cost floorCost(const QString &song)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = cpuNanoseconds();
    runPipeline("filesrc location=" + QFile::encodeName(song) + " ! decodebin ! fakesink sync=false");
    return {timer.nsecsElapsed(), cpuNanoseconds() - cpu};
}

// The process's resident and peak resident memory, in MB.
std::pair<double, double> residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() >= 2 && words[0] == "VmRSS:")
                rss = words[1].toDouble() / 1024.0;
            else if (words.size() >= 2 && words[0] == "VmHWM:")
                peak = words[1].toDouble() / 1024.0;
        }
    }
    return {rss, peak};
}

void BM_DecodeSong(benchmark::State &state)
{
    const QString song = fiveMinuteSong(Format(state.range(0)));
    Cost floor, decode;
    for (auto _ : state) {
        const Cost f = floorCost(song);
        floor.wallNs += f.wallNs;
        floor.cpuNs += f.cpuNs;
        QElapsedTimer timer;
        timer.start();
        const qint64 cpu = cpuNanoseconds();
        const Result<std::shared_ptr<const Pcm>> pcm = GstSongDecoder().decodeFile(song);
        decode.wallNs += timer.nsecsElapsed();
        decode.cpuNs += cpuNanoseconds() - cpu;
        if (!pcm) {
            state.SkipWithError(pcm.reason().toStdString().c_str());
            return;
        }
        // Resident while the song is held, as playback holds it.
        const auto [rss, peak] = residentMegabytes();
        state.counters["rss_MB"] = rss;
        state.counters["peak_rss_MB"] = peak;
        state.counters["pcm_MB"] = double(pcm.value()->frames()) * ChannelCount * 2 / (1024.0 * 1024.0);
    }
    const double runs = double(state.iterations());
    state.counters["floor_ms"] = double(floor.wallNs) / 1e6 / runs;
    state.counters["decode_ms"] = double(decode.wallNs) / 1e6 / runs;
    state.counters["x_floor"] = double(decode.wallNs) / double(floor.wallNs);
    state.counters["floor_cpu_ms"] = double(floor.cpuNs) / 1e6 / runs;
    state.counters["decode_cpu_ms"] = double(decode.cpuNs) / 1e6 / runs;
    state.counters["x_floor_cpu"] = double(decode.cpuNs) / double(floor.cpuNs);
}
BENCHMARK(BM_DecodeSong)->Arg(Vorbis)->Arg(Mp3)->Unit(benchmark::kMillisecond)->Iterations(3);

// A device that takes frames whenever the benchmark pulls them.
class PulledOutput final : public SoundOutput
{
public:
    FrameSource *source = nullptr;
    Result<void> start(FrameSource *s) override
    {
        source = s;
        return {};
    }
    void stop() override { source = nullptr; }
    qint64 playedFrames() const override { return 0; }
};

class SteadyClock final : public ElapsedClock
{
public:
    qint64 elapsedNanoseconds() const override { return 0; }
    qint64 nanosecondsAtEvent(quint64) const override { return 0; }
};

void BM_F5OnFreshChart(benchmark::State &state)
{
    const QString song = fiveMinuteSong(Format(state.range(0)));
    ChartDocument document;
    ChartHeader header;
    header.tempo = QStringLiteral("150");
    header.playerKind = PlayerDouble;
    document.setHeader(header);
    QStringList lines;
    for (int side = 0; side < 2; ++side)
        for (int bar = FirstBar; bar <= LastBar; ++bar)
            lines << MakeBarLineHeader(qint16(bar), side, false) + QStringLiteral("1248124812481248");
    document.setLines(lines);

    QTemporaryDir dir;
    PulledOutput output;
    SteadyClock clock;
    Cost floor;
    qint64 soundNs = 0, soundCpuNs = 0, decodedNs = 0, decodedCpuNs = 0;
    QList<qint16> buffer(1024 * ChannelCount);
    for (auto _ : state) {
        const Cost f = floorCost(song);
        floor.wallNs += f.wallNs;
        floor.cpuNs += f.cpuNs;
        GstSongDecoder decoder;
        ChartPlayback playback(document, dir.filePath(QStringLiteral("VOSKE.INI")), output, clock,
                               decoder);
        QElapsedTimer timer;
        timer.start();
        const qint64 cpu = cpuNanoseconds();
        if (!playback.setSong({song, 500}) || !playback.play(1)) {
            state.SkipWithError("the song cannot play");
            break;
        }
        // The device pulls a buffer every millisecond until what it gets is the song.
        while (playback.player().isWaiting() || !output.source) {
            QCoreApplication::processEvents();
            if (output.source)
                output.source->readFrames(buffer.data(), 1024);
            QThread::msleep(1);
        }
        soundNs += timer.nsecsElapsed();
        soundCpuNs += cpuNanoseconds() - cpu;
        while (playback.isDecoding())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        decodedNs += timer.nsecsElapsed();
        decodedCpuNs += cpuNanoseconds() - cpu;
        playback.stop();
    }
    const double runs = double(state.iterations());
    state.counters["sound_ms"] = double(soundNs) / 1e6 / runs;
    state.counters["sound_cpu_ms"] = double(soundCpuNs) / 1e6 / runs;
    state.counters["decoded_ms"] = double(decodedNs) / 1e6 / runs;
    state.counters["floor_ms"] = double(floor.wallNs) / 1e6 / runs;
    state.counters["x_floor"] = double(decodedNs) / double(floor.wallNs);
    state.counters["x_floor_cpu"] = double(decodedCpuNs) / double(floor.cpuNs);
}
BENCHMARK(BM_F5OnFreshChart)->Arg(Vorbis)->Arg(Mp3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
