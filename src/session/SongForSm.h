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

// The song an imported chart keeps, found where StepMania finds it: #MUSIC
// relative to the .sm file's folder and never outside it, matched without
// regard to case; failing that, the folder's only sound file. Nothing
// when there is none. `note` says why #MUSIC was not used, if it was not.
std::optional<ChartSong> SongFromSmImport(const SmImport &import, const QString &smPath,
                                          QString *note = nullptr);

} // namespace Voske
