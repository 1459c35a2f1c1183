#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/LanguageMenu.h"

#include "session/Autosave.h"
#include "ui/mainwindow/BarGrid.h"
#include "ui/mainwindow/BarList.h"
#include "ui/widgets/CaptionControls.h"
#include "session/ChartPlayback.h"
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
#include "ui/chartview/frmChartView.h"
#include "ui/dialogs/frmHelp.h"
#include "ui/dialogs/frmVersionInfo.h"

#include "settings/ChartViewSettings.h"
#include "settings/SettingsFile.h"
#include "base/LeadingNumber.h"
#include "settings/RecentFiles.h"
#include "settings/SettingsKeys.h"
#include "settings/WindowPosition.h"
#include "formats/juv/ChartFile.h"
#include "formats/juv/RecoveryFile.h"
#include "chart/ops/Rotation.h"
#include "chart/model/StepCodes.h"
#include "media/GstSongDecoder.h"
#include "media/QtSoundOutput.h"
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
const QString Untitled = QStringLiteral("無題");
const QString ChartFilter = QStringLiteral("QUIV ステップファイル(*.JUV)|*.JUV");
const QString ChartExtension = QStringLiteral("JUV");

// Client area of the window, in twips.
constexpr int ClientWidth = 7305;
constexpr int ClientHeight = 5850;

const char *const BeatPatternItems[] = {"2ndMix Version", "1.x Version", "Little"};
constexpr int BeatSteps[] = {1, 2, 4};

// A service the caller left out: the window's own Qt one.
template<typename Concrete, typename Service, typename Owned, typename... Args>
void provide(Service *&service, std::unique_ptr<Owned> &own, Args... args)
{
    if (!service) {
        own = std::make_unique<Concrete>(args...);
        service = own.get();
    }
}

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

} // namespace

frmMain::frmMain(const Services &services, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmMain"));
    provide<QtPrompt>(m_services.prompt, m_ownPrompt, this);
    provide<QtBeeper>(m_services.beeper, m_ownBeeper);
    provide<QtLauncher>(m_services.launcher, m_ownLauncher);
    provide<SystemClock>(m_services.clock, m_ownClock);
    provide<QtSoundOutput>(m_services.soundOutput, m_ownSoundOutput);
    provide<SystemElapsedClock>(m_services.elapsedClock, m_ownElapsedClock);
    provide<GstSongDecoder>(m_services.songDecoder, m_ownSongDecoder);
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
    m_playback = new ChartPlayback(m_document, m_settingsFilePath, *m_services.soundOutput,
                                   *m_services.elapsedClock, *m_services.songDecoder, this);
    InstallPlaybackMenu(*this);
    const QString recoveryDirectory = m_services.recoveryDirectory.isEmpty()
        ? m_services.programDirectory
        : m_services.recoveryDirectory;
    m_autosave = new Autosave(m_document, *m_services.clock, recoveryDirectory, this);
    // Said once, so nobody edits on believing the work is kept.
    connect(m_autosave, &Autosave::failed, this, [this](const QString &error) {
        reportFailure(QStringLiteral("復元用の自動保存ができません。\r\n") + error);
    });
    applyRules();
}

frmMain::~frmMain() = default;

