#pragma once

#include "settings/ChartViewSettings.h"

#include <QWidget>

namespace Voske {

class ChartDocument;
class UndoableChartDocument;
class ChartView;
class ChartViewHost;

// The chart view window: the whole chart as arrows, edited in place. A
// modeless, resizable window of the main window. Each toggle of a panel is
// one step of the chart's history.
class frmChartView final : public QWidget
{
    Q_OBJECT

public:
    frmChartView(UndoableChartDocument &document, ChartViewHost &host, QWidget *owner);

    ChartView *view() const { return m_view; }

    // The chosen skin's arrows and line colour; none for the built-in arrows.
    void applySkin(const QString &skinRoot, const QString &skinSelected);
    void setEditedBar(qint32 bar);

    // Place, size and zoom as stored, and as they are now (open = visible).
    void restore(const ChartViewSettings &settings);
    ChartViewSettings settings() const;

    // Turns one panel of one row on or off, as one step of the history.
    void toggleStep(int bar, int side, int row, int panel);

private:
    void placeBesideOwner();

    UndoableChartDocument &m_document;
    ChartViewHost &m_host;
    ChartView *m_view = nullptr;
};

} // namespace Voske
