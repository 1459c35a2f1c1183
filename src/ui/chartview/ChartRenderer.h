#pragma once

#include "ui/chartview/ChartArrows.h"
#include "chart/view/ChartLayout.h"
#include "chart/model/ChartSteps.h"
#include "chart/feet/FeetMarks.h"
#include "chart/model/RowSpan.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QStaticText>
#include <QString>

#include <array>
#include <functional>

class QPainter;
class QPalette;

namespace Voske {

class ChartDocument;
struct PreviewSkin;

// Paints the chart as the chart view shows it into any painter: the bars
// with their numbers, beat and bar lines, Step Battle bars and the bar being
// edited tinted, the cursor row, the selection, the arrows (with the feet),
// the play line and the strip beside the chart; and the density strip. It
// keeps what a frame is made from between frames (the chart's steps, the
// layout, the scaled arrows, the laid-out labels, the stretched background,
// the density marks) and has no widget: what to show comes with each call,
// and whoever shows it says when the chart has changed.
class ChartRenderer
{
public:
    // A step of a take not written yet, drawn as an arrow.
    struct PendingStep
    {
        int row; // counted through the whole chart
        int side;
        int panel;
        bool operator==(const PendingStep &) const = default;
    };

    // What a frame shows of the view besides the chart.
    struct State
    {
        int rowHeight = ChartLayout::DefaultRowHeight;
        int editedBar = 0; // highlighted; 0 for none
        int besideWidth = 0;
        int cursorRow = 0; // counted through the whole chart
        RowSpan selection;
        double playPosition = 0.0; // a play line from 1.0 (bar 1's first row)
        QString playFlash;         // a word at the play line; empty for none
        QColor playFlashColor;
        QList<PendingStep> pendingSteps;
        bool quantColors = true; // arrows tinted by their row's place in the beat
        bool feetShown = false;
    };

    // Paints the strip beside the chart (a waveform), given the strip's
    // rectangle and the bar positions at its top and bottom edge.
    using BesidePainter = std::function<void(QPainter &, const QRect &, double, double)>;

    // Without a song the chart runs this many bars past its last step, to write on.
    static constexpr int BarsPastLastStep = 16;

    explicit ChartRenderer(const ChartDocument &document);

    // The skin's arrows (the built-in one for a panel without a picture),
    // background and line colour, the given one when the skin has none.
    void setSkin(const PreviewSkin &skin, const QColor &defaultLineColor);
    // The bar holding the song's last sample, asked anew for every layout
    // (more of the song is decoded as it plays); 0 without a song.
    void setSongLastBar(std::function<int()> source) { m_songLastBar = std::move(source); }
    void setBesidePainter(BesidePainter painter) { m_besidePainter = std::move(painter); }
    // The chart has changed: its steps are read again when next needed, once
    // for any number of changes.
    void chartChanged() { m_stale = true; }

    const ChartSteps &steps();
    // The layout for the state and a viewport of the given size: to the
    // song's end, past the last step, and at least to the bar being edited.
    const ChartLayout &layout(const State &state, QSize viewport);
    // The feet of the chart as it is now, worked out when first asked after a change.
    const FeetMarks &feetMarks();

    // Paints the field at the painter's origin; visible is the part of the
    // chart in view, in the layout's content coordinates (its top is the
    // scroll position), and its size the viewport's.
    void paint(QPainter &painter, const QRect &visible, const State &state, const QPalette &palette);
    // Paints the density strip in its own coordinates (ChartLayout::densityRect),
    // marking where the visible part lies and the bar being edited.
    void paintDensity(QPainter &painter, const QRect &visible, const State &state,
                      const QPalette &palette);

private:
    struct Frame;
    const QPixmap &arrowFor(const State &state, int absoluteRow, int panel);
    const QPixmap &stretchedBackground(QSize size, qreal ratio);
    void updateFieldColors(const QColor &base, const QColor &editedTint, const QColor &thin);
    void paintBars(const Frame &frame);
    // A bar number or mark laid out in the labels' font, bold or not.
    const QStaticText &label(const QString &text, bool bold);
    void paintSelection(const Frame &frame);
    void paintArrows(const Frame &frame);
    void paintPlayback(const Frame &frame);

    const ChartDocument &m_document;
    std::function<int()> m_songLastBar;
    BesidePainter m_besidePainter;

    ChartArrows m_arrows;
    QColor m_lineColor;
    QPixmap m_background;
    QPixmap m_stretchedBackground;

    bool m_stale = true;
    ChartSteps m_steps;
    int m_stepsGeneration = 0;
    ChartLayout m_layout;
    FeetMarks m_feetMarks;
    // What the feet were worked out for: the steps, the tempo and the kind.
    int m_feetGeneration = -1;
    QString m_feetTempo;
    qint32 m_feetKind = -1;
    // The density strip's marks, drawn again only when the chart, its sides,
    // its bar count or the strip's size change, not on every scroll.
    QPixmap m_densityMarks;
    std::array<int, 4> m_densityKey{};
    // The colours of the bands of a bar and of the side borders over them,
    // over the plain background, by kind of bar (1 Step Battle, 2 edited, 3
    // both), for the colours they were blended from.
    struct FieldColors
    {
        QColor base, editedTint, thin;
        std::array<QColor, 4> band;
        std::array<QColor, 4> border;
    };
    FieldColors m_fieldColors;
    QFont m_labelFont;
    QHash<QString, QStaticText> m_labels;
};

} // namespace Voske
