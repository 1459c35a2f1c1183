#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/LanguageMenu.h"
#include "ui/mainwindow/PlaybackRateMenu.h"

#include "session/Autosave.h"
#include "ui/mainwindow/ActionManager.h"
#include "ui/mainwindow/BarEditor.h"
#include "ui/mainwindow/BarList.h"
#include "ui/mainwindow/ChartViewMenu.h"
#include "ui/widgets/CaptionControls.h"
#include "session/ChartPlayback.h"
#include "session/EnablingRules.h"
#include "ui/widgets/InterfaceLook.h"
#include "ui/mainwindow/MenuCommands.h"
#include "ui/widgets/NamedControls.h"
#include "ui/mainwindow/PlaybackMenuCommands.h"
#include "ui/platform/QtPlatform.h"
#include "ui/platform/QtProgress.h"
#include "session/Questions.h"
#include "ui/mainwindow/RecentFilesMenu.h"
#include "ui/widgets/SkinPainter.h"
#include "ui/mainwindow/SmMenuCommands.h"
#include "ui/widgets/Twips.h"
#include "ui/chartview/ChartView.h"
#include "ui/chartview/ChartViewWindow.h"
#include "ui/dialogs/HelpWindow.h"
#include "ui/dialogs/VersionDialog.h"

#include "settings/ChartViewSettings.h"
#include "settings/SettingsFile.h"
#include "settings/RecentFiles.h"
#include "settings/SettingsKeys.h"
#include "settings/WindowPosition.h"
#include "skin/SkinDirectories.h"
#include "settings/ArtistTempoMemory.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLayout>
#include <QLabel>
#include <QMimeData>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>

namespace Voske {

namespace {

const QString CaptionPrefix = QStringLiteral("QUIV Step Editor - ");

// Client area of the window, in twips.
constexpr int ClientWidth = 7305;
constexpr int ClientHeight = 5850;

// A label sized to its caption at a position in twips.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    return MakeLabelAt(parent, name, caption, TwipsToPixels(left, parent),
                       TwipsToPixels(top, parent));
}

// The list's fixed-pitch Japanese font, or the closest one installed.
QFont listFont()
{
    for (const QString &family : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                                 QStringLiteral("Noto Sans Mono CJK JP")}) {
        if (QFontDatabase::hasFamily(family)) {
            QFont font(family, 9);
            font.setStyleHint(QFont::TypeWriter);
            return font;
        }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    return font;
}

} // namespace

