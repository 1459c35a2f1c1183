#include "audio/PracticeTrack.h"

#include <algorithm>

namespace Voske {

std::optional<PracticeTrack> MakePracticeTrack(const Chart &chart,
                                               std::shared_ptr<const Pcm> song,
                                               qint32 offsetMs, bool ticks, MixVolumes volumes,
                                               QString *error)
{
    const std::optional<ChartTiming> timing =
        ChartTiming::fromTempoText(chart.header.Tempo, song ? offsetMs : 0, error);
    if (!timing)
        return std::nullopt;

    const int lastBar = LastStepBar(chart);
    QList<Click> clicks = ScheduleClicks(chart, *timing, ticks, !song, lastBar);
    clicks.removeIf([](const Click &click) { return click.frame < 0; });

    auto mix = std::make_shared<Mixer>(song, std::move(clicks), volumes);
    const qint64 chartEnd = timing->frameAt(ChartTiming::rowIndex(lastBar + 1, 0));
    const qint64 frames = std::max({chartEnd, mix->songFrames(), mix->clicksEndFrame()});
    return PracticeTrack{mix, frames};
}

} // namespace Voske
