#include "audio/BeatDetection.h"
#include "audio/BeatDetectionJob.h"
#include "support/SynthSong.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Voske;
using namespace Voske::Testing;

namespace {

const DrumPart KickOneThree{Drum::Kick, {0, 8}};
const DrumPart KickEveryBeat{Drum::Kick, {0, 4, 8, 12}};
const DrumPart SnareTwoFour{Drum::Snare, {4, 12}};
const DrumPart HatEighths{Drum::HiHat, {0, 2, 4, 6, 8, 10, 12, 14}, 0.6};
const DrumPart HatOffbeats{Drum::HiHat, {2, 6, 10, 14}, 0.8};

// Whether the music marks its bar lines (a kick on the first beat only, a
// chord changing there, a section starting there) or leaves them open.
enum class Bar { Known, Open };

struct Case
{
    const char *name;
    SynthSong song;
    Bar bar;
};

std::string Describe(const QList<BeatCandidate> &candidates)
{
    std::string text;
    for (const BeatCandidate &c : candidates)
        text += QStringLiteral("%1 %2 %3\n").arg(c.tempo, 0, 'f', 3).arg(c.offsetMs, 0, 'f', 1)
                    .arg(c.confidence, 0, 'f', 2).toStdString();
    return text;
}

// How far apart two times are on a circle of one period.
double PhaseError(double a, double b, double period)
{
    const double d = std::fmod(a - b, period);
    return std::min(std::abs(d), period - std::abs(d));
}

// The first reading has the song's tempo and its beat, and the first bar at
// or after the start of the song (a beat a few milliseconds early is on it).
// Where the music marks bar 1, that reading is it and is sure; where it
// leaves it open, bar 1 is a reading of its own and the first one says it
// is a guess.
void ExpectReading(const Case &c)
{
    SCOPED_TRACE(c.name);
    const auto pcm = MakeSong(c.song);
    const Result<QList<BeatCandidate>> found = DetectBeat(*pcm, {});
    ASSERT_TRUE(found.isOk()) << found.reason().toStdString();
    ASSERT_FALSE(found->isEmpty());
    const BeatCandidate &best = found->front();
    SCOPED_TRACE(Describe(found.value()));
    EXPECT_NEAR(best.tempo, c.song.tempo, 0.05);
    const double beatMs = 60000.0 / c.song.tempo;
    const double barOne = c.song.firstBarSeconds * 1000;
    EXPECT_LT(PhaseError(best.offsetMs, barOne, beatMs), 5.0);
    EXPECT_GE(best.offsetMs, -10);
    EXPECT_LT(best.offsetMs, 4 * beatMs);
    for (const BeatCandidate &other : found.value()) {
        EXPECT_GE(other.confidence, 0);
        EXPECT_LE(other.confidence, best.confidence);
    }
    if (c.bar == Bar::Known) {
        EXPECT_LT(PhaseError(best.offsetMs, barOne, 4 * beatMs), 5.0);
        EXPECT_GT(best.confidence, 0.3);
        return;
    }
    EXPECT_LT(best.confidence, 0.75);
    EXPECT_TRUE(std::any_of(found->begin(), found->end(), [&](const BeatCandidate &r) {
        return std::abs(r.tempo - best.tempo) < 0.001
               && PhaseError(r.offsetMs, barOne, 4 * beatMs) < 5.0;
    }));
}

// Chords of the octave above middle C, one a bar: C, F, G, A minor.
const QList<QList<double>> FourChords{
    {523.3, 659.3, 784.0}, {698.5, 880.0, 1046.5}, {784.0, 987.8, 1174.7}, {880.0, 1046.5, 1318.5}};

} // namespace