void frmMain::createControls()
{
    auto *client = MakeNamed<QWidget>(this, "client");
    setCentralWidget(client);
    client->setFixedSize(TwipsToPixels(ClientWidth, this), TwipsToPixels(ClientHeight, this));

    // Beneath everything: the skin's background picture.
    imgBack = MakeNamed<QLabel>(client, "imgBack");
    imgBack->setScaledContents(true);
    PlaceTwips(imgBack, 30, 0, 7305, 5565);

    // Above the picture, beneath the other controls.
    m_grid = new BarGrid(client);

    lblStep = makeLabel(client, "lblStep", QStringLiteral("ステップ(&L)"), 0, 30);

    lstDisplay = MakeNamed<BarListView>(client, "lstDisplay");
    m_barList = new BarListModel(m_document, this);
    lstDisplay->setModel(m_barList);
    lstDisplay->setFont(listFont());
    lstDisplay->setToolTip(QStringLiteral("小節毎のステップリストです。"));
    PlaceTwips(lstDisplay, 120, 300, 3225, 5100);
    lblStep->setBuddy(lstDisplay);

    // The whole-chart operations' scratch list, by its name: they work on
    // line lists of their own, so it stays hidden and empty between them.
    lstMoveBuffer = MakeNamed<QListWidget>(client, "lstMoveBuffer");
    lstMoveBuffer->move(TwipsToPixels(930, client), 0);
    lstMoveBuffer->hide();

    lblBar = makeLabel(client, "lblBar", QStringLiteral("小節(&A)"), 3500, 60);
    txtBar = MakeNamed<MenuKeyLineEdit>(client, "txtBar");
    txtBar->setMaxLength(3);
    PlaceTwips(txtBar, 4170, 30, 855, 270);
    lblBar->setBuddy(txtBar);

    chkStepBattle = makeToggle(client, "chkStepBattle", QStringLiteral("Step Battle(&B)"));
    PlaceTwips(chkStepBattle, 5160, 60, 2115, 225);

    lblLittle = makeLabel(client, "lblLittle", QStringLiteral("拍子パターン(&R)"), 3480, 330);
    cboLittle = MakeNamed<QComboBox>(client, "cboLittle");
    for (const char *item : BeatPatternItems)
        cboLittle->addItem(QString::fromLatin1(item));
    cboLittle->setCurrentIndex(-1);
    PlaceTwips(cboLittle, 4980, 300, 2295, 300);
    lblLittle->setBuddy(cboLittle);

    // The grid commands in a row under the grid.
    const struct { QPushButton *&button; const char *name; QString caption; int left, width; }
        gridCommands[] = {{cmdClrInput, "cmdClrInput", QStringLiteral("クリア(&C)"), 3450, 975},
                          {cmdLeft, "cmdLeft", QStringLiteral("Left(&L)"), 4530, 855},
                          {cmdRight, "cmdRight", QStringLiteral("Right(&R)"), 5460, 855},
                          {cmdMirror, "cmdMirror", QStringLiteral("Mirror(&M)"), 6390, 855}};
    for (const auto &c : gridCommands) {
        c.button = MakeButton<CaptionButton>(client, c.name, c.caption);
        PlaceTwips(c.button, c.left, 4350, c.width, 375);
    }

    // The side choice, one option above the other.
    const struct { QPushButton *&button; const char *name; QString caption; int top; } sides[] = {
        {opt1PSide, "opt1PSide", QStringLiteral("1P側のみ(&1)"), 4800},
        {opt2PSide, "opt2PSide", QStringLiteral("2P側のみ(&2)"), 5040},
        {optBothSide, "optBothSide", QStringLiteral("両サイド(&T)"), 5280}};
    for (const auto &s : sides) {
        s.button = makeToggle(client, s.name, s.caption);
        PlaceTwips(s.button, 3450, s.top, 1665, 225);
    }
    optBothSide->setEnabled(false);
    m_sideGroup = MakeNamed<QButtonGroup>(this, "sideChoice");
    m_sideGroup->setExclusive(true);
    m_sideGroup->addButton(opt1PSide);
    m_sideGroup->addButton(opt2PSide);
    m_sideGroup->addButton(optBothSide);
    opt1PSide->setChecked(true);

    cmdInput = MakeButton<CaptionButton>(client, "cmdInput", QStringLiteral("入力(&I)"));
    PlaceTwips(cmdInput, 5130, 4800, 2085, 345);
    cmdDelete = MakeButton<CaptionButton>(client, "cmdDelete", QStringLiteral("削除(&K)"));
    PlaceTwips(cmdDelete, 5130, 5160, 2085, 345);

    // The status bar along the bottom edge, its first panel, and the progress
    // bar over the rest of it.
    stbProgress = MakeNamed<QStatusBar>(client, "stbProgress");
    stbProgress->setSizeGripEnabled(false);
    PlaceTwips(stbProgress, 0, 5625, ClientWidth, 225);
    stbProgressPanel1 = MakeNamed<CaptionLabel>(stbProgress, "stbProgressPanel1");
    stbProgressPanel1->setFrameShape(QFrame::Panel);
    stbProgressPanel1->setFrameShadow(QFrame::Sunken);
    stbProgressPanel1->setIndent(2);
    PlaceTwips(stbProgressPanel1, 15, 0, 1530, 225);
    prbProgress = MakeNamed<QProgressBar>(client, "prbProgress");
    prbProgress->setTextVisible(false);
    prbProgress->setRange(0, 100);
    prbProgress->setValue(0);
    PlaceTwips(prbProgress, 1560, 5640, 5715, 195);
    m_progress = std::make_unique<QtProgress>(stbProgressPanel1, prbProgress);

    // The keyboard goes from the beat pattern through row 0 of the grid to the
    // buttons, and reaches the other rows last.
    QList<QWidget *> order{lstDisplay, txtBar, chkStepBattle, cboLittle};
    for (int side = 0; side < SideCount; ++side)
        for (int panel = 0; panel < PanelCount; ++panel)
            order << m_grid->box(side, panel, 0);
    order << cmdClrInput << cmdLeft << cmdRight << cmdMirror << opt1PSide << opt2PSide
          << optBothSide << cmdInput << cmdDelete;
    for (int side = 0; side < SideCount; ++side)
        for (int panel = 0; panel < PanelCount; ++panel)
            for (int row = 1; row < RowCount; ++row)
                order << m_grid->box(side, panel, row);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

}

