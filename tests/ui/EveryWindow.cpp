/*
 * Builds a list of named window factories, each paired with the caption that window must show,
 * inside a temporary program directory, along with helpers to measure caption fit and to switch
 * language for a scope. The constructor writes a small chart file and a skin folder, sets up a
 * shared document, and then registers one factory per window. Factories that need an editor create
 * it with the scripted prompt and fixed clock. They keep it in a member, so its session outlives
 * the returned widget. Tests read entries() and call each make only when they need that window.
 */
#include "EveryWindow.h"

#include "support/Files.h"

#include "settings/SettingsFile.h"
#include "chart/ops/StepStatistics.h"
#include "ui/dialogs/StepStatisticsDialog.h"
#include "ui/dialogs/BarPreviewDialog.h"
#include "ui/chartview/ChartViewWindow.h"
#include "ui/dialogs/CopyBarsDialog.h"
#include "ui/dialogs/HelpWindow.h"
#include "ui/dialogs/SettingsImportDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/MusicInfoDialog.h"
#include "ui/dialogs/RegisterAppDialog.h"
#include "ui/dialogs/SelectSkinDialog.h"
#include "ui/dialogs/SkinMakerDialog.h"
#include "ui/dialogs/SongMusicDialog.h"
#include "ui/dialogs/DetectTempoDialog.h"
#include "session/SongSync.h"
#include "ui/dialogs/VersionDialog.h"
#include "ui/dialogs/SelectSmChartDialog.h"
#include "ui/dialogs/SmReportDialog.h"
#include "ui/dialogs/PlayResultDialog.h"
#include "ui/dialogs/PlaytestOptionsDialog.h"
#include "formats/sm/SmFile.h"

#include "ui/platform/ApplicationSetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

