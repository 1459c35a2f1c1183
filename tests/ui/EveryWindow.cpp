#include "EveryWindow.h"

#include "support/Files.h"

#include "settings/SettingsFile.h"
#include "chart/ops/StepStatistics.h"
#include "ui/dialogs/frmAboutStep.h"
#include "ui/dialogs/frmBarPreview.h"
#include "ui/chartview/frmChartView.h"
#include "ui/dialogs/frmCopyBars.h"
#include "ui/dialogs/frmHelp.h"
#include "ui/dialogs/SettingsImportDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/frmMusicInfo.h"
#include "ui/dialogs/frmRegisterApp.h"
#include "ui/dialogs/frmSelectSkin.h"
#include "ui/dialogs/frmSkinMaker.h"
#include "ui/dialogs/frmSongMusic.h"
#include "ui/dialogs/frmDetectTempo.h"
#include "session/SongSync.h"
#include "ui/dialogs/frmVersionInfo.h"

#include "ui/platform/ApplicationSetup.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace Voske::Testing {

EveryWindow::EveryWindow()
{
    const QString program = m_program.path();
    const QString settings = SettingsFilePath(program);
    WriteBytes(chartPath(), "#Title Every\r\n#Basic\r\n#TwoPlay\r\n\r\n#001:1248\r\n$001:8421\r\n");
    QDir(program).mkpath(QStringLiteral("SKIN/Blue"));
    ChartHeader header;
    header.SongTitle = QStringLiteral("Every");
    header.StepPlayer = 1;
    m_document.setHeader(header);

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
    add("frmMain", "", [this, editor] {
        m_mainWindowParts = editor();
        m_mainWindowParts->window->start(chartPath());
        return std::unique_ptr<QWidget>(std::move(m_mainWindowParts->window));
    });
    // The main window's caption names the chart it opened.
    m_entries.back().caption = QStringLiteral("QUIV Step Editor - ") + chartPath();
    add("frmMusicInfo", "曲・譜面の情報", [this, settings] {
        return std::make_unique<frmMusicInfo>(m_document, settings, m_prompt, PlayerSingle);
    });
    add("frmCopyBars", "コピー範囲の設定", [] { return std::make_unique<frmCopyBars>(1); });
    add("frmAboutStep", "ステップ情報", [header] {
        StepCounts counts;
        counts.MaxCombo1P = 1234;
        counts.MaxCombo2P = 987;
        return std::make_unique<frmAboutStep>(header, counts);
    });
    add("frmBarPreview", "小節プレビュー", [] {
        BarPreviewCodes codes;
        codes.current1P = QStringLiteral("1248000000000000");
        return std::make_unique<frmBarPreview>(codes);
    });
    add("frmSelectSkin", "スキンの選択", [program] {
        return std::make_unique<frmSelectSkin>(program, QString());
    });
    add("frmSkinMaker", "スキン作成", [this, program] {
        return std::make_unique<frmSkinMaker>(program, m_prompt);
    });
    add("frmINIFileInporter", "設定ファイルの取り込み", [this, settings] {
        return std::make_unique<SettingsImportDialog>(settings, m_prompt);
    });
    add("frmSongMusic", "音声ファイルの設定", [this] {
        return std::make_unique<frmSongMusic>(frmSongMusic::Values{}, m_prompt);
    });
    add("frmDetectTempo", "テンポとオフセットの検出", [this, editor] {
        m_songSyncOwner = editor();
        m_songSync = std::make_unique<SongSync>(*m_songSyncOwner->session);
        return std::make_unique<frmDetectTempo>(*m_songSync, m_prompt);
    });
    add("frmRegisterApp", "アプリケーションの登録", [this, settings] {
        return std::make_unique<frmRegisterApp>(settings, m_prompt);
    });
    add("frmVersionInfo", "バージョン情報",
        [this, settings] { return std::make_unique<frmVersionInfo>(settings, m_prompt); });
    add("frmHelp", "QUIV Step Editor ヘルプ", [] { return std::make_unique<frmHelp>(); });
    add("frmChartView", "譜面ビュー", [this, editor] {
        m_chartViewOwner = editor();
        MainWindow &owner = *m_chartViewOwner->window;
        owner.start(chartPath());
        return std::make_unique<frmChartView>(owner.document(), owner, nullptr);
    });
}

LanguageScope::LanguageScope(Language language)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    EXPECT_TRUE(UseLanguage(*app, language, {QStringLiteral(VOSKE_BINARY_DIR "/src")}));
}

LanguageScope::~LanguageScope()
{
    UseLanguage(*qobject_cast<QApplication *>(QCoreApplication::instance()), Language::Japanese);
}

QString EveryWindow::chartPath() const
{
    return m_program.filePath(QStringLiteral("every window.JUV"));
}

} // namespace Voske::Testing