TEST(BeatDetectionTest, FindsTheTempoToHundredthsAndTheBeatToMilliseconds)
{
    const Case cases[] = {
        {"rock at 87.5", {87.5, 0.350, 30, {KickOneThree, SnareTwoFour, HatEighths}}, Bar::Open},
        {"four on the floor at 128.3",
         {128.3, 1.234, 30, {KickEveryBeat, SnareTwoFour, HatOffbeats}}, Bar::Open},
        {"breakbeat at 174.25",
         {174.25, 0.0, 30, {{Drum::Kick, {0, 10}}, SnareTwoFour, HatEighths}}, Bar::Known},
        {"fast at 210", {210, 0.123, 30, {KickEveryBeat, HatEighths}}, Bar::Open},
        {"swung hats at 140.75, over a pad",
         {140.75, 0.777, 30, {KickOneThree, SnareTwoFour, HatEighths}, 0.12, 0.3}, Bar::Open},
        {"after 3 s of silence, fading in and out at 99.9",
         {99.9, 3.1, 30, {{Drum::Kick, {0}}, SnareTwoFour, HatEighths}, 0, 0, 3.0, 4.0}, Bar::Known},
        {"in noise at 150.5",
         {150.5, 0.2, 30, {KickOneThree, SnareTwoFour, HatEighths}, 0, 0, 0, 0, 0.15}, Bar::Open},
        {"only the hi-hat keeps time at 118.2, over a pad",
         {118.2, 0.5, 30, {{Drum::HiHat, {0, 4, 8, 12}}}, 0, 0.6}, Bar::Open},
    };
    for (const Case &c : cases)
        ExpectReading(c);
}

TEST(BeatDetectionTest, FindsTheBeatAndBarOneWhereTheLoudestSoundsMislead)
{
    SynthSong offbeatHats{128.0, 0.300, 30,
                          {{Drum::Kick, {0, 4, 8, 12}, 0.5}, SnareTwoFour,
                           {Drum::HiHat, {2, 6, 10, 14}, 2.0}}};
    SynthSong chords{124.0, 0.900, 30, {KickEveryBeat, HatEighths}, 0, 0.5};
    chords.barChords = FourChords;
    // One beat of the groove (snare and hats) before bar 1 at 2 s.
    SynthSong pickup{120.0, 2.0, 30, {{Drum::Kick, {0}}, SnareTwoFour, HatEighths}, 0, 0.3, 1.5};
    pickup.barChords = FourChords;
    SynthSong swing{96.0, 0.450, 30,
                    {KickOneThree, SnareTwoFour, {Drum::HiHat, {2, 6, 10, 14}, 1.6}}, 0.16, 0.4};
    swing.barChords = FourChords;
    // Four bars of quiet hats before the band comes in, kick on the bar line.
    const double bar = 4 * 60.0 / 136.0;
    SynthSong quiet{136.0, 0.200, 30,
                    {{Drum::HiHat, {0, 2, 4, 6, 8, 10, 12, 14}, 0.15},
                     {Drum::Kick, {0}, 1.0, 0.2 + 4 * bar}, {Drum::Snare, {4, 12}, 1.0, 0.2 + 4 * bar},
                     {Drum::HiHat, {2, 6, 10, 14}, 0.8, 0.2 + 4 * bar}}};
    const Case cases[] = {
        {"hats louder than the kick on the off-beats", offbeatHats, Bar::Open},
        {"a chord a bar over a kick on every beat", chords, Bar::Known},
        {"a beat of pickup before bar 1", pickup, Bar::Known},
        {"swung, the hats loudest", swing, Bar::Known},
        {"quiet first bars", quiet, Bar::Known},
    };
    for (const Case &c : cases)
        ExpectReading(c);
}

TEST(BeatDetectionTest, ListsTheHalfDoubleAndThreeTwoReadingsAfterTheBest)
{
    // Kicks on every beat, and a hi-hat in triplets: 100 or 150 or 300.
    const auto pcm = MakeSong({100, 0.0, 30,
                               {KickEveryBeat, SnareTwoFour,
                                {Drum::HiHat, {0, 4, 8, 12}, 0.5}}});
    const Result<QList<BeatCandidate>> found = DetectBeat(*pcm, {});
    ASSERT_TRUE(found.isOk()) << found.reason().toStdString();
    SCOPED_TRACE(Describe(found.value()));
    ASSERT_GE(found->size(), 3);
    EXPECT_NEAR(found->front().tempo, 100, 0.05);
    auto listed = [&](double tempo) {
        return std::any_of(found->begin(), found->end(), [&](const BeatCandidate &c) {
            return std::abs(c.tempo - tempo) < 0.05;
        });
    };
    EXPECT_TRUE(listed(200));
    EXPECT_TRUE(listed(150));
    for (qsizetype i = 1; i < found->size(); ++i)
        EXPECT_LE(found->at(i).confidence, found->at(i - 1).confidence);
}

