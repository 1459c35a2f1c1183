/*
 * Drives the main editor window through MainWindowFixture. The fixture supplies the window, its ui
 * controls, fakes for the beeper and the program launcher, temporary settings and chart paths, and
 * a ScriptedPrompt that answers every dialog and message from queues, in order, and records what
 * was asked. Tests set the document's header and lines, put steps into the grid with setSide, then
 * press controls, menu items or keys. They check the stored lines and changed mark, the grid read
 * back with sideCodes, enabled states, the window title and the bytes of written files. Every test
 * calls open() before it touches the window.
 */
#include "support/Fakes.h"
#include "support/FindNamed.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"

#include "settings/SettingsFile.h"
#include "chart/model/StepCodes.h"
#include "ui/mainwindow/BarList.h"
#include "ui/mainwindow/BarEditor.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/MusicInfoDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QLockFile>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Expected title and message texts, compared whole with what the window and the prompt show.
const QString Untitled = QStringLiteral("QUIV Step Editor - 無題");
const QString NotSavedQuestion = QStringLiteral("ファイルが保存されていません。保存しますか？");
const QString WriteFailed = QStringLiteral("ファイル書き込みに失敗しました。");
const QString ReadFailed = QStringLiteral("ファイル読み込みに失敗しました。");

// The 1P side's codes in rows 0 to 15, then the 2P side's.
QString sideCodes(const MainWindow &w, int side)
{
    // One code character per row, RowCount in all, for side 0 (1P) or side 1 (2P).
    return BuildStepCodes(w.gridState(), side);
}

// Bit p of a row's code value sets panel p, so a code worth 5 sets panels 0 and 2. The codes
// string must hold at least RowCount characters.
void setSide(GridState &grid, int side, const QString &codes)
{
    for (int row = 0; row < RowCount; ++row)
        for (int panel = 0; panel < PanelCount; ++panel)
            grid.set(side, row, panel, (StepCodeValue(codes[row]) >> panel) & 1);
}

// Adds placement, player-kind, list-click and unsaved-change helpers to the fixture.
class MainWindowTest : public MainWindowFixture
{
protected:
    // A control's place in the window's client area, whatever holds it.
    QRect placeOf(const QWidget *w) const
    {
        // Mapping into the central widget puts controls inside nested containers into one
        // coordinate system.
        return QRect(w->mapTo(window->centralWidget(), QPoint(0, 0)), w->size());
    }

    void setPlayer(int player)
    {
        // The header is copied, changed and set back whole. Tests read enabled states right after
        // this call, so the window must react to setHeader alone.
        ChartHeader h = window->document().header();
        h.playerKind = PlayerKind(player);
        window->document().setHeader(h);
    }

    void clickLine(int row)
    {
        QListView *list = ui->lstDisplay;
        // The row must be visible to have a clickable rectangle. The click goes to the viewport,
        // where the item rectangles live.
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    // A chart with unsaved changes: one stored bar.
    void makeDirty()
    {
        // Bar 1 plus Input stores one line. An ASSERT failure here returns only from this helper,
        // so the caller keeps running.
        ui->txtBar->setText(QStringLiteral("1"));
        ui->cmdInput->click();
        ASSERT_TRUE(window->document().isDirty());
    }
};

} // namespace

// The window as a user meets it: every control inside the client area, no
// two overlapping, every caption naming its access key and no two buttons
// sharing one; the grid's boxes in rows and columns, the beat lines long on
// the beats and short between them.
TEST_F(MainWindowTest, ControlsLieApartInsideTheClientAreaWithTheirAccessKeys)
{
    open();
    EXPECT_EQ(window->windowTitle(), Untitled);
    EXPECT_EQ(window->centralWidget()->size(), QSize(487, 390)); // 7305 x 5850 twips
    const QRect client = window->centralWidget()->rect();
    QList<QWidget *> controls;
    for (QWidget *w : window->centralWidget()->findChildren<QWidget *>()) {
        // Only controls a user operates, named and visible, take part, so layout containers and
        // hidden widgets stay out.
        const bool worked = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                            || qobject_cast<QComboBox *>(w) || qobject_cast<QListView *>(w);
        if (worked && !w->objectName().isEmpty() && w->isVisibleTo(window.get()))
            controls << w;
    }
    // The list, the bar box, the pattern box, ten buttons and the 2 x 4 x 16 boxes.
    ASSERT_GE(controls.size(), 3 + 10 + 2 * 4 * 16);
    for (QWidget *w : controls) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(client.contains(placeOf(w)));
        EXPECT_FALSE(placeOf(w).isEmpty());
        for (QWidget *other : controls) {
            // A container overlapping its own children is expected, so ancestor pairs are skipped.
            if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w)) {
                EXPECT_FALSE(placeOf(w).intersects(placeOf(other))) << other->objectName().toStdString();
            }
        }
    }
    // The grid's arrows are pressed by mouse alone; every other button names
    // its own key.
    QMap<QKeySequence, QString> keys;
    for (QWidget *w : controls) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        // contains() is also true for an empty caption, so buttons with no text are skipped along
        // with the four arrows.
        if (!button || QStringLiteral("←↓↑→").contains(button->text()))
            continue;
        // mnemonic gives Alt plus the character after "&", or an empty sequence when the caption
        // has none.
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        EXPECT_FALSE(key.isEmpty()) << button->text().toStdString();
        EXPECT_FALSE(keys.contains(key)) << button->text().toStdString() << " and "
                                         << keys.value(key).toStdString();
        keys.insert(key, button->text());
    }
    // The labels' keys reach the list, the bar box and the pattern box (the
    // list's and the pattern's captions share their keys with Left and Right,
    // as they always have).
    for (const char *name : {"lblStep", "lblBar", "lblLittle"}) {
        QLabel *label = FindNamed<QLabel>(*window, QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->buddy(), nullptr) << name;
        EXPECT_FALSE(QKeySequence::mnemonic(label->text()).isEmpty()) << name;
    }

    // Each panel's boxes form a column, row 0 at the top, one box under the
    // other, the 2P columns right of the 1P columns.
    const char *const columns[] = {"chkLeft", "chkBack", "chkFront", "chkRight",
                                   "chkLeft2P", "chkBack2P", "chkFront2P", "chkRight2P"};
    // Starting at -1 lets the first column pass; each later column must start right of the one
    // before.
    int previousX = -1;
    for (const char *column : columns) {
        SCOPED_TRACE(column);
        const QRect first = placeOf(FindNamed<QWidget>(*window, QStringLiteral("%1_0").arg(QLatin1String(column))));
        EXPECT_GT(first.x(), previousX);
        previousX = first.x();
        int previousY = first.y();
        for (int row = 1; row < 16; ++row) {
            const QRect box = placeOf(FindNamed<QWidget>(*window, QStringLiteral("%1_%2").arg(QLatin1String(column)).arg(row)));
            EXPECT_EQ(box.x(), first.x()) << row;
            EXPECT_EQ(box.size(), first.size()) << row;
            EXPECT_GT(box.y(), previousY) << row;
            previousY = box.y();
        }
    }
    // Beat lines: one every two rows, long on the beats, short between them;
    // the upright borders as tall as the grid.
    const QRect top = placeOf(FindNamed<QWidget>(*window, QStringLiteral("chkLeft_0")));
    const QRect bottom = placeOf(FindNamed<QWidget>(*window, QStringLiteral("chkLeft_15")));
    // Lin_0 to Lin_8 are the beat lines, 30 pixels apart. An even index must be wider than the
    // line above it, so Lin_2 is longer than Lin_1 while Lin_1 is not longer than Lin_0.
    for (int i = 0; i < 9; ++i) {
        const QRect line = placeOf(FindNamed<QWidget>(*window, QStringLiteral("Lin_%1").arg(i)));
        EXPECT_EQ(line.height(), 1) << i;
        if (i > 0) {
            const QRect above = placeOf(FindNamed<QWidget>(*window, QStringLiteral("Lin_%1").arg(i - 1)));
            EXPECT_EQ(line.y() - above.y(), 30) << i;
            EXPECT_EQ(i % 2 == 0, line.width() > above.width()) << i;
        }
    }
    // Lin_9 to Lin_11 are the upright borders, reaching at least from the top of row 0 to the
    // bottom of row 15.
    for (int i = 9; i < 12; ++i) {
        const QRect border = placeOf(FindNamed<QWidget>(*window, QStringLiteral("Lin_%1").arg(i)));
        EXPECT_LE(border.top(), top.top()) << i;
        EXPECT_GE(border.bottom(), bottom.bottom()) << i;
    }

    EXPECT_EQ(ui->lstDisplay->toolTip(), QStringLiteral("小節毎のステップリストです。"));
    // A fixed-pitch Japanese font: every character of a bar line equally wide.
    const QFont listFont = ui->lstDisplay->font();
    EXPECT_TRUE((QStringList{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                             QStringLiteral("Noto Sans Mono CJK JP")})
                    .contains(QFontInfo(listFont).family()));
    EXPECT_EQ(listFont.pointSize(), 9);
    const QFontMetrics metrics(listFont);
    // Each of these characters must advance as far as "#", so bar lines line up column by column.
    for (QChar c : QStringLiteral("$:/1FW"))
        EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(u'#')) << int(c.unicode());
    // Bar numbers have at most three digits, so 999 is the highest.
    EXPECT_EQ(ui->txtBar->maxLength(), 3);
    // Nothing polls: no timer wakes the idle window more than once a second.
    for (const QTimer *timer : window->findChildren<QTimer *>())
        EXPECT_FALSE(timer->isActive() && timer->interval() < 1000) << timer->interval();
    // Three beat patterns, with the second selected at start.
    EXPECT_EQ(ui->cboLittle->count(), 3);
    EXPECT_EQ(ui->cboLittle->currentIndex(), 1);
}

