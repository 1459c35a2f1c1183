/*
 * Opening reads the chart and then fills in the remembered artist and tempo; saving passes
 * straight to WriteChartFile(). The session and juvtool both go through these, so the two read and
 * write alike.
 */
#include "session/ChartFiles.h"

#include "formats/juv/ChartFile.h"
#include "settings/ArtistTempoMemory.h"

namespace Voske {

Result<Chart> OpenChartFile(const QString &path, const ChartHeader &previous,
                            const QString &settingsFile, ProgressSink &progress)
{
    Result<Chart> read = ReadChartFile(path, previous, progress);
    // Only a successful read is filled in; a failure goes back unchanged with its reason.
    if (read)
        FillInArtistTempo(read->header, settingsFile);
    return read;
}

Chart OpenChartFrom(QIODevice &device, const ChartHeader &previous, const QString &settingsFile,
                    ProgressSink &progress)
{
    Chart chart = ReadChart(device, previous, progress);
    // ReadChart() returns a Chart rather than a Result, so the fill-in always runs.
    FillInArtistTempo(chart.header, settingsFile);
    return chart;
}

Result<void> SaveChartFile(const QString &path, const Chart &chart, bool msdStyle,
                           const Clock &clock, ProgressSink &progress)
{
    return WriteChartFile(path, chart, msdStyle, clock, progress);
}

} // namespace Voske