namespace Voske::Testing {

EveryWindow::EveryWindow()
{
    const QString program = m_program.path();
    const QString settings = SettingsFilePath(program);
    // The chart file sits in the temporary directory, so the main window and the chart view open a
    // real chart at start.
    WriteBytes(chartPath(), "#Title Every\r\n#Basic\r\n#TwoPlay\r\n\r\n#001:1248\r\n$001:8421\r\n");
    // Both skin dialogs are given the program directory, and this creates a SKIN/Blue folder
    // beneath it.
    QDir(program).mkpath(QStringLiteral("SKIN/Blue"));
    // This header is set on m_document, which the song info dialog edits by reference. The
    // constructor's header is also captured by value for the step statistics window.
    ChartHeader header;
    header.songTitle = QStringLiteral("Every");
    header.playerKind = PlayerCouple;
    m_document.setHeader(header);

    // Names are Latin-1 form names, while captions come from UTF-8 literals because most of them
    // are Japanese.
    const auto add = [this](const char *name, const char *caption,
                            std::function<std::unique_ptr<QWidget>()> make) {
        m_entries.push_back({QString::fromLatin1(name), QString::fromUtf8(caption), std::move(make)});
    };
    // An editor on the scripted prompt and clock, for a window that belongs to one.
    const auto editor = [this, program] {
        Services services;
        services.prompt = &m_prompt;
        services.clock = &m_clock;
        services.programDirectory = program;
        return std::make_unique<EditorParts>(services);
    };
    // Only the window is moved out. The rest of the EditorParts stays in m_mainWindowParts so its
    // services and session outlive the widget, and each call replaces the parts from the previous
    // call.
    add("frmMain", "", [this, editor] {
        m_mainWindowParts = editor();
        m_mainWindowParts->window->start(chartPath());
        return std::unique_ptr<QWidget>(std::move(m_mainWindowParts->window));
    });
    // The main window's caption names the chart it opened.
    m_entries.back().caption = QStringLiteral("QUIV Step Editor - ") + chartPath();
    add("frmMusicInfo", "曲・譜面の情報", [this, settings] {
        return std::make_unique<MusicInfoDialog>(m_document, settings, m_prompt, PlayerSingle);
    });
    add("frmCopyBars", "コピー範囲の設定", [] { return std::make_unique<CopyBarsDialog>(1); });
    add("frmAboutStep", "ステップ情報", [header] {
        StepCounts counts;
        counts.MaxCombo1P = 1234;
        counts.MaxCombo2P = 987;
        return std::make_unique<StepStatisticsDialog>(header, counts);
    });
    add("frmBarPreview", "小節プレビュー", [] {
        BarPreviewCodes codes;
        codes.current1P = QStringLiteral("1248000000000000");
        return std::make_unique<BarPreviewDialog>(codes);
    });
    add("frmSelectSkin", "スキンの選択", [program] {
        return std::make_unique<SelectSkinDialog>(program, QString());
    });
    add("frmSkinMaker", "スキン作成", [this, program] {
        return std::make_unique<SkinMakerDialog>(program, m_prompt);
    });
    add("frmINIFileInporter", "設定ファイルの取り込み", [this, settings] {
        return std::make_unique<SettingsImportDialog>(settings, m_prompt);
    });
    add("frmSongMusic", "音声ファイルの設定", [this] {
        return std::make_unique<SongMusicDialog>(SongMusicDialog::Values{}, m_prompt);
    });
    // The order matters: the owning editor comes first, then a SongSync over its session, then the
    // dialog that reads that SongSync.
    add("frmDetectTempo", "テンポとオフセットの検出", [this, editor] {
        m_songSyncOwner = editor();
        m_songSync = std::make_unique<SongSync>(*m_songSyncOwner->session);
        return std::make_unique<DetectTempoDialog>(*m_songSync, m_prompt);
    });
    add("frmRegisterApp", "アプリケーションの登録", [this, settings] {
        return std::make_unique<RegisterAppDialog>(settings, m_prompt);
    });
    add("frmVersionInfo", "バージョン情報",
        [this, settings] { return std::make_unique<VersionDialog>(settings, m_prompt); });
    add("frmHelp", "QUIV Step Editor ヘルプ", [] { return std::make_unique<HelpWindow>(); });
    // Two charts that differ only in style give the selection dialog more than one row.
    add("frmSelectSmChart", "譜面の選択", [] {
        SmSong song;
        for (const char *style : {"dance-single", "dance-double"}) {
            SmChart chart;
            chart.style = QString::fromLatin1(style);
            chart.difficulty = QStringLiteral("Challenge");
            chart.meter = QStringLiteral("12");
            chart.author = QStringLiteral("Every");
            song.charts << chart;
        }
        return std::make_unique<SelectSmChartDialog>(song);
    });
    // Bars 1, 4, 7 and so on up to 40 give 14 hold-end losses; the mine at bar 7 makes 15 rows.
    add("frmSmReport", "SM形式の読み込み - song.sm", [] {
        QList<SmLoss> losses;
        for (int bar = 1; bar <= 40; bar += 3)
            losses << SmLoss{SmLossKind::HoldEnd, bar, 2, 0, {}, {}};
        losses << SmLoss{SmLossKind::Mine, 7, 1, 0, {}, {}};
        return std::make_unique<SmReportDialog>(QStringLiteral("song.sm"), losses);
    });
    // A judge that is fed two presses and then time 3000 supplies the results. The callback passed
    // to the dialog ignores its argument and returns an empty Result.
    add("frmPlayResult", "テストプレイの結果", [this] {
        PlayJudge judge({{1000, 1}, {1500, 2}, {2000, 4}});
        judge.press(0, 1012);
        judge.press(1, 1460);
        judge.passTime(3000);
        return std::make_unique<PlayResultDialog>(
            judge.results(), [](qint32) { return Result<void>{}; }, m_prompt);
    });
    add("frmPlaytestOptions", "テストプレイの設定", [this] {
        return std::make_unique<PlaytestOptionsDialog>(PlaytestPreferences{}, m_prompt);
    });
    // The chart view is built over a started main window's document and the window itself. That
    // window's parts are kept in m_chartViewOwner so they outlive the view.
    add("frmChartView", "譜面ビュー", [this, editor] {
        m_chartViewOwner = editor();
        MainWindow &owner = *m_chartViewOwner->window;
        owner.start(chartPath());
        return std::make_unique<ChartViewWindow>(owner.document(), owner, nullptr);
    });
}


namespace {

// The text as drawn: an access key's "&" is not shown, "&&" shows one.
QString shownText(const QString &text)
{
    // For example, "&Open" becomes "Open" and "A&&B" becomes "A&B". A trailing "&" has no
    // character after it, so it stays.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    // Multi-line text is measured by its longest line.
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

std::optional<CaptionFit> CaptionFitOf(QWidget *w)
{
    // For labels, empty, word-wrapped and rich text yield nothing. The indent is the label's own
    // if set; otherwise it is half an 'x' when framed, or 0. Only a label with a buddy loses its
    // "&" marks. The room is the contents width minus both margins and the indent.
    const QFontMetrics metrics = w->fontMetrics();
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return std::nullopt;
        const int indent = label->indent() >= 0 ? label->indent()
            : label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        return CaptionFit{widestLine(metrics, text),
                          label->contentsRect().width() - 2 * label->margin() - qMax(0, indent)};
    }
    // A button's room is the contents rect its style reports. The style option is filled as it
    // would be for painting, including the checked state and the auto-default frame of push
    // buttons, so the width matches what is drawn.
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (!button || button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->isChecked())
        option.state |= QStyle::State_On;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto *push = qobject_cast<QPushButton *>(button); push && push->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return CaptionFit{widestLine(metrics, shownText(button->text())), room.width()};
}

LanguageScope::LanguageScope(Language language)
{
    // The translation comes from the build tree's src directory. A failure is recorded by
    // EXPECT_TRUE without stopping the test.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    EXPECT_TRUE(UseLanguage(*app, language, {QStringLiteral(VOSKE_BINARY_DIR "/src")}));
}

LanguageScope::~LanguageScope()
{
    // Japanese is restored unconditionally and without a check, whatever language the scope
    // installed.
    UseLanguage(*qobject_cast<QApplication *>(QCoreApplication::instance()), Language::Japanese);
}

QString EveryWindow::chartPath() const
{
    // The file name contains a space, and the main window's caption includes this full path.
    return m_program.filePath(QStringLiteral("every window.JUV"));
}

} // namespace Voske::Testing
