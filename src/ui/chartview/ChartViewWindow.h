#pragma once

#include "settings/ChartViewSettings.h"
#include "chart/ops/RowEdits.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace Voske {

class ChartDocument;
class UndoableChartDocument;
class ChartView;
class ChartViewHost;

// What a transform of the selection is called, in the history and the menu.
QString TransformText(RowTransform transform);

// The chart view window: the whole chart as arrows, edited in place. A
// modeless, resizable window of the main window. Each toggle of a panel is
// one step of the chart's history.
class ChartViewWindow final : public QWidget
{
    Q_OBJECT

public:
    ChartViewWindow(UndoableChartDocument &document, ChartViewHost &host, QWidget *owner);

    ChartView *view() const { return m_view; }

    // The chosen skin's arrows and line colour; none for the built-in arrows.
    void applySkin(const QString &skinRoot, const QString &skinSelected);
    // The bar of the main window's bar box: highlighted, and the cursor goes
    // to its first row unless it is in that bar already (or playback holds it).
    void setEditedBar(qint32 bar);

    // Place, size and zoom as stored, and as they are now (open = visible).
    void restore(const ChartViewSettings &settings);
    ChartViewSettings settings() const;

    // Turns one panel of one row on or off, as one step of the history.
    void toggleStep(int bar, int side, int row, int panel);

    // Commands on the view's selection, each one step of the history with
    // its own text. The keys are the window's own, so they act only while it
    // is active: Ctrl+X, Ctrl+C, Ctrl+V (at the cursor), Del, M, Shift+M,
    // comma, period, S, Alt+Up and Alt+Down.
    bool hasSelection() const;
    bool canTransform(RowTransform transform) const;
    void cutRows();
    void copyRows();
    void pasteRows();
    void deleteRows();
    void transformRows(RowTransform transform);
    // Moves the cursor to the next (or the previous) row whose flow a player
    // stumbles on and says in the status bar what is wrong there, or that
    // there is no such row that way.
    void goToFlowWarning(bool forward);
    // Moves the selected steps up (-1) or down (1) by one row of the beat
    // pattern, the selection with them.
    void shiftRows(int direction);

    // The line at the bottom: the selection's extent, or in record mode the
    // keys that write, or that they write nothing once playing has stopped.
    QString statusText() const;
    // A line of the command that acts here (playing, nudging the offset),
    // its explanation with it as the tip; empty text shows the selection again.
    void showStatus(const QString &text, const QString &detail);
    enum class Recording { Off, Taking, Stopped };
    void setRecording(Recording recording);
    // A line for the status bar while a test play runs; empty shows the
    // selection again.
    void showPlayStatus(const QString &text);

Q_SIGNALS:
    // The selection came or went: the commands on it are enabled or not.
    void selectionPresenceChanged(bool present);
    // The cursor went into another bar: the main window's bar box follows.
    void cursorBarChanged(int bar);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placeBesideOwner();
    void fitToScreen();
    void showSelection();
    // A line in the window's own status bar, its whole text also as the tip.
    void showMessage(const QString &text, const QString &detail = QString());
    // Writes the lines through the document as one step of the history.
    void edit(const QString &text, const std::function<BarLines(const BarLines &)> &change);
    int sideCount() const;

    UndoableChartDocument &m_document;
    ChartViewHost &m_host;
    ChartView *m_view = nullptr;
    QLabel *m_status = nullptr;
    bool m_hadSelection = false;
    Recording m_recording = Recording::Off;
    QString m_playStatus;
    int m_cursorBar = 1;
};

} // namespace Voske
