/*
 * Builds the edit-menu commands that act on the chart view window's selection, and the view-menu
 * items for playback and display. Every edit item starts disabled. attach hands over the window,
 * gives its view the current display checks and runs updateEnabling. updateEnabling runs again on
 * the window's selection signal and the document's header signal. The two display checks are read
 * from the settings file at construction and written back on each trigger.
 */
#include "ui/mainwindow/ChartViewMenu.h"

#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"

#include "chart/model/ChartDocument.h"
#include "session/Questions.h"
#include "settings/ChartViewSettings.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QMenu>

namespace Voske {

ChartViewMenu::ChartViewMenu(QMenu *editMenu, QMenu *viewMenu, const ChartDocument &document,
                             const QString &settingsFile, Prompt &prompt, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_settingsFile(settingsFile)
    , m_prompt(prompt)
{
    editMenu->addSeparator()->setObjectName(QStringLiteral("mnuEditSelSeparator"));
    // The key is shown after a tab, where a menu shows keys, without making
    // it a key of the main window.
    const auto withKey = [](const QString &caption, const QKeySequence &key) {
        // For example, "切り取り(&T)" with Ctrl+X becomes the caption, a tab, then the key in the
        // platform's text. No shortcut is set on the action, so the key does nothing in the main
        // window.
        return caption + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
    };
    const struct
    {
        const char *name;
        QString caption;
        QKeySequence key;
        // A member function of the window, called on whichever window is attached when the item
        // fires.
        void (ChartViewWindow::*command)();
    } commands[] = {
        {"mnuEditSelCut", tr("切り取り(&T)"), QKeySequence(QStringLiteral("Ctrl+X")), &ChartViewWindow::cutRows},
        {"mnuEditSelCopy", tr("コピー(&C)"), QKeySequence(QStringLiteral("Ctrl+C")), &ChartViewWindow::copyRows},
        {"mnuEditSelPaste", tr("貼り付け(&P)"), QKeySequence(QStringLiteral("Ctrl+V")), &ChartViewWindow::pasteRows},
        {"mnuEditSelDelete", tr("削除(&D)"), QKeySequence(Qt::Key_Delete), &ChartViewWindow::deleteRows},
    };
    for (const auto &item : commands) {
        QAction *action = editMenu->addAction(withKey(item.caption, item.key));
        action->setObjectName(QLatin1String(item.name));
        // Off until attach and updateEnabling find a visible window with a selection.
        action->setEnabled(false);
        const auto command = item.command;
        connect(action, &QAction::triggered, this, [this, command] {
            // The rule is checked again at trigger time, because the window may have been hidden
            // or lost its selection since the enabling last ran. m_window is a QPointer, so it
            // reads null once the window is gone.
            if (m_window && m_window->isVisible() && m_window->hasSelection())
                (m_window->*command)();
        });
        m_selectionItems.push_back(action);
    }
    const struct { RowTransform transform; const char *name; QString caption; QKeySequence key; } items[] = {
        {RowTransform::Mirror, "mnuEditSelMirror", tr("選択範囲を左右反転(&M)"), QKeySequence(Qt::Key_M)},
        {RowTransform::Flip, "mnuEditSelFlip", tr("選択範囲を上下反転(&F)"), QKeySequence(QStringLiteral("Shift+M"))},
        {RowTransform::RotateLeft, "mnuEditSelRotateLeft", tr("選択範囲を左回転(&L)"), QKeySequence(Qt::Key_Comma)},
        {RowTransform::RotateRight, "mnuEditSelRotateRight", tr("選択範囲を右回転(&R)"), QKeySequence(Qt::Key_Period)},
        {RowTransform::SwapSides, "mnuEditSelSwapSides", tr("選択範囲の1P/2P入れ替え(&S)"), QKeySequence(Qt::Key_S)},
    };
    for (const auto &item : items) {
        QAction *action = editMenu->addAction(withKey(item.caption, item.key));
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(false);
        const RowTransform transform = item.transform;
        connect(action, &QAction::triggered, this, [this, transform] {
            // Only the presence of a window is checked here. Whether the transform applies is left
            // to the enabling from canTransform.
            if (m_window)
                m_window->transformRows(transform);
        });
        // Keyed by transform for transformItem. Its at() throws for a transform not in this list.
        m_transforms[transform] = action;
    }

    viewMenu->addSeparator()->setObjectName(QStringLiteral("mnuViewChartSeparator"));
    m_loop = viewMenu->addAction(tr("選択範囲をループ再生(&L)"));
    m_loop->setObjectName(QStringLiteral("mnuViewLoop"));
    m_loop->setShortcut(QKeySequence(Qt::Key_F6));
    // Ctrl+R is the chart view's own key: here it turns the bar right.
    m_record = viewMenu->addAction(tr("記録モード(&R)"));
    m_record->setObjectName(QStringLiteral("mnuViewRecord"));
    m_record->setCheckable(true);
    m_playtest = viewMenu->addAction(tr("テストプレイ(&T)"));
    m_playtest->setObjectName(QStringLiteral("mnuViewPlaytest"));
    m_playtest->setShortcut(QKeySequence(Qt::Key_F7));
    m_autoplay = viewMenu->addAction(tr("オートプレイ(&U)"));
    m_autoplay->setObjectName(QStringLiteral("mnuViewAutoplay"));
    m_autoplay->setCheckable(true);
    m_quantColors = viewMenu->addAction(tr("拍で色分け(&Q)"));
    m_quantColors->setObjectName(QStringLiteral("mnuViewQuantColors"));
    m_quantColors->setCheckable(true);
    // setChecked does not emit triggered, so restoring the stored value writes nothing back.
    m_quantColors->setChecked(ReadChartViewSettings(m_settingsFile).quantColors);
    connect(m_quantColors, &QAction::triggered, this, &ChartViewMenu::setQuantColors);
    m_feet = viewMenu->addAction(tr("足の配置(&F)"));
    m_feet->setObjectName(QStringLiteral("mnuViewFeet"));
    m_feet->setCheckable(true);
    m_feet->setChecked(ReadChartViewSettings(m_settingsFile).feet);
    connect(m_feet, &QAction::triggered, this, &ChartViewMenu::setFeetShown);

    // Swapping sides comes and goes with the player kind.
    connect(&m_document, &ChartDocument::headerChanged, this, &ChartViewMenu::updateEnabling);
}

void ChartViewMenu::attach(ChartViewWindow *window)
{
    m_window = window;
    // Each call adds another connection to the given window.
    connect(window, &ChartViewWindow::selectionPresenceChanged, this, &ChartViewMenu::updateEnabling);
    // The new view takes the menu's current checks, which may differ from the file if a write
    // failed.
    window->view()->setQuantColors(m_quantColors->isChecked());
    window->view()->setFeetShown(m_feet->isChecked());
    updateEnabling();
}

void ChartViewMenu::updateEnabling()
{
    // Each transform follows canTransform. With no window attached, all are off.
    for (const auto &[transform, action] : m_transforms)
        action->setEnabled(m_window && m_window->canTransform(transform));
    // A hidden view's selection is out of sight: nothing acts on it.
    const bool shown = m_window && m_window->isVisible() && m_window->hasSelection();
    for (QAction *action : m_selectionItems)
        action->setEnabled(shown);
}

// A preference, not the chart: kept at once, so another editor started
// meanwhile shows the same.
void ChartViewMenu::setQuantColors(bool on)
{
    if (m_window)
        m_window->view()->setQuantColors(on);
    // The view changes before the write. A failed write is reported, but the view and the check
    // keep the new choice.
    const Result<void> written = Settings::ChartViewQuantColors.write(
        m_settingsFile, SettingText<bool>::toText(on));
    if (!written)
        ReportWriteFailure(m_prompt, written.reason());
}

// The same for the feet.
void ChartViewMenu::setFeetShown(bool on)
{
    if (m_window)
        m_window->view()->setFeetShown(on);
    // Same order as above: a failed write leaves the view showing the new choice.
    const Result<void> written = Settings::ChartViewFeet.write(m_settingsFile, on);
    if (!written)
        ReportWriteFailure(m_prompt, written.reason());
}

} // namespace Voske
