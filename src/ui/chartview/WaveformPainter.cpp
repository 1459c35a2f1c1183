/*
 * Paints the audio outline beside the chart. It first fills the strip with a dark background. When
 * the playback has samples and a song timing, it then draws one horizontal line per pixel row,
 * from the lowest to the highest sample of the frames that row covers. Bar positions are turned
 * into frames through the song timing, and consecutive pixel rows share their boundary frame, so
 * they tile with no gaps.
 */
#include "ui/chartview/WaveformPainter.h"

#include "session/ChartPlayback.h"

#include <QPainter>

namespace Voske {

namespace {

const QColor WaveformBackground(24, 28, 40);
const QColor WaveformColor(110, 190, 255);

} // namespace

void PaintWaveform(const ChartPlayback &playback, QPainter &painter, const QRect &strip,
                   double topPosition, double bottomPosition)
{
    painter.fillRect(strip, WaveformBackground);
    const Waveform &waveform = playback.waveform();
    // With no samples or no strip height, only the background remains.
    if (waveform.isEmpty() || strip.height() <= 0)
        return;
    const std::optional<ChartTiming> timing = playback.songTiming();
    if (!timing)
        return;
    // Bar positions count from 1.0 at the start of bar 1; rows from 0.
    const auto frameAt = [&timing](double barPosition) {
        // Position 2.5, the middle of bar 2, becomes 1.5 times RowCount rows before the timing
        // converts it to a frame.
        return timing->framePosition((barPosition - 1.0) * RowCount);
    };
    // The bar distance each pixel row covers: bars 3.0 to 5.0 over 400 pixels gives 0.005.
    const double perPixel = (bottomPosition - topPosition) / strip.height();
    const double middle = strip.center().x() + 0.5;
    // Two pixels are kept clear at each side of the strip.
    const double halfWidth = strip.width() / 2.0 - 2;
    painter.setPen(WaveformColor);
    double from = frameAt(topPosition);
    for (int y = 0; y < strip.height(); ++y) {
        const double to = frameAt(topPosition + (y + 1) * perPixel);
        // The frame range is truncated to whole frames and its end widened by one.
        const auto [low, high] = waveform.peak(qint64(from), qint64(to) + 1);
        // A peak of zero at both ends draws nothing.
        if (low != 0 || high != 0) {
            // A sample of 32768 would reach halfWidth from the middle, so low gives the left end
            // and high the right.
            const int x1 = int(middle + low * halfWidth / 32768.0);
            const int x2 = int(middle + high * halfWidth / 32768.0);
            painter.drawLine(x1, strip.top() + y, x2, strip.top() + y);
        }
        // This row's end frame becomes the next row's start, so each boundary is computed once.
        from = to;
    }
}

} // namespace Voske
