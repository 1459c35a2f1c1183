#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Voske {

// What the StepMania format and this chart format cannot share, one kind per
// rule. The order is the order of the report.
enum class SmLossKind {
    // Export
    StepBattleBar,    // written as a normal bar
    SingleChart2P,    // a 2P line of a Single chart, left out
    // Import: the song and the chart's header
    TextNotInCodePage, // characters the chart code page lacks became "?"
    Transliterated,   // the transliterated title or artist stands for the main text
    Subtitle,         // #SUBTITLE has no place here
    DifficultyName,   // a difficulty the modes here do not name
    MeterClamped,     // a level outside 0 to 9
    Music,            // the song named by #MUSIC is not used: why
    Offset,           // a non-zero offset that is not kept
    UnreadableTiming, // timing values without a number, left out
    BadTempo,         // a tempo that is not a positive finite number
    TempoOrder,       // #BPMS not in the order of its beats
    TempoChange,      // tempo changes after the first
    Stop,
    Delay,
    Warp,
    FakeSegment,      // a stretch of beats whose notes are not judged
    // Import: the notes
    RowWidth,         // rows with more or fewer columns than the style has
    StepInWarp,       // steps in a warp or a fake segment: never judged, left out
    MovedToSixteenth, // notes between sixteenths moved to the nearest one
    HoldEnd,          // hold and roll ends (their heads are kept as steps)
    HoldWithoutEnd,   // hold and roll heads that never end: not notes at all
    Mine,
    Lift,
    Fake,
    Keysound,
    NoteAttribute,    // what braces said about a note: how it is drawn, fake
    OtherNote,        // note types without a meaning here
    PastLastBar,      // measures that would be bars past 999
};

// One entry of the report: a kind, the bar it concerns (0 for the whole
// chart) and its figures.
struct SmLoss
{
    SmLossKind kind = SmLossKind::OtherNote;
    int bar = 0;
    int count = 0;    // notes, rows or characters
    int extra = 0;    // MovedToSixteenth: rows that fell together; PastLastBar:
                      // measures; RowWidth: notes in the columns past the style's
    QString beat;     // timing entries: the beat where it is
    QString detail;   // the value, the field, the note characters or the reason

    bool operator==(const SmLoss &) const = default;
};

// The kind as the report window's first column shows it.
QString SmLossKindName(SmLossKind kind);

// One kind of loss as the report says it: every entry of that kind together.
struct SmReportLine
{
    SmLossKind kind = SmLossKind::OtherNote;
    QString bars;   // "3–87, 90", or empty when no bar is concerned
    QString text;   // the whole sentence
};

// One line per kind, in report order: the kind, its count and its bars as
// ranges, e.g. "ホールド・ロールの終点 1,204個（小節 3–87）は保持されません".
QList<SmReportLine> SmReportSummary(QList<SmLoss> losses);

// The sentences of SmReportSummary, as the command-line tool prints them.
QStringList SmReportLines(QList<SmLoss> losses);

// Sorts a report by kind, then bar; entries of the same kind and bar keep
// their order.
void SortSmReport(QList<SmLoss> &losses);

// Bars as ranges: {3, 4, 5, 9} gives "3–5, 9". At most `ranges` ranges are
// written; "…" stands for the rest.
QString SmBarRanges(QList<int> bars, int ranges = 6);

// A number as the report and the tempo field write it: at most three
// decimals, without trailing zeros ("210.000" gives "210", "181.7" stays).
QString SmPlainNumber(double value);

} // namespace Voske
