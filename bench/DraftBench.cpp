// Drafting a three-minute song against finding its tempo and offset, run for
// run: each run detects the beat of the decoded song, then drafts it (onset
// strength, rows, panels) at the tempo found, both from the same samples.
// Wall and processor times; x_detect is drafting over detection, which
// should stay at 2 or below.
//     build/bench/voske_draft_bench

#include "audio/BeatDetection.h"
#include "audio/StepDraft.h"
#include "ProcessTime.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace Voske;
using namespace Voske::Bench;

namespace {

constexpr double Tempo = 142.0;
constexpr double Seconds = 180;

// Kick on the beats and some sixteenths, snare on two and four, hats on the
// eighths with runs of sixteenths every fourth bar, a held chord under it.
std::shared_ptr<Pcm> makeSong()
{
    const qint64 frames = qint64(Seconds * SampleRate);
    std::vector<float> mono(size_t(frames), 0.0f);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const double sixteenth = 15.0 / Tempo;
    for (int k = 0; k * sixteenth < Seconds; ++k) {
        const int row = k % 16;
        const bool run = (k / 16) % 4 == 3;
        const bool kick = row % 4 == 0 || row == 11;
        const bool snare = row == 4 || row == 12;
        const bool hat = row % 2 == 0 || run;
        if (!kick && !snare && !hat)
            continue;
        const qint64 start = qint64(std::llround(k * sixteenth * SampleRate));
        for (qint64 i = 0; i < SampleRate / 4 && start + i < frames; ++i) {
            const double t = double(i) / SampleRate;
            float v = hat ? float(0.15 * std::exp(-t / 0.01)) * noise(random) : 0.0f;
            if (kick)
                v += float(0.8 * std::exp(-t / 0.12) * std::sin(2 * std::numbers::pi * 55 * t));
            if (snare)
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

void BM_DraftAgainstDetection(benchmark::State &state)
{
    static const std::shared_ptr<Pcm> song = makeSong();
    Cost detect, draft;
    int steps = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        qint64 cpu = cpuNanoseconds(RUSAGE_SELF);
        const Result<QList<BeatCandidate>> found = DetectBeat(*song, {});
        detect.wallNs += timer.nsecsElapsed();
        detect.cpuNs += cpuNanoseconds(RUSAGE_SELF) - cpu;
        if (!found) {
            state.SkipWithError("no beat found");
            return;
        }

        timer.start();
        cpu = cpuNanoseconds(RUSAGE_SELF);
        const Result<OnsetStrength> onsets = ComputeOnsetStrength(*song, {});
        DraftRequest request;
        request.tempo = found->front().tempo;
        request.offsetMs = found->front().offsetMs;
        request.perBar = 8;
        const Result<Draft> drafted = onsets ? DraftChart(onsets.value(), {}, request) : Failed{};
        draft.wallNs += timer.nsecsElapsed();
        draft.cpuNs += cpuNanoseconds(RUSAGE_SELF) - cpu;
        if (!drafted) {
            state.SkipWithError("no draft");
            return;
        }
        steps = drafted->steps;
    }
    const double runs = double(state.iterations());
    state.counters["detect_ms"] = double(detect.wallNs) / 1e6 / runs;
    state.counters["draft_ms"] = double(draft.wallNs) / 1e6 / runs;
    state.counters["x_detect"] = double(draft.wallNs) / double(detect.wallNs);
    state.counters["detect_cpu_ms"] = double(detect.cpuNs) / 1e6 / runs;
    state.counters["draft_cpu_ms"] = double(draft.cpuNs) / 1e6 / runs;
    state.counters["x_detect_cpu"] = double(draft.cpuNs) / double(detect.cpuNs);
    state.counters["steps"] = steps;
}
BENCHMARK(BM_DraftAgainstDetection)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
