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
    // Import
    TextNotInCodePage, // characters the chart code page lacks became "?"
    Offset,           // a non-zero offset
    TempoChange,      // tempo changes after the first
    Stop,
    Delay,
    Warp,
    FakeSegment,      // a stretch of beats whose notes are not judged
    MovedToSixteenth, // notes between sixteenths moved to the nearest one
    HoldEnd,          // hold and roll ends (their heads are kept as steps)
    Mine,
    Lift,
    Fake,
    Keysound,
    OtherNote,        // note types without a meaning here
    PastLastBar,      // measures that would be bars past 999
};

// One entry of the report: a kind, the bar it concerns (0 for the whole
// chart) and its figures.
struct SmLoss
{
    SmLossKind kind = SmLossKind::OtherNote;
    int bar = 0;
    int count = 0;    // notes or characters
    int extra = 0;    // MovedToSixteenth: rows that fell together; PastLastBar: measures
    QString beat;     // timing entries: the beat where it is
    QString detail;   // the value, the field or the note characters

    bool operator==(const SmLoss &) const = default;
};

// The kind as the report window's first column shows it.
QString SmLossKindName(SmLossKind kind);

// The entry as one sentence, as the command-line tool prints it and the
// report window's last column shows it.
QString SmLossText(const SmLoss &loss);

// Every entry as a sentence, in report order (by kind, then bar).
QStringList SmReportLines(QList<SmLoss> losses);

// Sorts a report by kind, then bar; entries of the same kind and bar keep
// their order.
void SortSmReport(QList<SmLoss> &losses);

// A number as the report and the tempo field write it: at most three
// decimals, without trailing zeros ("210.000" gives "210", "181.7" stays).
QString SmPlainNumber(double value);

} // namespace Voske
