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
    const struct { RowTransform transform; const char *name; QString caption; } items[] = {
        {RowTransform::Mirror, "mnuEditSelMirror", tr("選択範囲を左右反転(&M)")},
        {RowTransform::Flip, "mnuEditSelFlip", tr("選択範囲を上下反転(&F)")},
        {RowTransform::RotateLeft, "mnuEditSelRotateLeft", tr("選択範囲を左回転(&L)")},
        {RowTransform::RotateRight, "mnuEditSelRotateRight", tr("選択範囲を右回転(&R)")},
        {RowTransform::SwapSides, "mnuEditSelSwapSides", tr("選択範囲の1P/2P入れ替え(&S)")},
    };
    for (const auto &item : items) {
        QAction *action = editMenu->addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(false);
        const RowTransform transform = item.transform;
        connect(action, &QAction::triggered, this, [this, transform] {
            if (m_window)
                m_window->transformRows(transform);
        });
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
    connect(window, &ChartViewWindow::selectionPresenceChanged, this, &ChartViewMenu::updateEnabling);
    window->view()->setQuantColors(m_quantColors->isChecked());
    window->view()->setFeetShown(m_feet->isChecked());
    updateEnabling();
}

void ChartViewMenu::updateEnabling()
{
    for (const auto &[transform, action] : m_transforms)
        action->setEnabled(m_window && m_window->canTransform(transform));
}

// A preference, not the chart: kept at once, so another editor started
// meanwhile shows the same.
void ChartViewMenu::setQuantColors(bool on)
{
    if (m_window)
        m_window->view()->setQuantColors(on);
    const FileWriteResult written = Settings::ChartViewQuantColors.write(
        m_settingsFile, SettingText<bool>::toText(on));
    if (!written)
        ReportWriteFailure(m_prompt, written.error);
}

// The same for the feet.
void ChartViewMenu::setFeetShown(bool on)
{
    if (m_window)
        m_window->view()->setFeetShown(on);
    const FileWriteResult written = Settings::ChartViewFeet.write(m_settingsFile, on);
    if (!written)
        ReportWriteFailure(m_prompt, written.error);
}

} // namespace Voske
