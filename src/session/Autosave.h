#pragma once

#include "base/FileWrite.h"
#include "session/RecoverySlots.h"

#include <QObject>
#include <QString>

class QTimer;

namespace Voske {

class ChartDocument;
class Clock;

// Writes the open chart to this editor's recovery file a minute after it
// changes, so a crash loses at most a minute of work. The timer runs only
// while there is a change not yet written, so an idle editor never wakes. The file
// goes when the chart is saved, replaced or the program ends normally. Each
// running editor has its own file, so none offers another's live work.
class Autosave : public QObject
{
    Q_OBJECT

public:
    Autosave(ChartDocument &document, const Clock &clock, const QString &recoveryDirectory,
             QObject *parent = nullptr);

    QString recoveryPath() const { return m_slots.ownPath(); }
    void setInterval(int milliseconds);
    // A change waits to be written.
    bool isPending() const;

    // Writes now when the chart has unsaved changes; true when it wrote. A
    // failed write is tried again a minute later.
    bool saveNow();
    // The chart no longer needs its recovery file.
    void discard();

    // A recovery file left by an editor that ended abnormally, held for this
    // one until dropOrphan(); empty when there is none.
    QString claimOrphan() { return m_slots.claimOrphan(); }
    // Removes it: it is offered only once.
    void dropOrphan() { m_slots.dropOrphan(); }

Q_SIGNALS:
    // The first write that fails after one that did not (or after the
    // start): the file and the reason. Later failures in a row stay quiet.
    void failed(const QString &error);

private:
    void changed();
    void report(const Result<void> &failure);

    ChartDocument &m_document;
    const Clock &m_clock;
    QString m_directory;
    RecoverySlots m_slots;
    QTimer *m_timer;
    bool m_failing = false;
};

} // namespace Voske
