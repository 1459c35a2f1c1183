#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace Voske {

// The song and chart information of a chart file's header lines.
struct ChartHeader
{
    QString SongTitle;
    QString Artist;
    qint32 StepMode = 2;         // index into ModeNames
    qint32 StepPlayer = 0;       // 0 Single, 1 Couple, 2 Double
    qint32 StepDifficulity = 1;  // index into DifficultyNames
    bool isFirstVersion = false;
    QString Tempo;
    QString Comment;
    QString ProducerName;
    QString ChartHeight;         // kept only to be written back
    QString ChartWidth;          // kept only to be written back
    QString ChartDate;           // the last "#Date" read

    bool operator==(const ChartHeader &) const = default;
};

// A whole chart as a value: what a chart file holds.
struct Chart
{
    ChartHeader header;
    QStringList lines; // sorted bar lines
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

    // Bar lines, kept sorted: ascending by the whole text without regard to
    // letter case, so all 1P ("#") lines come before all 2P ("$") lines, each
    // side in bar order. A line equal to others goes after them.
    const QStringList &lines() const { return m_chart.lines; }
    int lineCount() const { return int(m_chart.lines.size()); }
    QString line(int index) const { return m_chart.lines.value(index); }
    int addLine(const QString &line);            // returns where it went
    void replaceLine(int index, const QString &line); // in place, as the list does
    void removeLine(int index);
    void clearLines();
    // Replaces all lines at once (whole-chart operations); they are sorted here.
    void setLines(const QStringList &lines);
    // Replaces `count` lines from `index` by `lines`, which must keep the
    // order: undo and redo put back exactly the lines an edit changed.
    void replaceLines(int index, int count, const QStringList &lines);

    const Chart &chart() const { return m_chart; }
    // Takes over a chart read from a file or restored by undo.
    void setChart(const Chart &chart);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);

    // Whether the chart differs from the one last opened or saved. Only the
    // editor's document (UndoableChartDocument) changes it, from the clean
    // state of its undo stack; a bare document never has unsaved changes.
    bool isDirty() const { return m_dirty; }

    // Where a line would be inserted to keep the order.
    static int insertPosition(const QStringList &sorted, const QString &line);
    static QStringList sorted(const QStringList &lines);
    static bool lessThan(const QString &a, const QString &b);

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
