#include "ui/mainwindow/MenuCommands.h"

#include "session/Questions.h"
#include "ui/widgets/SkinPainter.h"
#include "ui/dialogs/frmAboutStep.h"
#include "ui/dialogs/frmBarPreview.h"
#include "ui/dialogs/frmCopyBars.h"
#include "ui/dialogs/frmINIFileInporter.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/dialogs/frmMusicInfo.h"
#include "ui/dialogs/frmRegisterApp.h"
#include "ui/dialogs/frmSelectSkin.h"
#include "ui/dialogs/frmSkinMaker.h"
#include "settings/SettingsFile.h"
#include "settings/ExternalApps.h"
#include "settings/SettingsKeys.h"
#include "chart/view/BarPreview.h"
#include "chart/ops/CompressBars.h"
#include "chart/ops/ConvertToCouple.h"
#include "chart/ops/CopyBars.h"
#include "chart/ops/SlideBars.h"
#include "chart/ops/StepStatistics.h"

namespace Voske {

namespace {

using Item = frmMain::Item;

// Runs a whole-chart operation on the bar lines as a long operation and
// records it for undo under `text`. It counts as a change whenever it runs,
// also when nothing moved.
void editLines(frmMain &w, Item item, const QString &text,
               const std::function<QStringList(const QStringList &, ProgressSink &)> &operation)
{
    UndoableChartDocument &document = w.document();
    document.record(text, [&] {
        return w.runLongOperation(item, [&](ProgressSink &progress) {
            document.setLines(operation(document.lines(), progress));
        });
    });
}

} // namespace

void InstallSongMenu(frmMain &w)
{
    w.setCommand(Item::SongEditInfo, [&w] {
        if (w.isBusy())
            return;
        w.document().record(QStringLiteral("曲情報の設定"), [&w] {
            int lastKind = w.lastPlayerKind();
            const bool changed =
                frmMusicInfo::run(w.document(), w.settingsFilePath(), w.prompt(), lastKind, &w,
                                  [&w](int kind) { w.playerKindApplied(kind); });
            w.setLastPlayerKind(lastKind);
            return changed;
        });
    });
}

void InstallStepMenu(frmMain &w)
{
    w.setCommand(Item::StepSlide, [&w] {
        if (w.isBusy())
            return;
        const std::optional<qint16> amount = AskSlideAmount(w.prompt());
        if (!amount)
            return;
        editLines(w, Item::StepSlide, QStringLiteral("小節単位でずらす"),
                  [&](const QStringList &lines, ProgressSink &p) {
                      return SlideBars(lines, *amount, p);
                  });
    });

    w.setCommand(Item::StepBarCopy, [&w] {
        if (w.isBusy())
            return;
        const CopyBarsFields fields = frmCopyBars::ask(w.document().header().StepPlayer, &w);
        if (fields.CopyCanceled)
            return;
        editLines(w, Item::StepBarCopy, QStringLiteral("小節単位でコピー"),
                  [&](const QStringList &lines, ProgressSink &p) {
                      return CopyBars(lines, fields, p);
                  });
    });

    w.setCommand(Item::StepCompress, [&w] {
        editLines(w, Item::StepCompress, QStringLiteral("圧縮"),
                  [](const QStringList &lines, ProgressSink &p) {
                      return CompressBars(lines, p);
                  });
    });

    w.setCommand(Item::StepConvertToCouple, [&w] {
        if (w.isBusy())
            return;
        // The item stays off afterwards until the song dialog chooses Single again.
        w.setItemEnabled(Item::StepConvertToCouple, false);
        UndoableChartDocument &document = w.document();
        document.record(QStringLiteral("SingleをCoupleに変換"), [&] {
            return w.runLongOperation(Item::StepConvertToCouple, [&](ProgressSink &progress) {
                document.setLines(ConvertSingleToCouple(document.lines(), progress));
                ChartHeader header = document.header();
                header.StepPlayer = PlayerCouple;
                document.setHeader(header);
            });
        });
    });

    w.setCommand(Item::StepAbout, [&w] {
        w.runLongOperation(Item::StepAbout, [&w](ProgressSink &progress) {
            const StepCounts counts =
                CountSteps(w.document().lines(), w.document().header().StepPlayer, progress);
            // The window shows while "計測完了" stands; its item stays off meanwhile.
            frmAboutStep::run(w.document().header(), counts, &w);
            progress.setStatus(QString());
        });
    });

    w.setCommand(Item::StepBarPreview, [&w] {
        w.setItemEnabled(Item::StepBarPreview, false);
        frmBarPreview::run(MakeBarPreviewCodes(w.gridState(), w.document().lines(), w.barText()),
                           LoadPreviewSkin(w.skinRoot(), w.selectedSkin()), &w);
        w.setItemEnabled(Item::StepBarPreview, w.isGridEnabled());
    });
}

void InstallOptionMenu(frmMain &w)
{
    w.setCommand(Item::OptionSkinsel, [&w] {
        w.selectSkin(frmSelectSkin::run(w.programDirectory(), w.selectedSkin(), &w));
        if (const FileWriteResult written = Settings::Skin.write(w.settingsFilePath(), w.selectedSkin());
            !written)
            ReportWriteFailure(w.prompt(), written.error);
    });
    w.setCommand(Item::OptionSkinMaker, [&w] {
        frmSkinMaker::run(w.programDirectory(), w.prompt(), &w);
    });
    w.setCommand(Item::OptionImportINIFile, [&w] {
        frmINIFileInporter::run(w.settingsFilePath(), w.prompt(), &w);
    });
    w.setCommand(Item::OptionRegisterApp, [&w] {
        frmRegisterApp::run(w.settingsFilePath(), w.prompt(), &w);
        w.RefreshAppMenus();
    });

    Launcher &launcher = *w.services().launcher;
    w.setCommand(Item::OptionQUIVBoot, [&w, &launcher] {
        ReportLaunch(w.prompt(), BootSimulator(launcher, w.registeredApps()));
    });
    w.setCommand(Item::OptionP3XUnlinkerBoot, [&w, &launcher] {
        ReportLaunch(w.prompt(), BootUnlinker(launcher, w.registeredApps()));
    });
    w.setCommand(Item::OptionP3XEditorBoot, [&w, &launcher] {
        ReportLaunch(w.prompt(), BootChartEditor(launcher, w.registeredApps()));
    });
    w.setCommand(Item::OptionQUIVView, [&w, &launcher] {
        AskAndViewInSimulator(launcher, w.prompt(), w.registeredApps().SimulatorPath,
                              w.document().isDirty(), [&w] { w.fileSave(); },
                              [&w] { return w.document().fileName(); });
    });
}

} // namespace Voske
