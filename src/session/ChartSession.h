#pragma once

#include "session/Services.h"
#include "base/Result.h"
#include "session/UndoableChartDocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Voske {

class Autosave;
class ChartPlayback;
struct ChartSong;

// Runs a long piece of work with progress shown to the user. False, running
// nothing, when it may not run now (another long operation is running).
using LongRunner = std::function<bool(const std::function<void(ProgressSink &)> &work)>;

// Runs the work at once, showing no progress: for callers without a window.
bool RunWithoutProgress(const std::function<void(ProgressSink &)> &work);

// The chart the editor has open and everything that goes with it, without a
// widget: the document and its undo stack, the recovery file, the chart's
// song and its playback, the recent files, and the document commands New,
// Open, Save, Save As, recover and import. Each command returns what came of
// it: Ok, Cancelled (a question answered Cancel or a file dialog closed:
// nothing to say) or Failed with the message to show. Questions go through
// the Prompt port; the window shows the results and keeps its controls in step
// through the signals.
class ChartSession final : public QObject
{
    Q_OBJECT

public:
    // Uses the prompt, clock, sound output, elapsed clock and song decoder of
    // `services`, and keeps the recovery file in its recovery directory (or
    // the program directory).
    ChartSession(const Services &services, const QString &settingsFile,
                 QObject *parent = nullptr);
    ~ChartSession() override;

    UndoableChartDocument &document() { return m_document; }
    const UndoableChartDocument &document() const { return m_document; }
    Autosave &autosave() { return *m_autosave; }
    ChartPlayback &playback() { return *m_playback; }
    const ChartPlayback &playback() const { return *m_playback; }
    QString settingsFile() const { return m_settingsFile; }
    Prompt &prompt() const { return m_prompt; }
    const Clock &clock() const { return m_clock; }

    // The recent files as the settings file holds them now; another editor
    // may have changed them meanwhile.
    QStringList recentFiles() const;

    // Before the open chart is replaced or the program ends: with unsaved
    // changes, asks whether to save them and saves on Yes (asking for a name
    // when the chart has none). Ok: nothing unsaved is lost, go on.
    // Cancelled: stay. Failed: the write failed or was cancelled at one of
    // its questions; stay, and say so.
    Result<void> saveChangesFirst(const LongRunner &run);

    // An untitled chart with nothing to save: the open chart's mode, player
    // kind, level and kept values stay; title, artist, tempo and comment go;
    // the user's name, when one is stored, becomes the producer.
    void newChart();

    // Asks for a chart file to open; nothing on Cancel.
    std::optional<QString> askOpenPath() { return askChartPath(false); }
    // Replaces the open chart with the chart a file holds, as the editor
    // opens it, and puts the file first in the recent files. A file that
    // cannot be read leaves the open chart as it is. Cancelled when `run`
    // refuses to run.
    Result<void> open(const QString &path, const LongRunner &run);
    // A file that could not be opened leaves the recent files when it is gone.
    void forgetRecentIfGone(const QString &path);

    // Writes the chart to its file, asking for a name when it has none and
    // the questions of a save. A failed write names the file and the reason;
    // either way the chart stays marked as changed, and the next Save uses the
    // same name. When the file changed on disk since the chart was opened
    // from it or saved to it (its size, time or contents), asks first:
    // overwrite it (Yes), save under another name (No), or cancel.
    Result<void> save(const LongRunner &run);
    // Writes the chart under a name asked for; it keeps that name once written.
    Result<void> saveAs(const LongRunner &run);

    // A recovery file left by an editor that ended abnormally is offered
    // once. True when the chart it held is now open, unsaved, under its own
    // file name; false when there was none or the user declined. Failed
    // when it cannot be read: it is kept, so what it holds may still be
    // saved by hand.
    Result<bool> recover();

    // A chart made from another format opens as an untitled chart with
    // unsaved changes, so that saving it asks for a name; its song, when it
    // has one, goes with it and is kept when it is saved.
    void importChart(const Chart &chart, const std::optional<ChartSong> &song);

    // The program ends normally: the recovery file goes.
    void end();

    // The player kind the song dialog accepted last, kept from one dialog to
    // the next for as long as the editor runs.
    int lastPlayerKind() const { return m_lastPlayerKind; }
    void setLastPlayerKind(int kind) { m_lastPlayerKind = kind; }

Q_SIGNALS:
    // Another chart is open: New, Open, recover, import.
    void chartReplaced();
    // The chart has been written to its file, which it is now named after.
    void saved();
    void recentFilesChanged(const QStringList &files);
    // Something went wrong on the side that the user must hear of: the
    // recovery file could not be written, a song could not be kept.
    void problem(const QString &text);

private:
    // The file as it was when the chart was opened from it or saved to it.
    struct DiskStamp
    {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QByteArray digest;
        bool operator==(const DiskStamp &) const = default;
    };
    static std::optional<DiskStamp> stampOf(const QString &path);
    void stampFile(const QString &path);
    // Where Save writes: the chart's file, another name when it changed on
    // disk and the user says so; Cancelled when a question is turned down.
    Result<QString> savePath();

    std::optional<QString> askChartPath(bool forSaving);
    bool nameUntitledChart();
    Result<void> write(const QString &path, const LongRunner &run);
    void takeChart(const Chart &chart, const QString &path, UndoableChartDocument::Saved saved);
    void chartSaved();
    void rememberRecent(const QString &path);

    Prompt &m_prompt;
    const Clock &m_clock;
    QString m_settingsFile;
    UndoableChartDocument m_document;
    Autosave *m_autosave;
    ChartPlayback *m_playback;
    QString m_dialogFileName; // the file dialog remembers its last file
    int m_lastPlayerKind = 0;
    std::optional<DiskStamp> m_stamp;
};

} // namespace Voske
