#pragma once

#include "chart/model/BarLine.h"

#include <QAbstractListModel>
#include <QListView>

namespace Voske {

class ChartDocument;

// The chart's bar lines as the list on the main window shows them. The
// document holds the lines; this model follows its signals row by row, so
// the selection survives inserts and removals elsewhere in the list.
class BarListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit BarListModel(ChartDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void insertLine(int index);
    void replaceLine(int index);
    void removeLine(int index);
    void resetLines();

    ChartDocument &m_document;
    BarLines m_shown; // what the views were last told
};

// The bar list's view. A line picked with the mouse or moved to with the
// keyboard is reported as picked; selection changes made by the program are not.
class BarListView final : public QListView
{
    Q_OBJECT

public:
    explicit BarListView(QWidget *parent = nullptr);

    // The selected row, or -1.
    int selectedRow() const;
    void clearSelectedRow();

Q_SIGNALS:
    void picked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace Voske