void frmMain::createMenus()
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

    mnuFile = menu("mnuFile", QStringLiteral("ファイル(&F)"));
    mnuFileNew = item(mnuFile, "mnuFileNew", QStringLiteral("新規作成(&N)"), QKeySequence(QStringLiteral("Ctrl+N")));
    mnuFileOpen = item(mnuFile, "mnuFileOpen", QStringLiteral("開く(&O)"), QKeySequence(QStringLiteral("Ctrl+O")));
    mnuFileSave = item(mnuFile, "mnuFileSave", QStringLiteral("保存(&S)"), QKeySequence(QStringLiteral("Ctrl+S")));
    mnuFileSaveAs = item(mnuFile, "mnuFileSaveAs", QStringLiteral("名前を付けて保存(&A)"), QKeySequence(QStringLiteral("Ctrl+A")));
    mnuFileExportSm = item(mnuFile, "mnuFileExportSm", QStringLiteral("SM形式で書き出し(&E)..."));
    mnuFileImportSm = item(mnuFile, "mnuFileImportSm", QStringLiteral("SM形式から読み込み(&I)..."));
    separator(mnuFile, "mnuFileSeparator");
    mnuFileExit = item(mnuFile, "mnuFileExit", QStringLiteral("終了(&X)"));
    m_recent = new RecentFilesMenu(mnuFile, mnuFileExit, this);

    mnuEdit = menu("mnuEdit", QStringLiteral("編集(&E)"));
    mnuEditUndo = item(mnuEdit, "mnuEditUndo", QStringLiteral("元に戻す(&U)"), QKeySequence(QStringLiteral("Ctrl+Z")));
    mnuEditRedo = item(mnuEdit, "mnuEditRedo", QStringLiteral("やり直し(&R)"), QKeySequence(QStringLiteral("Ctrl+Y")));
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setEnabled(false);

    mnuSong = menu("mnuSong", QStringLiteral("曲(&S)"));
    mnuSongEditInfo = item(mnuSong, "mnuSongEditInfo", QStringLiteral("曲情報の設定(&I)"));
    mnuSongMusic = item(mnuSong, "mnuSongMusic", QStringLiteral("音声ファイルの設定(&M)..."));

    mnuStep = menu("mnuStep", QStringLiteral("ステップ(&S)"));
    mnuStepBarPreview = item(mnuStep, "mnuStepBarPreview", QStringLiteral("小節プレビュー(&P)"), QKeySequence(QStringLiteral("Ctrl+P")));
    mnuStepSlide = item(mnuStep, "mnuStepSlide", QStringLiteral("小節単位でずらす(&S)"), QKeySequence(QStringLiteral("Ctrl+D")));
    mnuStepBarCopy = item(mnuStep, "mnuStepBarCopy", QStringLiteral("小節単位でコピー(&C)"), QKeySequence(QStringLiteral("Ctrl+C")));
    mnuStepCompress = item(mnuStep, "mnuStepCompress", QStringLiteral("圧縮(&O)"), QKeySequence(QStringLiteral("Ctrl+E")));
    mnuStepConvertToCouple = item(mnuStep, "mnuStepConvertToCouple", QStringLiteral("SingleをCoupleに変換(&V)"));
    mnuStepAbout = item(mnuStep, "mnuStepAbout", QStringLiteral("各種情報(&B)"), QKeySequence(QStringLiteral("Ctrl+B")));

    mnuBar = menu("mnuBar", QStringLiteral("小節(&B)"));
    mnuBarLeft = item(mnuBar, "mnuBarLeft", QStringLiteral("左90度回転(&L)"), QKeySequence(QStringLiteral("Ctrl+L")));
    mnuBarRight = item(mnuBar, "mnuBarRight", QStringLiteral("右90度回転(&R)"), QKeySequence(QStringLiteral("Ctrl+R")));
    mnuBarMirror = item(mnuBar, "mnuBarMirror", QStringLiteral("180度回転(&M)"), QKeySequence(QStringLiteral("Ctrl+M")));
    mnuBarAlterVertical = item(mnuBar, "mnuBarAlterVertical", QStringLiteral("前後反転(&V)"), QKeySequence(QStringLiteral("Ctrl+V")));
    mnuBarAlterHorizonal = item(mnuBar, "mnuBarAlterHorizonal", QStringLiteral("左右反転(&H)"), QKeySequence(QStringLiteral("Ctrl+H")));

    mnuView = menu("mnuView", QStringLiteral("表示(&V)"));
    mnuViewChart = item(mnuView, "mnuViewChart", QStringLiteral("譜面ビュー(&W)"), QKeySequence(Qt::Key_F2));
    mnuViewPlay = item(mnuView, "mnuViewPlay", QStringLiteral("再生/停止(&P)"), QKeySequence(Qt::Key_F5));
    mnuViewAssistTick = item(mnuView, "mnuViewAssistTick", QStringLiteral("アシストティック(&A)"));
    mnuViewAssistTick->setCheckable(true);

    mnuOption = menu("mnuOption", QStringLiteral("オプション(&O)"));
    mnuOptionSkinsel = item(mnuOption, "mnuOptionSkinsel", QStringLiteral("スキンの選択(&S)"));
    mnuOptionSkinMaker = item(mnuOption, "mnuOptionSkinMaker", QStringLiteral("スキン作成(&M)"));
    separator(mnuOption, "mnuOptionSeparator");
    mnuOptionImportINIFile = item(mnuOption, "mnuOptionImportINIFile", QStringLiteral("設定のインポート(&I)"));
    mnuOptionRegisterApp = item(mnuOption, "mnuOptionRegisterApp", QStringLiteral("アプリケーションの登録(&R)"));
    mnuOptionQUIVBoot = item(mnuOption, "mnuOptionQUIVBoot", QStringLiteral("QUIV起動(&D)"));
    mnuOptionQUIVView = item(mnuOption, "mnuOptionQUIVView", QStringLiteral("QUIVで見る(&V)"));
    mnuOptionP3XUnlinkerBoot = item(mnuOption, "mnuOptionP3XUnlinkerBoot", QStringLiteral("P3X Unlinker起動(&U)"));
    mnuOptionP3XEditorBoot = item(mnuOption, "mnuOptionP3XEditorBoot", QStringLiteral("P3X譜面エディタ起動(&E)"));
    separator(mnuOption, "mnuOptionLanguageSeparator");
    new LanguageMenu(mnuOption, *m_services.prompt, [this] { return m_settingsFilePath; }, this);

    mnuHelp = menu("mnuHelp", QStringLiteral("ヘルプ(&H)"));
    mnuHelpHelp = item(mnuHelp, "mnuHelpHelp", QStringLiteral("ヘルプ(&H)"), QKeySequence(Qt::Key_F1));
    mnuHelpVersion = item(mnuHelp, "mnuHelpVersion", QStringLiteral("バージョン情報(&V)"));

    // Commands that other windows and operations provide; disabled until given.
    for (QAction *later : {mnuSongEditInfo, mnuSongMusic, mnuStepBarPreview, mnuStepSlide,
                           mnuStepBarCopy, mnuStepCompress, mnuStepConvertToCouple, mnuStepAbout,
                           mnuViewPlay, mnuViewAssistTick,
                           mnuOptionSkinsel, mnuOptionSkinMaker, mnuOptionImportINIFile,
                           mnuOptionRegisterApp, mnuOptionQUIVBoot, mnuOptionQUIVView,
                           mnuOptionP3XUnlinkerBoot, mnuOptionP3XEditorBoot}) {
        m_withoutCommand.insert(later);
        later->setEnabled(false);
    }
}

