#pragma once

#include "chart/ops/RowEdits.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <vector>

class QAction;
class QMenu;

namespace Voske {

class ChartDocument;
class Prompt;
class ChartViewWindow;

// The main window's items for the chart view. In "編集(&E)": the commands on
// the view's selection, enabled only while the view shows one (swapping
// sides only where the chart has two), doing what the view's keys do; each
// shows the view's key, which is not a key of the main window (there Ctrl+C
// and Ctrl+V are bar commands). In
// "表示(&V)": colours by beat, kept in the settings file at once.
class ChartViewMenu final : public QObject
{
    Q_OBJECT

public:
    ChartViewMenu(QMenu *editMenu, QMenu *viewMenu, const ChartDocument &document,
                  const QString &settingsFile, Prompt &prompt, QObject *parent);

    // The chart view window, once made: the items act on it and follow its selection.
    void attach(ChartViewWindow *window);

    QAction *transformItem(RowTransform transform) const { return m_transforms.at(transform); }
    QAction *quantColorsItem() const { return m_quantColors; }
    QAction *feetItem() const { return m_feet; }
    // Given its command by the playback commands.
    QAction *loopItem() const { return m_loop; }
    QAction *recordItem() const { return m_record; }
    QAction *playtestItem() const { return m_playtest; }
    QAction *autoplayItem() const { return m_autoplay; }

private:
    void updateEnabling();
    void setQuantColors(bool on);
    void setFeetShown(bool on);

    const ChartDocument &m_document;
    QString m_settingsFile;
    Prompt &m_prompt;
    QPointer<ChartViewWindow> m_window;
    std::map<RowTransform, QAction *> m_transforms;
    std::vector<QAction *> m_selectionItems; // cut, copy, paste, delete
    QAction *m_quantColors = nullptr;
    QAction *m_feet = nullptr;
    QAction *m_loop = nullptr;
    QAction *m_record = nullptr;
    QAction *m_playtest = nullptr;
    QAction *m_autoplay = nullptr;
};

} // namespace Voske
