#pragma once

#include "ui/chartview/ChartRenderer.h"
#include "ui/widgets/SkinPainter.h"

#include <QAbstractScrollArea>

#include <functional>

namespace Voske {

class ChartDocument;

// The whole chart as a scrolling field of arrows: bars top to bottom with
// their numbers, beat and bar lines, Step Battle bars tinted, the bar being
// edited in the main window highlighted, a cursor row, and the density strip
// along the right edge. It paints only what is visible and follows the
// document's signals; where things lie is ChartLayout's, and the painting
// is ChartRenderer's: the view keeps what it shows (zoom, cursor, selection,
// playback) and takes the input. It changes nothing: clicks and keys that
// edit come out as signals.
class ChartView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ChartView(const ChartDocument &document, QWidget *parent = nullptr);

    // Arrows, line colour and background of the chosen skin. A panel without
    // an arrow picture shows the built-in arrow, so no step is ever invisible.
    void setSkin(const PreviewSkin &skin);

    int rowHeight() const { return m_state.rowHeight; }
    // Zooms keeping the chart position at the viewport's height anchorY (the
    // middle when negative) where it was.
    void setRowHeight(int rowHeight, int anchorY = -1);
    void zoomIn();
    void zoomOut();

    // Arrows tinted by their row's place in the beat: 4ths red, 8ths blue,
    // 16ths yellow, the skin's arrows giving the shape.
    void setQuantColors(bool on);
    bool quantColors() const { return m_state.quantColors; }

    // Each arrow marked with the foot that takes it (left blue, right
    // orange, a toe lighter, with its letter), and the rows whose flow a
    // player stumbles on marked left of the panels.
    void setFeetShown(bool shown);
    bool feetShown() const { return m_state.feetShown; }
    // The feet of the chart as it is now, worked out when first asked after
    // a change.
    const FeetMarks &feetMarks() const;

    // The bar named by the main window's bar box, highlighted; 0 for none.
    void setEditedBar(int bar);
    int editedBar() const { return m_state.editedBar; }
    // Where the row step of Alt+Up and Alt+Down comes from (the beat
    // pattern's); 1 without one.
    void setBeatStep(std::function<int()> step) { m_beatStep = std::move(step); }

    // How far the chart runs: to the bar holding the song's last sample, as
    // the source says (0 without a song), past the last step; without a song
    // 16 bars past the last step, to write on; never past bar 999.
    // songEndChanged() takes a new end of the song (more of it decoded, a
    // moved offset).
    static constexpr int BarsPastLastStep = ChartRenderer::BarsPastLastStep;
    void setSongLastBar(std::function<int()> source);
    void songEndChanged();

    // The cursor row, counted through the whole chart (ChartLayout::absoluteRow).
    // Setting it scrolls as little as needed to show it.
    int cursorRow() const { return m_state.cursorRow; }
    void setCursorRow(int absoluteRow);

    // The selected rows, both ends included; empty when none. Shift with the
    // cursor keys, Shift+click and dragging in the number margin select from
    // where the cursor was; Esc or a click clears.
    RowSpan selection() const { return m_state.selection; }
    void setSelection(RowSpan rows);
    void clearSelection() { setSelection({}); }
    int beatStep() const { return m_beatStep ? qMax(1, m_beatStep()) : 1; }

    // The first visible chart position at the top of the viewport, and scrolling there.
    int scrollPosition() const;
    void scrollToBar(int bar);

    // The layout as the view stands, the chart's latest changes included.
    const ChartLayout &layout() const;
    const ChartSteps &steps() const;

    // Playback: a play line at a bar position (none when below 1), and a strip
    // beside the chart that a caller paints (a waveform), given the strip's
    // rectangle in viewport coordinates and the bar positions at its top and
    // bottom edge.
    void setPlayPosition(double barPosition);
    double playPosition() const { return m_state.playPosition; }
    bool isPlaying() const { return m_state.playPosition >= 1.0; }
    // Scrolls so that the bar position lies at the viewport's height viewportY.
    void scrollToPosition(double barPosition, int viewportY);
    using BesidePainter = ChartRenderer::BesidePainter;
    void setBesideStrip(int width, BesidePainter painter);
    // Shows or hides the strip beside the chart, keeping its painter.
    void setBesideWidth(int width);
    int besideWidth() const { return m_state.besideWidth; }

    // Record mode: while a taker is set, the keys that write steps (1-4 and
    // 5-8; D F J K and the arrow keys as a second set, for 1P and 2P) go to
    // it with their event's timestamp instead of editing; it returns whether
    // it took the key.
    using RecordKeyTaker = std::function<bool(int side, int panel, quint64 timestampMs)>;
    void setRecordKeyTaker(RecordKeyTaker taker) { m_recordKeyTaker = std::move(taker); }
    // The steps of a take not written yet, drawn as arrows.
    using PendingStep = ChartRenderer::PendingStep;
    void setPendingSteps(const QList<PendingStep> &steps);
    const QList<PendingStep> &pendingSteps() const { return m_state.pendingSteps; }

    // Test play: while a taker is set, every key pressed in the view but the
    // function keys and Esc goes to it, the step keys and edit keys alike, so
    // that no key edits the chart during a play; clicks edit nothing.
    using PlayKeyTaker = std::function<void(const QKeyEvent &)>;
    void setPlayKeyTaker(PlayKeyTaker taker) { m_playKeyTaker = std::move(taker); }
    // A word flashed over the chart at the play line (a judgement and the
    // combo); an empty text hides it.
    void setPlayFlash(const QString &text, const QColor &color);
    const QString &playFlash() const { return m_state.playFlash; }

    // The density strip right of the field, outside it.
    QWidget *densityStrip() const { return m_strip; }

Q_SIGNALS:
    void stepToggleRequested(int bar, int side, int row, int panel);
    void barNumberClicked(int bar);
    void rowHeightChanged(int rowHeight);
    void selectionChanged(RowSpan rows);
    // The cursor went to another row, by a key, a click, scrolling or playback.
    void cursorMoved(int absoluteRow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class DensityStrip;
    // Scrolls without moving the cursor: the cursor's own moves, zoom, resizing.
    void scrollOwn(int value);
    void placeCursor(int absoluteRow);
    void placeStrip();
    void chartChanged();
    void refresh();
    void updateScrollBar();
    void moveCursor(int rows, bool select);
    void extendSelectionTo(int row);
    void keepCursorVisible();
    void requestToggle(int side, int panel);
    // The part of the chart in the viewport, in the layout's coordinates.
    QRect visibleContent() const;
    void densityPressed(int y);

    const ChartDocument &m_document;
    // What is shown: zoom, the bar being edited, cursor, selection, playback.
    ChartRenderer::State m_state;
    std::function<int()> m_beatStep;
    RecordKeyTaker m_recordKeyTaker;
    PlayKeyTaker m_playKeyTaker;
    int m_anchor = -1;       // the fixed end of the selection being made
    int m_marginDrag = -1;   // the row a press in the number margin began on
    bool m_marginDragged = false;
    QWidget *m_strip = nullptr;
    int m_ownScroll = 0; // nesting of scrolls that leave the cursor alone
    bool m_refreshPosted = false;
    // Its caches (the steps, the layout, the pictures) are filled as it is
    // asked, also by the view's const questions.
    mutable ChartRenderer m_renderer;
};

} // namespace Voske