MainWindow::MainWindow(const Services &services, ChartSession &session, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_session(&session)
    , m_settingsFilePath(session.settingsFile())
    , m_actions(new ActionManager(this))
{
    setObjectName(QStringLiteral("frmMain"));
    m_helpFile = JoinPath(m_services.programDirectory, QStringLiteral("VOSKE.HLP"));

    // Fixed single border, no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    ApplyInterfaceLook(this);
    setAcceptDrops(true);
    createControls();
    createMenus();
    // The client area has a fixed size, so the window has one too.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connectControls();
    load();
    InstallSongMenu(*this);
    InstallStepMenu(*this);
    InstallOptionMenu(*this);
    InstallSmMenu(*this);
    InstallPlaybackMenu(*this);
    // A song opens the Step menu of an empty chart for a draft; a song is
    // known once its decoding begins.
    connect(&playback(), &ChartPlayback::waveformChanged, this, &MainWindow::applyRules);
    applyRules();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    auto *client = MakeNamed<QWidget>(this, "client");
    setCentralWidget(client);
    client->setFixedSize(TwipsToPixels(ClientWidth, this), TwipsToPixels(ClientHeight, this));

    // Beneath everything: the skin's background picture.
    m_backgroundImage = MakeNamed<QLabel>(client, "imgBack");
    m_backgroundImage->setScaledContents(true);
    PlaceTwips(m_backgroundImage, 30, 0, 7305, 5565);

    m_barListLabel = makeLabel(client, "lblStep", tr("ステップ(&L)"), 0, 30);

    m_barListView = MakeNamed<BarListView>(client, "lstDisplay");
    m_barList = new BarListModel(document(), this);
    m_barListView->setModel(m_barList);
    m_barListView->setFont(listFont());
    m_barListView->setToolTip(tr("小節毎のステップリストです。"));
    PlaceTwips(m_barListView, 120, 300, 3225, 5100);
    m_barListLabel->setBuddy(m_barListView);

    m_barEditor = new BarEditor(document(), *m_actions, *m_services.beeper, client);

    // The status bar along the bottom edge, its first panel, and the progress
    // bar over the rest of it.
    m_statusBar = MakeNamed<QStatusBar>(client, "stbProgress");
    m_statusBar->setSizeGripEnabled(false);
    PlaceTwips(m_statusBar, 0, 5625, ClientWidth, 225);
    m_statusPanel = MakeNamed<CaptionLabel>(m_statusBar, "stbProgressPanel1");
    m_statusPanel->setFrameShape(QFrame::Panel);
    m_statusPanel->setFrameShadow(QFrame::Sunken);
    m_statusPanel->setIndent(2);
    PlaceTwips(m_statusPanel, 15, 0, 1530, 225);
    m_progressBar = MakeNamed<QProgressBar>(client, "prbProgress");
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    PlaceTwips(m_progressBar, 1560, 5640, 5715, 195);
    m_progress = std::make_unique<QtProgress>(m_statusPanel, m_progressBar);
    m_actions->setProgress(m_progress.get());

    // The keyboard goes from the list into the bar editor.
    const QList<QWidget *> order = QList<QWidget *>{m_barListView} + m_barEditor->focusOrder();
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void MainWindow::createMenus()
{
    QMenuBar *bar = menuBar();
    // Eight menus share the fixed width of the window: narrower item margins
    // keep the last one on the bar instead of behind an overflow button.
    bar->setStyleSheet(QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 3px; }"));
    const auto menu = [&](const char *name, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    const auto item = [&](QMenu *m, const char *name, const QString &caption,
                          const QKeySequence &shortcut = {}) {
        QAction *a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(shortcut);
        return a;
    };
    const auto separator = [&](QMenu *m, const char *name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };

    m_fileMenu = menu("mnuFile", tr("ファイル(&F)"));
    m_newItem = item(m_fileMenu, "mnuFileNew", tr("新規作成(&N)"), QKeySequence(QStringLiteral("Ctrl+N")));
    m_openItem = item(m_fileMenu, "mnuFileOpen", tr("開く(&O)"), QKeySequence(QStringLiteral("Ctrl+O")));
    m_saveItem = item(m_fileMenu, "mnuFileSave", tr("保存(&S)"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_saveAsItem = item(m_fileMenu, "mnuFileSaveAs", tr("名前を付けて保存(&A)"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_exportSmItem = item(m_fileMenu, "mnuFileExportSm", tr("SM形式で書き出し(&E)..."));
    m_importSmItem = item(m_fileMenu, "mnuFileImportSm", tr("SM形式から読み込み(&I)..."));
    separator(m_fileMenu, "mnuFileSeparator");
    m_exitItem = item(m_fileMenu, "mnuFileExit", tr("終了(&X)"));
    m_recent = new RecentFilesMenu(m_fileMenu, m_exitItem, this);

    m_editMenu = menu("mnuEdit", tr("編集(&E)"));
    m_undoItem = item(m_editMenu, "mnuEditUndo", tr("元に戻す(&U)"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m_redoItem = item(m_editMenu, "mnuEditRedo", tr("やり直し(&R)"), QKeySequence(QStringLiteral("Ctrl+Y")));
    m_undoItem->setEnabled(false);
    m_redoItem->setEnabled(false);

    m_songMenu = menu("mnuSong", tr("曲(&S)"));
    m_songInfoItem = item(m_songMenu, "mnuSongEditInfo", tr("曲情報の設定(&I)"));
    m_songMusicItem = item(m_songMenu, "mnuSongMusic", tr("音声ファイルの設定(&M)..."));
    m_detectTempoItem = item(m_songMenu, "mnuSongDetectTempo", tr("テンポとオフセットの検出(&D)..."));
    m_offsetBeatEarlierItem = item(m_songMenu, "mnuSongOffsetBeatEarlier", tr("オフセットを1拍前へ(&B)"));
    m_offsetBeatLaterItem = item(m_songMenu, "mnuSongOffsetBeatLater", tr("オフセットを1拍後へ(&N)"));

    m_stepMenu = menu("mnuStep", tr("ステップ(&S)"));
    m_barPreviewItem = item(m_stepMenu, "mnuStepBarPreview", tr("小節プレビュー(&P)"), QKeySequence(QStringLiteral("Ctrl+P")));
    m_slideItem = item(m_stepMenu, "mnuStepSlide", tr("小節単位でずらす(&S)"), QKeySequence(QStringLiteral("Ctrl+D")));
    m_copyBarsItem = item(m_stepMenu, "mnuStepBarCopy", tr("小節単位でコピー(&C)"), QKeySequence(QStringLiteral("Ctrl+C")));
    m_compressItem = item(m_stepMenu, "mnuStepCompress", tr("圧縮(&O)"), QKeySequence(QStringLiteral("Ctrl+E")));
    m_convertToCoupleItem = item(m_stepMenu, "mnuStepConvertToCouple", tr("SingleをCoupleに変換(&V)"));
    m_statisticsItem = item(m_stepMenu, "mnuStepAbout", tr("各種情報(&B)"), QKeySequence(QStringLiteral("Ctrl+B")));
    m_draftItem = item(m_stepMenu, "mnuStepDraft", tr("曲から下書き(&G)..."));

    m_barMenu = menu("mnuBar", tr("小節(&B)"));
    m_turnLeftItem = item(m_barMenu, "mnuBarLeft", tr("左90度回転(&L)"), QKeySequence(QStringLiteral("Ctrl+L")));
    m_turnRightItem = item(m_barMenu, "mnuBarRight", tr("右90度回転(&R)"), QKeySequence(QStringLiteral("Ctrl+R")));
    m_mirrorItem = item(m_barMenu, "mnuBarMirror", tr("180度回転(&M)"), QKeySequence(QStringLiteral("Ctrl+M")));
    m_flipFrontBackItem = item(m_barMenu, "mnuBarAlterVertical", tr("前後反転(&V)"), QKeySequence(QStringLiteral("Ctrl+V")));
    m_flipLeftRightItem = item(m_barMenu, "mnuBarAlterHorizonal", tr("左右反転(&H)"), QKeySequence(QStringLiteral("Ctrl+H")));

    m_viewMenu = menu("mnuView", tr("表示(&V)"));
    m_chartViewItem = item(m_viewMenu, "mnuViewChart", tr("譜面ビュー(&W)"), QKeySequence(Qt::Key_F2));
    m_playItem = item(m_viewMenu, "mnuViewPlay", tr("再生/停止(&P)"), QKeySequence(Qt::Key_F5));
    m_assistTickItem = item(m_viewMenu, "mnuViewAssistTick", tr("アシストティック(&A)"));
    m_assistTickItem->setCheckable(true);
    new PlaybackRateMenu(m_viewMenu, playback(), prompt(), this);
    m_chartViewMenu = new ChartViewMenu(m_editMenu, m_viewMenu, document(), m_settingsFilePath,
                                        prompt(), this);

    m_optionMenu = menu("mnuOption", tr("オプション(&O)"));
    m_selectSkinItem = item(m_optionMenu, "mnuOptionSkinsel", tr("スキンの選択(&S)"));
    m_skinMakerItem = item(m_optionMenu, "mnuOptionSkinMaker", tr("スキン作成(&M)"));
    m_playtestOptionsItem = item(m_optionMenu, "mnuOptionPlaytest", tr("テストプレイの設定(&P)..."));
    separator(m_optionMenu, "mnuOptionSeparator");
    m_importSettingsItem = item(m_optionMenu, "mnuOptionImportINIFile", tr("設定のインポート(&I)"));
    m_registerAppItem = item(m_optionMenu, "mnuOptionRegisterApp", tr("アプリケーションの登録(&R)"));
    m_simulatorBootItem = item(m_optionMenu, "mnuOptionQUIVBoot", tr("QUIV起動(&D)"));
    m_simulatorViewItem = item(m_optionMenu, "mnuOptionQUIVView", tr("QUIVで見る(&V)"));
    m_unlinkerBootItem = item(m_optionMenu, "mnuOptionP3XUnlinkerBoot", tr("P3X Unlinker起動(&U)"));
    m_chartEditorBootItem = item(m_optionMenu, "mnuOptionP3XEditorBoot", tr("P3X譜面エディタ起動(&E)"));
    separator(m_optionMenu, "mnuOptionLanguageSeparator");
    new LanguageMenu(m_optionMenu, prompt(), [this] { return m_settingsFilePath; },
                     m_services.translationDirectories, this);

    m_helpMenu = menu("mnuHelp", tr("ヘルプ(&H)"));
    m_helpItem = item(m_helpMenu, "mnuHelpHelp", tr("ヘルプ(&H)"), QKeySequence(Qt::Key_F1));
    m_versionItem = item(m_helpMenu, "mnuHelpVersion", tr("バージョン情報(&V)"));

    fillActionTable();
}

// The items the menu commands name, and those whose commands come later.
void MainWindow::fillActionTable()
{
    const std::pair<Item, QAction *> table[] = {
        {Item::FileSave, m_saveItem},
        {Item::FileExportSm, m_exportSmItem},
        {Item::FileImportSm, m_importSmItem},
        {Item::SongEditInfo, m_songInfoItem},
        {Item::SongMusic, m_songMusicItem},
        {Item::SongDetectTempo, m_detectTempoItem},
        {Item::SongOffsetBeatEarlier, m_offsetBeatEarlierItem},
        {Item::SongOffsetBeatLater, m_offsetBeatLaterItem},
        {Item::StepBarPreview, m_barPreviewItem},
        {Item::StepSlide, m_slideItem},
        {Item::StepBarCopy, m_copyBarsItem},
        {Item::StepCompress, m_compressItem},
        {Item::StepConvertToCouple, m_convertToCoupleItem},
        {Item::StepStatistics, m_statisticsItem},
        {Item::StepDraft, m_draftItem},
        {Item::ViewPlay, m_playItem},
        {Item::ViewAssistTick, m_assistTickItem},
        {Item::ViewLoop, m_chartViewMenu->loopItem()},
        {Item::ViewRecord, m_chartViewMenu->recordItem()},
        {Item::ViewPlaytest, m_chartViewMenu->playtestItem()},
        {Item::ViewAutoplay, m_chartViewMenu->autoplayItem()},
        {Item::OptionSkinsel, m_selectSkinItem},
        {Item::OptionSkinMaker, m_skinMakerItem},
        {Item::OptionPlaytest, m_playtestOptionsItem},
        {Item::OptionImportINIFile, m_importSettingsItem},
        {Item::OptionRegisterApp, m_registerAppItem},
        {Item::OptionQUIVBoot, m_simulatorBootItem},
        {Item::OptionQUIVView, m_simulatorViewItem},
        {Item::OptionP3XUnlinkerBoot, m_unlinkerBootItem},
        {Item::OptionP3XEditorBoot, m_chartEditorBootItem},
    };
    for (const auto &[item, action] : table)
        m_actions->add(item, action);
    // Commands that other windows and operations provide; disabled until given.
    for (const auto &[item, action] : table)
        if (item != Item::FileSave && item != Item::FileExportSm && item != Item::FileImportSm)
            m_actions->awaitCommand(item);
}

void MainWindow::connectControls()
{
    connect(m_actions, &ActionManager::busyStarted, this, [this] {
        showStatus(QString(), QString()); // the panel back to its place beside the progress bar
    });
    connect(m_actions, &ActionManager::busyEnded, this, &MainWindow::closeIfPending);
    connect(m_barListView, &BarListView::picked, this, &MainWindow::loadBarIntoGrid);
    connect(m_barEditor, &BarEditor::enablingChanged, this, &MainWindow::followBarEditor);
    connect(m_barEditor, &BarEditor::status, this, &MainWindow::showStatus);
    connect(m_barEditor, &BarEditor::barChanged, this, [this](qint32 bar) {
        if (m_chartView)
            m_chartView->setEditedBar(bar);
    });

    // The Bar menu turns the grid, not the chart.
    const auto onItem = [this](QAction *item, const std::function<void()> &command,
                               WhileBusy whileBusy = WhileBusy::Refused) {
        m_actions->onItem(item, command, whileBusy);
    };
    onItem(m_turnLeftItem, [this] { m_barEditor->turnLeft(); }, WhileBusy::Runs);
    onItem(m_turnRightItem, [this] { m_barEditor->turnRight(); }, WhileBusy::Runs);
    onItem(m_mirrorItem, [this] { m_barEditor->mirror(); }, WhileBusy::Runs);
    onItem(m_flipFrontBackItem, [this] { m_barEditor->flipFrontBack(); }, WhileBusy::Runs);
    onItem(m_flipLeftRightItem, [this] { m_barEditor->flipLeftRight(); }, WhileBusy::Runs);

    onItem(m_newItem, [this] { fileNew(); });
    onItem(m_openItem, [this] { fileOpen(); });
    onItem(m_saveItem, [this] { fileSave(); });
    onItem(m_saveAsItem, [this] { fileSaveAs(); });
    // Closing waits for a long operation by itself.
    onItem(m_exitItem, [this] { close(); }, WhileBusy::Runs);
    connect(m_recent, &RecentFilesMenu::picked, this, [this](const QString &path) {
        m_actions->whenIdle([this, &path] { openRecent(path); });
    });
    // Another editor may have changed the list meanwhile.
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { m_recent->show(m_session->recentFiles()); });
    connect(m_session, &ChartSession::recentFilesChanged, m_recent, &RecentFilesMenu::show);
    connect(m_session, &ChartSession::saved, this, &MainWindow::showCaption);
    connect(m_session, &ChartSession::problem, this, &MainWindow::reportFailure);
    onItem(m_helpItem, [this] { showHelp(); }, WhileBusy::Runs);
    onItem(m_chartViewItem, [this] { showChartView(); }, WhileBusy::Runs);
    onItem(m_versionItem, [this] { showVersion(); }, WhileBusy::Runs);

    onItem(m_undoItem, [this] { undo(); });
    onItem(m_redoItem, [this] { redo(); });
    QUndoStack *undoStack = document().undoStack();
    connect(undoStack, &QUndoStack::canUndoChanged, m_undoItem, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::canRedoChanged, m_redoItem, &QAction::setEnabled);

    // The enabling rules are applied whenever something they read changes:
    // the chart's signals here, the bar editor's where it changes. Nothing
    // polls, so an idle window never wakes.
    for (auto signal : {&ChartDocument::headerChanged, &ChartDocument::linesReset})
        connect(&document(), signal, this, &MainWindow::applyRules);
    for (auto signal : {&ChartDocument::lineInserted, &ChartDocument::lineRemoved})
        connect(&document(), signal, this, &MainWindow::applyRules);
    connect(m_session, &ChartSession::chartReplaced, this, &MainWindow::startOver);

#ifndef QT_NO_SESSIONMANAGER
    // Logging off or shutting down asks like any other closing and may cancel it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!isVisible())
            return;
        // Never in the middle of a change, and never losing changes unasked.
        if (isBusy() || (document().isDirty() && !manager.allowsInteraction())) {
            manager.cancel();
            return;
        }
        const bool mayClose = checkUnsavedChanges();
        manager.release();
        if (!mayClose) {
            manager.cancel();
            return;
        }
        m_closeApproved = true;
        close();
    });
#endif
}

// The load handling, up to showing the window.
void MainWindow::load()
{
    // On the first run the artist/tempo memory is seeded into the settings file.
    if (!FileExists(m_settingsFilePath)) {
        if (const Result<void> seeded = SeedArtistTempoMemory(m_settingsFilePath); !seeded)
            ReportWriteFailure(prompt(), seeded.reason());
    }

    m_skinRoot = SkinRoot(m_services.programDirectory);
    m_selectedSkin = Settings::Skin.read(m_settingsFilePath);

    placeWindow();

    if (!m_selectedSkin.isEmpty())
        applySkin();

    m_barEditor->selectBeatPattern(1);

    refreshAppMenus();
    m_recent->show(m_session->recentFiles());
}

void MainWindow::start(const QString &commandLineChart)
{
    // The chart goes in before the window shows, so its first picture already
    // holds it. A chart that cannot be read gives an untitled one, without a
    // message.
    if (!commandLineChart.isEmpty()
        && m_session->open(commandLineChart, m_actions->runnerFor(m_openItem))) {
        showOpenedChart();
        refreshAppMenus(); // the simulator item needs the file name, as after Open
    } else {
        m_session->newChart();
        showUntitledChart();
    }
    show();
    QCoreApplication::processEvents();
    offerRecovery();
    if (ReadChartViewSettings(m_settingsFilePath).open)
        showChartView();
}

void MainWindow::offerRecovery()
{
    const Result<bool> recovered = m_session->recover();
    if (recovered.isFailed())
        reportFailure(recovered.reason());
    if (!recovered || !recovered.value())
        return;
    showCaption();
    showSidesOfPlayerKind();
    refreshAppMenus();
}

void MainWindow::showSidesOfPlayerKind()
{
    m_barEditor->showSidesOfPlayerKind();
    applyRules();
}

// Also from the chart view, which has keys of its own. The bar editor follows
// the chart's change as it follows any other: clicks not input yet stay.
void MainWindow::undo()
{
    m_actions->whenIdle([this] { document().undoStack()->undo(); });
}

void MainWindow::redo()
{
    m_actions->whenIdle([this] { document().undoStack()->redo(); });
}

// Another chart is open (New, Open, import, recovery): no bar is being
// edited, and the chart view starts at the top without a selection.
void MainWindow::startOver()
{
    if (m_chartView) {
        m_chartView->view()->clearSelection();
        m_chartView->view()->setCursorRow(0);
    }
    m_barListView->clearSelectedRow();
    m_barEditor->startOver();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.first().toLocalFile();
    // After the drop has finished, so the question and the reading run as for Open.
    QTimer::singleShot(0, this, m_actions->idle([this, path] {
        if (checkUnsavedChanges())
            openChart(path);
    }));
}

void MainWindow::placeWindow()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    adjustSize();
    const QSize size = frameGeometry().size();
    const auto edge = [&](const Setting<std::optional<double>> &setting, int screenExtent,
                          int windowExtent) {
        const std::optional<double> stored = setting.read(m_settingsFilePath);
        if (!stored)
            return (screenExtent - windowExtent) / 2;
        return int(std::lround(qBound(-1.0e9, *stored, 1.0e9) * logicalDpiX() / 1440.0));
    };
    // A stored place is used as it is, also when it lies off the screen.
    move(edge(Settings::WindowLeft, area.width(), size.width()),
         edge(Settings::WindowTop, area.height(), size.height()));
}

// The bar grid -------------------------------------------------------------

GridState MainWindow::gridState() const
{
    return m_barEditor->gridState();
}

QString MainWindow::barText() const
{
    return m_barEditor->barText();
}

bool MainWindow::isGridEnabled() const
{
    return m_barEditor->isGridEnabled();
}

int MainWindow::beatStep() const
{
    return m_barEditor->beatStep();
}

void MainWindow::loadBar(qint32 bar)
{
    m_barEditor->loadBar(bar);
}

void MainWindow::showFailure(const QString &reason)
{
    ShowFailure(prompt(), reason);
}

void MainWindow::applyRules()
{
    const ChartRules rules = ChartRulesFor(document().header().playerKind, document().lineCount(),
                                           m_barEditor->isGridEnabled(),
                                           !playback().song().musicFile.isEmpty());
    m_barEditor->applyRules(rules);
    m_stepMenu->setEnabled(rules.stepMenu);
    for (QAction *a : {m_turnLeftItem, m_turnRightItem, m_flipFrontBackItem, m_flipLeftRightItem})
        a->setEnabled(rules.turns);
}

// The Bar menu takes a bar in range once a beat pattern is chosen; the bar
// preview, a grid that takes a bar.
void MainWindow::followBarEditor()
{
    if (m_barEditor->beatStep())
        m_barMenu->setEnabled(m_barEditor->isBarInRange());
    m_actions->setEnabled(m_barPreviewItem, m_barEditor->isGridEnabled());
    applyRules();
}

void MainWindow::loadBarIntoGrid()
{
    const int selected = m_barListView->selectedRow();
    if (selected < 0)
        return;
    m_barEditor->loadBarText(document().line(selected).barText());
}

ChartViewWindow *MainWindow::chartView() const
{
    return m_chartView;
}

bool MainWindow::isChartViewShown() const
{
    return m_chartView && m_chartView->isVisible();
}

void MainWindow::showChartView()
{
    if (!m_chartView) {
        m_chartView = new ChartViewWindow(document(), *this, this);
        m_chartView->restore(ReadChartViewSettings(m_settingsFilePath));
        m_chartView->applySkin(m_skinRoot, m_selectedSkin);
        m_chartView->setEditedBar(m_barEditor->bar());
        connect(m_chartView, &ChartViewWindow::cursorBarChanged, m_barEditor, &BarEditor::followCursor);
        m_chartViewMenu->attach(m_chartView);
        ShowPlaybackIn(*m_chartView, *this);
    }
    m_chartView->show();
    m_chartView->raise();
    m_chartView->activateWindow();
}

void MainWindow::playerKindApplied(int kind)
{
    m_barEditor->playerKindApplied(kind);
    m_actions->setEnabled(m_convertToCoupleItem, kind == PlayerSingle);
    applyRules();
}

void MainWindow::refreshAppMenus()
{
    const AppMenuState state = AppMenuStates(m_settingsFilePath, document().fileName());
    m_apps = state.apps;
    m_actions->setEnabled(m_chartEditorBootItem, state.chartEditorBoot);
    m_actions->setEnabled(m_unlinkerBootItem, state.unlinkerBoot);
    m_actions->setEnabled(m_simulatorBootItem, state.simulatorBoot);
    m_actions->setEnabled(m_simulatorViewItem, state.simulatorView);
}

void MainWindow::selectSkin(const QString &name)
{
    m_selectedSkin = name;
    applySkin();
}

void MainWindow::applySkin()
{
    ApplySkinToMainWindow(m_skinRoot, m_selectedSkin, m_backgroundImage, m_barEditor->beatLines(),
                          QList<QLabel *>{m_barListLabel} + m_barEditor->labels());
    if (m_chartView)
        m_chartView->applySkin(m_skinRoot, m_selectedSkin);
}

void MainWindow::showCaption()
{
    const QString name = document().fileName();
    setWindowTitle(CaptionPrefix + (name.isEmpty() ? tr("無題") : name));
}

// Menu items and long operations -------------------------------------------

void MainWindow::setCommand(Item item, const std::function<void()> &command, WhileBusy whileBusy)
{
    m_actions->setCommand(item, command, whileBusy);
}

void MainWindow::runCommand(Item item)
{
    m_actions->runCommand(item);
}

void MainWindow::setItemEnabled(Item item, bool enabled)
{
    m_actions->setItemEnabled(item, enabled);
}

void MainWindow::setItemChecked(Item item, bool checked)
{
    m_actions->setItemChecked(item, checked);
}

bool MainWindow::runLongOperation(Item ownItem, const std::function<void(ProgressSink &)> &operation)
{
    return m_actions->runBusy(m_actions->action(ownItem), operation);
}

bool MainWindow::isBusy() const
{
    return m_actions->isBusy();
}

void MainWindow::showStatus(const QString &text, const QString &detail)
{
    // A text longer than the panel widens it over the idle progress bar, to
    // the end of the status bar; only what is longer still is shortened. The
    // tip holds the whole text and its explanation.
    const QFontMetrics metrics(m_statusPanel->font());
    const int chrome = 2 * m_statusPanel->frameWidth() + m_statusPanel->indent() + 4;
    const int narrow = TwipsToPixels(1530, m_statusBar);
    const int widest = qMax(narrow, m_statusBar->width() - m_statusPanel->x());
    const int needed = metrics.horizontalAdvance(text) + chrome;
    const int wanted = qBound(narrow, needed, widest);
    m_statusPanel->resize(wanted, m_statusPanel->height());
    m_progressBar->setVisible(wanted == narrow || isBusy());
    m_statusPanel->setText(needed <= widest ? text : metrics.elidedText(text, Qt::ElideRight, widest - chrome));
    m_statusPanel->setToolTip(detail.isEmpty() || detail == text ? text : text + QLatin1Char('\n') + detail);
}

// Closing was asked for while a long operation ran: ask now.
void MainWindow::closeIfPending()
{
    if (!m_closePending)
        return;
    m_closePending = false;
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            close();
    });
}

// Document commands ------------------------------------------------------

bool MainWindow::report(const Result<void> &result)
{
    if (result.isFailed())
        reportFailure(result.reason());
    return result.isOk();
}

bool MainWindow::checkUnsavedChanges()
{
    return report(m_session->saveChangesFirst(m_actions->runnerFor(nullptr)));
}

bool MainWindow::saveChangesFirst()
{
    return checkUnsavedChanges();
}

bool MainWindow::saveChart()
{
    bool saved = false;
    m_actions->whenIdle([&] { saved = fileSave(); });
    return saved;
}

void MainWindow::fileNew()
{
    if (!checkUnsavedChanges())
        return;
    m_session->newChart();
    showUntitledChart();
}

void MainWindow::showUntitledChart()
{
    showCaption();
    m_barEditor->showUntitledChart();
}

void MainWindow::fileOpen()
{
    if (!checkUnsavedChanges())
        return;
    if (const std::optional<QString> path = m_session->askOpenPath())
        openChart(*path);
}

// Open after its question and its dialog; also a chart dropped on the window.
// A chart that cannot be read is said with the reason, and the open one stays.
void MainWindow::openChart(const QString &path)
{
    const Result<void> opened = m_session->open(path, m_actions->runnerFor(m_openItem));
    if (opened) {
        showTakenChart();
    } else if (opened.isFailed()) {
        reportFailure(opened.reason());
        m_session->forgetRecentIfGone(path);
    }
    refreshAppMenus();
}

void MainWindow::openRecent(const QString &path)
{
    if (!checkUnsavedChanges())
        return;
    openChart(path);
}

// A chart read from a file has replaced the open one. The window starts it as
// a read begins: the grid off, 1P only, the "1.x Version" pattern; then the
// sides the player kind offers.
void MainWindow::showOpenedChart()
{
    m_barEditor->showOpenedChart();
    applyRules();
    showCaption();
}

// Open and import: a chart of its own, with no bar being edited.
void MainWindow::showTakenChart()
{
    showOpenedChart();
}

bool MainWindow::fileSave()
{
    // Cancel at a question says nothing. Either way the chart stays marked
    // as changed, and the next Save uses the same name.
    const bool saved = report(m_session->save(m_actions->runnerFor(m_saveItem)));
    refreshAppMenus();
    return saved;
}

void MainWindow::fileSaveAs()
{
    report(m_session->saveAs(m_actions->runnerFor(m_saveAsItem)));
    refreshAppMenus();
}

void MainWindow::showImportedChart(const Chart &chart, const std::optional<ChartSong> &song)
{
    m_session->importChart(chart, song);
    showTakenChart();
    refreshAppMenus();
}

void MainWindow::reportFailure(const QString &text)
{
    ShowFailure(prompt(), text);
}

// Closing ------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (isBusy()) {
        // Never in the middle of a change: close once the operation has ended.
        m_closePending = true;
        event->ignore();
        return;
    }
    const bool approved = m_closeApproved;
    m_closeApproved = false;
    if (!approved && !checkUnsavedChanges()) {
        event->ignore();
        return;
    }
    unload();
    m_session->end();
    event->accept();
}

void MainWindow::unload()
{
    const QPoint place = pos();
    const auto twips = [this](int pixels) { return pixels * 1440.0 / logicalDpiX(); };
    QList<SettingEntry> entries{Settings::WindowLeft.entry(twips(place.x())),
                                Settings::WindowTop.entry(twips(place.y()))};
    // A chart view never opened leaves its stored place and zoom as they are.
    if (m_chartView)
        entries += ChartViewSettingEntries(m_chartView->settings());
    // One write, and a short wait for a lock another program holds.
    const Result<void> written =
        WriteSettings(m_settingsFilePath, entries, ClosingSettingsLockWaitMs);
    if (!written)
        ReportWriteFailure(prompt(), written.reason());
}

// Help ---------------------------------------------------------------------

void MainWindow::showHelp()
{
    if (!m_help)
        m_help = new HelpWindow(this);
    m_help->openContents(m_helpFile);
    m_help->showOver(this);
}

void MainWindow::showVersion()
{
    VersionDialog dialog(m_settingsFilePath, prompt(), this);
    dialog.exec();
}

} // namespace Voske
