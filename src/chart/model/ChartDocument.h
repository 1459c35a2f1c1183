#pragma once

#include "chart/model/BarLine.h"

#include <QObject>
#include <QString>

namespace Voske {

// Who plays a chart, as its header stores it: Single charts have 1P only,
// Couple and Double charts both sides. Solo has a name in the statistics
// window but no file tag and no place in the song dialog, so a header holds
// it only when set directly; it plays 1P only, like Single.
enum PlayerKind : qint32 { PlayerSingle = 0, PlayerCouple = 1, PlayerDouble = 2, PlayerSolo = 3 };

inline bool HasTwoSides(qint32 playerKind)
{
    return playerKind == PlayerCouple || playerKind == PlayerDouble;
}

// How many sides (1P, then 2P) a chart of that kind plays.
inline int SideCountOf(qint32 playerKind) { return HasTwoSides(playerKind) ? 2 : 1; }

// The song and chart information of a chart file's header lines.
struct ChartHeader
{
    QString songTitle;
    QString artist;
    qint32 mode = 2;             // index into ModeNames
    PlayerKind playerKind = PlayerSingle;
    qint32 difficulty = 1;       // index into DifficultyNames
    bool firstVersion = false;
    QString tempo;
    QString comment;
    QString producerName;
    QString chartHeight;         // kept only to be written back
    QString chartWidth;          // kept only to be written back
    QString chartDate;           // the last "#Date" read

    bool operator==(const ChartHeader &) const = default;
};

// A whole chart as a value: what a chart file holds.
struct Chart
{
    ChartHeader header;
    BarLines lines; // sorted
    bool operator==(const Chart &) const = default;
};

// The one open chart: its header, its sorted bar lines, its file name and
// whether it has unsaved changes. Every change goes through this object, which
// tells its observers (the list the user sees, the window's menus, undo).
class ChartDocument : public QObject
{
    Q_OBJECT

public:
    explicit ChartDocument(QObject *parent = nullptr);

    // Header
    const ChartHeader &header() const { return m_chart.header; }
    void setHeader(const ChartHeader &header);

    // Bar lines, kept sorted (BarLineLessThan). A line equal to others goes
    // after them.
    const BarLines &lines() const { return m_chart.lines; }
    int lineCount() const { return int(m_chart.lines.size()); }
    // The line at `index`; an empty line outside the list.
    BarLine line(int index) const { return m_chart.lines.value(index); }
    int addLine(const BarLine &line);            // returns where it went
    void replaceLine(int index, const BarLine &line); // in place, as the list does
    void removeLine(int index);
    void clearLines();
    // Replaces all lines at once (whole-chart operations); they are sorted here.
    void setLines(const BarLines &lines);
    // Replaces `count` lines from `index` by `lines`, which must keep the
    // order: undo and redo put back exactly the lines an edit changed.
    void replaceLines(int index, int count, const BarLines &lines);

    const Chart &chart() const { return m_chart; }
    // Takes over a chart read from a file or restored by undo.
    void setChart(const Chart &chart);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);

    // Whether the chart differs from the one last opened or saved. Only the
    // editor's document (UndoableChartDocument) changes it, from the clean
    // state of its undo stack; a bare document never has unsaved changes.
    bool isDirty() const { return m_dirty; }

protected:
    void setDirty(bool dirty);
    // Header, lines and file name at once, with one signal of each kind.
    void replaceContent(const Chart &chart, const QString &fileName);

Q_SIGNALS:
    void headerChanged();
    void lineInserted(int index);
    void lineReplaced(int index);
    void lineRemoved(int index);
    void linesReset();
    void fileNameChanged(const QString &fileName);
    void dirtyChanged(bool dirty);

private:
    Chart m_chart;
    QString m_fileName;
    bool m_dirty = false;
};

} // namespace Voske