void frmMain::connectControls()
{
    connect(txtBar, &QLineEdit::textChanged, this, &frmMain::barTextChanged);
    // A pick by the user; the program's own selections go through selectBeatPattern.
    connect(cboLittle, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(std::size(BeatSteps)))
            applyBeatPattern(BeatSteps[index]);
    });
    connect(lstDisplay, &BarListView::picked, this, &frmMain::loadBarIntoGrid);
    connect(cmdClrInput, &QPushButton::clicked, this, &frmMain::clearGrid);
    connect(cmdInput, &QPushButton::clicked, this, &frmMain::inputBar);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMain::deleteBar);

    connect(cmdLeft, &QPushButton::clicked, this, [this] {
        turnBar([this](GridState &g) { RotateLeft(g, sideChoice()); });
    });
    connect(cmdRight, &QPushButton::clicked, this, [this] {
        turnBar([this](GridState &g) { RotateRight(g, sideChoice()); });
    });
    connect(cmdMirror, &QPushButton::clicked, this, [this] {
        turnBar([this](GridState &g) {
            Rotate180(g, sideChoice(), m_document.header().StepPlayer);
        });
    });
    // The items with a button press it, so both run the same command.
    onItem(mnuBarLeft, [this] { cmdLeft->click(); });
    onItem(mnuBarRight, [this] { cmdRight->click(); });
    onItem(mnuBarMirror, [this] { cmdMirror->click(); });
    onItem(mnuBarAlterVertical, [this] {
        turnBar([this](GridState &g) { FlipFrontBack(g, sideChoice()); });
    });
    onItem(mnuBarAlterHorizonal, [this] {
        turnBar([this](GridState &g) { FlipLeftRight(g, sideChoice()); });
    });

    connect(mnuFileNew, &QAction::triggered, this, &frmMain::fileNew);
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::fileOpen);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::fileSave);
    connect(mnuFileSaveAs, &QAction::triggered, this, &frmMain::fileSaveAs);
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(m_recent, &RecentFilesMenu::picked, this, &frmMain::openRecent);
    // Another editor may have changed the list meanwhile.
    connect(mnuFile, &QMenu::aboutToShow, this,
            [this] { m_recent->show(ReadRecentFiles(m_settingsFilePath)); });
    connect(mnuHelpHelp, &QAction::triggered, this, &frmMain::showHelp);
    connect(mnuViewChart, &QAction::triggered, this, &frmMain::showChartView);
    connect(mnuHelpVersion, &QAction::triggered, this, &frmMain::showVersion);

    connect(mnuEditUndo, &QAction::triggered, this, &frmMain::undo);
    connect(mnuEditRedo, &QAction::triggered, this, &frmMain::redo);
    QUndoStack *undoStack = m_document.undoStack();
    connect(undoStack, &QUndoStack::canUndoChanged, mnuEditUndo, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::canRedoChanged, mnuEditRedo, &QAction::setEnabled);

    // The enabling rules are applied whenever something they read changes:
    // the chart's signals here, the grid and the side choice where they are
    // set. Nothing polls, so an idle window never wakes.
    for (auto signal : {&ChartDocument::headerChanged, &ChartDocument::linesReset})
        connect(&m_document, signal, this, &frmMain::applyRules);
    for (auto signal : {&ChartDocument::lineInserted, &ChartDocument::lineRemoved})
        connect(&m_document, signal, this, &frmMain::applyRules);

#ifndef QT_NO_SESSIONMANAGER
    // Logging off or shutting down asks like any other closing and may cancel it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!isVisible())
            return;
        // Never in the middle of a change, and never losing changes unasked.
        if (m_busy || (m_document.isDirty() && !manager.allowsInteraction())) {
            manager.cancel();
            return;
        }
        const bool mayClose = CheckUnsavedChanges();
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
void frmMain::load()
{
    // The settings file, and on the first run the artist/tempo memory seeded
    // into it.
    m_settingsFilePath = SettingsFilePath(m_services.programDirectory);
    if (!FileExists(m_settingsFilePath)) {
        if (const FileWriteResult seeded = SeedArtistTempoMemory(m_settingsFilePath); !seeded)
            ReportWriteFailure(prompt(), seeded.error);
    }

    m_skinRoot = SkinRoot(m_services.programDirectory);
    m_selectedSkin = Settings::Skin.read(m_settingsFilePath);

    placeWindow();

    if (!m_selectedSkin.isEmpty())
        applySkin();

    ChartHeader header = m_document.header();
    header.StepMode = 2;
    header.StepPlayer = PlayerSingle;
    header.StepDifficulity = 1;
    m_document.setHeader(header);
    selectBeatPattern(1);

    RefreshAppMenus();
    m_recent->show(ReadRecentFiles(m_settingsFilePath));
}

void frmMain::start(const QString &commandLineChart)
{
    // The chart goes in before the window shows, so its first picture already
    // holds it. A chart that cannot be read gives an untitled one, without a
    // message.
    const std::optional<Chart> chart =
        commandLineChart.isEmpty() ? std::nullopt : readChart(commandLineChart);
    if (chart) {
        showOpenedChart(*chart, commandLineChart, UndoableChartDocument::Saved::Yes);
        RefreshAppMenus(); // the simulator item needs the file name, as after Open
        rememberRecent(commandLineChart);
    } else {
        m_document.replaceChart(newChart(), QString(), UndoableChartDocument::Saved::Yes);
        showCaption();
        setGridEnabled(false);
        opt1PSide->setChecked(true);
    }
    m_playback->chartReplaced();
    show();
    QCoreApplication::processEvents();
    offerRecovery();
    if (ReadChartViewSettings(m_settingsFilePath).open)
        showChartView();
}

