#pragma once

#include "base/Result.h"
#include "settings/SongSettings.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmImport.h"


namespace Voske {

// The song of a chart as a StepMania file names it. #OFFSET counts the other
// way round: bar 1 at 1000 ms into the song is #OFFSET:-1.000. #MUSIC names
// a file beside the .sm by its name alone.
SmExportOptions SmOptionsForSong(const ChartSong &song, const QString &smPath);

// The song found for an imported chart, and why #MUSIC was not the one
// used, if it was not (empty when it was).
struct SmImportSong
{
    ChartSong song;
    QString note;
};

// The song an imported chart keeps, found where StepMania finds it: #MUSIC
// relative to the .sm file's folder and never outside it, matched without
// regard to case; failing that, the folder's only sound file. Fails, saying
// why, when there is none.
Result<SmImportSong> SongFromSmImport(const SmImport &import, const QString &smPath);

} // namespace Voske
