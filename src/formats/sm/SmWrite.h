#pragma once

// A song written as StepMania text, the mirror of the reader: what ReadSm
// gives for a file, WriteSm writes back so that ReadSm reads the same song.
// Values the reader could not read (SmTiming::unreadable) are not written,
// and neither is anything about damage (a chart's error, odd rows).

#include "formats/sm/SmFile.h"

#include <QByteArray>
#include <QString>

namespace Voske {

// True when the song needs the .ssc form: a chart with timing of its own, or
// with an author other than the song's credit. The .sm form holds neither.
bool SmNeedsSsc(const SmSong &song);

// The whole file, UTF-8 with CR LF line ends: .ssc when asked for or when
// SmNeedsSsc, else .sm.
QByteArray WriteSm(const SmSong &song, bool ssc = false);

// A value as a tag may hold it: "\", ":" and ";" escaped, a "//" that would
// begin a comment broken up, line ends made blanks.
QString SmEscape(const QString &text);

// A number as the files write it: three decimals when they say it exactly
// ("150.500"), else as many digits as reading it back needs.
QString SmNumber(double value);

} // namespace Voske
