#pragma once

// The StepMania chart formats as read: .sm (one #NOTES tag per chart) and
// .ssc (a #NOTEDATA section per chart). Both are tags "#NAME:value;" whose
// values split at ":", with "//" comments and "\" escapes; a chart's notes are
// measures separated by "," and each measure's rows are spread evenly over
// its four beats.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Voske {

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
    QList<SmBeatValue> bpms;  // beat = tempo
    QList<SmBeatValue> stops; // beat = seconds
    QList<SmBeatValue> delays; // beat = seconds
    QList<SmBeatValue> warps; // beat = beats skipped
    QList<SmBeatValue> fakes; // beat = beats whose notes are not judged
    bool operator==(const SmTiming &) const = default;
};

// One row of a measure: one note character per column, upper case ("0" for
// none), and how many keysound numbers ("[n]") its notes carried.
struct SmRow
{
    QString notes;
    int keysounds = 0;
    bool operator==(const SmRow &) const = default;
};

using SmMeasure = QList<SmRow>;

struct SmChart
{
    QString style;       // "dance-single"
    QString difficulty;  // as written: "Hard"
    QString meter;
    QString author;      // .ssc: the chart's #CREDIT; .sm, or none: the song's
    QString description;
    QList<SmMeasure> measures;
    std::optional<SmTiming> timing; // .ssc: the chart's own timing, when it has one
    int line = 0;        // where the chart begins in the file
};

struct SmSong
{
    QString title;
    QString artist;
    QString credit;
    QString music;
    SmTiming timing;
    QList<SmChart> charts;
};

struct SmReadResult
{
    std::optional<SmSong> song;
    QString error;       // when there is no song: why, with the line
};

// Reads the text of an .sm or .ssc file (UTF-8, or code page 932 when it is
// not valid UTF-8). A file with no chart, an unterminated tag, a row of the
// wrong width or a number that cannot be read is refused with the line.
SmReadResult ReadSm(const QByteArray &bytes);
SmReadResult ReadSmFile(const QString &path);

// The player kind a style becomes: 0 dance-single, 1 dance-couple,
// 2 dance-double; -1 for any other style.
int SmStylePlayerKind(const QString &style);
QString SmStyleOfPlayerKind(int playerKind);

// Rows with at least one step: a tap, a hold head or a roll head.
int SmStepCount(const SmChart &chart);

// The note characters that are steps here, and their kinds.
bool IsSmStep(QChar note);

} // namespace Voske
