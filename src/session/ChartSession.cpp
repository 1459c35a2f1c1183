#include "session/ChartSession.h"

#include "base/FileWrite.h"
#include "formats/juv/ChartFile.h"
#include "formats/juv/RecoveryFile.h"
#include "session/Autosave.h"
#include "session/ChartFiles.h"
#include "session/ChartPlayback.h"
#include "session/Questions.h"
#include "settings/RecentFiles.h"
#include "settings/SettingsKeys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Voske {

namespace {

const QString ChartExtension = QStringLiteral("JUV");

QString readFailure(const QString &reason)
{
    return ChartSession::tr("ファイル読み込みに失敗しました。\r\n") + reason;
}

} // namespace

bool RunWithoutProgress(const std::function<void(ProgressSink &)> &work)
{
    NullProgress progress;
    work(progress);
    return true;
}

ChartSession::ChartSession(const Services &services, const QString &settingsFile, QObject *parent)
    : QObject(parent)
    , m_prompt(*services.prompt)
    , m_clock(*services.clock)
    , m_settingsFile(settingsFile)
{
    m_playback = new ChartPlayback(m_document, m_settingsFile, *services.soundOutput,
                                   *services.elapsedClock, *services.songDecoder, this);
    const QString recoveryDirectory = services.recoveryDirectory.isEmpty()
        ? services.programDirectory
        : services.recoveryDirectory;
    m_autosave = new Autosave(m_document, m_clock, recoveryDirectory, this);
    // Said once, so nobody edits on believing the work is kept.
    connect(m_autosave, &Autosave::failed, this, [this](const QString &error) {
        Q_EMIT problem(tr("復元用の自動保存ができません。\r\n") + error);
    });
}

ChartSession::~ChartSession() = default;

QStringList ChartSession::recentFiles() const
{
    return ReadRecentFiles(m_settingsFile);
}

// A chart opened or saved comes first in the recent files. The list is a
// convenience: one that cannot be kept is not worth a message over the
// chart's own work, and the menu shows it for this run all the same.
void ChartSession::rememberRecent(const QString &path)
{
    const QStringList files = RememberRecentFile(ReadRecentFiles(m_settingsFile), path);
    static_cast<void>(WriteRecentFiles(m_settingsFile, files));
    Q_EMIT recentFilesChanged(files);
}

Result<void> ChartSession::saveChangesFirst(const LongRunner &run)
{
    if (!m_document.isDirty())
        return {};
    MessageRequest request;
    const QString name = m_document.fileName();
    request.text = name.isEmpty()
        ? tr("ファイルが保存されていません。保存しますか？")
        : name + tr("\r\nは変更されています。保存しますか？");
    request.buttons = Buttons::YesNoCancel;
    request.icon = Icon::Question;
    request.defaultButton = 0;
    switch (m_prompt.message(request)) {
    case Answer::Yes:
        break;
    case Answer::No:
        return {};
    default:
        return Cancelled{};
    }
    const Result<QString> target = savePath();
    if (!target)
        return Result<void>::from(target);
    const QString path = target.value();
    const Result<void> written = write(path, run);
    if (!written) {
        // A cancelled question or a failed write: nothing unsaved is lost,
        // and the user hears that the chart was not written.
        return Failed{WriteFailureMessage(written.reason())};
    }
    m_document.setFileName(path);
    stampFile(path);
    rememberRecent(path);
    return {};
}

void ChartSession::newChart()
{
    Chart chart;
    chart.header = m_document.header();
    chart.header.songTitle.clear();
    chart.header.artist.clear();
    chart.header.tempo.clear();
    chart.header.comment.clear();
    const QString user = Settings::UserName.read(m_settingsFile);
    if (!user.isEmpty())
        chart.header.producerName = user;
    takeChart(chart, QString(), UndoableChartDocument::Saved::Yes);
}

