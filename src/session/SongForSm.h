#pragma once

#include "settings/SongSettings.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmImport.h"

#include <optional>

namespace Voske {

// The song of a chart as a StepMania file names it. #OFFSET counts the other
// way round: bar 1 at 1000 ms into the song is #OFFSET:-1.000. #MUSIC names
// a file beside the .sm by its name alone.
SmExportOptions SmOptionsForSong(const ChartSong &song, const QString &smPath);

// The song an imported chart keeps: #MUSIC taken relative to the .sm file,
// when that file exists; nothing otherwise.
std::optional<ChartSong> SongFromSmImport(const SmImport &import, const QString &smPath);

} // namespace Voske
