/*
 * Installs the Song, Step and Option menu commands on a MenuCommandHost, each a lambda that
 * captures the host by reference, so the host must outlive every command it was given. Commands
 * that rewrite the chart nest a long operation inside document.record, whose callback returns
 * runLongOperation's result. That result is false, with nothing run, while another long operation
 * is already running. The option commands and the bar preview are given WhileBusy::Runs, and every
 * other command keeps the default Refused.
 */
#include "ui/mainwindow/MenuCommands.h"

#include "session/Questions.h"
#include "ui/widgets/SkinPainter.h"
#include "ui/dialogs/StepStatisticsDialog.h"
#include "ui/dialogs/BarPreviewDialog.h"
#include "ui/dialogs/CopyBarsDialog.h"
#include "ui/dialogs/SettingsImportDialog.h"
#include "session/ChartSession.h"
#include "ui/mainwindow/MenuCommandHost.h"
#include "ui/dialogs/MusicInfoDialog.h"
#include "ui/dialogs/RegisterAppDialog.h"
#include "ui/dialogs/SelectSkinDialog.h"
#include "ui/dialogs/SkinMakerDialog.h"
#include "settings/SettingsFile.h"
#include "settings/ExternalApps.h"
#include "settings/SettingsKeys.h"
#include "chart/view/BarPreview.h"
#include "chart/ops/CompressBars.h"
#include "chart/ops/ConvertToCouple.h"
#include "chart/ops/CopyBars.h"
#include "chart/ops/SlideBars.h"
#include "chart/ops/StepStatistics.h"

#include <QCoreApplication>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    // Q_DECLARE_TR_FUNCTIONS gives Texts a static tr() in the Voske::MenuCommands translation
    // context, although Texts is not a QObject.
    Q_DECLARE_TR_FUNCTIONS(Voske::MenuCommands)
};
} // namespace

namespace {

using Item = MenuCommandHost::Item;
using WhileBusy = MenuCommandHost::WhileBusy;

// Runs a whole-chart operation on the bar lines as a long operation and
// records it for undo under `text`. It counts as a change whenever it runs,
// also when nothing moved.
void editLines(MenuCommandHost &w, Item item, const QString &text,
               const std::function<BarLines(const BarLines &, ProgressSink &)> &operation)
{
    // The nested lambdas capture document and operation by reference, so they rely on record and
    // runLongOperation calling them before editLines returns.
    UndoableChartDocument &document = w.session().document();
    document.record(text, [&] {
        return w.runLongOperation(item, [&](ProgressSink &progress) {
            // The operation gets the current lines and the host's progress sink, and its result
            // replaces the lines whole.
            document.setLines(operation(document.lines(), progress));
        });
    });
}

} // namespace

void InstallSongMenu(MenuCommandHost &w)
{
    // lastKind is read from the session, handed to the dialog by reference and written back
    // afterwards. The session therefore keeps whatever kind the dialog left in it, even when
    // changed is false and nothing is recorded.
    w.setCommand(Item::SongEditInfo, [&w] {
        ChartSession &session = w.session();
        session.document().record(Texts::tr("曲情報の設定"), [&] {
            int lastKind = session.lastPlayerKind();
            const bool changed =
                MusicInfoDialog::run(session.document(), session.settingsFile(), session.prompt(),
                                  lastKind, w.dialogParent(),
                                  [&w](int kind) { w.playerKindApplied(kind); });
            session.setLastPlayerKind(lastKind);
            return changed;
        });
    });
}

