#pragma once

#include <QRect>

class QPainter;

namespace Voske {

class ChartPlayback;

// The width of the waveform strip beside the chart.
constexpr int WaveformWidth = 48;

// The song's outline in the strip beside the chart, at the view's time
// scale: each pixel row shows the loudest samples of the stretch of song it
// stands for, between the bar positions at the strip's top and bottom edge.
// Only the background without a song's timing or samples.
void PaintWaveform(const ChartPlayback &playback, QPainter &painter, const QRect &strip,
                   double topPosition, double bottomPosition);

} // namespace Voske
