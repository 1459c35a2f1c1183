#pragma once

// One chart of a StepMania file made into a chart of this editor, with a
// report of everything the chart file format here cannot hold.

#include "chart/model/ChartDocument.h"
#include "formats/sm/SmFile.h"
#include "formats/sm/SmReport.h"

#include <QList>
#include <QString>

#include <optional>

namespace Voske {

struct SmImport
{
    Chart chart;
    QList<SmLoss> losses;  // in report order
    // What the song says about its music, for whoever keeps the song's sound.
    QString musicFile;     // #MUSIC, as written
    double offsetSeconds = 0;
};

// Converts chart `index` (counting from 0) of the song. Charts of a style
// other than dance-single, dance-couple and dance-double are refused, and
// so are charts that could not be read.
Result<SmImport> ImportSmChart(const SmSong &song, int index);

// The one chart of a style this editor holds, or -1 when there are none or
// several.
int SoleImportableSmChart(const SmSong &song);

// The mode a StepMania difficulty becomes (an index into ModeNames).
int SmDifficultyToStepMode(const QString &difficulty);

// The offset goes with the song that was found for the chart: the report no
// longer says it is lost.
void SmOffsetKept(QList<SmLoss> &losses);

} // namespace Voske
