#pragma once

#include "ui/chartview/ChartViewHost.h"
#include "session/UndoableChartDocument.h"
#include "settings/ExternalApps.h"
#include "base/Platform.h"
#include "chart/ops/BarInput.h"
#include "formats/juv/ChartFile.h"
#include "chart/model/GridState.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace Voske {

class Autosave;
class BarGrid;
class BarListModel;
class ChartPlayback;
class SongDecoder;
class BarListView;
class MenuKeyLineEdit;
class QtProgress;
class RecentFilesMenu;
class frmChartView;
class frmHelp;

// The editor's main window: the chart's bar list on the left, the bar being
// edited as a grid of 16 rows x 4 panels per side on the right, the menu bar
// with the document and chart commands. It holds the one open chart.
//
// Construction runs the first part of the load handling (settings, window
// place, grid, defaults, external-program items); start() shows the window
// and opens the chart named on the command line, or starts an untitled one.
// Its controls are its own; the menu commands (MenuCommands.cpp) reach it
// through the methods below.
class frmMain final : public QMainWindow, public ChartViewHost
{
    Q_OBJECT

public:
    explicit frmMain(const Services &services, QWidget *parent = nullptr);
    ~frmMain() override;

    void start(const QString &commandLineChart);

    // Where help is read from; by default VOSKE.HLP beside the program.
    void setHelpFile(const QString &path) { m_helpFile = path; }
    QString helpFile() const { return m_helpFile; }

    // The open chart, which owns its undo stack.
    UndoableChartDocument &document() { return m_document; }
    const ChartDocument &document() const { return m_document; }
    Autosave &autosave() { return *m_autosave; }
    // Playback of the open chart with its song.
    ChartPlayback &playback() { return *m_playback; }
    const Services &services() const { return m_services; }
    Prompt &prompt() const { return *m_services.prompt; }
    QString programDirectory() const { return m_services.programDirectory; }
    QString settingsFilePath() const { return m_settingsFilePath; }
    // The registered programs as the last RefreshAppMenus read them.
    const RegisteredApps &registeredApps() const { return m_apps; }

    // The skin root and the selected skin; selecting one puts it on the window.
    QString skinRoot() const { return m_skinRoot; }
    QString selectedSkin() const { return m_selectedSkin; }
    void selectSkin(const QString &name);

    // The bar being edited.
    GridState gridState() const;
    void setGridState(const GridState &grid);
    QString barText() const;
    SideChoice sideChoice() const;
    // Whether the grid takes a bar (a bar number is given).
    bool isGridEnabled() const;
    // Row step of the selected beat pattern (1, 2 or 4), or 0 when none is selected.
    int beatStep() const override;
    // Selects a beat pattern by index and applies it.
    void selectBeatPattern(int index);
    // The song dialog took a player kind: 1P only is chosen, 2P only is
    // offered unless the kind is Single (0), which alone offers the conversion
    // to Couple.
    void playerKindApplied(int kind);
    // The player kind the song dialog accepted last, kept from one dialog to
    // the next for as long as the window lives.
    int lastPlayerKind() const { return m_lastPlayerKind; }
    void setLastPlayerKind(int kind) { m_lastPlayerKind = kind; }

    // The chart view's ways into the bar editor.
    void loadBar(qint32 bar) override;
    void showStoredStep(qint32 bar, int side, int row, int panel) override;
    void undo() override;
    void redo() override;
    // Shows the chart view, creating it on first use, and raises it.
    void showChartView();
    frmChartView *chartView() const;

    // The enabling rules that follow the chart, the bar number and the side
    // choice; run whenever one of them changes.
    void applyRules();
    void RefreshAppMenus();

    Answer ConfirmSaveChanges();
    bool CheckUnsavedChanges();

