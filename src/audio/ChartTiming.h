#pragma once

#include "base/Result.h"

#include <QString>
#include <QtGlobal>

namespace Voske {

// Everything played or rendered is 44.1 kHz, 16-bit, stereo.
constexpr int SampleRate = 44100;
constexpr int ChannelCount = 2;

// When each row of a chart sounds. The tempo is in beats per minute; a bar is
// four beats and its sixteen rows are spread evenly over it. The offset is the
// time in the song at which bar 1 begins, in milliseconds, and may be negative.
//
// Rows are counted from bar 1 row 0 (row index = (bar - 1) * 16 + row), and
// times from the start of the song.
//
// Played at a rate below 1 (the song slowed down, its pitch kept), every time
// and frame is the song's divided by the rate; at rate 1 they are the song's.
class ChartTiming
{
public:
    ChartTiming(double tempo, qint32 offsetMs, double rate = 1.0)
        : m_tempo(tempo), m_offsetMs(offsetMs), m_rate(rate)
    {
    }

    // The tempo is the leading number of the chart's tempo text. A tempo that
    // is not a positive number, or lies outside MinTempo to MaxTempo, cannot
    // be played: Failed, with the reason.
    static Result<ChartTiming> fromTempoText(const QString &tempoText, qint32 offsetMs);

    double tempo() const { return m_tempo; }
    qint32 offsetMs() const { return m_offsetMs; }
    double rate() const { return m_rate; }
    // The same chart and song played at a rate (0 < rate <= 1).
    ChartTiming atRate(double rate) const { return ChartTiming(m_tempo, m_offsetMs, rate); }

    static qint64 rowIndex(int bar, int row) { return qint64(bar - 1) * 16 + row; }

    double secondsAt(qint64 rowIndex) const;
    // The sample frame of a row: its time times the sample rate, rounded to the
    // nearest frame.
    qint64 frameAt(qint64 rowIndex) const;
    // The frame, with its fraction, of a row position (for drawing).
    double framePosition(double rowIndex) const;
    // The row index, with its fraction, that sounds at a frame.
    double rowAt(double frame) const;

private:
    double m_tempo;
    qint32 m_offsetMs;
    double m_rate;
};

} // namespace Voske
