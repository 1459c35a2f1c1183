// Playback of a three-minute song: how much memory the decoded song takes
// (goal: under 40 MB) and how long playback takes to start once the song has
// been decoded (goal: under 0.5 s), on the largest chart.

#include "audio/WavFile.h"
#include "audio/Waveform.h"
#include "chart/model/ChartDocument.h"
#include "chart/model/StepCodes.h"
#include "media/GstSongDecoder.h"
#include "session/ChartPlayback.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Voske;

namespace {

constexpr qint64 SongFrames = 180LL * SampleRate;

// A three-minute song as a WAV file, made once.
QString threeMinuteSong()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        auto pcm = std::make_shared<Pcm>();
        pcm->samples.resize(SongFrames * ChannelCount);
        quint32 noise = 1;
        for (qint16 &sample : pcm->samples) {
            noise = noise * 1664525u + 1013904223u;
            sample = qint16(noise >> 20);
        }
        const QString file = dir.filePath(QStringLiteral("song.wav"));
        WriteWavFile(file, Mixer(pcm, {}, {}), 0, SongFrames);
        return file;
    }();
    return path;
}

// A device that takes its first buffer at once, as a real one does on start.
class FirstBufferOutput final : public SoundOutput
{
public:
    bool start(FrameSource *source) override
    {
        QList<qint16> buffer(4096 * ChannelCount);
        source->readFrames(buffer.data(), 4096);
        return true;
    }
    void stop() override {}
    qint64 playedFrames() const override { return 0; }
    QString errorText() const override { return {}; }
};

class SteadyClock final : public ElapsedClock
{
public:
    qint64 elapsedNanoseconds() const override { return 0; }
};

void BM_DecodeThreeMinuteSong(benchmark::State &state)
{
    const QString song = threeMinuteSong();
    std::shared_ptr<const Pcm> pcm;
    for (auto _ : state) {
        QString error;
        pcm = GstSongDecoder().decodeFile(song, &error);
        if (!pcm) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    // What playback holds for the song: the samples as allocated, and the
    // waveform drawn beside the chart.
    const Waveform waveform = Waveform::fromPcm(*pcm);
    const double bytes = double(pcm->frames()) * ChannelCount * sizeof(qint16)
        + double(waveform.minima.capacity() + waveform.maxima.capacity()) * sizeof(qint16);
    state.counters["held_MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_DecodeThreeMinuteSong)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartPlaybackAfterDecode(benchmark::State &state)
{
    ChartDocument document;
    ChartHeader header;
    header.Tempo = QStringLiteral("150");
    header.StepPlayer = PlayerDouble;
    document.setHeader(header);
    QStringList lines;
    for (int side = 0; side < 2; ++side)
        for (int bar = FirstBar; bar <= LastBar; ++bar)
            lines << MakeBarLineHeader(qint16(bar), side, false) + QStringLiteral("1248124812481248");
    document.setLines(lines);

    QTemporaryDir dir;
    FirstBufferOutput output;
    SteadyClock clock;
    GstSongDecoder decoder;
    ChartPlayback playback(document, dir.filePath(QStringLiteral("VOSKE.INI")), output, clock,
                           decoder);
    QEventLoop loop;
    QObject::connect(&playback, &ChartPlayback::waveformChanged, &loop, [&] {
        if (!playback.waveform().isEmpty())
            loop.quit();
    });
    playback.setSong({threeMinuteSong(), 500});
    loop.exec();

    for (auto _ : state) {
        playback.play(1);
        playback.stop();
    }
}
BENCHMARK(BM_StartPlaybackAfterDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