void frmMain::offerRecovery()
{
    // Only a file whose editor no longer runs; it is offered this once.
    const QString path = m_autosave->claimOrphan();
    if (path.isEmpty())
        return;
    const QFileInfo found(path);
    if (!found.exists())
        return;
    const auto cannotRead = [this, &path](const QString &reason) {
        reportFailure(QStringLiteral("復元ファイルを読み込めません。\r\n") + path
                      + QStringLiteral(": ") + reason);
    };
    // Something else in the recovery file's place is said once, not offered.
    if (!found.isFile()) {
        cannotRead(found.isDir() ? QStringLiteral("Is a directory")
                                 : QStringLiteral("Not a regular file"));
        return;
    }
    const Answer answer = prompt().message(
        {QStringLiteral("前回保存されなかった譜面が残っています。復元しますか？"), QString(),
         Buttons::YesNo, Icon::Question, 0});
    const std::optional<RecoveredChart> recovered =
        answer == Answer::Yes ? ReadRecoveryFile(path) : std::nullopt;
    if (answer == Answer::Yes && !recovered) {
        // Kept as it is: what it holds may still be saved by hand.
        cannotRead(QStringLiteral("No chart could be recovered from it"));
        return;
    }
    m_autosave->dropOrphan();
    if (!recovered)
        return;
    // An unsaved chart under its own file name, as it was when the work stopped.
    m_document.replaceChart(recovered->chart, recovered->fileName,
                            UndoableChartDocument::Saved::No);
    showCaption();
    showSidesOfPlayerKind();
    m_autosave->saveNow();
    m_playback->chartReplaced();
    RefreshAppMenus();
}

// The side choice a chart read from a file starts with.
void frmMain::showSidesOfPlayerKind()
{
    const qint32 player = m_document.header().StepPlayer;
    opt1PSide->setEnabled(player != PlayerDouble);
    opt2PSide->setEnabled(player != PlayerSingle && player != 3);
    optBothSide->setEnabled(player != PlayerSingle && player != 3);
    (player == PlayerDouble ? optBothSide : opt1PSide)->setChecked(true);
    applyRules();
}

// A chart of its own (New, Open) needs no recovery file.
void frmMain::chartReplaced()
{
    m_autosave->discard();
    m_playback->chartReplaced();
}

void frmMain::chartSaved()
{
    m_document.markSaved();
    m_autosave->discard();
    // An untitled chart's song, or the song of a chart saved under a new
    // name, is kept under the file it now has.
    const QString songError = m_playback->chartSaved();
    if (!songError.isEmpty())
        reportFailure(songError);
}

void frmMain::undo()
{
    if (m_busy)
        return;
    m_document.undoStack()->undo();
}

void frmMain::redo()
{
    if (m_busy)
        return;
    m_document.undoStack()->redo();
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.first().toLocalFile();
    // After the drop has finished, so the question and the reading run as for Open.
    QTimer::singleShot(0, this, [this, path] {
        if (m_busy || !CheckUnsavedChanges())
            return;
        openChart(path);
    });
}

void frmMain::placeWindow()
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

QAction *frmMain::action(Item item) const
{
    switch (item) {
    case Item::None: return nullptr;
    case Item::FileSave: return mnuFileSave;
    case Item::FileExportSm: return mnuFileExportSm;
    case Item::FileImportSm: return mnuFileImportSm;
    case Item::SongEditInfo: return mnuSongEditInfo;
    case Item::SongMusic: return mnuSongMusic;
    case Item::StepBarPreview: return mnuStepBarPreview;
    case Item::StepSlide: return mnuStepSlide;
    case Item::StepBarCopy: return mnuStepBarCopy;
    case Item::StepCompress: return mnuStepCompress;
    case Item::StepConvertToCouple: return mnuStepConvertToCouple;
    case Item::StepAbout: return mnuStepAbout;
    case Item::ViewPlay: return mnuViewPlay;
    case Item::ViewAssistTick: return mnuViewAssistTick;
    case Item::OptionSkinsel: return mnuOptionSkinsel;
    case Item::OptionSkinMaker: return mnuOptionSkinMaker;
    case Item::OptionImportINIFile: return mnuOptionImportINIFile;
    case Item::OptionRegisterApp: return mnuOptionRegisterApp;
    case Item::OptionQUIVBoot: return mnuOptionQUIVBoot;
    case Item::OptionQUIVView: return mnuOptionQUIVView;
    case Item::OptionP3XUnlinkerBoot: return mnuOptionP3XUnlinkerBoot;
    case Item::OptionP3XEditorBoot: return mnuOptionP3XEditorBoot;
    }
    return nullptr;
}

// The bar grid -------------------------------------------------------------

GridState frmMain::gridState() const
{
    return m_grid->state();
}

void frmMain::setGridState(const GridState &grid)
{
    m_grid->setState(grid);
}

QString frmMain::barText() const
{
    return txtBar->text();
}

bool frmMain::isGridEnabled() const
{
    return cmdInput->isEnabled();
}

SideChoice frmMain::sideChoice() const
{
    if (opt2PSide->isChecked())
        return SideChoice::Only2P;
    if (opt1PSide->isChecked())
        return SideChoice::Only1P;
    return SideChoice::Both;
}

int frmMain::beatStep() const
{
    const int index = cboLittle->currentIndex();
    return index >= 0 && index < int(std::size(BeatSteps)) ? BeatSteps[index] : 0;
}

void frmMain::selectBeatPattern(int index)
{
    cboLittle->setCurrentIndex(index);
    if (const int step = beatStep())
        applyBeatPattern(step);
}

void frmMain::barTextChanged()
{
    // Compared as read, before any rounding: 0.6 keeps the grid disabled.
    setGridEnabled(LeadingNumber(txtBar->text()) >= 1);
    if (m_chartView)
        m_chartView->setEditedBar(BarNumberFromText(txtBar->text()));
}

