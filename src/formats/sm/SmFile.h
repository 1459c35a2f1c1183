#pragma once

// The StepMania chart formats as read: .sm (one #NOTES tag per chart) and
// .ssc (a #NOTEDATA section per chart). Both are tags "#NAME:value;" whose
// values split at ":", with "//" comments and "\" escapes; a chart's notes are
// measures separated by "," and each measure's rows are spread evenly over
// its four beats.
//
// The reader takes what StepMania's own loader takes: a tag left open ends at
// the next line that begins with "#" or at the end of the file, rows of the
// wrong width are read as far as they go, numbers it cannot read are left
// out. One chart it cannot read is marked as such and costs no other.

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace Voske {

// Files above this size are refused before they are read: no song's charts
// come near it (a long song with every difficulty takes a megabyte or two),
// and reading tens of megabytes would hold the window for seconds.
constexpr qint64 SmMaxFileBytes = 8LL * 1024 * 1024;

// Note characters kept per row; the widest style StepMania has is 16 columns.
constexpr int SmMaxColumns = 32;

// One entry of a beat list such as #BPMS: "beat=value".
struct SmBeatValue
{
    double beat = 0;
    double value = 0;
    bool operator==(const SmBeatValue &) const = default;
};

struct SmTiming
{
    double offset = 0;        // seconds
    QList<SmBeatValue> bpms;  // beat = tempo, as written (in file order, any value)
    QList<SmBeatValue> stops; // beat = seconds
    QList<SmBeatValue> delays; // beat = seconds
    QList<SmBeatValue> warps; // beat = beats skipped
    QList<SmBeatValue> fakes; // beat = beats whose notes are not judged
    QStringList unreadable;   // values left out: "#BPMS「0=fast」", short
    bool operator==(const SmTiming &) const = default;
};

// One row of a measure with something in it: one note character per column
// ("0" for none; at most SmMaxColumns), the keysound numbers ("[n]") its
// notes carried, and the attributes written in braces ("{1|v|0|0}" is a tap
// drawn vanishing).
struct SmRow
{
    int index = 0;           // its place among the rows of its measure
    QString notes;
    int keysounds = 0;
    QStringList attributes;  // one short name per note that had any
    bool operator==(const SmRow &) const = default;
};

// A measure's rows are spread evenly over it; only rows with something in
// them are kept.
struct SmMeasure
{
    int rowCount = 0;
    QList<SmRow> rows;
    bool operator==(const SmMeasure &) const = default;
};

struct SmChart
{
    QString style;       // "dance-single", stray punctuation trimmed
    QString difficulty;  // as written: "Hard"
    QString meter;
    QString author;      // .ssc: the chart's #CREDIT; .sm, or none: the song's
    QString description;
    QList<SmMeasure> measures;
    std::optional<SmTiming> timing; // .ssc: the chart's own timing, when it has one
    int line = 0;        // where the chart begins in the file
    // Measures (from 0) with rows whose width is not the style's, and how many.
    QMap<int, int> oddRows;
    QString error;       // why the chart cannot be read, with the line; empty if it can

    // The same chart wherever it stands in a file: `line` is not compared.
    bool operator==(const SmChart &other) const;
};

struct SmSong
{
    QString title;
    QString subtitle;
    QString artist;
    QString titleTranslit;
    QString artistTranslit;
    QString credit;
    QString music;
    SmTiming timing;
    QList<SmChart> charts;
    bool operator==(const SmSong &) const = default;
};

// Reads the text of an .sm or .ssc file (UTF-8, or code page 932 when it is
// not valid UTF-8). A file with no chart that can be read is refused with the
// line, and so is a file above SmMaxFileBytes.
Result<SmSong> ReadSm(const QByteArray &bytes);
Result<SmSong> ReadSmFile(const QString &path);

// The player kind a style becomes: 0 dance-single, 1 dance-couple,
// 2 dance-double; -1 for any other style.
int SmStylePlayerKind(const QString &style);
QString SmStyleOfPlayerKind(int playerKind);

// A chart of a style this editor holds, and readable.
bool IsImportableSmChart(const SmChart &chart);

// Rows with at least one step: a tap, a hold head or a roll head.
int SmStepCount(const SmChart &chart);

// The note characters that are steps here, and their kinds.
bool IsSmStep(QChar note);

// At most `length` characters of a text, for a message: a damaged file may
// have a line of many megabytes.
QString SmExcerpt(const QString &text, int length = 40);

} // namespace Voske