Result<void> ChartSession::open(const QString &path, const LongRunner &run)
{
    std::optional<Result<Chart>> read;
    const bool ran = run([&](ProgressSink &progress) {
        read = OpenChartFile(path, m_document.header(), m_settingsFile, progress);
    });
    if (!ran || !read)
        return Cancelled{};
    if (!*read)
        return Failed{readFailure(read->reason())};
    takeChart(read->value(), path, UndoableChartDocument::Saved::Yes);
    rememberRecent(path);
    return {};
}

void ChartSession::forgetRecentIfGone(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    const QStringList files = ForgetRecentFile(ReadRecentFiles(m_settingsFile), path);
    static_cast<void>(WriteRecentFiles(m_settingsFile, files)); // as in rememberRecent
    Q_EMIT recentFilesChanged(files);
}

Result<void> ChartSession::save(const LongRunner &run)
{
    const Result<QString> target = savePath();
    if (!target)
        return Result<void>::from(target);
    const QString path = target.value();
    const Result<void> written = write(path, run);
    if (!written)
        return written.isCancelled() ? written : Failed{WriteFailureMessage(written.reason())};
    m_document.setFileName(path);
    stampFile(path);
    chartSaved();
    rememberRecent(path);
    return {};
}

std::optional<ChartSession::DiskStamp> ChartSession::stampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    DiskStamp stamp{path, info.size(), info.lastModified(), {}};
    // The time may not change on a quick edit of the same size: the
    // contents decide. Charts are small, and above the size no chart
    // reaches the size alone is enough.
    QFile file(path);
    if (info.size() <= MaxChartFileBytes && file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (hash.addData(&file))
            stamp.digest = hash.result();
    }
    return stamp;
}

void ChartSession::stampFile(const QString &path)
{
    m_stamp = path.isEmpty() ? std::nullopt : stampOf(path);
}

Result<QString> ChartSession::savePath()
{
    if (!nameUntitledChart())
        return Cancelled{};
    const QString path = m_document.fileName();
    // Only a file this chart came from or went to, and that is still there:
    // a file gone loses nothing when it is written anew.
    if (!m_stamp || m_stamp->path != path)
        return path;
    const std::optional<DiskStamp> now = stampOf(path);
    if (!now || *now == *m_stamp)
        return path;
    const Answer answer = m_prompt.message(
        {path + tr("\r\nは開いた後または保存した後に、ほかで変更されています。"
                   "上書きすると、その変更は失われます。\r\n\r\n"
                   "上書きしますか？（「いいえ」で別の名前で保存します）"),
         QString(), Buttons::YesNoCancel, Icon::Exclamation, 2});
    switch (answer) {
    case Answer::Yes:
        return path;
    case Answer::No:
        if (const std::optional<QString> other = askChartPath(true))
            return *other;
        return Cancelled{};
    default:
        return Cancelled{};
    }
}

Result<void> ChartSession::saveAs(const LongRunner &run)
{
    const std::optional<QString> path = askChartPath(true);
    if (!path)
        return Cancelled{};
    const Result<void> written = write(*path, run);
    if (!written)
        return written.isCancelled() ? written : Failed{WriteFailureMessage(written.reason())};
    m_document.setFileName(*path);
    stampFile(*path);
    chartSaved();
    rememberRecent(*path);
    return {};
}

// An untitled chart takes the name the user gives it; false if none is given.
bool ChartSession::nameUntitledChart()
{
    if (!m_document.fileName().isEmpty())
        return true;
    const std::optional<QString> path = askChartPath(true);
    if (!path)
        return false;
    m_document.setFileName(*path);
    return true;
}

// The questions of a save, then the write; the reason of a failed write is
// the file's and the system's.
Result<void> ChartSession::write(const QString &path, const LongRunner &run)
{
    // The chart as it is now: what runs meanwhile cannot change what is written.
    const Chart chart = m_document.chart();
    const std::optional<bool> msdStyle = AskMsdStyle(m_prompt, chart);
    if (!msdStyle || !AskToWriteLostCharacters(m_prompt, chart))
        return Cancelled{};
    Result<void> written = Cancelled{};
    run([&](ProgressSink &progress) {
        written = SaveChartFile(path, chart, *msdStyle, m_clock, progress);
    });
    return written;
}

