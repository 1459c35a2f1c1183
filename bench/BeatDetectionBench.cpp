// Finding the tempo and offset of a two-minute song against decoding it, run
// for run: the song (drums at 128.3 beats a minute over a held chord) is
// encoded once as Ogg Vorbis; each run decodes it with sox into nothing (the
// floor) and then detects its beat from the decoded samples, and the same for
// the chart fit. Wall and processor times; x_decode is detection over decoding.
//     build/bench/voske_beat_bench

#include "audio/BeatDetection.h"
#include "audio/WavFile.h"
#include "ProcessTime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace Voske;
using namespace Voske::Bench;

namespace {

constexpr double Tempo = 128.3;
constexpr double Seconds = 120;

// Kick on every beat, snare on two and four, hi-hat on the eighths, and a
// quiet chord under them: enough of a song for the work to be what it is.
std::shared_ptr<Pcm> makeSong()
{
    const qint64 frames = qint64(Seconds * SampleRate);
    std::vector<float> mono(size_t(frames), 0.0f);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const double eighth = 30.0 / Tempo;
    for (int k = 0; k * eighth < Seconds; ++k) {
        const qint64 start = qint64(std::llround(k * eighth * SampleRate));
        for (qint64 i = 0; i < SampleRate / 4 && start + i < frames; ++i) {
            const double t = double(i) / SampleRate;
            float v = float(0.2 * std::exp(-t / 0.015)) * noise(random);
            if (k % 2 == 0)
                v += float(0.8 * std::exp(-t / 0.12) * std::sin(2 * std::numbers::pi * 55 * t));
            if (k % 4 == 2)
                v += float(0.4 * std::exp(-t / 0.06)) * noise(random);
            mono[size_t(start + i)] += v;
        }
    }
    QList<qint16> samples(frames * ChannelCount);
    for (qint64 i = 0; i < frames; ++i) {
        const double t = double(i) / SampleRate;
        const double chord = 0.08 * (std::sin(2 * std::numbers::pi * 220 * t)
                                     + std::sin(2 * std::numbers::pi * 330 * t));
        const auto s = qint16(std::clamp((mono[size_t(i)] + chord) * 16000.0, -32767.0, 32767.0));
        samples[2 * i] = samples[2 * i + 1] = s;
    }
    return std::make_shared<Pcm>(samples);
}

struct Song
{
    QTemporaryDir dir;
    QString ogg;
    std::shared_ptr<Pcm> pcm;
};

const Song &song()
{
    static Song made = [] {
        Song s;
        s.pcm = makeSong();
        const QString wav = s.dir.filePath(QStringLiteral("song.wav"));
        s.ogg = s.dir.filePath(QStringLiteral("song.ogg"));
        if (!WriteWavFile(wav, Mixer(s.pcm, {}, {}), 0, s.pcm->frames()))
            qFatal("cannot write the song");
        if (QProcess::execute(QStringLiteral("sox"), {wav, s.ogg}) != 0)
            qFatal("sox cannot encode the song");
        return s;
    }();
    return made;
}

// sox decoding the song into nothing, its processor time as a child's.
Cost decodeFloor(const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = cpuNanoseconds(RUSAGE_CHILDREN);
    QProcess::execute(QStringLiteral("sox"), {file, QStringLiteral("-n")});
    return {timer.nsecsElapsed(), cpuNanoseconds(RUSAGE_CHILDREN) - cpu};
}

template<typename Work>
void pairedWithDecoding(benchmark::State &state, Work work)
{
    const Song &s = song();
    Cost floor, detect;
    for (auto _ : state) {
        const Cost f = decodeFloor(s.ogg);
        floor.wallNs += f.wallNs;
        floor.cpuNs += f.cpuNs;
        QElapsedTimer timer;
        timer.start();
        const qint64 cpu = cpuNanoseconds(RUSAGE_SELF);
        if (!work(*s.pcm)) {
            state.SkipWithError("no beat found");
            return;
        }
        detect.wallNs += timer.nsecsElapsed();
        detect.cpuNs += cpuNanoseconds(RUSAGE_SELF) - cpu;
    }
    const double runs = double(state.iterations());
    state.counters["decode_ms"] = double(floor.wallNs) / 1e6 / runs;
    state.counters["detect_ms"] = double(detect.wallNs) / 1e6 / runs;
    state.counters["x_decode"] = double(detect.wallNs) / double(floor.wallNs);
    state.counters["decode_cpu_ms"] = double(floor.cpuNs) / 1e6 / runs;
    state.counters["detect_cpu_ms"] = double(detect.cpuNs) / 1e6 / runs;
    state.counters["x_decode_cpu"] = double(detect.cpuNs) / double(floor.cpuNs);
}

void BM_DetectBeat(benchmark::State &state)
{
    pairedWithDecoding(state, [&](const Pcm &pcm) {
        const Result<QList<BeatCandidate>> found = DetectBeat(pcm, {});
        if (found)
            state.counters["tempo_error"] = std::abs(found->front().tempo - Tempo);
        return found.isOk();
    });
}
BENCHMARK(BM_DetectBeat)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FitChartOffset(benchmark::State &state)
{
    // A step on every beat of 64 bars.
    QList<qint64> rows;
    for (qint64 row = 0; row < 64 * 16; row += 4)
        rows << row;
    pairedWithDecoding(state, [&](const Pcm &pcm) {
        return FitChartOffset(pcm, Tempo, rows, {}).isOk();
    });
}
BENCHMARK(BM_FitChartOffset)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
