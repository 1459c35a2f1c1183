#pragma once

#include "ui/chartview/ChartViewHost.h"
#include "ui/mainwindow/MenuCommandHost.h"
#include "session/ChartSession.h"
#include "settings/ExternalApps.h"
#include "base/Platform.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;

namespace Voske {

class ActionManager;
class Autosave;
class BarEditor;
class BarListModel;
class ChartViewMenu;
class ChartPlayback;
class BarListView;
class QtProgress;
class RecentFilesMenu;
class ChartViewWindow;
class HelpWindow;

// The editor's main window: the chart's bar list on the left, the bar editor
// on the right, the menu bar with the document and chart commands, the status
// bar. It builds the menus, runs the document commands (New, Open, Save)
// through the session, and closes; the menu items' table and the busy guard
// are its ActionManager's, the bar being edited its BarEditor's.
//
// Construction runs the first part of the load handling (settings, window
// place, grid, defaults, external-program items); start() shows the window
// and opens the chart named on the command line, or starts an untitled one.
// Its controls are its own; the chart is the session's. The menu commands
// (MenuCommands.cpp and the others) reach the window through MenuCommandHost,
// the chart view through ChartViewHost.
class MainWindow final : public QMainWindow, public ChartViewHost, public MenuCommandHost
{
    Q_OBJECT

public:
    // Runs on the services given and shows the session's chart; the caller
    // owns both and keeps them for as long as the window lives.
    MainWindow(const Services &services, ChartSession &session, QWidget *parent = nullptr);
    ~MainWindow() override;

    void start(const QString &commandLineChart);

    // Where help is read from; by default VOSKE.HLP beside the program.
    void setHelpFile(const QString &path) { m_helpFile = path; }
    QString helpFile() const { return m_helpFile; }

    // The open chart with its undo stack, recovery file, song and playback.
    ChartSession &session() override { return *m_session; }
    UndoableChartDocument &document() { return m_session->document(); }
    const ChartDocument &document() const { return m_session->document(); }
    Autosave &autosave() { return m_session->autosave(); }
    ChartPlayback &playback() { return m_session->playback(); }

    // The bar being edited.
    BarEditor &barEditor() const { return *m_barEditor; }
    GridState gridState() const override;
    QString barText() const override;
    bool isGridEnabled() const override;
    // Row step of the selected beat pattern (1, 2 or 4), or 0 when none is selected.
    int beatStep() const override;

    // The chart view's ways into the bar editor.
    void loadBar(qint32 bar) override;
    void undo() override;
    void redo() override;
    bool isBusy() const override;
    void showFailure(const QString &reason) override;
    // Shows the chart view, creating it on first use, and raises it.
    void showChartView() override;
    ChartViewWindow *chartView() const override;

    // The enabling rules that follow the chart, the bar number and the side
    // choice; run whenever one of them changes.
    void applyRules();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // What the menu commands reach, through MenuCommandHost only.
    void setCommand(Item item, const std::function<void()> &command,
                    WhileBusy whileBusy) override;
    void runCommand(Item item) override;
    void setItemEnabled(Item item, bool enabled) override;
    void setItemChecked(Item item, bool checked) override;
    bool runLongOperation(Item ownItem,
                          const std::function<void(ProgressSink &)> &operation) override;
    void showStatus(const QString &text, const QString &detail) override;
    QWidget *dialogParent() override { return this; }
    Launcher &launcher() override { return *m_services.launcher; }
    QString programDirectory() const override { return m_services.programDirectory; }
    void playerKindApplied(int kind) override;
    QString skinRoot() const override { return m_skinRoot; }
    QString selectedSkin() const override { return m_selectedSkin; }
    void selectSkin(const QString &name) override;
    const RegisteredApps &registeredApps() const override { return m_apps; }
    void refreshAppMenus() override;
    bool saveChart() override;
    bool saveChangesFirst() override;
    void showImportedChart(const Chart &chart, const std::optional<ChartSong> &song) override;
    void openChartFile(const QString &path) override { openChart(path); }
    bool isChartViewShown() const override;