// The grid reads the chart's sides and the bar number as they are now.
void frmMain::setGridEnabled(bool enabled)
{
    const bool twoSides = HasTwoSides(m_document.header().StepPlayer);
    const bool inRange = IsChartBar(BarNumberFromText(txtBar->text()));
    m_grid->setTwoSides(twoSides);
    m_grid->setBarInRange(inRange);
    m_grid->setGridEnabled(enabled);
    if (m_grid->beatStep())
        mnuBar->setEnabled(inRange);
    setActionEnabled(mnuStepBarPreview, enabled);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdClrInput, cmdLeft, cmdRight, cmdMirror,
                                                      chkStepBattle, cmdInput, cmdDelete})
        w->setEnabled(enabled);
    opt2PSide->setEnabled(twoSides);
    optBothSide->setEnabled(twoSides);
    applyRules();
}

void frmMain::applyBeatPattern(int step)
{
    const bool inRange = IsChartBar(BarNumberFromText(txtBar->text()));
    m_grid->setTwoSides(HasTwoSides(m_document.header().StepPlayer));
    m_grid->setBarInRange(inRange);
    m_grid->setBeatStep(step);
    mnuBar->setEnabled(inRange);
}

void frmMain::applyRules()
{
    const qint32 player = m_document.header().StepPlayer;
    mnuStep->setEnabled(m_document.lineCount() > 0);
    opt2PSide->setEnabled(player == PlayerCouple);
    optBothSide->setEnabled(HasTwoSides(player));
    // A Double chart turns only as a whole: half a turn is all that is left.
    const bool turns = player != PlayerDouble && cmdMirror->isEnabled();
    cmdLeft->setEnabled(turns);
    cmdRight->setEnabled(turns);
    for (QAction *a : {mnuBarLeft, mnuBarRight, mnuBarAlterVertical, mnuBarAlterHorizonal})
        a->setEnabled(turns);
}

void frmMain::loadBarIntoGrid()
{
    const int selected = lstDisplay->selectedRow();
    if (selected < 0)
        return;
    loadBarText(BarTextOf(m_document.line(selected)));
}

void frmMain::loadBar(qint32 bar)
{
    loadBarText(QString::number(bar));
}

// The bar box gets the text, the grid the bar's stored steps.
void frmMain::loadBarText(const QString &barText)
{
    txtBar->setText(barText);
    const StoredBarGrid stored =
        DecodeStoredBar(m_document.lines(), BarNumberFromText(txtBar->text()));
    // A pattern with too few rows for the bar gives way to one with enough.
    if (stored.rowsNeeded == 8 && cboLittle->currentIndex() == 2)
        selectBeatPattern(1);
    else if (stored.rowsNeeded == 16 && cboLittle->currentIndex() != 0)
        selectBeatPattern(0);

    const qint32 player = m_document.header().StepPlayer;
    m_grid->showStoredBar(stored.grid, player != PlayerSingle);
    (player != PlayerSingle ? optBothSide : opt1PSide)->setChecked(true);
    txtBar->setFocus();
}

void frmMain::showStoredStep(qint32 bar, int side, int row, int panel)
{
    if (BarNumberFromText(txtBar->text()) != bar
        || (side == Side2P && !HasTwoSides(m_document.header().StepPlayer)))
        return;
    const QString codes = ExpandStoredBar(m_document.lines(), bar, side);
    const bool on = (StepCodeValue(codes[row]) >> panel) & 1;
    // A step on a row the beat pattern disables needs a finer pattern.
    if (on && beatStep() > 0 && row % beatStep() != 0)
        selectBeatPattern(row % 2 != 0 ? 0 : 1);
    m_grid->box(side, panel, row)->setChecked(on);
}

frmChartView *frmMain::chartView() const
{
    return m_chartView;
}

void frmMain::showChartView()
{
    if (!m_chartView) {
        m_chartView = new frmChartView(m_document, *this, this);
        m_chartView->restore(ReadChartViewSettings(m_settingsFilePath));
        m_chartView->applySkin(m_skinRoot, m_selectedSkin);
        m_chartView->setEditedBar(BarNumberFromText(txtBar->text()));
        ShowPlaybackIn(*m_chartView, *this);
    }
    m_chartView->show();
    m_chartView->raise();
    m_chartView->activateWindow();
}

void frmMain::clearGrid()
{
    const SideChoice sides = sideChoice();
    if (ActsOn1P(sides))
        m_grid->clearSide(0);
    if (ActsOn2P(sides))
        m_grid->clearSide(1);
}

void frmMain::inputBar()
{
    if (m_busy)
        return;
    StoreBarResult result{txtBar->text(), false};
    m_document.record(QStringLiteral("入力"), [&] {
        result = StoreBar(m_document, txtBar->text(), sideChoice(), chkStepBattle->isChecked(),
                          gridState(), *m_services.beeper);
        return result.stored;
    });
    txtBar->setText(result.nextBarText);
}

void frmMain::deleteBar()
{
    if (m_busy)
        return;
    m_document.record(QStringLiteral("削除"),
                      [&] { return DeleteBar(m_document, txtBar->text(), sideChoice()); });
}

void frmMain::turnBar(const std::function<void(GridState &)> &turn)
{
    GridState grid = gridState();
    turn(grid);
    setGridState(grid);
}

void frmMain::playerKindApplied(int kind)
{
    opt1PSide->setChecked(true);
    opt2PSide->setEnabled(kind != PlayerSingle);
    setActionEnabled(mnuStepConvertToCouple, kind == PlayerSingle);
    applyRules();
}

// An untitled chart: the open chart's mode, player kind, level and kept
// values stay; title, artist, tempo and comment go; the user's name, when one
// is stored, becomes the producer.
Chart frmMain::newChart() const
{
    Chart chart;
    chart.header = m_document.header();
    chart.header.SongTitle.clear();
    chart.header.Artist.clear();
    chart.header.Tempo.clear();
    chart.header.Comment.clear();
    const QString user = Settings::UserName.read(m_settingsFilePath);
    if (!user.isEmpty())
        chart.header.ProducerName = user;
    return chart;
}