void ChartSession::chartSaved()
{
    m_document.markSaved();
    m_autosave->discard();
    Q_EMIT saved();
    // An untitled chart's song, or the song of a chart saved under a new
    // name, is kept under the file it now has.
    if (const Result<void> kept = m_playback->chartSaved(); !kept)
        Q_EMIT problem(kept.reason());
}

// The one file dialog of the window: it starts from the file of its last use.
std::optional<QString> ChartSession::askChartPath(bool forSaving)
{
    FileDialogRequest request;
    request.title = forSaving ? tr("QUIVファイルの保存")
                              : tr("QUIVファイルを開く");
    request.overwritePrompt = forSaving;
    request.mustExist = !forSaving;
    request.defaultExtension = ChartExtension;
    request.filter = tr("QUIV ステップファイル(*.JUV)|*.JUV");
    request.fileName = m_dialogFileName;
    // The open chart's folder; an untitled one's, the folder of the last file
    // chosen, or else the user's own.
    const QString chartFile = m_document.fileName();
    request.directory = !chartFile.isEmpty() ? QFileInfo(chartFile).absolutePath()
        : !m_dialogFileName.isEmpty()        ? QFileInfo(m_dialogFileName).absolutePath()
                                             : QDir::homePath();
    const std::optional<QString> path =
        forSaving ? m_prompt.saveFile(request) : m_prompt.openFile(request);
    if (path)
        m_dialogFileName = *path;
    return path;
}

Result<bool> ChartSession::recover()
{
    // Only a file whose editor no longer runs; it is offered this once.
    const QString path = m_autosave->claimOrphan();
    if (path.isEmpty())
        return false;
    const QFileInfo found(path);
    if (!found.exists())
        return false;
    // The reason names the file.
    const auto cannotRead = [](const QString &reason) {
        return Failed{tr("復元ファイルを読み込めません。\r\n") + reason};
    };
    // Something else in the recovery file's place is said once, not offered.
    if (!found.isFile())
        return cannotRead(FileFailure(path, found.isDir() ? QStringLiteral("Is a directory")
                                                          : QStringLiteral("Not a regular file"))
                              .reason);
    const Answer answer = m_prompt.message(
        {tr("前回保存されなかった譜面が残っています。復元しますか？"), QString(),
         Buttons::YesNo, Icon::Question, 0});
    if (answer != Answer::Yes) {
        m_autosave->dropOrphan();
        return false;
    }
    const Result<RecoveredChart> recovered = ReadRecoveryFile(path);
    // Kept as it is: what it holds may still be saved by hand.
    if (!recovered)
        return cannotRead(recovered.reason());
    m_autosave->dropOrphan();
    // An unsaved chart under its own file name, as it was when the work stopped.
    m_document.replaceChart(recovered->chart, recovered->fileName,
                            UndoableChartDocument::Saved::No);
    // What the file held when the work stopped is not known.
    m_stamp.reset();
    m_autosave->saveNow();
    m_playback->chartReplaced();
    Q_EMIT chartReplaced();
    return true;
}

void ChartSession::importChart(const Chart &chart, const std::optional<ChartSong> &song)
{
    takeChart(chart, QString(), UndoableChartDocument::Saved::No);
    if (song) {
        if (const Result<void> kept = m_playback->setSong(*song); !kept)
            Q_EMIT problem(kept.reason());
    }
}

// A chart of its own needs no recovery file, and has its own song.
void ChartSession::takeChart(const Chart &chart, const QString &path,
                             UndoableChartDocument::Saved saved)
{
    m_document.replaceChart(chart, path, saved);
    stampFile(path);
    m_autosave->discard();
    m_playback->chartReplaced();
    Q_EMIT chartReplaced();
}

void ChartSession::end()
{
    m_autosave->discard();
}

} // namespace Voske