TEST_F(MainWindowTest, MenusHaveTheirCaptionsAndShortcuts)
{
    open();
    const struct { const char *name; const char *caption; const char *shortcut; } items[] = {
        {"mnuFile", "ファイル(&F)", ""},
        {"mnuFileNew", "新規作成(&N)", "Ctrl+N"},
        {"mnuFileOpen", "開く(&O)", "Ctrl+O"},
        {"mnuFileSave", "保存(&S)", "Ctrl+S"},
        {"mnuFileSaveAs", "名前を付けて保存(&A)", "Ctrl+A"},
        {"mnuFileExportSm", "SM形式で書き出し(&E)...", ""},
        {"mnuFileImportSm", "SM形式から読み込み(&I)...", ""},
        {"mnuFileExit", "終了(&X)", ""},
        {"mnuEdit", "編集(&E)", ""},
        {"mnuEditUndo", "元に戻す(&U)", "Ctrl+Z"},
        {"mnuEditRedo", "やり直し(&R)", "Ctrl+Y"},
        // The chart view's keys, shown after a tab; no keys of this window.
        {"mnuEditSelCut", "切り取り(&T)\tCtrl+X", ""},
        {"mnuEditSelCopy", "コピー(&C)\tCtrl+C", ""},
        {"mnuEditSelPaste", "貼り付け(&P)\tCtrl+V", ""},
        {"mnuEditSelDelete", "削除(&D)\tDel", ""},
        {"mnuEditSelMirror", "選択範囲を左右反転(&M)\tM", ""},
        {"mnuEditSelFlip", "選択範囲を上下反転(&F)\tShift+M", ""},
        {"mnuEditSelRotateLeft", "選択範囲を左回転(&L)\t,", ""},
        {"mnuEditSelRotateRight", "選択範囲を右回転(&R)\t.", ""},
        {"mnuEditSelSwapSides", "選択範囲の1P/2P入れ替え(&S)\tS", ""},
        {"mnuSong", "曲(&S)", ""},
        {"mnuSongEditInfo", "曲情報の設定(&I)", ""},
        {"mnuSongMusic", "音声ファイルの設定(&M)...", ""},
        {"mnuSongDetectTempo", "テンポとオフセットの検出(&D)...", ""},
        {"mnuSongOffsetBeatEarlier", "オフセットを1拍前へ(&B)", ""},
        {"mnuSongOffsetBeatLater", "オフセットを1拍後へ(&N)", ""},
        {"mnuStep", "ステップ(&S)", ""},
        {"mnuStepBarPreview", "小節プレビュー(&P)", "Ctrl+P"},
        {"mnuStepSlide", "小節単位でずらす(&S)", "Ctrl+D"},
        {"mnuStepBarCopy", "小節単位でコピー(&C)", "Ctrl+C"},
        {"mnuStepCompress", "圧縮(&O)", "Ctrl+E"},
        {"mnuStepConvertToCouple", "SingleをCoupleに変換(&V)", ""},
        {"mnuStepAbout", "各種情報(&B)", "Ctrl+B"},
        {"mnuStepDraft", "曲から下書き(&G)...", ""},
        {"mnuBar", "小節(&B)", ""},
        {"mnuBarLeft", "左90度回転(&L)", "Ctrl+L"},
        {"mnuBarRight", "右90度回転(&R)", "Ctrl+R"},
        {"mnuBarMirror", "180度回転(&M)", "Ctrl+M"},
        {"mnuBarAlterVertical", "前後反転(&V)", "Ctrl+V"},
        {"mnuBarAlterHorizonal", "左右反転(&H)", "Ctrl+H"},
        {"mnuView", "表示(&V)", ""},
        {"mnuViewChart", "譜面ビュー(&W)", "F2"},
        {"mnuViewPlay", "再生/停止(&P)", "F5"},
        {"mnuViewAssistTick", "アシストティック(&A)", ""},
        {"mnuViewRate", "再生速度", ""},
        {"mnuViewLoop", "選択範囲をループ再生(&L)", "F6"},
        {"mnuViewRecord", "記録モード(&R)", ""},
        {"mnuViewPlaytest", "テストプレイ(&T)", "F7"},
        {"mnuViewAutoplay", "オートプレイ(&U)", ""},
        {"mnuViewQuantColors", "拍で色分け(&Q)", ""},
        {"mnuViewFeet", "足の配置(&F)", ""},
        {"mnuOption", "オプション(&O)", ""},
        {"mnuOptionSkinsel", "スキンの選択(&S)", ""},
        {"mnuOptionSkinMaker", "スキン作成(&M)", ""},
        {"mnuOptionPlaytest", "テストプレイの設定(&P)...", ""},
        {"mnuOptionImportINIFile", "設定のインポート(&I)", ""},
        {"mnuOptionRegisterApp", "アプリケーションの登録(&R)", ""},
        {"mnuOptionQUIVBoot", "QUIV起動(&D)", ""},
        {"mnuOptionQUIVView", "QUIVで見る(&V)", ""},
        {"mnuOptionP3XUnlinkerBoot", "P3X Unlinker起動(&U)", ""},
        {"mnuOptionP3XEditorBoot", "P3X譜面エディタ起動(&E)", ""},
        {"mnuOptionLanguage", "言語(&L)", ""},
        {"mnuHelp", "ヘルプ(&H)", ""},
        {"mnuHelpHelp", "ヘルプ(&H)", "F1"},
        {"mnuHelpVersion", "バージョン情報(&V)", ""},
    };
    // Built as each menu title followed by its visible items, separators left out; the table lists
    // them in the same order.
    QStringList order;
    for (QAction *top : window->menuBar()->actions()) {
        order << top->objectName();
        for (QAction *a : top->menu()->actions())
            if (!a->isSeparator() && a->isVisible())
                order << a->objectName();
    }
    QStringList expected;
    for (const auto &item : items) {
        expected << QString::fromLatin1(item.name);
        QAction *a = FindNamed<QAction>(*window, QString::fromLatin1(item.name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(item.caption)) << item.name;
        // An empty shortcut string builds an empty sequence, so items listed without a shortcut
        // must have none.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << item.name;
    }
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(FindNamed<QAction>(*window, QStringLiteral("mnuFileSeparator"))->isSeparator());
    EXPECT_TRUE(FindNamed<QAction>(*window, QStringLiteral("mnuOptionSeparator"))->isSeparator());
}

TEST_F(MainWindowTest, GridFollowsBarNumberBeatPatternAndPlayerKind)
{
    const struct {
        const char *bar;
        int pattern;
        int player;
        int rowStep;      // enabled 1P rows: every rowStep-th; 0 for none
        bool twoP;        // 2P rows enabled alike
        bool editing;     // Input, Delete, Clear, rotations, Step Battle
        bool barMenu;
    } cases[] = {
        {"", 1, 0, 0, false, false, false},
        {"0", 0, 1, 0, false, false, false},
        {"-4", 0, 1, 0, false, false, false},
        {"5", 2, 0, 4, false, true, true},
        {"5", 2, 1, 4, true, true, true},
        {"12", 0, 2, 1, true, true, true},
        {"999", 1, 0, 2, false, true, true},
        {"7.5", 1, 1, 2, true, true, true},
        // Compared as read: below 1 keeps the editing buttons off, although
        // the rounded number, 1, makes the pattern's rows and the Bar menu usable.
        {"0.6", 1, 0, 2, false, false, true},
    };
    open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bar);
        // Clearing first makes the next setText a real change even when the text repeats, as "5"
        // does. The grid is then rebuilt for the new player kind and pattern.
        ui->txtBar->clear();
        setPlayer(c.player);
        window->barEditor().selectBeatPattern(c.pattern);
        ui->txtBar->setText(QString::fromLatin1(c.bar));
        for (int row = 0; row < RowCount; ++row) {
            // A rowStep of 0 enables no row, and the && keeps it from being used as a divisor. In
            // these cases pattern 0 enables every row, 1 every second row and 2 every fourth, so
            // "5" under pattern 2 enables rows 0, 4, 8 and 12.
            const bool rowOn = c.rowStep && row % c.rowStep == 0;
            EXPECT_EQ(ui->chkLeft[row]->isEnabled(), rowOn) << row;
            EXPECT_EQ(ui->chkRight[row]->isEnabled(), rowOn) << row;
            EXPECT_EQ(ui->chkBack2P[row]->isEnabled(), rowOn && c.twoP) << row;
        }
        for (QWidget *w : std::initializer_list<QWidget *>{ui->cmdInput, ui->cmdDelete,
                                                          ui->cmdClrInput, ui->cmdMirror,
                                                          ui->chkStepBattle})
            EXPECT_EQ(w->isEnabled(), c.editing) << w->objectName().toStdString();
        // The Bar menu and its menu bar entry must both follow the rule.
        EXPECT_EQ(ui->mnuBar->isEnabled(), c.barMenu);
        EXPECT_EQ(ui->mnuBar->menuAction()->isEnabled(), c.barMenu);
    }
}