void frmMain::RefreshAppMenus()
{
    const AppMenuState state = AppMenuStates(m_settingsFilePath, m_document.fileName());
    m_apps = state.apps;
    setActionEnabled(mnuOptionP3XEditorBoot, state.chartEditorBoot);
    setActionEnabled(mnuOptionP3XUnlinkerBoot, state.unlinkerBoot);
    setActionEnabled(mnuOptionQUIVBoot, state.simulatorBoot);
    setActionEnabled(mnuOptionQUIVView, state.simulatorView);
}

void frmMain::selectSkin(const QString &name)
{
    m_selectedSkin = name;
    applySkin();
}

void frmMain::applySkin()
{
    ApplySkinToMainWindow(m_skinRoot, m_selectedSkin, imgBack, m_grid->beatLines(),
                          {lblStep, lblBar, lblLittle});
    if (m_chartView)
        m_chartView->applySkin(m_skinRoot, m_selectedSkin);
}

void frmMain::showCaption()
{
    const QString name = m_document.fileName();
    setWindowTitle(CaptionPrefix + (name.isEmpty() ? Untitled : name));
}

// Menu items and long operations -------------------------------------------

void frmMain::setItemEnabled(Item item, bool enabled)
{
    if (QAction *a = action(item))
        setActionEnabled(a, enabled);
}

void frmMain::setActionEnabled(QAction *item, bool enabled)
{
    m_ruleEnabled.insert(item, enabled);
    item->setEnabled(enabled && !m_withoutCommand.contains(item) && item != m_busyItem);
}

void frmMain::setItemChecked(Item item, bool checked)
{
    if (QAction *a = action(item))
        a->setChecked(checked);
}

void frmMain::showStatus(const QString &text, const QString &detail)
{
    stbProgressPanel1->setText(text);
    stbProgressPanel1->setToolTip(detail);
}

void frmMain::onItem(QAction *item, const std::function<void()> &command)
{
    connect(item, &QAction::triggered, this, [item, command] {
        // Qt runs an item's shortcut while its menu is disabled; here a
        // disabled menu disables its items for the keyboard as for the mouse.
        for (QObject *owner : item->associatedObjects()) {
            const auto *menu = qobject_cast<const QMenu *>(owner);
            if (menu && !menu->isEnabled())
                return;
        }
        command();
    });
}

void frmMain::setCommand(Item item, const std::function<void()> &command)
{
    QAction *a = action(item);
    if (!a)
        return;
    onItem(a, command);
    m_withoutCommand.remove(a);
    a->setEnabled(m_ruleEnabled.value(a, true) && a != m_busyItem);
}

bool frmMain::runLongOperation(Item ownItem, const std::function<void(ProgressSink &)> &operation)
{
    return runBusy(action(ownItem), operation);
}

bool frmMain::runBusy(QAction *ownItem, const std::function<void(ProgressSink &)> &operation)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_busyItem = ownItem;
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

Answer frmMain::ConfirmSaveChanges()
{
    MessageRequest request;
    const QString name = m_document.fileName();
    request.text = name.isEmpty()
        ? QStringLiteral("ファイルが保存されていません。保存しますか？")
        : name + QStringLiteral("\r\nは変更されています。保存しますか？");
    request.buttons = Buttons::YesNoCancel;
    request.icon = Icon::Question;
    request.defaultButton = 0;
    return prompt().message(request);
}