    // Document commands. Save returns whether the chart was written.
    void fileNew();
    void fileOpen();
    bool fileSave();
    void fileSaveAs();
    // Shows a chart made from another format as a new, untitled chart with
    // unsaved changes, so that saving it asks for a name.
    void showImportedChart(const Chart &chart);

    // The menu items that other files give their commands.
    enum class Item {
        None,
        FileSave,
        FileExportSm,
        FileImportSm,
        SongEditInfo,
        SongMusic,
        StepBarPreview,
        StepSlide,
        StepBarCopy,
        StepCompress,
        StepConvertToCouple,
        StepAbout,
        ViewPlay,
        ViewAssistTick,
        OptionSkinsel,
        OptionSkinMaker,
        OptionImportINIFile,
        OptionRegisterApp,
        OptionQUIVBoot,
        OptionQUIVView,
        OptionP3XUnlinkerBoot,
        OptionP3XEditorBoot,
    };

    // Runs a long operation with the window's progress: its own menu item is
    // disabled meanwhile, and no other command that changes the bar list (nor
    // closing) can run until it ends. Returns false, running nothing, while
    // another long operation runs.
    bool runLongOperation(Item ownItem, const std::function<void(ProgressSink &)> &operation);
    bool isBusy() const override { return m_busy; }

    // Gives a menu item its command. Until then the item stays disabled,
    // whatever the enabling rules say; afterwards it follows them.
    void setCommand(Item item, const std::function<void()> &command);
    // Enables or disables a menu item by a rule of the chart; an item without
    // its command, or running as a long operation, stays disabled meanwhile.
    void setItemEnabled(Item item, bool enabled);
    // Ticks or unticks a checkable menu item.
    void setItemChecked(Item item, bool checked);
    // A short line in the status bar's first panel, its explanation as the
    // panel's tip; empty text clears both.
    void showStatus(const QString &text, const QString &detail);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createControls();
    void createMenus();
    void connectControls();
    void load();
    void placeWindow();
    void applySkin();
    void unload();

    QAction *action(Item item) const;
    void onItem(QAction *item, const std::function<void()> &command);
    void setActionEnabled(QAction *item, bool enabled);
    bool runBusy(QAction *ownItem, const std::function<void(ProgressSink &)> &operation);

    void showCaption();
    void turnBar(const std::function<void(GridState &)> &turn);
    void barTextChanged();
    void setGridEnabled(bool enabled);
    void applyBeatPattern(int step);
    void loadBarIntoGrid();
    void loadBarText(const QString &barText);
    void clearGrid();
    void inputBar();
    void deleteBar();
    void showHelp();
    void showVersion();

    Chart newChart() const;
    void openChart(const QString &path);
    void openRecent(const QString &path);
    void rememberRecent(const QString &path);
    void showOpenedChart(const Chart &chart, const QString &path, UndoableChartDocument::Saved saved);
    void takeChart(const Chart &chart, const QString &path, UndoableChartDocument::Saved saved);
    void offerRecovery();
    void showSidesOfPlayerKind();
    void chartReplaced();
    void chartSaved();

    std::optional<QString> askChartPath(bool forSaving);
    ChartWriteResult writeChart(const QString &path, QAction *ownItem);
    std::optional<Chart> readChart(const QString &path);
    void reportFailure(const QString &text);

    Services m_services;
    std::unique_ptr<Prompt> m_ownPrompt;
    std::unique_ptr<Beeper> m_ownBeeper;
    std::unique_ptr<Launcher> m_ownLauncher;
    std::unique_ptr<Clock> m_ownClock;
    std::unique_ptr<SoundOutput> m_ownSoundOutput;
    std::unique_ptr<ElapsedClock> m_ownElapsedClock;
    std::unique_ptr<SongDecoder> m_ownSongDecoder;

    UndoableChartDocument m_document;
    Autosave *m_autosave = nullptr;
    ChartPlayback *m_playback = nullptr;
    RecentFilesMenu *m_recent = nullptr;
    BarListModel *m_barList = nullptr;
    QButtonGroup *m_sideGroup = nullptr;
    std::unique_ptr<QtProgress> m_progress;
    QPointer<frmHelp> m_help;
    QPointer<frmChartView> m_chartView;