TEST_F(MainWindowTest, StepsSurviveABarChangeButNotACoarserPatternOrNoBar)
{
    open();
    window->barEditor().selectBeatPattern(0);
    ui->txtBar->setText(QStringLiteral("12"));
    GridState grid;
    // 1P steps in rows 0, 1, 2 and 15.
    setSide(grid, 0, QStringLiteral("1340000000000008"));
    window->barEditor().setGridState(grid);

    ui->txtBar->setText(QStringLiteral("13"));
    EXPECT_EQ(sideCodes(*window, 0), QStringLiteral("1340000000000008"));

    // The user picks "Little" (two rows down from "2ndMix Version").
    QTest::keyClick(ui->cboLittle, Qt::Key_Down);
    QTest::keyClick(ui->cboLittle, Qt::Key_Down);
    ASSERT_EQ(ui->cboLittle->currentIndex(), 2);
    // Little keeps every fourth row. Of rows 0, 1, 2 and 15 only row 0 is kept, so its 1 stays and
    // the rest go.
    EXPECT_EQ(sideCodes(*window, 0), QStringLiteral("1000000000000000"));
    EXPECT_FALSE(ui->chkLeft[1]->isEnabled());

    ui->txtBar->setText(QStringLiteral("0"));
    // Bar 0 is no bar, so every step goes.
    EXPECT_EQ(sideCodes(*window, 0), QStringLiteral("0000000000000000"));
}

TEST_F(MainWindowTest, PickingALineLoadsItsBarAndWidensThePattern)
{
    const struct {
        const char *name;
        int player;
        int pattern;
        QStringList lines;
        int pick;
        const char *bar;
        int patternAfter;
        const char *codes1P;
        const char *codes2P;
        const char *side;
    } cases[] = {
        {"Single, eight codes under Little", 0, 2, {"#003:04020000"}, 0, "003", 1,
         "0040002000000000", "0000000000000000", "opt1PSide"},
        {"Couple, eight and four codes", 1, 2, {"#007:01000000", "$007:8000"}, 1, "007", 1,
         "0010000000000000", "8000000000000000", "optBothSide"},
        {"four codes keep 2ndMix", 1, 0, {"#004:1248"}, 0, "004", 0,
         "1000200040008000", "0000000000000000", "optBothSide"},
        {"sixteen codes need 2ndMix", 2, 1, {"#002:1000000000000001", "$002:0800"}, 0, "002", 0,
         "1000000000000001", "0000800000000000", "optBothSide"},
    };
    // Each case opens a fresh window. First case: "#003:04020000" holds eight codes, one for every
    // second row, so the pattern widens from Little to index 1 and codes 4 and 2 land in rows 2
    // and 6. In the second case, the four codes of "$007:8000" spread to every fourth row, putting
    // 8 in row 0.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        setPlayer(c.player);
        window->barEditor().selectBeatPattern(c.pattern);
        window->document().setLines(c.lines);
        // Steps of another bar on both sides, which the picked bar replaces.
        GridState old;
        setSide(old, 0, QStringLiteral("FFFFFFFFFFFFFFFF"));
        setSide(old, 1, QStringLiteral("FFFFFFFFFFFFFFFF"));
        window->barEditor().setGridState(old);

        // The picked bar replaces the grid on both sides, so the all-F steps are cleared even
        // where the line has no 2P part.
        clickLine(c.pick);
        EXPECT_EQ(ui->txtBar->text(), QString::fromLatin1(c.bar));
        EXPECT_EQ(ui->cboLittle->currentIndex(), c.patternAfter);
        EXPECT_EQ(sideCodes(*window, 0), QString::fromLatin1(c.codes1P));
        EXPECT_EQ(sideCodes(*window, 1), QString::fromLatin1(c.codes2P));
        // In these cases the checked side follows the player kind: opt1PSide for kind 0,
        // optBothSide for kinds 1 and 2.
        EXPECT_TRUE(FindNamed<QPushButton>(*window, QString::fromLatin1(c.side))->isChecked());
        EXPECT_EQ(ui->chkLeft2P[0]->isEnabled(), c.player != 0);
        EXPECT_TRUE(ui->cmdInput->isEnabled());
    }
}