    Prompt &prompt() const { return *m_services.prompt; }
    void createControls();
    void createMenus();
    void connectControls();
    void load();
    void placeWindow();
    void applySkin();
    void unload();

    void fillActionTable();
    void followBarEditor();
    void closeIfPending();

    void showCaption();
    void loadBarIntoGrid();
    void startOver();
    void showHelp();
    void showVersion();

    bool checkUnsavedChanges();
    void fileNew();
    void fileOpen();
    bool fileSave();
    void fileSaveAs();
    void showUntitledChart();
    void openChart(const QString &path);
    void openRecent(const QString &path);
    void showOpenedChart();
    void showTakenChart();
    void offerRecovery();
    void showSidesOfPlayerKind();

    // Says what went wrong; Ok and Cancelled say nothing. True when Ok.
    bool report(const Result<void> &result);
    void reportFailure(const QString &text);

    Services m_services;

    ChartSession *m_session;
    QString m_settingsFilePath;
    ActionManager *m_actions = nullptr;
    RecentFilesMenu *m_recent = nullptr;
    BarListModel *m_barList = nullptr;
    std::unique_ptr<QtProgress> m_progress;
    QPointer<HelpWindow> m_help;
    QPointer<ChartViewWindow> m_chartView;
    ChartViewMenu *m_chartViewMenu = nullptr;

    QString m_helpFile;
    QString m_skinRoot;
    QString m_selectedSkin;
    RegisteredApps m_apps;

    bool m_closePending = false;
    bool m_closeApproved = false;

    // Controls and menu items; their object names, by which tests find them,
    // are set where they are made.
    QLabel *m_barListLabel = nullptr;
    BarListView *m_barListView = nullptr;
    BarEditor *m_barEditor = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_statusPanel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_backgroundImage = nullptr;

    QMenu *m_fileMenu = nullptr;
    QAction *m_newItem = nullptr;
    QAction *m_openItem = nullptr;
    QAction *m_saveItem = nullptr;
    QAction *m_saveAsItem = nullptr;
    QAction *m_exportSmItem = nullptr;
    QAction *m_importSmItem = nullptr;
    QAction *m_exitItem = nullptr;
    QMenu *m_editMenu = nullptr;
    QAction *m_undoItem = nullptr;
    QAction *m_redoItem = nullptr;
    QMenu *m_songMenu = nullptr;
    QAction *m_songInfoItem = nullptr;
    QAction *m_songMusicItem = nullptr;
    QAction *m_detectTempoItem = nullptr;
    QAction *m_offsetBeatEarlierItem = nullptr;
    QAction *m_offsetBeatLaterItem = nullptr;
    QAction *m_draftItem = nullptr;
    QMenu *m_stepMenu = nullptr;
    QAction *m_barPreviewItem = nullptr;
    QAction *m_slideItem = nullptr;
    QAction *m_copyBarsItem = nullptr;
    QAction *m_compressItem = nullptr;
    QAction *m_convertToCoupleItem = nullptr;
    QAction *m_statisticsItem = nullptr;
    QMenu *m_barMenu = nullptr;
    QAction *m_turnLeftItem = nullptr;
    QAction *m_turnRightItem = nullptr;
    QAction *m_mirrorItem = nullptr;
    QAction *m_flipFrontBackItem = nullptr;
    QAction *m_flipLeftRightItem = nullptr;
    QMenu *m_viewMenu = nullptr;
    QAction *m_chartViewItem = nullptr;
    QAction *m_playItem = nullptr;
    QAction *m_assistTickItem = nullptr;
    QMenu *m_optionMenu = nullptr;
    QAction *m_selectSkinItem = nullptr;
    QAction *m_skinMakerItem = nullptr;
    QAction *m_playtestOptionsItem = nullptr;
    QAction *m_importSettingsItem = nullptr;
    QAction *m_registerAppItem = nullptr;
    QAction *m_simulatorBootItem = nullptr;
    QAction *m_simulatorViewItem = nullptr;
    QAction *m_unlinkerBootItem = nullptr;
    QAction *m_chartEditorBootItem = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_helpItem = nullptr;
    QAction *m_versionItem = nullptr;
};

} // namespace Voske