TEST(BeatDetectionTest, NoBeatInSilenceNoiseOrTooShortASong)
{
    const struct
    {
        const char *name;
        std::shared_ptr<Pcm> pcm;
        const char *why;
    } cases[] = {
        {"silence", MakeSilence(30), "音がありません"},
        {"white noise", MakeNoise(30, 0.5), "はっきりした拍がありません"},
        {"quiet white noise", MakeNoise(30, 0.01, 3), "はっきりした拍がありません"},
        {"8 s of drums", MakeSong({120, 0, 8, {KickEveryBeat, SnareTwoFour, HatEighths}}), "短すぎます"},
        {"nothing at all", std::make_shared<Pcm>(QList<qint16>()), "音がありません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Result<QList<BeatCandidate>> found = DetectBeat(*c.pcm, {});
        ASSERT_TRUE(found.isFailed()) << (found.isOk() ? Describe(found.value()) : "cancelled");
        EXPECT_TRUE(found.reason().startsWith(QStringLiteral("拍が見つかりません")))
            << found.reason().toStdString();
        EXPECT_TRUE(found.reason().contains(QString::fromUtf8(c.why))) << found.reason().toStdString();
    }
}

TEST(BeatDetectionTest, ReportsProgressInOrderAndStopsWhenAsked)
{
    const auto pcm = MakeSong({120, 0, 20, {KickEveryBeat, SnareTwoFour}});
    QList<double> seen;
    const Result<QList<BeatCandidate>> done = DetectBeat(*pcm, [&](double fraction) {
        seen.append(fraction);
        return true;
    });
    ASSERT_TRUE(done.isOk());
    ASSERT_GE(seen.size(), 3);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0.0);
    EXPECT_EQ(seen.back(), 1.0);

    // Stopped at each point in turn: in the spectra and in the fitting.
    for (const qsizetype stopAt : {qsizetype(1), seen.size() - 2}) {
        qsizetype calls = 0;
        const Result<QList<BeatCandidate>> stopped =
            DetectBeat(*pcm, [&](double) { return ++calls < stopAt + 1; });
        EXPECT_TRUE(stopped.isCancelled()) << stopAt;
        EXPECT_EQ(calls, stopAt + 1);
    }
}

TEST(BeatDetectionTest, FitsAChartToItsSongAtTheChartsTempo)
{
    // Steps on the kicks and snares of a song whose drums begin with bar 1 at
    // 1.537 s and go on to its end; a bar earlier or later, steps would fall
    // into the silence or past the end.
    SynthSong song{143.0, 1.537, 30, {KickOneThree, SnareTwoFour, HatEighths}};
    song.silenceUntil = 1.5;
    const auto pcm = MakeSong(song);
    QList<qint64> rows;
    for (qint64 bar = 0; bar < 17; ++bar)
        for (qint64 row : {0, 4, 8, 12})
            rows << bar * 16 + row;
    const Result<BeatCandidate> fit = FitChartOffset(*pcm, 143.0, rows, {});
    ASSERT_TRUE(fit.isOk()) << fit.reason().toStdString();
    EXPECT_EQ(fit->tempo, 143.0);
    EXPECT_NEAR(fit->offsetMs, 1537.0, 2.0);
    EXPECT_GT(fit->confidence, 0);
    EXPECT_LE(fit->confidence, 1);

    // No steps, or no sound: nothing to fit.
    EXPECT_TRUE(FitChartOffset(*pcm, 143.0, {}, {}).isFailed());
    EXPECT_TRUE(FitChartOffset(*MakeSilence(30), 143.0, rows, {}).isFailed());
}