TEST_F(MainWindowTest, MovingThroughTheListWithTheKeyboardLoadsEachBar)
{
    open();
    window->document().setLines({QStringLiteral("#001:1000"), QStringLiteral("#002:8000")});
    clickLine(0);
    // Down moves the current row, which loads bar 002 just as a click does.
    QTest::keyClick(ui->lstDisplay, Qt::Key_Down);
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("002"));
    EXPECT_EQ(sideCodes(*window, 0), QStringLiteral("8000000000000000"));
}

TEST_F(MainWindowTest, InputAndDeleteActOnTheChosenSides)
{
    const struct {
        const char *side;
        QStringList stored;
        int beepsOnReplace;
    } cases[] = {
        {"opt1PSide", {"#012:1080"}, 1},
        {"opt2PSide", {"$012:0200"}, 1},
        {"optBothSide", {"#012:1080", "$012:0200"}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.side);
        beeper.count = 0;
        open();
        setPlayer(1);
        ui->txtBar->setText(QStringLiteral("12"));
        GridState grid;
        // 1P steps in rows 0 and 8, and a 2P step in row 4.
        setSide(grid, 0, QStringLiteral("1000000080000000"));
        setSide(grid, 1, QStringLiteral("0000200000000000"));
        window->barEditor().setGridState(grid);
        FindNamed<QPushButton>(*window, QString::fromLatin1(c.side))->click();

        ui->cmdInput->click();
        // With every second row enabled, 1P is stored as four codes for rows 0, 4, 8 and 12,
        // giving 1080, and 2P as 0200, since no step lies on the rows in between.
        EXPECT_EQ(window->document().lines(), c.stored);
        // Input moves on to the next bar.
        EXPECT_EQ(ui->txtBar->text(), QStringLiteral("13"));
        EXPECT_EQ(beeper.count, 0);
        EXPECT_TRUE(window->document().isDirty());
        EXPECT_EQ(window->gridState(), grid); // the steps stay for the next bar

        ui->txtBar->setText(QStringLiteral("012"));
        // "012" names the same bar as "12". The stored lines are replaced by equal ones, and the
        // beeper sounds once for each side line replaced.
        ui->cmdInput->click();
        EXPECT_EQ(window->document().lines(), c.stored);
        EXPECT_EQ(beeper.count, c.beepsOnReplace);

        ui->txtBar->setText(QStringLiteral("12"));
        // The mark is cleared first, so only the delete can make the document dirty again.
        window->document().markSaved();
        ui->cmdDelete->click();
        EXPECT_TRUE(window->document().lines().isEmpty());
        EXPECT_TRUE(window->document().isDirty());
        EXPECT_EQ(ui->txtBar->text(), QStringLiteral("12"));
    }
}

TEST_F(MainWindowTest, DeleteOfOneSideLeavesTheOther)
{
    open();
    setPlayer(1);
    window->document().setLines({QStringLiteral("#012:1080"), QStringLiteral("$012:0200")});
    ui->txtBar->setText(QStringLiteral("12"));
    ui->opt1PSide->click();
    ui->cmdDelete->click();
    // Only the 1P line of bar 12 goes.
    EXPECT_EQ(window->document().lines(), QStringList{QStringLiteral("$012:0200")});
}

TEST_F(MainWindowTest, ClearEmptiesOnlyTheChosenSides)
{
    open();
    setPlayer(1);
    window->barEditor().selectBeatPattern(0);
    ui->txtBar->setText(QStringLiteral("3"));
    window->document().setLines({QStringLiteral("#003:1000")});
    GridState full;
    setSide(full, 0, QStringLiteral("1111111111111111"));
    setSide(full, 1, QStringLiteral("8888888888888888"));
    window->barEditor().setGridState(full);
    ui->opt2PSide->click();
    // Clear empties the chosen grid side only; the stored line stays in the document.
    ui->cmdClrInput->click();
    EXPECT_EQ(sideCodes(*window, 0), QStringLiteral("1111111111111111"));
    EXPECT_EQ(sideCodes(*window, 1), QStringLiteral("0000000000000000"));
    EXPECT_EQ(window->document().lineCount(), 1);
}

TEST_F(MainWindowTest, RotationsTurnTheGridFromButtonsAndMenus)
{
    open();
    setPlayer(1);
    window->barEditor().selectBeatPattern(0);
    ui->txtBar->setText(QStringLiteral("4"));
    window->document().setLines({QStringLiteral("#004:4000")});
    window->document().markSaved();
    GridState grid;
    setSide(grid, 0, QStringLiteral("4000000000000000")); // Front
    setSide(grid, 1, QStringLiteral("1000000000000000"));
    window->barEditor().setGridState(grid);
    ui->opt1PSide->click();

    // Codes here are 1 Left, 2 Back, 4 Front and 8 Right. Right turns Front into Right, then Right
    // into Back; Left brings Back to Right; Mirror turns Right into Left; the horizontal flip
    // swaps Left and Right; the vertical flip leaves Right alone.
    const struct { QAction *item; const char *code1P; } steps[] = {
        {ui->mnuBarRight, "8"},          // Front -> Right
        {ui->mnuBarRight, "2"},          // Right -> Back
        {ui->mnuBarLeft, "8"},
        {ui->mnuBarMirror, "1"},         // Right -> Left
        {ui->mnuBarAlterHorizontal, "8"},
        {ui->mnuBarAlterVertical, "8"},  // Left and Right stay
    };
    for (const auto &s : steps) {
        s.item->trigger();
        EXPECT_EQ(sideCodes(*window, 0), QString::fromLatin1(s.code1P) + QString(15, u'0'))
            << s.item->objectName().toStdString();
        // The 2P side stays as set, because only 1P is chosen.
        EXPECT_EQ(sideCodes(*window, 1), QStringLiteral("1000000000000000"));
    }
    ui->cmdLeft->click();
    EXPECT_EQ(sideCodes(*window, 0).left(1), QStringLiteral("4"));
    // Rotations change the grid only; the stored line and the saved mark stay as they were.
    EXPECT_EQ(window->document().lines(), QStringList{QStringLiteral("#004:4000")});
    EXPECT_FALSE(window->document().isDirty());
}

