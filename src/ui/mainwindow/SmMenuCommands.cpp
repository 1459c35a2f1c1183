#include "ui/mainwindow/SmMenuCommands.h"

#include "session/ChartPlayback.h"
#include "session/ChartSession.h"
#include "ui/mainwindow/MenuCommandHost.h"
#include "ui/dialogs/SelectSmChartDialog.h"
#include "ui/dialogs/SmReportDialog.h"
#include "session/SongForSm.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SmMenuCommands)
};
} // namespace

namespace {

void tell(MenuCommandHost &w, const QString &text, Icon icon)
{
    MessageRequest request;
    request.text = text;
    request.buttons = Buttons::Ok;
    request.icon = icon;
    w.session().prompt().message(request);
}

// The export's name starts as the chart's own, with the extension .sm.
QString suggestedName(const QString &chartFile)
{
    if (chartFile.isEmpty())
        return QString();
    const QFileInfo info(chartFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".sm"));
}

// File dialogs start in the chart's folder, an untitled chart's in its
// song's, else in the user's own.
QString startFolder(MenuCommandHost &w)
{
    const QString chart = w.session().document().fileName();
    const QString song = w.session().playback().song().musicFile;
    if (!chart.isEmpty())
        return QFileInfo(chart).absolutePath();
    if (!song.isEmpty())
        return QFileInfo(song).absolutePath();
    return QDir::homePath();
}

void exportSm(MenuCommandHost &w)
{
    FileDialogRequest request;
    request.title = Texts::tr("SM形式で書き出し");
    request.filter = Texts::tr("StepMania 譜面(*.sm)|*.sm;*.SM");
    request.defaultExtension = QStringLiteral("sm");
    request.fileName = suggestedName(w.session().document().fileName());
    request.directory = startFolder(w);
    request.overwritePrompt = true;
    const std::optional<QString> path = w.session().prompt().saveFile(request);
    if (!path)
        return;
    const SmExportResult result = ExportSmFile(*path, w.session().document().chart(),
                                               SmOptionsForSong(w.session().playback().song(), *path));
    if (!result.error.isEmpty()) {
        tell(w, result.error, Icon::Exclamation);
        return;
    }
    // Said where it went, also when nothing needs a word more.
    w.showStatus(Texts::tr("SM形式で書き出しました：%1").arg(QDir::toNativeSeparators(*path)),
                 QDir::toNativeSeparators(*path));
    if (!result.losses.isEmpty())
        tell(w,
             Texts::tr("SM形式で書き出しました。次の内容はSM形式で表せません。\r\n")
                 + SmReportLines(result.losses).join(QStringLiteral("\r\n")),
             Icon::Information);
}

void importSm(MenuCommandHost &w)
{
    if (!w.saveChangesFirst())
        return;
    FileDialogRequest request;
    request.title = Texts::tr("SM形式から読み込み");
    request.filter = Texts::tr("StepMania 譜面(*.sm;*.ssc)|*.sm;*.ssc;*.SM;*.SSC");
    request.defaultExtension = QStringLiteral("sm");
    request.mustExist = true;
    request.directory = startFolder(w);
    const std::optional<QString> path = w.session().prompt().openFile(request);
    if (!path)
        return;

    const SmReadResult read = ReadSmFile(*path);
    if (!read.song) {
        tell(w, *path + QStringLiteral("\r\n") + read.error, Icon::Exclamation);
        return;
    }
    int index = 0;
    if (read.song->charts.size() > 1) {
        if (std::none_of(read.song->charts.begin(), read.song->charts.end(),
                         [](const SmChart &c) { return IsImportableSmChart(c); })) {
            tell(w,
                 Texts::tr("読み込める譜面がありません"
                           "（読み込めるのは dance-single、dance-couple、dance-double です）"),
                 Icon::Exclamation);
            return;
        }
        const std::optional<int> chosen = SelectSmChartDialog::run(*read.song, w.dialogParent());
        if (!chosen)
            return;
        index = *chosen;
    }
    const SmImportResult imported = ImportSmChart(*read.song, index);
    if (!imported.import) {
        tell(w, imported.error, Icon::Exclamation);
        return;
    }
    QList<SmLoss> losses = imported.import->losses;
    // The song goes with the untitled chart and is kept when it is saved,
    // and its offset with it.
    QString songNote;
    const std::optional<ChartSong> song = SongFromSmImport(*imported.import, *path, &songNote);
    w.showImportedChart(imported.import->chart, song);
    if (song)
        SmOffsetKept(losses);
    if (!songNote.isEmpty())
        losses << SmLoss{SmLossKind::Music, 0, 0, 0, {}, songNote};
    if (!losses.isEmpty()) {
        auto *report = new SmReportDialog(*path, losses, w.dialogParent());
        report->setAttribute(Qt::WA_DeleteOnClose);
        report->show();
    }
}

} // namespace

void InstallSmMenu(MenuCommandHost &w)
{
    w.setCommand(MenuCommandHost::Item::FileExportSm, [&w] { exportSm(w); });
    w.setCommand(MenuCommandHost::Item::FileImportSm, [&w] { importSm(w); });
}

} // namespace Voske