TEST(BeatDetectionTest, FitsAChartNearItsOffsetFirstAndListsABetterFitFartherAway)
{
    // Two bars of steps on every beat fit the song a beat, a bar or ten bars
    // later as well: where the chart is now decides.
    SynthSong whole{143.0, 1.537, 30, {KickOneThree, SnareTwoFour, HatEighths}};
    whole.silenceUntil = 1.5;
    SynthSong lateStart = whole;
    lateStart.silenceUntil = 12.0;
    const auto song = MakeSong(whole), late = MakeSong(lateStart);
    QList<qint64> rows;
    for (qint64 row = 0; row < 32; row += 4)
        rows << row;
    const double beatMs = 60000.0 / 143.0;
    const struct
    {
        const char *name;
        std::shared_ptr<Pcm> pcm;
        double nearMs;
        double fitMs;                  // the first fit
        std::optional<double> fartherMs; // a better fit listed after it, on the song's beats
    } cases[] = {
        {"a little late", song, 1567, 1537, {}},
        {"a little early, twelve beats on", song, 1537 + 12 * beatMs - 20, 1537 + 12 * beatMs, {}},
        {"half a bar off", song, 1537 + 2 * beatMs + 200, 1537 + 2 * beatMs, {}},
        {"in the silence before the music", late, 2000, -1, 12000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Result<QList<BeatCandidate>> fits = FitChartOffsetNear(*c.pcm, 143.0, rows, c.nearMs, {});
        ASSERT_TRUE(fits.isOk()) << fits.reason().toStdString();
        SCOPED_TRACE(Describe(fits.value()));
        const BeatCandidate &first = fits->front();
        EXPECT_EQ(first.tempo, 143.0);
        EXPECT_LE(std::abs(first.offsetMs - c.nearMs), 4 * beatMs);
        if (c.fitMs >= 0) {
            EXPECT_NEAR(first.offsetMs, c.fitMs, 2.0);
        }
        ASSERT_EQ(fits->size(), c.fartherMs ? 2 : 1);
        if (c.fartherMs) {
            const BeatCandidate &farther = fits->at(1);
            EXPECT_GT(std::abs(farther.offsetMs - c.nearMs), 4 * beatMs);
            EXPECT_GE(farther.offsetMs, *c.fartherMs - 10);
            EXPECT_LT(PhaseError(farther.offsetMs, 1537, beatMs), 2.0);
            EXPECT_GT(farther.confidence, first.confidence);
        }
    }
}

TEST(BeatDetectionTest, AChartWithoutAPositiveTempoCannotBeFitted)
{
    EXPECT_EQ(ChartTempoForFit(QStringLiteral("143.5")).value(), 143.5);
    const struct
    {
        const char *text;
        const char *says;
    } cases[] = {
        {"", "譜面にテンポがないため"},
        {"  ", "譜面にテンポがないため"},
        {"0", "正の数ではない"},
        {"-120", "正の数ではない"},
        {"fast", "正の数ではない"},
    };
    for (const auto &c : cases) {
        const Result<double> tempo = ChartTempoForFit(QString::fromUtf8(c.text));
        ASSERT_TRUE(tempo.isFailed()) << c.text;
        EXPECT_TRUE(tempo.reason().contains(QString::fromUtf8(c.says))) << tempo.reason().toStdString();
        // Not the playback's message: nothing is being played.
        EXPECT_FALSE(tempo.reason().contains(QStringLiteral("再生"))) << tempo.reason().toStdString();
    }
}

TEST(BeatDetectionJobTest, WorksOnAWorkerThreadAndCanBeCancelled)
{
    const std::shared_ptr<const Pcm> pcm = MakeSong({132.5, 0.25, 20, {KickEveryBeat, SnareTwoFour}});
    BeatDetectionJob job;
    QList<int> percents;
    std::optional<Result<QList<BeatCandidate>>> result;
    QObject::connect(&job, &BeatDetectionJob::progress, [&](int p) { percents << p; });
    QObject::connect(&job, &BeatDetectionJob::finished,
                     [&](const Result<QList<BeatCandidate>> &r) { result = r; });

    job.detect(pcm);
    EXPECT_TRUE(job.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
    EXPECT_FALSE(job.isRunning());
    ASSERT_TRUE(result->isOk()) << result->reason().toStdString();
    EXPECT_NEAR(result->value().front().tempo, 132.5, 0.05);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GE(percents.size(), 3);

    result.reset();
    job.detect(pcm);
    job.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
    EXPECT_TRUE(result->isCancelled());
    EXPECT_FALSE(job.isRunning());
}
