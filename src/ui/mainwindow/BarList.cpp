/*
 * The model keeps its own copy of the document's lines. It replays each insert, replace, removal
 * or reset that the document signals, wrapped in the matching begin/end or dataChanged calls, so
 * views get row-level changes. The view turns user moves into one picked signal: a mouse click, or
 * a key press that leaves another row selected.
 */
#include "ui/mainwindow/BarList.h"

#include "chart/model/ChartDocument.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

namespace Voske {

BarListModel::BarListModel(ChartDocument &document, QObject *parent)
    : QAbstractListModel(parent)
    , m_document(document)
    , m_shown(document.lines())
{
    connect(&document, &ChartDocument::lineInserted, this, &BarListModel::insertLine);
    connect(&document, &ChartDocument::lineReplaced, this, &BarListModel::replaceLine);
    connect(&document, &ChartDocument::lineRemoved, this, &BarListModel::removeLine);
    connect(&document, &ChartDocument::linesReset, this, &BarListModel::resetLines);
}

int BarListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant BarListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end of the copy yields an empty value.
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_shown.at(index.row()).text();
    return {};
}

void BarListModel::insertLine(int index)
{
    // The line is read at the index the document gives, after the row is announced. So the
    // document must already hold the new line when it emits lineInserted.
    beginInsertRows({}, index, index);
    m_shown.insert(index, m_document.line(index));
    endInsertRows();
}

void BarListModel::replaceLine(int index)
{
    m_shown[index] = m_document.line(index);
    const QModelIndex changed = this->index(index);
    // Only the display role is named as changed, though EditRole returns the same text.
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
}

void BarListModel::removeLine(int index)
{
    beginRemoveRows({}, index, index);
    m_shown.removeAt(index);
    endRemoveRows();
}

void BarListModel::resetLines()
{
    beginResetModel();
    m_shown = m_document.lines();
    endResetModel();
}

BarListView::BarListView(QWidget *parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QListView::clicked, this, &BarListView::picked);
}

int BarListView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void BarListView::clearSelectedRow()
{
    if (selectionModel()) {
        selectionModel()->clearSelection();
        // The current index is cleared too, without touching the selection again, so no row stays
        // current.
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
}

void BarListView::keyPressEvent(QKeyEvent *event)
{
    // Down from row 3 gives 3 then 4, and picked is emitted. Down on the last row gives 3 then 3,
    // and nothing is emitted. A press that leaves no selection gives -1 and is not reported.
    const int before = selectedRow();
    QListView::keyPressEvent(event);
    const int after = selectedRow();
    if (after >= 0 && after != before)
        Q_EMIT picked();
}

} // namespace Voske