TEST_F(MainWindowTest, DoubleChartTurnsHalfAcrossBothSidesAndOffersNothingElse)
{
    open();
    setPlayer(2);
    window->barEditor().selectBeatPattern(0);
    ui->txtBar->setText(QStringLiteral("4"));
    GridState grid;
    setSide(grid, 0, QStringLiteral("1000000000000000"));
    window->barEditor().setGridState(grid);
    ui->opt1PSide->click();

    window->applyRules();
    EXPECT_TRUE(ui->cmdMirror->isEnabled());
    EXPECT_TRUE(ui->mnuBarMirror->isEnabled());
    // The list mixes widgets and actions, so the enabled property they share is read instead of a
    // method of either type.
    for (QObject *o : std::initializer_list<QObject *>{ui->cmdLeft, ui->cmdRight,
                                                      ui->mnuBarLeft, ui->mnuBarRight,
                                                      ui->mnuBarAlterVertical,
                                                      ui->mnuBarAlterHorizontal})
        EXPECT_FALSE(o->property("enabled").toBool()) << o->objectName().toStdString();

    // With kind 2 the half turn crosses the sides: the 1P Left step in row 0 becomes a 2P Right
    // step.
    ui->cmdMirror->click();
    EXPECT_EQ(sideCodes(*window, 0), QStringLiteral("0000000000000000"));
    EXPECT_EQ(sideCodes(*window, 1), QStringLiteral("8000000000000000"));

    setPlayer(0);
    window->applyRules();
    EXPECT_TRUE(ui->cmdLeft->isEnabled());
    EXPECT_TRUE(ui->mnuBarAlterVertical->isEnabled());
}

TEST_F(MainWindowTest, EnablingRulesFollowTheListAndThePlayerKindAtOnce)
{
    const struct { int player; bool only2P; bool both; } cases[] = {
        {0, false, false}, {1, true, true}, {2, false, true}};
    open();
    for (const auto &c : cases) {
        setPlayer(c.player);
        EXPECT_EQ(ui->opt2PSide->isEnabled(), c.only2P) << c.player;
        EXPECT_EQ(ui->optBothSide->isEnabled(), c.both) << c.player;
    }
    // The Step menu needs at least one stored line.
    EXPECT_FALSE(ui->mnuStep->isEnabled());
    makeDirty();
    EXPECT_TRUE(ui->mnuStep->isEnabled());
    EXPECT_TRUE(ui->mnuStepSlide->isEnabled());
}

// A Single chart that still has 2P lines asks, as the song dialog opens,
// whether they go; refused, the dialog shows the kind this window's song
// dialog accepted last, and a window of its own starts from Single.
TEST_F(MainWindowTest, ARefusedRemovalOf2PLinesGoesBackToTheKindThisWindowAcceptedLast)
{
    const QStringList bothSides = {"#001:1000", "$001:2000"};
    // Registers a check for the next song dialog shown: its player box index must equal the kind
    // value given, and then the dialog is closed.
    const auto openSongDialog = [this](int kindShown) {
        whenShown<MusicInfoDialog>([kindShown](MusicInfoDialog &d) {
            EXPECT_EQ(FindNamed<QComboBox>(d, QStringLiteral("cboPlayers"))->currentIndex(), kindShown);
            d.close();
        });
        ui->mnuSongEditInfo->trigger();
    };

    open();
    window->document().setLines(bothSides);
    setPlayer(PlayerDouble);
    openSongDialog(PlayerDouble); // accepted as the dialog opens
    setPlayer(PlayerSingle);
    prompt.answers = {Answer::No};
    // Refused: the header goes back to Double, the kind accepted above, and the 2P lines remain.
    openSongDialog(PlayerDouble);
    EXPECT_EQ(window->document().header().playerKind, PlayerDouble);
    EXPECT_EQ(window->document().lines(), bothSides);
    setPlayer(PlayerCouple);
    // A Couple chart may keep 2P lines, so no question comes and the dialog shows Couple.
    openSongDialog(PlayerCouple);

    open();
    window->document().setLines(bothSides);
    prompt.answers = {Answer::No};
    // A new window has accepted nothing yet, so the refusal falls back to Single.
    openSongDialog(PlayerSingle);
    EXPECT_EQ(window->document().header().playerKind, PlayerSingle);
    // Two questions in all, one from each window.
    EXPECT_EQ(prompt.messages.size(), 2);
}

