#include "ui/mainwindow/SmMenuCommands.h"

#include "session/ChartPlayback.h"
#include "session/ChartSession.h"
#include "ui/mainwindow/MenuCommandHost.h"
#include "ui/dialogs/SelectSmChartDialog.h"
#include "ui/dialogs/SmReportDialog.h"
#include "ui/dialogs/SmSongChartsDialog.h"
#include "session/SmImportFlow.h"
#include "session/SmSongFiles.h"
#include "session/SongForSm.h"
#include "formats/sm/SmExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

// The chart's export path with the song's charts in it: .ssc when their
// timings differ, .sm otherwise.
QString exportPath(const QString &chartFile, bool ssc)
{
    const QString name = suggestedName(chartFile);
    return ssc && !name.isEmpty() ? name.chopped(3) + QStringLiteral(".ssc") : name;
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
    ChartSession &session = w.session();
    const QString chartFile = session.document().fileName();
    const ChartSong song = session.playback().song();
    // The other charts of the song, in the chart's folder, go into the same
    // file if the user keeps them checked.
    QStringList others;
    if (!chartFile.isEmpty())
        others = SongChartFiles(chartFile, session.document().header().songTitle, song,
                                session.settingsFile());
    if (!others.isEmpty()) {
        const std::optional<QStringList> checked = SmSongChartsDialog::run(others, w.dialogParent());
        if (!checked)
            return;
        others = *checked;
    }
    const auto partsFor = [&](const QString &path) -> Result<QList<SmExportPart>> {
        Result<QList<SmExportPart>> read = ReadSongParts(others, path, session.settingsFile());
        if (read)
            read->prepend(SmExportPart{chartFile, session.document().chart(),
                                       SmOptionsForSong(song, path)});
        return read;
    };
    // Whether the song needs the .ssc form, for the name the dialog offers.
    const Result<QList<SmExportPart>> first = partsFor(suggestedName(chartFile));
    if (!first) {
        tell(w, first.reason(), Icon::Exclamation);
        return;
    }
    const Result<SmExport> trial = ExportSmSong(first.value());
    if (!trial) {
        tell(w, trial.reason(), Icon::Exclamation);
        return;
    }

    FileDialogRequest request;
    request.title = Texts::tr("SM形式で書き出し");
    request.filter = trial->ssc ? Texts::tr("StepMania 譜面(*.ssc)|*.ssc;*.SSC")
                                : Texts::tr("StepMania 譜面(*.sm)|*.sm;*.SM");
    request.defaultExtension = trial->ssc ? QStringLiteral("ssc") : QStringLiteral("sm");
    request.fileName = exportPath(chartFile, trial->ssc);
    request.directory = startFolder(w);
    request.overwritePrompt = true;
    const std::optional<QString> path = session.prompt().saveFile(request);
    if (!path)
        return;
    const Result<QList<SmExportPart>> parts = partsFor(*path);
    const Result<SmExport> result = parts ? WriteSmSong(*path, parts.value())
                                          : Result<SmExport>::from(parts);
    if (!result) {
        tell(w, result.reason(), Icon::Exclamation);
        return;
    }
    // Said where it went, also when nothing needs a word more.
    w.showStatus(Texts::tr("SM形式で書き出しました：%1").arg(QDir::toNativeSeparators(*path)),
                 QDir::toNativeSeparators(*path));
    QStringList lines;
    for (qsizetype i = 0; i < parts->size(); ++i) {
        const QStringList report = SmReportLines(result->losses[i]);
        if (report.isEmpty())
            continue;
        // With several charts each line says whose it is.
        const QString file = parts->size() > 1 ? QFileInfo(parts.value()[i].file).fileName() + QStringLiteral(": ")
                                               : QString();
        for (const QString &line : report)
            lines << file + line;
    }
    if (!lines.isEmpty())
        tell(w,
             Texts::tr("SM形式で書き出しました。次の内容はSM形式で表せません。\r\n")
                 + lines.join(QStringLiteral("\r\n")),
             Icon::Information);
}

// The import's questions, asked with the window's dialogs.
class WindowQuestions final : public SmImportQuestions
{
public:
    explicit WindowQuestions(MenuCommandHost &w) : m_w(w) {}

    std::optional<int> chooseChart(const SmSong &song) override
    {
        const std::optional<int> chosen = SelectSmChartDialog::run(song, m_w.dialogParent());
        if (chosen == SelectSmChartDialog::AllCharts)
            return AllCharts;
        return chosen;
    }

    std::optional<QString> chooseFolder(const QString &smPath) override
    {
        FileDialogRequest request;
        request.title = Texts::tr("譜面ファイルを書き込むフォルダ");
        request.fileName = QFileInfo(smPath).absolutePath();
        return m_w.session().prompt().chooseFolder(request);
    }

private:
    MenuCommandHost &m_w;
};

void showReport(MenuCommandHost &w, const QString &file, const QList<SmLoss> &losses)
{
    if (losses.isEmpty())
        return;
    auto *report = new SmReportDialog(file, losses, w.dialogParent());
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->show();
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

    WindowQuestions questions(w);
    const Result<SmImportOutcome> outcome =
        ImportSmFile(*path, questions, w.session().clock(), w.session().settingsFile());
    if (outcome.isFailed())
        tell(w, outcome.reason(), Icon::Exclamation);
    if (!outcome)
        return;
    if (outcome->files.isEmpty()) {
        w.showImportedChart(outcome->chart, outcome->song);
        showReport(w, *path, outcome->losses);
        return;
    }
    // Every chart has a file now: the first is opened, and each says what
    // it could not hold.
    w.openChartFile(outcome->files.first().path);
    for (const SmImportedFile &file : outcome->files)
        showReport(w, file.path, file.losses);
}

} // namespace

void InstallSmMenu(MenuCommandHost &w)
{
    w.setCommand(MenuCommandHost::Item::FileExportSm, [&w] { exportSm(w); });
    w.setCommand(MenuCommandHost::Item::FileImportSm, [&w] { importSm(w); });
}

} // namespace Voske