void InstallStepMenu(MenuCommandHost &w)
{
    w.setCommand(Item::StepSlide, [&w] {
        // An empty amount means the question was not answered, and nothing is recorded.
        const std::optional<qint16> amount = AskSlideAmount(w.session().prompt());
        if (!amount)
            return;
        editLines(w, Item::StepSlide, Texts::tr("小節単位でずらす"),
                  [&](const BarLines &lines, ProgressSink &p) {
                      return SlideBars(lines, *amount, p);
                  });
    });

    w.setCommand(Item::StepBarCopy, [&w] {
        // The dialog is given the chart's current player kind; a failed Result returns before
        // anything is recorded.
        const Result<CopyBarsFields> fields =
            CopyBarsDialog::ask(w.session().document().header().playerKind, w.dialogParent());
        if (!fields)
            return;
        editLines(w, Item::StepBarCopy, Texts::tr("小節単位でコピー"),
                  [&](const BarLines &lines, ProgressSink &p) {
                      return CopyBars(lines, fields.value(), p);
                  });
    });

    w.setCommand(Item::StepCompress, [&w] {
        editLines(w, Item::StepCompress, Texts::tr("圧縮"),
                  [](const BarLines &lines, ProgressSink &p) {
                      return CompressBars(lines, p);
                  });
    });

    w.setCommand(Item::StepConvertToCouple, [&w] {
        // The item stays off afterwards until the song dialog chooses Single again.
        w.setItemEnabled(Item::StepConvertToCouple, false);
        // The lines and the header's player kind are changed inside one long operation and one
        // record, so both changes fall under the same undo text.
        UndoableChartDocument &document = w.session().document();
        document.record(Texts::tr("SingleをCoupleに変換"), [&] {
            return w.runLongOperation(Item::StepConvertToCouple, [&](ProgressSink &progress) {
                document.setLines(ConvertSingleToCouple(document.lines(), progress));
                ChartHeader header = document.header();
                header.playerKind = PlayerCouple;
                document.setHeader(header);
            });
        });
    });

    w.setCommand(Item::StepStatistics, [&w] {
        // Counting only reads the chart, but running it as a long operation keeps chart-changing
        // commands refused while the dialog is open. Its result is ignored, so nothing is shown
        // while another long operation is running.
        w.runLongOperation(Item::StepStatistics, [&w](ProgressSink &progress) {
            const ChartDocument &document = w.session().document();
            const StepCounts counts =
                CountSteps(document.lines(), document.header().playerKind, progress);
            // The window shows while "計測完了" stands; its item stays off meanwhile.
            StepStatisticsDialog::run(document.chart(), counts, w.dialogParent());
            // Clears the status the count left, once the dialog has closed.
            progress.setStatus(QString());
        });
    });

    // Only shows the bar: it may run beside a long operation.
    w.setCommand(Item::StepBarPreview, [&w] {
        // This command Runs while busy, so the host does not disable its item; it is disabled here
        // to prevent a second preview while one is open. Afterwards it is re-enabled by
        // isGridEnabled rather than to true.
        w.setItemEnabled(Item::StepBarPreview, false);
        BarPreviewDialog::run(MakeBarPreviewCodes(w.gridState(), w.session().document().lines(),
                                               w.barText()),
                           LoadPreviewSkin(w.skinRoot(), w.selectedSkin()), w.dialogParent());
        w.setItemEnabled(Item::StepBarPreview, w.isGridEnabled());
    }, WhileBusy::Runs);
}

// The options change the program's settings and start other programs, never
// the chart: they may run beside a long operation.
void InstallOptionMenu(MenuCommandHost &w)
{
    w.setCommand(Item::OptionSkinsel, [&w] {
        // The setting is written from selectedSkin() as read back from the host, not directly from
        // the dialog's return value.
        w.selectSkin(SelectSkinDialog::run(w.programDirectory(), w.selectedSkin(), w.dialogParent()));
        if (const Result<void> written =
                Settings::Skin.write(w.session().settingsFile(), w.selectedSkin());
            !written)
            ReportWriteFailure(w.session().prompt(), written.reason());
    }, WhileBusy::Runs);
    w.setCommand(Item::OptionSkinMaker, [&w] {
        SkinMakerDialog::run(w.programDirectory(), w.session().prompt(), w.dialogParent());
    }, WhileBusy::Runs);
    w.setCommand(Item::OptionImportINIFile, [&w] {
        SettingsImportDialog::run(w.session().settingsFile(), w.session().prompt(), w.dialogParent());
    }, WhileBusy::Runs);
    w.setCommand(Item::OptionRegisterApp, [&w] {
        RegisterAppDialog::run(w.session().settingsFile(), w.session().prompt(), w.dialogParent());
        // Rereads the registered programs so that the launch items follow what the dialog changed.
        w.refreshAppMenus();
    }, WhileBusy::Runs);

    w.setCommand(Item::OptionQUIVBoot, [&w] {
        // The launch commands use registeredApps as the last refreshAppMenus left them.
        ReportLaunch(w.session().prompt(), BootSimulator(w.launcher(), w.registeredApps()));
    }, WhileBusy::Runs);
    w.setCommand(Item::OptionP3XUnlinkerBoot, [&w] {
        ReportLaunch(w.session().prompt(), BootUnlinker(w.launcher(), w.registeredApps()));
    }, WhileBusy::Runs);
    w.setCommand(Item::OptionP3XEditorBoot, [&w] {
        ReportLaunch(w.session().prompt(), BootChartEditor(w.launcher(), w.registeredApps()));
    }, WhileBusy::Runs);
    w.setCommand(Item::OptionQUIVView, [&w] {
        ChartSession &session = w.session();
        // Takes the dirty flag and a save callback. The file name is fetched through a callback,
        // so it is read only when asked, after the save callback may already have run.
        AskAndViewInSimulator(w.launcher(), session.prompt(), w.registeredApps().SimulatorPath,
                              session.document().isDirty(), [&w] { w.saveChart(); },
                              [&session] { return session.document().fileName(); });
    }, WhileBusy::Runs);
}

} // namespace Voske