    QString m_settingsFilePath;
    QString m_helpFile;
    QString m_dialogFileName; // the file dialog remembers its last file
    QString m_skinRoot;
    QString m_selectedSkin;
    RegisteredApps m_apps;
    int m_lastPlayerKind = 0;

    QSet<QAction *> m_withoutCommand;
    QHash<QAction *, bool> m_ruleEnabled;
    bool m_busy = false;
    QAction *m_busyItem = nullptr;
    bool m_closePending = false;
    bool m_closeApproved = false;

    // Controls, named as they are found by their object names.
    QLabel *lblStep = nullptr;
    BarListView *lstDisplay = nullptr;
    QListWidget *lstMoveBuffer = nullptr;
    QLabel *lblBar = nullptr;
    MenuKeyLineEdit *txtBar = nullptr;
    QPushButton *chkStepBattle = nullptr;
    QLabel *lblLittle = nullptr;
    QComboBox *cboLittle = nullptr;
    BarGrid *m_grid = nullptr;
    QPushButton *cmdClrInput = nullptr;
    QPushButton *cmdLeft = nullptr;
    QPushButton *cmdRight = nullptr;
    QPushButton *cmdMirror = nullptr;
    QPushButton *opt1PSide = nullptr;
    QPushButton *opt2PSide = nullptr;
    QPushButton *optBothSide = nullptr;
    QPushButton *cmdInput = nullptr;
    QPushButton *cmdDelete = nullptr;
    QStatusBar *stbProgress = nullptr;
    QLabel *stbProgressPanel1 = nullptr;
    QProgressBar *prbProgress = nullptr;
    QLabel *imgBack = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileOpen = nullptr;
    QAction *mnuFileSave = nullptr;
    QAction *mnuFileSaveAs = nullptr;
    QAction *mnuFileExportSm = nullptr;
    QAction *mnuFileImportSm = nullptr;
    QAction *mnuFileExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuEditUndo = nullptr;
    QAction *mnuEditRedo = nullptr;
    QMenu *mnuSong = nullptr;
    QAction *mnuSongEditInfo = nullptr;
    QAction *mnuSongMusic = nullptr;
    QMenu *mnuStep = nullptr;
    QAction *mnuStepBarPreview = nullptr;
    QAction *mnuStepSlide = nullptr;
    QAction *mnuStepBarCopy = nullptr;
    QAction *mnuStepCompress = nullptr;
    QAction *mnuStepConvertToCouple = nullptr;
    QAction *mnuStepAbout = nullptr;
    QMenu *mnuBar = nullptr;
    QAction *mnuBarLeft = nullptr;
    QAction *mnuBarRight = nullptr;
    QAction *mnuBarMirror = nullptr;
    QAction *mnuBarAlterVertical = nullptr;
    QAction *mnuBarAlterHorizonal = nullptr;
    QMenu *mnuView = nullptr;
    QAction *mnuViewChart = nullptr;
    QAction *mnuViewPlay = nullptr;
    QAction *mnuViewAssistTick = nullptr;
    QMenu *mnuOption = nullptr;
    QAction *mnuOptionSkinsel = nullptr;
    QAction *mnuOptionSkinMaker = nullptr;
    QAction *mnuOptionImportINIFile = nullptr;
    QAction *mnuOptionRegisterApp = nullptr;
    QAction *mnuOptionQUIVBoot = nullptr;
    QAction *mnuOptionQUIVView = nullptr;
    QAction *mnuOptionP3XUnlinkerBoot = nullptr;
    QAction *mnuOptionP3XEditorBoot = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpHelp = nullptr;
    QAction *mnuHelpVersion = nullptr;
};

} // namespace Voske