bool frmMain::CheckUnsavedChanges()
{
    if (!m_document.isDirty())
        return true;
    switch (ConfirmSaveChanges()) {
    case Answer::Yes: {
        if (m_document.fileName().isEmpty()) {
            const std::optional<QString> path = askChartPath(true);
            if (!path)
                return false;
            m_document.setFileName(*path);
        }
        const ChartWriteResult written = writeChart(m_document.fileName(), nullptr);
        if (!written.written) {
            // A cancelled question or a failed write: nothing unsaved is lost.
            QString text = QStringLiteral("ファイル書き込みに失敗しました");
            if (!written.errorString.isEmpty())
                text += QStringLiteral("\r\n") + written.errorString;
            reportFailure(text);
            return false;
        }
        rememberRecent(m_document.fileName());
        return true;
    }
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void frmMain::fileNew()
{
    if (m_busy || !CheckUnsavedChanges())
        return;
    m_document.replaceChart(newChart(), QString(), UndoableChartDocument::Saved::Yes);
    showCaption();
    setGridEnabled(false);
    opt1PSide->setChecked(true);
    chartReplaced();
}

void frmMain::fileOpen()
{
    if (m_busy || !CheckUnsavedChanges())
        return;
    const std::optional<QString> path = askChartPath(false);
    if (!path)
        return;
    openChart(*path);
}

// Open after its question and its dialog; also a chart dropped on the window.
void frmMain::openChart(const QString &path)
{
    if (const std::optional<Chart> chart = readChart(path)) {
        takeChart(*chart, path, UndoableChartDocument::Saved::Yes);
        rememberRecent(path);
    } else {
        reportFailure(QStringLiteral("ファイル読み込みに失敗しました。"));
        if (!QFileInfo::exists(path)) {
            const QStringList files = ForgetRecentFile(ReadRecentFiles(m_settingsFilePath), path);
            WriteRecentFiles(m_settingsFilePath, files);
            m_recent->show(files);
        }
    }
    RefreshAppMenus();
}

void frmMain::openRecent(const QString &path)
{
    if (m_busy || !CheckUnsavedChanges())
        return;
    openChart(path);
}

// A chart opened or saved comes first in the recent files.
void frmMain::rememberRecent(const QString &path)
{
    const QStringList files = RememberRecentFile(ReadRecentFiles(m_settingsFilePath), path);
    WriteRecentFiles(m_settingsFilePath, files);
    m_recent->show(files);
}

// A chart read from a file replaces the open one. The window starts it as a
// read begins: the grid off, 1P only, the "1.x Version" pattern; then the
// sides the player kind offers.
void frmMain::showOpenedChart(const Chart &chart, const QString &path,
                              UndoableChartDocument::Saved saved)
{
    setGridEnabled(false);
    opt1PSide->setChecked(true);
    selectBeatPattern(1);
    m_document.replaceChart(chart, path, saved);
    showSidesOfPlayerKind();
    showCaption();
}

// Open and import: a chart of its own, with no bar being edited.
void frmMain::takeChart(const Chart &chart, const QString &path, UndoableChartDocument::Saved saved)
{
    showOpenedChart(chart, path, saved);
    txtBar->clear();
    lstDisplay->clearSelectedRow();
    setGridEnabled(false);
    chartReplaced();
}

bool frmMain::fileSave()
{
    if (m_busy)
        return false;
    if (m_document.fileName().isEmpty()) {
        const std::optional<QString> path = askChartPath(true);
        if (!path)
            return false;
        m_document.setFileName(*path);
    }
    // A failed write says so, with the file and the reason; Cancel at a
    // question says nothing. Either way the chart stays marked as changed,
    // and the next Save uses the same name.
    const ChartWriteResult written = writeChart(m_document.fileName(), mnuFileSave);
    if (written.written) {
        showCaption();
        chartSaved();
        rememberRecent(m_document.fileName());
    } else if (!written.errorString.isEmpty()) {
        ReportWriteFailure(prompt(), written.errorString);
    }
    RefreshAppMenus();
    return written.written;
}

void frmMain::fileSaveAs()
{
    if (m_busy)
        return;
    const std::optional<QString> path = askChartPath(true);
    if (!path)
        return;
    const ChartWriteResult written = writeChart(*path, mnuFileSaveAs);
    if (written.written) {
        m_document.setFileName(*path);
        showCaption();
        chartSaved();
        rememberRecent(*path);
    } else if (!written.errorString.isEmpty()) {
        ReportWriteFailure(prompt(), written.errorString);
    }
    RefreshAppMenus();
}

void frmMain::showImportedChart(const Chart &chart)
{
    takeChart(chart, QString(), UndoableChartDocument::Saved::No);
    RefreshAppMenus();
}

// The one file dialog of the window: it starts from the file of its last use.
std::optional<QString> frmMain::askChartPath(bool forSaving)
{
    FileDialogRequest request;
    request.title = forSaving ? QStringLiteral("QUIVファイルの保存")
                              : QStringLiteral("QUIVファイルを開く");
    request.overwritePrompt = forSaving;
    request.mustExist = !forSaving;
    request.defaultExtension = ChartExtension;
    request.filter = ChartFilter;
    request.fileName = m_dialogFileName;
    const std::optional<QString> path =
        forSaving ? prompt().saveFile(request) : prompt().openFile(request);
    if (path)
        m_dialogFileName = *path;
    return path;
}

// Not written and no error text: the user cancelled at a question.
ChartWriteResult frmMain::writeChart(const QString &path, QAction *ownItem)
{
    if (m_busy)
        return {};
    // The chart as it is now: what runs meanwhile cannot change what is written.
    const Chart chart = m_document.chart();
    const std::optional<bool> msdStyle = AskMsdStyle(prompt(), chart);
    if (!msdStyle || !AskToWriteLostCharacters(prompt(), chart))
        return {};
    ChartWriteResult result;
    const bool ran = runBusy(ownItem, [&](ProgressSink &progress) {
        result = WriteChartFile(path, chart, *msdStyle, *m_services.clock, progress);
    });
    return ran ? result : ChartWriteResult{};
}

// The chart a file holds, with the remembered artist and tempo filled in;
// nothing when it cannot be read. The open chart stays as it is.
std::optional<Chart> frmMain::readChart(const QString &path)
{
    ChartReadResult read;
    const bool ran = runBusy(mnuFileOpen, [&](ProgressSink &progress) {
        read = ReadChartFile(path, m_document.header(), progress);
    });
    if (!ran || !read.chart)
        return std::nullopt;
    FillInArtistTempo(read.chart->header, m_settingsFilePath);
    return read.chart;
}

void frmMain::reportFailure(const QString &text)
{
    MessageRequest request;
    request.text = text;
    request.buttons = Buttons::Ok;
    request.icon = Icon::Exclamation;
    prompt().message(request);
}

// Closing ------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        // Never in the middle of a change: close once the operation has ended.
        m_closePending = true;
        event->ignore();
        return;
    }
    const bool approved = m_closeApproved;
    m_closeApproved = false;
    if (!approved && !CheckUnsavedChanges()) {
        event->ignore();
        return;
    }
    unload();
    m_autosave->discard();
    event->accept();
}

void frmMain::unload()
{
    const QPoint place = pos();
    const auto twips = [this](int pixels) { return pixels * 1440.0 / logicalDpiX(); };
    FileWriteResult written =
        WriteSettings(m_settingsFilePath, {Settings::WindowLeft.entry(twips(place.x())),
                                           Settings::WindowTop.entry(twips(place.y()))});
    // A chart view never opened leaves its stored place and zoom as they are.
    if (written && m_chartView)
        written = WriteChartViewSettings(m_settingsFilePath, m_chartView->settings());
    if (!written)
        ReportWriteFailure(prompt(), written.error);
}

// Help ---------------------------------------------------------------------

void frmMain::showHelp()
{
    if (!m_help)
        m_help = new frmHelp(this);
    m_help->openContents(m_helpFile);
    m_help->showOver(this);
}

void frmMain::showVersion()
{
    frmVersionInfo dialog(m_settingsFilePath, prompt(), this);
    dialog.exec();
}

} // namespace Voske