TEST_F(MainWindowTest, MenuKeysReachTheMenuWhileTheBarBoxHasTheFocus)
{
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->barEditor().selectBeatPattern(0);
    ui->txtBar->setText(QStringLiteral("12"));
    ui->txtBar->setFocus();
    GridState grid;
    setSide(grid, 0, QStringLiteral("4000000000000000"));
    window->barEditor().setGridState(grid);
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));

    // Ctrl+V is the Bar menu's vertical flip. It turns Front (4) into Back (2) in row 0 instead of
    // pasting the clipboard's 9 into the box.
    QTest::keyClick(ui->txtBar, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sideCodes(*window, 0).left(1), QStringLiteral("2")); // front-back flip
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("12"));       // nothing pasted

    QTest::keyClick(ui->txtBar, Qt::Key_C, Qt::ControlModifier); // bar copy: its menu is off
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("12"));

    prompt.savePaths.push_back(std::nullopt);
    // Ctrl+A opens Save As, which the queued nullopt cancels, instead of selecting the box's text.
    QTest::keyClick(ui->txtBar, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(prompt.saveRequests.size(), 1); // save as
    EXPECT_FALSE(ui->txtBar->hasSelectedText());

    // Nor does the bar list take them.
    window->document().setLines({QStringLiteral("#012:4000")});
    // The grid is set back to Front so the flip shows again, this time with the list focused.
    window->barEditor().setGridState(grid);
    ui->lstDisplay->setFocus();
    QTest::keyClick(ui->lstDisplay, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sideCodes(*window, 0).left(1), QStringLiteral("2"));
    prompt.savePaths.push_back(std::nullopt);
    QTest::keyClick(ui->lstDisplay, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(prompt.saveRequests.size(), 2);
}

TEST_F(MainWindowTest, UnsavedChangesAreAskedAboutBeforeNewOpenAndClose)
{
    enum Command { New, Open, Close };
    const struct {
        const char *name;
        Command command;
        Answer answer;
        bool chooseName;        // the save dialog gives a path (else Cancel)
        bool styleQuestion;     // the MSD-Style question comes, answered No or Cancel
        Answer style;
        bool written;
        bool goesOn;
        bool reportsFailure;
    } cases[] = {
        {"New, Yes", New, Answer::Yes, true, true, Answer::No, true, true, false},
        {"New, Yes, dialog cancelled", New, Answer::Yes, false, false, Answer::No, false, false, false},
        {"New, Yes, style cancelled", New, Answer::Yes, true, true, Answer::Cancel, false, false, true},
        {"New, No", New, Answer::No, false, false, Answer::No, false, true, false},
        {"New, Cancel", New, Answer::Cancel, false, false, Answer::No, false, false, false},
        {"Open, Yes", Open, Answer::Yes, true, true, Answer::No, true, true, false},
        {"Open, No", Open, Answer::No, false, false, Answer::No, false, true, false},
        {"Open, Cancel", Open, Answer::Cancel, false, false, Answer::No, false, false, false},
        {"Close, Yes", Close, Answer::Yes, true, true, Answer::No, true, true, false},
        {"Close, Yes, dialog cancelled", Close, Answer::Yes, false, false, Answer::No, false, false, false},
        {"Close, Yes, style cancelled", Close, Answer::Yes, true, true, Answer::Cancel, false, false, true},
        {"Close, No", Close, Answer::No, false, false, Answer::No, false, true, false},
        {"Close, Cancel", Close, Answer::Cancel, false, false, Answer::No, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompt = ScriptedPrompt();
        // Each case writes to its own file, named by its index in the table, so a file left by an
        // earlier case cannot make a later one pass.
        const QString target = path(QStringLiteral("%1.JUV").arg(int(&c - cases)));
        open();
        makeDirty();

        // Answers are queued in the order the window asks: the unsaved question, the save path on
        // Yes, the MSD-Style question, the Ok of a failure message, and a cancelled open dialog
        // when Open goes on.
        prompt.answers.push_back(c.answer);
        if (c.answer == Answer::Yes)
            prompt.savePaths.push_back(c.chooseName ? std::optional<QString>(target) : std::nullopt);
        if (c.styleQuestion)
            prompt.answers.push_back(c.style);
        if (c.reportsFailure)
            prompt.answers.push_back(Answer::Ok);
        if (c.command == Open && c.goesOn)
            prompt.openPaths.push_back(std::nullopt);

        bool closed = false;
        switch (c.command) {
        case New: ui->mnuFileNew->trigger(); break;
        case Open: ui->mnuFileOpen->trigger(); break;
        case Close: closed = window->close(); break;
        }

        ASSERT_FALSE(prompt.messages.isEmpty());
        EXPECT_EQ(prompt.messages[0].text, NotSavedQuestion);
        EXPECT_EQ(prompt.messages[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(prompt.messages[0].icon, Icon::Question);
        // The first button, Yes, is the default.
        EXPECT_EQ(prompt.messages[0].defaultButton, 0);
        EXPECT_EQ(QFile::exists(target), c.written);
        // Cancelling the MSD-Style question from here is reported as a failed write, while a plain
        // Save cancelled there stays silent.
        if (c.reportsFailure) {
            EXPECT_EQ(prompt.messages.last().text, WriteFailed);
            EXPECT_EQ(prompt.messages.last().icon, Icon::Exclamation);
            EXPECT_EQ(prompt.messages.last().buttons, Buttons::Ok);
        }
        switch (c.command) {
        case New:
            // A New that goes on empties the chart and clears the mark. Stopped, it keeps the one
            // stored line and the changed mark. The title stays Untitled either way.
            EXPECT_EQ(window->document().lineCount(), c.goesOn ? 0 : 1);
            EXPECT_EQ(window->document().isDirty(), !c.goesOn);
            EXPECT_EQ(window->windowTitle(), Untitled);
            break;
        case Open:
            EXPECT_EQ(prompt.openRequests.size(), c.goesOn ? 1 : 0);
            // The open dialog is cancelled, so the old chart's line stays.
            EXPECT_EQ(window->document().lineCount(), 1);
            break;
        case Close:
            EXPECT_EQ(closed, c.goesOn);
            EXPECT_EQ(window->isVisible(), !c.goesOn);
            break;
        }
        // No answer may be left over, so every expected question was asked.
        EXPECT_TRUE(prompt.answers.empty());
    }
}

TEST_F(MainWindowTest, SavingFromTheQuestionChangesNeitherCaptionNorUnsavedMark)
{
    open();
    makeDirty();
    const QString target = path(QStringLiteral("kept.JUV"));
    // Yes to the unsaved question and No to the MSD-Style one; the open dialog that follows is
    // cancelled.
    prompt.answers = {Answer::Yes, Answer::No};
    prompt.savePaths = {target};
    prompt.openPaths = {std::nullopt};
    ui->mnuFileOpen->trigger();
    EXPECT_TRUE(QFile::exists(target));
    // The chart takes the chosen name, but the title and the changed mark stay as they were.
    EXPECT_EQ(window->document().fileName(), target);
    EXPECT_EQ(window->windowTitle(), Untitled);
    EXPECT_TRUE(window->document().isDirty());

    // Now the chart has a name, the question names it.
    prompt.answers = {Answer::Cancel};
    ui->mnuFileNew->trigger();
    EXPECT_EQ(prompt.messages.last().text, target + QStringLiteral("\r\nは変更されています。保存しますか？"));
}

TEST_F(MainWindowTest, OpenReadsTheChartOrReportsAndKeepsTheOldOne)
{
    const QString chart = path(QStringLiteral("double chart.JUV"));
    // A header block, a blank line, then the bar lines; the #Double line sets the chart's player
    // kind.
    WriteBytes(chart, "#Title Song\r\n#Double\r\n#Level 5\r\n\r\n#001:1000\r\n$001:8000\r\n");
    open();
    setPlayer(1);
    window->barEditor().selectBeatPattern(0);
    ui->txtBar->setText(QStringLiteral("1"));
    ui->cmdInput->click(); // unsaved: answered No below
    // A line is selected so the open can be seen to clear the selection.
    clickLine(0);

    prompt.answers = {Answer::No};
    prompt.openPaths = {chart};
    ui->mnuFileOpen->trigger();
    ASSERT_EQ(prompt.openRequests.size(), 1);
    const FileDialogRequest &dialog = prompt.openRequests[0];
    EXPECT_EQ(dialog.title, QStringLiteral("QUIVファイルを開く"));
    EXPECT_EQ(dialog.filter, QStringLiteral("QUIV ステップファイル(*.JUV)|*.JUV"));
    EXPECT_EQ(dialog.defaultExtension, QStringLiteral("JUV"));
    EXPECT_TRUE(dialog.mustExist);

    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIV Step Editor - ") + chart);
    EXPECT_EQ(window->document().fileName(), chart);
    EXPECT_EQ(window->document().lines(),
              (QStringList{QStringLiteral("#001:1000"), QStringLiteral("$001:8000")}));
    EXPECT_EQ(window->document().header().songTitle, QStringLiteral("Song"));
    EXPECT_FALSE(window->document().isDirty());
    // Opening resets the editing state: an empty bar box, no selected line, Input off, the pattern
    // back to index 1, and the side set to Both, because 1P is not offered for this kind.
    EXPECT_TRUE(ui->txtBar->text().isEmpty());
    EXPECT_EQ(ui->lstDisplay->selectedRow(), -1);
    EXPECT_FALSE(ui->cmdInput->isEnabled());
    EXPECT_EQ(ui->cboLittle->currentIndex(), 1);
    EXPECT_FALSE(ui->opt1PSide->isEnabled());
    EXPECT_TRUE(ui->optBothSide->isChecked());
    EXPECT_TRUE(ui->stbProgressPanel1->text().isEmpty());
    EXPECT_EQ(ui->prbProgress->value(), 0);

    window->document().undoStack()->resetClean(); // unsaved changes
    prompt.answers = {Answer::No, Answer::Ok};
    prompt.openPaths = {path(QStringLiteral("missing.JUV"))};
    ui->mnuFileOpen->trigger();
    // The message names the file and the reason the reader gives, in the
    // system's words as the program shows them.
    QFile missing(path(QStringLiteral("missing.JUV")));
    // The test opens the same missing file itself to get the system's error text, which must end
    // the message.
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(prompt.messages.last().text,
              ReadFailed + QStringLiteral("\r\n") + missing.fileName()
                  + QStringLiteral(": cannot open for reading: ") + missing.errorString());
    EXPECT_EQ(prompt.messages.last().icon, Icon::Exclamation);
    // The failed open keeps the previous chart, its title and its changed mark.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIV Step Editor - ") + chart);
    EXPECT_EQ(window->document().lineCount(), 2);
    EXPECT_TRUE(window->document().isDirty());
}

TEST_F(MainWindowTest, SaveAsksForANameOnceAndKeepsItAfterACancelledWrite)
{
    open();
    makeDirty();
    const QString target = path(QStringLiteral("song.JUV"));
    prompt.savePaths = {target};
    prompt.answers = {Answer::Cancel}; // at the MSD-Style question
    ui->mnuFileSave->trigger();
    ASSERT_EQ(prompt.saveRequests.size(), 1);
    const FileDialogRequest &dialog = prompt.saveRequests[0];
    EXPECT_EQ(dialog.title, QStringLiteral("QUIVファイルの保存"));
    EXPECT_EQ(dialog.filter, QStringLiteral("QUIV ステップファイル(*.JUV)|*.JUV"));
    EXPECT_EQ(dialog.defaultExtension, QStringLiteral("JUV"));
    EXPECT_TRUE(dialog.overwritePrompt);
    EXPECT_FALSE(QFile::exists(target));
    // The cancelled question adds no failure message, and the chart stays untitled and changed.
    EXPECT_EQ(prompt.messages.size(), 1); // no failure message
    EXPECT_EQ(window->windowTitle(), Untitled);
    EXPECT_TRUE(window->document().isDirty());

    prompt.answers = {Answer::No};
    ui->mnuFileSave->trigger();
    // The name chosen before is kept, so the second Save asks for none.
    EXPECT_EQ(prompt.saveRequests.size(), 1);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIV Step Editor - ") + target);
    EXPECT_FALSE(window->document().isDirty());

    // Save As starts from the name used last and moves the chart to the new one.
    const QString other = path(QStringLiteral("other.JUV"));
    window->document().undoStack()->resetClean(); // unsaved changes
    prompt.savePaths = {other};
    prompt.answers = {Answer::No};
    ui->mnuFileSaveAs->trigger();
    // Save As offers the name used last in its dialog.
    EXPECT_EQ(prompt.saveRequests.last().fileName, target);
    EXPECT_EQ(window->document().fileName(), other);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIV Step Editor - ") + other);
    EXPECT_FALSE(window->document().isDirty());
}

// A save that fails says so, with the file and the reason, and the chart
// stays marked as changed; Cancel at a question stays silent.
TEST_F(MainWindowTest, AFailedSaveNamesTheFileAndTheReasonAndKeepsTheChartChanged)
{
    open();
    makeDirty();
    // A directory at the chart's path makes the write fail.
    const QString directory = path(QStringLiteral("in the way.JUV"));
    ASSERT_TRUE(QDir().mkdir(directory));
    prompt.savePaths = {directory};
    prompt.answers = {Answer::No, Answer::Ok};
    ui->mnuFileSave->trigger();
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_EQ(prompt.messages[1].text, QStringLiteral("ファイル書き込みに失敗しました。\r\n")
                                           + directory + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EISDIR)));
    EXPECT_EQ(prompt.messages[1].icon, Icon::Exclamation);
    EXPECT_TRUE(window->document().isDirty());
    EXPECT_EQ(window->windowTitle(), Untitled);
    EXPECT_TRUE(QFileInfo(directory).isDir());

    prompt.savePaths = {directory};
    prompt.answers = {Answer::No, Answer::Ok};
    ui->mnuFileSaveAs->trigger();
    // Save As fails the same way and gives the same message.
    EXPECT_EQ(prompt.messages.last().text, prompt.messages[1].text);
    EXPECT_TRUE(window->document().isDirty());

    // Closing with the failed save keeps the window open and says why, in
    // the same words as Save.
    prompt.answers = {Answer::Yes, Answer::No, Answer::Ok};
    // Answers: Yes to the unsaved question, No to MSD-Style and Ok to the failure; the close is
    // refused.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompt.messages.last().text, prompt.messages[1].text);
}

// Characters code page 932 lacks are named before they become "?".
TEST_F(MainWindowTest, SavingAsksBeforeWritingWhatTheCodePageLacks)
{
    open();
    ChartHeader h = window->document().header();
    // The title holds 〜, which code page 932 has, and ✓ and 😀, which it lacks.
    h.songTitle = QString::fromUtf8("LOVE〜SONG ✓😀✓");
    window->document().setHeader(h);
    window->document().undoStack()->resetClean(); // unsaved changes
    const QString target = path(QStringLiteral("song.JUV"));
    prompt.savePaths = {target};
    prompt.answers = {Answer::No, Answer::No};
    ui->mnuFileSave->trigger();
    ASSERT_EQ(prompt.messages.size(), 2);
    // This question follows the MSD-Style one. It lists each lacking character once, in order of
    // first use, so ✓ appears once though the title holds it twice.
    EXPECT_EQ(prompt.messages[1].text,
              QString::fromUtf8("次の文字はファイルに保存できないため「?」になります。\r\n✓ 😀\r\n"
                                "保存しますか？"));
    EXPECT_EQ(prompt.messages[1].buttons, Buttons::YesNo);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(window->document().isDirty());

    prompt.answers = {Answer::No, Answer::Yes};
    ui->mnuFileSave->trigger();
    // Each lacking character becomes one "?", the emoji too though it takes two UTF-16 units; 〜 is
    // written in the code page's own bytes.
    EXPECT_TRUE(ReadBytes(target).startsWith("#Title LOVE\x81\x60SONG ???\r\n"));
    EXPECT_FALSE(window->document().isDirty());
}

TEST_F(MainWindowTest, TypicalEditWritesTheChartFile)
{
    open();
    window->activateWindow();
    QTest::keyClicks(ui->txtBar, QStringLiteral("12"));
    // Left in row 0 and Right in row 8 give codes 1 and 8.
    QTest::mouseClick(ui->chkLeft[0], Qt::LeftButton);
    QTest::mouseClick(ui->chkRight[8], Qt::LeftButton);
    QTest::mouseClick(ui->cmdInput, Qt::LeftButton);
    EXPECT_EQ(ui->txtBar->text(), QStringLiteral("13"));

    const QString target = path(QStringLiteral("typical.JUV"));
    prompt.savePaths = {target};
    prompt.answers = {Answer::No};
    ui->mnuFileSave->trigger();
    // A new chart's default header, a blank line, then the one bar line.
    EXPECT_EQ(ReadBytes(target), QByteArray("#Title \r\n#Basic\r\n#Level 1\r\n#Date 1999/11/03\r\n"
                                            "\r\n#012:1080\r\n"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIV Step Editor - ") + target);
    EXPECT_FALSE(window->document().isDirty());
}

TEST_F(MainWindowTest, NewKeepsPlayerKindAndTakesTheUserNameAsProducer)
{
    // The UserName setting becomes the producer of the new chart.
    EXPECT_TRUE(WriteSetting(settings(), QStringLiteral("StartUp"), QStringLiteral("UserName"), QStringLiteral("Kei")));
    open();
    setPlayer(1);
    ui->txtBar->setText(QStringLiteral("3"));
    ui->opt2PSide->click();
    window->document().setLines({QStringLiteral("#003:1000")});
    ui->mnuFileNew->trigger();
    EXPECT_EQ(window->document().header().playerKind, 1);
    EXPECT_EQ(window->document().header().producerName, QStringLiteral("Kei"));
    EXPECT_EQ(window->document().lineCount(), 0);
    // New resets the side to 1P and clears the bar box, so Input goes off.
    EXPECT_TRUE(ui->opt1PSide->isChecked());
    EXPECT_FALSE(ui->cmdInput->isEnabled());
}

TEST_F(MainWindowTest, StartUpOpensTheCommandLineChartWholeOrStartsUntitled)
{
    // A registered simulator can show the chart opened from the command line.
    const QString simulator = path(QStringLiteral("QUIV.EXE"));
    WriteBytes(simulator, "x");
    EXPECT_TRUE(WriteSetting(settings(), QStringLiteral("Application"), QStringLiteral("QUIV"), simulator));
    const QString chart = path(QStringLiteral("with blanks in name.JUV"));
    WriteBytes(chart, "#Title A\r\n#TwoPlay\r\n\r\n#002:1000\r\n");
    // The path contains blanks and must be opened as one file name.
    open(chart);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIV Step Editor - ") + chart);
    EXPECT_EQ(window->document().lineCount(), 1);
    EXPECT_EQ(window->document().header().playerKind, 1);
    EXPECT_FALSE(window->document().isDirty());
    EXPECT_TRUE(window->isVisible());
    // With a file name and a registered simulator, the view item is on.
    EXPECT_TRUE(ui->mnuOptionQUIVView->isEnabled());

    // A missing command-line chart is passed over silently: the window starts untitled with a
    // default header of mode 2 and difficulty 1.
    open(path(QStringLiteral("not there.JUV")));
    EXPECT_FALSE(ui->mnuOptionQUIVView->isEnabled());
    EXPECT_EQ(window->windowTitle(), Untitled);
    EXPECT_TRUE(window->document().fileName().isEmpty());
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(window->document().header().mode, 2);
    EXPECT_EQ(window->document().header().difficulty, 1);
}

TEST_F(MainWindowTest, WindowPlaceIsStoredInTwipsAndRestoredOnTheScreen)
{
    // First run: no settings file; it is created by the seeding, the window centred.
    open();
    // The seeding on first run creates the settings file.
    EXPECT_TRUE(FileExists(settings()));
    const QRect screen = window->screen()->geometry();
    // Centred by the size the window has before it is first shown.
    EXPECT_EQ(window->pos(), QPoint((screen.width() - window->width()) / 2,
                                    (screen.height() - window->height()) / 2));

    // Kept as it was; shown wholly on the screen, a place partly off it pulled in.
    const struct { QPoint pixels; const char *left; const char *top; QPoint shown; } cases[] = {
        {{-100, 20}, "-1500", "300", {0, 20}},
        {{37, -3}, "555", "-45", {37, 0}},
        {{37, 40}, "555", "600", {37, 40}},
    };
    // Settings hold 15 times the pixel values, so -100 is stored as -1500 and 37 as 555. The
    // stored place is kept as moved; only the reopened window is pulled onto the screen, so x -100
    // and y -3 both come back as 0.
    for (const auto &c : cases) {
        window->move(c.pixels);
        ASSERT_TRUE(window->close());
        EXPECT_EQ(ReadSetting(settings(), QStringLiteral("StartUp"), QStringLiteral("Left")), c.left);
        EXPECT_EQ(ReadSetting(settings(), QStringLiteral("StartUp"), QStringLiteral("Top")), c.top);
        open();
        // Pulled in as far as the edge, with the few pixels to spare that
        // a frame's rounding may take.
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
        // Up to 4 pixels of total distance are allowed.
        EXPECT_LE((window->pos() - c.shown).manhattanLength(), 4) << window->pos().x() << "," << window->pos().y();
    }
}

TEST_F(MainWindowTest, ClosingWhileAnotherProgramHoldsTheSettingsLockSaysSoWithoutAFreeze)
{
    open();
    QLockFile held(settings() + ".lock");
    // The settings file's lock is taken first, so the close meets a held lock.
    ASSERT_TRUE(held.tryLock(0));
    prompt.answers = {Answer::Ok};
    QElapsedTimer timer;
    timer.start();
    // Closing still succeeds; a single message reports the lock.
    ASSERT_TRUE(window->close());
    // Well below the wait of other writes, which would freeze the window for seconds.
    EXPECT_LT(timer.elapsed(), SettingsLockWaitMs / 2);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.front().text.contains("Locked by another program"))
        << prompt.messages.front().text.toStdString();
}

TEST_F(MainWindowTest, LongOperationHoldsOffBarChangesAndClosingUntilItEnds)
{
    open();
    ui->txtBar->setText(QStringLiteral("5"));
    // Starts true, so the check afterwards shows the nested call returned false.
    bool nested = true;
    const bool ran = host().runLongOperation(MainWindow::Item::FileSave, [&](ProgressSink &progress) {
        progress.begin(QStringLiteral("保存中"), 3);
        EXPECT_EQ(ui->stbProgressPanel1->text(), QStringLiteral("保存中"));
        EXPECT_FALSE(ui->mnuFileSave->isEnabled());
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        // While the operation runs, Input and New do nothing and a nested operation is refused: no
        // line is stored and the nested call returns false.
        ui->cmdInput->click();
        ui->mnuFileNew->trigger();
        nested = host().runLongOperation(MainWindow::Item::None, [](ProgressSink &) {});
        // A close asked for now is refused for the moment.
        EXPECT_FALSE(window->close());
        progress.setValue(2);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(nested);
    // Once the operation ends, the menu, the cursor and the status panel are back as before.
    EXPECT_EQ(window->document().lineCount(), 0);
    EXPECT_TRUE(ui->mnuFileSave->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ui->stbProgressPanel1->text().isEmpty());
    EXPECT_TRUE(window->isVisible());
    // The closing asked for meanwhile happens once the operation has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
}

TEST_F(MainWindowTest, LaunchItemsFollowTheRegisteredProgramsAndStartThemDirectly)
{
    const QString simulator = path(QStringLiteral("QUIV.EXE"));
    WriteBytes(simulator, "x");
    EXPECT_TRUE(WriteSetting(settings(), QStringLiteral("Application"), QStringLiteral("QUIV"), simulator));
    open();
    // The registered path is read from the Application section written above.
    EXPECT_EQ(host().registeredApps().SimulatorPath, simulator);
    EXPECT_TRUE(ui->mnuOptionQUIVBoot->isEnabled());
    EXPECT_FALSE(ui->mnuOptionQUIVView->isEnabled()); // the chart has no file name
    EXPECT_FALSE(ui->mnuOptionP3XEditorBoot->isEnabled());
    EXPECT_FALSE(ui->mnuOptionP3XUnlinkerBoot->isEnabled());

    ui->mnuOptionQUIVBoot->trigger();
    ASSERT_EQ(launcher.calls.size(), 1);
    EXPECT_EQ(launcher.calls[0].program, simulator);
    // The simulator is started directly, with no arguments.
    EXPECT_TRUE(launcher.calls[0].arguments.isEmpty());

    QFile::remove(simulator);
    // refreshAppMenus checks the registered paths again, so the item goes off once the program
    // file is gone.
    host().refreshAppMenus();
    EXPECT_FALSE(ui->mnuOptionQUIVBoot->isEnabled());
}

TEST_F(MainWindowTest, ItemsOfADisabledMenuDoNotRunFromTheirShortcuts)
{
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // No bar lines: the Step menu is off, so Ctrl+D asks for no slide amount.
    window->applyRules();
    ASSERT_FALSE(ui->mnuStep->isEnabled());
    // Ctrl+D is the shortcut of the slide item in the Step menu.
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(prompt.inputPrompts.isEmpty());

    window->document().setLines({QStringLiteral("#001:1000")});
    window->applyRules();
    // An empty input is the Cancel answer; the check is that the prompt came with its question.
    prompt.inputs.push_back(QString()); // Cancel
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(prompt.inputPrompts, QStringList{QStringLiteral("何小節ずらしますか？")});
}
