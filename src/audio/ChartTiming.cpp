#include "audio/ChartTiming.h"

#include <QCoreApplication>

#include "base/LeadingNumber.h"
#include "chart/model/Tempo.h"

#include <cmath>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::ChartTiming)
};
} // namespace

namespace {

// A row is a sixteenth of a four-beat bar: 60 / tempo / 4 seconds.
constexpr double SecondsPerRowAtTempo1 = 15.0;

} // namespace

Result<ChartTiming> ChartTiming::fromTempoText(const QString &tempoText, qint32 offsetMs)
{
    const double tempo = LeadingNumber(tempoText);
    if (!(tempo > 0) || !std::isfinite(tempo))
        return Failed{Texts::tr("テンポ「%1」が正の数ではないため再生できません。"
                                "曲の情報でテンポを設定してください。")
                          .arg(tempoText)};
    // Every time and frame is computed from the tempo: one a song cannot
    // have gives times of years or of nothing.
    if (!IsTempoInRange(tempo))
        return Failed{Texts::tr("テンポ「%1」が %2 BPM の範囲にないため再生できません。"
                                "曲の情報でテンポを設定してください。")
                          .arg(tempoText, TempoRangeText())};
    return ChartTiming(tempo, offsetMs);
}

double ChartTiming::secondsAt(qint64 rowIndex) const
{
    return (double(m_offsetMs) / 1000.0 + double(rowIndex) * SecondsPerRowAtTempo1 / m_tempo)
        / m_rate;
}

qint64 ChartTiming::frameAt(qint64 rowIndex) const
{
    // Each part is computed from whole numbers with one rounding, so that the
    // sum lands on the exact frame even after a thousand bars; the rate
    // divides the sum, so that a slowed row is its own time stretched, to the
    // frame (at rate 1 the division is exact).
    const double offsetFrames = double(m_offsetMs) * (SampleRate / 10) / 100.0;
    const double rowFrames = double(rowIndex) * (SecondsPerRowAtTempo1 * SampleRate) / m_tempo;
    return std::llround((offsetFrames + rowFrames) / m_rate);
}

double ChartTiming::framePosition(double rowIndex) const
{
    return secondsAt(0) * SampleRate
        + rowIndex * SecondsPerRowAtTempo1 * SampleRate / m_tempo / m_rate;
}

double ChartTiming::rowAt(double frame) const
{
    const double seconds = frame * m_rate / SampleRate - double(m_offsetMs) / 1000.0;
    return seconds * m_tempo / SecondsPerRowAtTempo1;
}

} // namespace Voske
