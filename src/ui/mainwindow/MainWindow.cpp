#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/LanguageMenu.h"
#include "ui/mainwindow/PlaybackRateMenu.h"

#include "session/Autosave.h"
#include "ui/mainwindow/BarGrid.h"
#include "ui/mainwindow/BarList.h"
#include "ui/mainwindow/ChartViewMenu.h"
#include "ui/widgets/CaptionControls.h"
#include "session/ChartPlayback.h"
#include "session/EnablingRules.h"
#include "ui/widgets/InterfaceLook.h"
#include "ui/mainwindow/MenuCommands.h"
#include "ui/widgets/MenuKeyLineEdit.h"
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
#include "base/LeadingNumber.h"
#include "settings/RecentFiles.h"
#include "settings/SettingsKeys.h"
#include "settings/WindowPosition.h"
#include "chart/ops/Rotation.h"
#include "chart/model/StepCodes.h"
#include "skin/SkinDirectories.h"
#include "settings/ArtistTempoMemory.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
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

const char *const BeatPatternItems[] = {"2ndMix Version", "1.x Version", "Little"};
constexpr int BeatSteps[] = {1, 2, 4};

// A check box or option button, drawn as a button that stays pressed.
QPushButton *makeToggle(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = MakeButton<CaptionButton>(parent, name, caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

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

// What the grid shows of a stored bar: without a 2P side, no 2P steps.
GridState visibleInGrid(GridState grid, bool twoSides)
{
    if (!twoSides)
        for (int row = 0; row < RowCount; ++row)
            for (int panel = 0; panel < PanelCount; ++panel)
                grid.set(Side2P, row, panel, false);
    return grid;
}

} // namespace

MainWindow::MainWindow(const Services &services, ChartSession &session, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_session(&session)
    , m_settingsFilePath(session.settingsFile())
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

    // Above the picture, beneath the other controls.
    m_grid = new BarGrid(client);

    m_barListLabel = makeLabel(client, "lblStep", tr("ステップ(&L)"), 0, 30);

    m_barListView = MakeNamed<BarListView>(client, "lstDisplay");
    m_barList = new BarListModel(document(), this);
    m_barListView->setModel(m_barList);
    m_barListView->setFont(listFont());
    m_barListView->setToolTip(tr("小節毎のステップリストです。"));
    PlaceTwips(m_barListView, 120, 300, 3225, 5100);
    m_barListLabel->setBuddy(m_barListView);

    m_barNumberLabel = makeLabel(client, "lblBar", tr("小節(&A)"), 3500, 60);
    m_barNumberEdit = MakeNamed<MenuKeyLineEdit>(client, "txtBar");
    m_barNumberEdit->setMaxLength(3);
    PlaceTwips(m_barNumberEdit, 4170, 30, 855, 270);
    m_barNumberLabel->setBuddy(m_barNumberEdit);

    m_stepBattleButton = makeToggle(client, "chkStepBattle", tr("Step Battle(&B)"));
    PlaceTwips(m_stepBattleButton, 5160, 60, 2115, 225);

    m_beatPatternLabel = makeLabel(client, "lblLittle", tr("拍子パターン(&R)"), 3480, 330);
    m_beatPatternBox = MakeNamed<QComboBox>(client, "cboLittle");
    for (const char *item : BeatPatternItems)
        m_beatPatternBox->addItem(QString::fromLatin1(item));
    m_beatPatternBox->setCurrentIndex(-1);
    PlaceTwips(m_beatPatternBox, 4980, 300, 2295, 300);
    m_beatPatternLabel->setBuddy(m_beatPatternBox);

    // The grid commands in a row under the grid.
    const struct { QPushButton *&button; const char *name; QString caption; int left, width; }
        gridCommands[] = {{m_clearButton, "cmdClrInput", tr("クリア(&C)"), 3450, 975},
                          {m_turnLeftButton, "cmdLeft", tr("Left(&L)"), 4530, 855},
                          {m_turnRightButton, "cmdRight", tr("Right(&R)"), 5460, 855},
                          {m_mirrorButton, "cmdMirror", tr("Mirror(&M)"), 6390, 855}};
    for (const auto &c : gridCommands) {
        c.button = MakeButton<CaptionButton>(client, c.name, c.caption);
        PlaceTwips(c.button, c.left, 4350, c.width, 375);
    }

    // The side choice, one option above the other.
    const struct { QPushButton *&button; const char *name; QString caption; int top; } sides[] = {
        {m_only1PButton, "opt1PSide", tr("1P側のみ(&1)"), 4800},
        {m_only2PButton, "opt2PSide", tr("2P側のみ(&2)"), 5040},
        {m_bothSidesButton, "optBothSide", tr("両サイド(&T)"), 5280}};
    for (const auto &s : sides) {
        s.button = makeToggle(client, s.name, s.caption);
        PlaceTwips(s.button, 3450, s.top, 1665, 225);
    }
    m_bothSidesButton->setEnabled(false);
    m_sideGroup = MakeNamed<QButtonGroup>(this, "sideChoice");
    m_sideGroup->setExclusive(true);
    m_sideGroup->addButton(m_only1PButton);
    m_sideGroup->addButton(m_only2PButton);
    m_sideGroup->addButton(m_bothSidesButton);
    m_only1PButton->setChecked(true);

    m_inputButton = MakeButton<CaptionButton>(client, "cmdInput", tr("入力(&I)"));
    PlaceTwips(m_inputButton, 5130, 4800, 2085, 345);
    m_deleteButton = MakeButton<CaptionButton>(client, "cmdDelete", tr("削除(&K)"));
    PlaceTwips(m_deleteButton, 5130, 5160, 2085, 345);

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

    // The keyboard goes from the beat pattern through row 0 of the grid to the
    // buttons, and reaches the other rows last.
    QList<QWidget *> order{m_barListView, m_barNumberEdit, m_stepBattleButton, m_beatPatternBox};
    for (int side = 0; side < SideCount; ++side)
        for (int panel = 0; panel < PanelCount; ++panel)
            order << m_grid->box(side, panel, 0);
    order << m_clearButton << m_turnLeftButton << m_turnRightButton << m_mirrorButton << m_only1PButton << m_only2PButton
          << m_bothSidesButton << m_inputButton << m_deleteButton;
    for (int side = 0; side < SideCount; ++side)
        for (int panel = 0; panel < PanelCount; ++panel)
            for (int row = 1; row < RowCount; ++row)
                order << m_grid->box(side, panel, row);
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

    // Commands that other windows and operations provide; disabled until given.
    for (QAction *later : {m_songInfoItem, m_songMusicItem, m_detectTempoItem,
                           m_offsetBeatEarlierItem, m_offsetBeatLaterItem, m_barPreviewItem, m_slideItem,
                           m_copyBarsItem, m_compressItem, m_convertToCoupleItem, m_statisticsItem, m_draftItem,
                           m_playItem, m_assistTickItem, m_chartViewMenu->loopItem(),
                           m_chartViewMenu->recordItem(), m_chartViewMenu->playtestItem(),
                           m_chartViewMenu->autoplayItem(),
                           m_selectSkinItem, m_skinMakerItem, m_playtestOptionsItem, m_importSettingsItem,
                           m_registerAppItem, m_simulatorBootItem, m_simulatorViewItem,
                           m_unlinkerBootItem, m_chartEditorBootItem}) {
        m_withoutCommand.insert(later);
        later->setEnabled(false);
    }
}

void MainWindow::connectControls()
{
    connect(m_barNumberEdit, &QLineEdit::textChanged, this, &MainWindow::barTextChanged);
    connect(m_grid, &BarGrid::changed, this, [this] { m_gridEdited = true; });
    // A pick by the user; the program's own selections go through selectBeatPattern.
    connect(m_beatPatternBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(std::size(BeatSteps)))
            applyBeatPattern(BeatSteps[index]);
    });
    connect(m_barListView, &BarListView::picked, this, &MainWindow::loadBarIntoGrid);
    connect(m_clearButton, &QPushButton::clicked, this, &MainWindow::clearGrid);
    connect(m_inputButton, &QPushButton::clicked, this, idle([this] { inputBar(); }));
    connect(m_deleteButton, &QPushButton::clicked, this, idle([this] { deleteBar(); }));

    connect(m_turnLeftButton, &QPushButton::clicked, this, [this] {
        turnBar([this](GridState &g) { RotateLeft(g, sideChoice()); });
    });
    connect(m_turnRightButton, &QPushButton::clicked, this, [this] {
        turnBar([this](GridState &g) { RotateRight(g, sideChoice()); });
    });
    connect(m_mirrorButton, &QPushButton::clicked, this, [this] {
        turnBar([this](GridState &g) {
            Rotate180(g, sideChoice(), document().header().playerKind);
        });
    });
    // The items with a button press it, so both run the same command. They
    // turn the grid, not the chart.
    onItem(m_turnLeftItem, [this] { m_turnLeftButton->click(); }, WhileBusy::Runs);
    onItem(m_turnRightItem, [this] { m_turnRightButton->click(); }, WhileBusy::Runs);
    onItem(m_mirrorItem, [this] { m_mirrorButton->click(); }, WhileBusy::Runs);
    onItem(m_flipFrontBackItem, [this] {
        turnBar([this](GridState &g) { FlipFrontBack(g, sideChoice()); });
    }, WhileBusy::Runs);
    onItem(m_flipLeftRightItem, [this] {
        turnBar([this](GridState &g) { FlipLeftRight(g, sideChoice()); });
    }, WhileBusy::Runs);

    onItem(m_newItem, [this] { fileNew(); });
    onItem(m_openItem, [this] { fileOpen(); });
    onItem(m_saveItem, [this] { fileSave(); });
    onItem(m_saveAsItem, [this] { fileSaveAs(); });
    // Closing waits for a long operation by itself.
    onItem(m_exitItem, [this] { close(); }, WhileBusy::Runs);
    connect(m_recent, &RecentFilesMenu::picked, this, [this](const QString &path) {
        whenIdle([this, &path] { openRecent(path); });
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
    // the chart's signals here, the grid and the side choice where they are
    // set. Nothing polls, so an idle window never wakes.
    connect(&document(), &ChartDocument::headerChanged, this, &MainWindow::playerKindChanged);
    for (auto signal : {&ChartDocument::headerChanged, &ChartDocument::linesReset})
        connect(&document(), signal, this, &MainWindow::applyRules);
    for (auto signal : {&ChartDocument::lineInserted, &ChartDocument::lineRemoved})
        connect(&document(), signal, this, &MainWindow::applyRules);
    for (auto signal : {&ChartDocument::lineInserted, &ChartDocument::lineReplaced,
                        &ChartDocument::lineRemoved})
        connect(&document(), signal, this, &MainWindow::followChart);
    connect(&document(), &ChartDocument::linesReset, this, &MainWindow::followChart);
    connect(m_session, &ChartSession::chartReplaced, this, &MainWindow::startOver);

#ifndef QT_NO_SESSIONMANAGER
    // Logging off or shutting down asks like any other closing and may cancel it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!isVisible())
            return;
        // Never in the middle of a change, and never losing changes unasked.
        if (m_busy || (document().isDirty() && !manager.allowsInteraction())) {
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

    selectBeatPattern(1);

    refreshAppMenus();
    m_recent->show(m_session->recentFiles());
}

void MainWindow::start(const QString &commandLineChart)
{
    // The chart goes in before the window shows, so its first picture already
    // holds it. A chart that cannot be read gives an untitled one, without a
    // message.
    if (!commandLineChart.isEmpty() && m_session->open(commandLineChart, runnerFor(m_openItem))) {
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

// The side choice a chart read from a file starts with.
void MainWindow::showSidesOfPlayerKind()
{
    const SidesOffered sides = SidesOfPlayerKind(document().header().playerKind);
    m_only1PButton->setEnabled(sides.only1P);
    m_only2PButton->setEnabled(sides.only2P);
    m_bothSidesButton->setEnabled(sides.bothSides);
    (sides.chosen == SideChoice::Both ? m_bothSidesButton : m_only1PButton)->setChecked(true);
    applyRules();
}

// Also from the chart view, which has keys of its own.
void MainWindow::undo()
{
    whenIdle([this] {
        document().undoStack()->undo();
        reloadGrid();
    });
}

void MainWindow::redo()
{
    whenIdle([this] {
        document().undoStack()->redo();
        reloadGrid();
    });
}

// After undo or redo the grid shows the loaded bar as the chart now stores
// it, so a later Input cannot write an undone step back.
void MainWindow::reloadGrid()
{
    const qint32 bar = BarNumberFromText(m_barNumberEdit->text());
    if (!IsChartBar(bar) || !isGridEnabled())
        return;
    showStoredBarInGrid(bar);
}

// The grid shows the bar as the chart stores it, with nothing of its own.
void MainWindow::showStoredBarInGrid(qint32 bar)
{
    const StoredBarGrid stored = DecodeStoredBar(document().lines(), bar);
    showBarInGrid(bar, stored, stored.grid);
    m_gridEdited = false;
}

// The grid shows `shown` for the bar; a beat pattern with too few rows for
// the bar's stored steps gives way to one with enough. What differs from the
// stored steps is not stored yet.
void MainWindow::showBarInGrid(qint32 bar, const StoredBarGrid &stored, const GridState &shown)
{
    if (stored.rowsNeeded == 8 && m_beatPatternBox->currentIndex() == 2)
        selectBeatPattern(1);
    else if (stored.rowsNeeded == 16 && m_beatPatternBox->currentIndex() != 0)
        selectBeatPattern(0);
    const bool twoSides = HasTwoSides(document().header().playerKind);
    m_grid->showStoredBar(shown, twoSides);
    m_shownBar = bar;
    m_shownStored = stored.grid;
    const bool keptClicks = gridState() != visibleInGrid(stored.grid, twoSides);
    showStatus(keptClicks ? tr("未入力あり") : QString(),
               keptClicks ? tr("グリッドには、譜面が変わる前にクリックした入力前の変更が残っています。"
                               "「入力」で譜面に書き込みます。")
                          : QString());
}

// The chart's copy of the bar in the grid changed by another way (the chart
// view, a menu command, recording, undo): the grid shows the new steps, and
// the clicks made in it and not stored yet stay on top of them, so that the
// next Input neither writes back the old bar nor loses those clicks.
void MainWindow::followChart()
{
    if (!IsChartBar(m_shownBar))
        return;
    const StoredBarGrid stored = DecodeStoredBar(document().lines(), m_shownBar);
    if (stored.grid == m_shownStored)
        return;
    const GridState current = gridState();
    const GridState before = visibleInGrid(m_shownStored, HasTwoSides(document().header().playerKind));
    GridState merged = stored.grid;
    for (int side = 0; side < SideCount; ++side)
        for (int row = 0; row < RowCount; ++row)
            for (int panel = 0; panel < PanelCount; ++panel)
                if (current.at(side, row, panel) != before.at(side, row, panel))
                    merged.set(side, row, panel, current.at(side, row, panel));
    const bool edited = m_gridEdited;
    showBarInGrid(m_shownBar, stored, merged);
    m_gridEdited = edited;
}

// Another chart is open (New, Open, import, recovery): no bar is being
// edited, and the chart view starts at the top without a selection.
void MainWindow::startOver()
{
    if (m_chartView) {
        m_chartView->view()->clearSelection();
        m_chartView->view()->setCursorRow(0);
    }
    m_barNumberEdit->clear();
    m_barListView->clearSelectedRow();
    m_grid->showStoredBar(GridState{}, HasTwoSides(document().header().playerKind));
    m_gridEdited = false;
    showStatus(QString(), QString());
    setGridEnabled(false);
}

// The grid's 2P half opens and closes with the player kind at once (the song
// dialog, undo, redo, Open), not at the next change of the bar number.
void MainWindow::playerKindChanged()
{
    const qint32 player = document().header().playerKind;
    if (player == m_shownPlayerKind)
        return;
    m_shownPlayerKind = player;
    setGridEnabled(LeadingNumber(m_barNumberEdit->text()) >= 1);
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
    QTimer::singleShot(0, this, idle([this, path] {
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

QAction *MainWindow::action(Item item) const
{
    switch (item) {
    case Item::None: return nullptr;
    case Item::FileSave: return m_saveItem;
    case Item::FileExportSm: return m_exportSmItem;
    case Item::FileImportSm: return m_importSmItem;
    case Item::SongEditInfo: return m_songInfoItem;
    case Item::SongMusic: return m_songMusicItem;
    case Item::SongDetectTempo: return m_detectTempoItem;
    case Item::SongOffsetBeatEarlier: return m_offsetBeatEarlierItem;
    case Item::SongOffsetBeatLater: return m_offsetBeatLaterItem;
    case Item::StepBarPreview: return m_barPreviewItem;
    case Item::StepSlide: return m_slideItem;
    case Item::StepBarCopy: return m_copyBarsItem;
    case Item::StepCompress: return m_compressItem;
    case Item::StepConvertToCouple: return m_convertToCoupleItem;
    case Item::StepStatistics: return m_statisticsItem;
    case Item::StepDraft: return m_draftItem;
    case Item::ViewPlay: return m_playItem;
    case Item::ViewAssistTick: return m_assistTickItem;
    case Item::ViewLoop: return m_chartViewMenu->loopItem();
    case Item::ViewRecord: return m_chartViewMenu->recordItem();
    case Item::ViewPlaytest: return m_chartViewMenu->playtestItem();
    case Item::ViewAutoplay: return m_chartViewMenu->autoplayItem();
    case Item::OptionSkinsel: return m_selectSkinItem;
    case Item::OptionSkinMaker: return m_skinMakerItem;
    case Item::OptionPlaytest: return m_playtestOptionsItem;
    case Item::OptionImportINIFile: return m_importSettingsItem;
    case Item::OptionRegisterApp: return m_registerAppItem;
    case Item::OptionQUIVBoot: return m_simulatorBootItem;
    case Item::OptionQUIVView: return m_simulatorViewItem;
    case Item::OptionP3XUnlinkerBoot: return m_unlinkerBootItem;
    case Item::OptionP3XEditorBoot: return m_chartEditorBootItem;
    }
    return nullptr;
}

// The bar grid -------------------------------------------------------------

GridState MainWindow::gridState() const
{
    return m_grid->state();
}

void MainWindow::setGridState(const GridState &grid)
{
    m_grid->setState(grid);
}

QString MainWindow::barText() const
{
    return m_barNumberEdit->text();
}

bool MainWindow::isGridEnabled() const
{
    return m_inputButton->isEnabled();
}

SideChoice MainWindow::sideChoice() const
{
    if (m_only2PButton->isChecked())
        return SideChoice::Only2P;
    if (m_only1PButton->isChecked())
        return SideChoice::Only1P;
    return SideChoice::Both;
}

void MainWindow::showFailure(const QString &reason)
{
    ShowFailure(prompt(), reason);
}

int MainWindow::beatStep() const
{
    const int index = m_beatPatternBox->currentIndex();
    return index >= 0 && index < int(std::size(BeatSteps)) ? BeatSteps[index] : 0;
}

void MainWindow::selectBeatPattern(int index)
{
    m_beatPatternBox->setCurrentIndex(index);
    if (const int step = beatStep())
        applyBeatPattern(step);
}

void MainWindow::barTextChanged()
{
    // The grid follows the bar the box names, the one Input writes; what it
    // holds beyond that bar's stored steps is not stored yet.
    m_shownBar = BarNumberFromText(m_barNumberEdit->text());
    m_shownStored = IsChartBar(m_shownBar) ? DecodeStoredBar(document().lines(), m_shownBar).grid
                                           : GridState{};
    // Compared as read, before any rounding: 0.6 keeps the grid disabled.
    setGridEnabled(LeadingNumber(m_barNumberEdit->text()) >= 1);
    if (m_chartView)
        m_chartView->setEditedBar(BarNumberFromText(m_barNumberEdit->text()));
}

// The grid reads the chart's sides and the bar number as they are now.
void MainWindow::setGridEnabled(bool enabled)
{
    const bool twoSides = HasTwoSides(document().header().playerKind);
    const bool inRange = IsChartBar(BarNumberFromText(m_barNumberEdit->text()));
    m_grid->setTwoSides(twoSides);
    m_grid->setBarInRange(inRange);
    m_grid->setGridEnabled(enabled);
    if (m_grid->beatStep())
        m_barMenu->setEnabled(inRange);
    setActionEnabled(m_barPreviewItem, enabled);
    for (QWidget *w : std::initializer_list<QWidget *>{m_clearButton, m_turnLeftButton, m_turnRightButton, m_mirrorButton,
                                                      m_stepBattleButton, m_inputButton, m_deleteButton})
        w->setEnabled(enabled);
    m_only2PButton->setEnabled(twoSides);
    m_bothSidesButton->setEnabled(twoSides);
    applyRules();
}

void MainWindow::applyBeatPattern(int step)
{
    const bool inRange = IsChartBar(BarNumberFromText(m_barNumberEdit->text()));
    m_grid->setTwoSides(HasTwoSides(document().header().playerKind));
    m_grid->setBarInRange(inRange);
    m_grid->setBeatStep(step);
    m_barMenu->setEnabled(inRange);
}

void MainWindow::applyRules()
{
    const ChartRules rules = ChartRulesFor(document().header().playerKind, document().lineCount(),
                                           m_mirrorButton->isEnabled(),
                                           !playback().song().musicFile.isEmpty());
    m_stepMenu->setEnabled(rules.stepMenu);
    m_only2PButton->setEnabled(rules.only2P);
    m_bothSidesButton->setEnabled(rules.bothSides);
    m_turnLeftButton->setEnabled(rules.turns);
    m_turnRightButton->setEnabled(rules.turns);
    for (QAction *a : {m_turnLeftItem, m_turnRightItem, m_flipFrontBackItem, m_flipLeftRightItem})
        a->setEnabled(rules.turns);
}

void MainWindow::loadBarIntoGrid()
{
    const int selected = m_barListView->selectedRow();
    if (selected < 0)
        return;
    loadBarText(document().line(selected).barText());
}

void MainWindow::loadBar(qint32 bar)
{
    loadBarText(QString::number(bar));
}

// The bar box gets the text, the grid the bar's stored steps.
void MainWindow::loadBarText(const QString &barText)
{
    m_barNumberEdit->setText(barText);
    showStoredBarInGrid(BarNumberFromText(m_barNumberEdit->text()));

    const qint32 player = document().header().playerKind;
    (player != PlayerSingle ? m_bothSidesButton : m_only1PButton)->setChecked(true);
    m_barNumberEdit->setFocus();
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
        m_chartView->setEditedBar(BarNumberFromText(m_barNumberEdit->text()));
        connect(m_chartView, &ChartViewWindow::cursorBarChanged, this, &MainWindow::followViewCursor);
        m_chartViewMenu->attach(m_chartView);
        ShowPlaybackIn(*m_chartView, *this);
    }
    m_chartView->show();
    m_chartView->raise();
    m_chartView->activateWindow();
}

// The bar box follows the view's cursor into another bar, with the bar's
// stored steps in the grid; never over steps in the grid not yet stored with
// Input, which would be lost.
void MainWindow::followViewCursor(int bar)
{
    if (m_busy || BarNumberFromText(m_barNumberEdit->text()) == bar || gridHoldsUnstoredSteps())
        return;
    loadBar(bar);
}

// Steps checked or cleared in the grid since it last showed the chart, and
// not stored with Input since; an empty grid has nothing to lose.
bool MainWindow::gridHoldsUnstoredSteps() const
{
    return m_gridEdited && isGridEnabled() && gridState() != GridState{};
}

void MainWindow::clearGrid()
{
    const SideChoice sides = sideChoice();
    if (ActsOn1P(sides))
        m_grid->clearSide(0);
    if (ActsOn2P(sides))
        m_grid->clearSide(1);
}

void MainWindow::inputBar()
{
    StoreBarResult result{m_barNumberEdit->text(), false};
    document().record(tr("入力"), [&] {
        result = StoreBar(document(), m_barNumberEdit->text(), sideChoice(), m_stepBattleButton->isChecked(),
                          gridState(), *m_services.beeper);
        return result.stored;
    });
    if (result.stored)
        m_gridEdited = false;
    m_barNumberEdit->setText(result.nextBarText);
}

void MainWindow::deleteBar()
{
    document().record(tr("削除"),
                      [&] { return DeleteBar(document(), m_barNumberEdit->text(), sideChoice()); });
}

void MainWindow::turnBar(const std::function<void(GridState &)> &turn)
{
    GridState grid = gridState();
    turn(grid);
    setGridState(grid);
}

void MainWindow::playerKindApplied(int kind)
{
    m_only1PButton->setChecked(true);
    m_only2PButton->setEnabled(kind != PlayerSingle);
    setActionEnabled(m_convertToCoupleItem, kind == PlayerSingle);
    applyRules();
}

void MainWindow::refreshAppMenus()
{
    const AppMenuState state = AppMenuStates(m_settingsFilePath, document().fileName());
    m_apps = state.apps;
    setActionEnabled(m_chartEditorBootItem, state.chartEditorBoot);
    setActionEnabled(m_unlinkerBootItem, state.unlinkerBoot);
    setActionEnabled(m_simulatorBootItem, state.simulatorBoot);
    setActionEnabled(m_simulatorViewItem, state.simulatorView);
}

void MainWindow::selectSkin(const QString &name)
{
    m_selectedSkin = name;
    applySkin();
}

void MainWindow::applySkin()
{
    ApplySkinToMainWindow(m_skinRoot, m_selectedSkin, m_backgroundImage, m_grid->beatLines(),
                          {m_barListLabel, m_barNumberLabel, m_beatPatternLabel});
    if (m_chartView)
        m_chartView->applySkin(m_skinRoot, m_selectedSkin);
}

void MainWindow::showCaption()
{
    const QString name = document().fileName();
    setWindowTitle(CaptionPrefix + (name.isEmpty() ? tr("無題") : name));
}

// Menu items and long operations -------------------------------------------

void MainWindow::setItemEnabled(Item item, bool enabled)
{
    if (QAction *a = action(item))
        setActionEnabled(a, enabled);
}

void MainWindow::setActionEnabled(QAction *item, bool enabled)
{
    m_ruleEnabled.insert(item, enabled);
    item->setEnabled(enabled && !m_withoutCommand.contains(item) && item != m_busyItem);
}

void MainWindow::setItemChecked(Item item, bool checked)
{
    if (QAction *a = action(item))
        a->setChecked(checked);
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
    m_progressBar->setVisible(wanted == narrow || m_busy);
    m_statusPanel->setText(needed <= widest ? text : metrics.elidedText(text, Qt::ElideRight, widest - chrome));
    m_statusPanel->setToolTip(detail.isEmpty() || detail == text ? text : text + QLatin1Char('\n') + detail);
}

void MainWindow::whenIdle(const std::function<void()> &command)
{
    if (!m_busy)
        command();
}

std::function<void()> MainWindow::idle(const std::function<void()> &command)
{
    return [this, command] { whenIdle(command); };
}

void MainWindow::onItem(QAction *item, const std::function<void()> &command, WhileBusy whileBusy)
{
    const std::function<void()> run = whileBusy == WhileBusy::Runs ? command : idle(command);
    connect(item, &QAction::triggered, this, [item, run] {
        // Qt runs an item's shortcut while its menu is disabled; here a
        // disabled menu disables its items for the keyboard as for the mouse.
        for (QObject *owner : item->associatedObjects()) {
            const auto *menu = qobject_cast<const QMenu *>(owner);
            if (menu && !menu->isEnabled())
                return;
        }
        run();
    });
}

void MainWindow::setCommand(Item item, const std::function<void()> &command,
                            WhileBusy whileBusy)
{
    QAction *a = action(item);
    if (!a)
        return;
    onItem(a, command, whileBusy);
    m_withoutCommand.remove(a);
    a->setEnabled(m_ruleEnabled.value(a, true) && a != m_busyItem);
}

void MainWindow::runCommand(Item item)
{
    if (QAction *a = action(item))
        a->trigger();
}

bool MainWindow::runLongOperation(Item ownItem, const std::function<void(ProgressSink &)> &operation)
{
    return runBusy(action(ownItem), operation);
}

bool MainWindow::runBusy(QAction *ownItem, const std::function<void(ProgressSink &)> &operation)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_busyItem = ownItem;
    showStatus(QString(), QString()); // the panel back to its place beside the progress bar
    if (ownItem)
        ownItem->setEnabled(false);

    operation(*m_progress);
    m_progress->end();

    m_busy = false;
    m_busyItem = nullptr;
    if (ownItem)
        ownItem->setEnabled(m_ruleEnabled.value(ownItem, true) && !m_withoutCommand.contains(ownItem));
    if (m_closePending) {
        // Closing was asked for while the operation ran: ask now.
        m_closePending = false;
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                close();
        });
    }
    return true;
}

// Document commands ------------------------------------------------------

LongRunner MainWindow::runnerFor(QAction *ownItem)
{
    return [this, ownItem](const std::function<void(ProgressSink &)> &work) {
        return runBusy(ownItem, work);
    };
}

bool MainWindow::report(const Result<void> &result)
{
    if (result.isFailed())
        reportFailure(result.reason());
    return result.isOk();
}

bool MainWindow::checkUnsavedChanges()
{
    return report(m_session->saveChangesFirst(runnerFor(nullptr)));
}

bool MainWindow::saveChangesFirst()
{
    return checkUnsavedChanges();
}

bool MainWindow::saveChart()
{
    bool saved = false;
    whenIdle([&] { saved = fileSave(); });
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
    setGridEnabled(false);
    m_only1PButton->setChecked(true);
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
    const Result<void> opened = m_session->open(path, runnerFor(m_openItem));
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
    setGridEnabled(false);
    m_only1PButton->setChecked(true);
    selectBeatPattern(1);
    showSidesOfPlayerKind();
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
    const bool saved = report(m_session->save(runnerFor(m_saveItem)));
    refreshAppMenus();
    return saved;
}

void MainWindow::fileSaveAs()
{
    report(m_session->saveAs(runnerFor(m_saveAsItem)));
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
    if (m_busy) {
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
