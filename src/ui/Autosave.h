#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace Voske {

class ChartDocument;
class Clock;

// Writes the open chart to the recovery file every minute while it has
// unsaved changes, so a crash loses at most a minute of work. The file goes
// when the chart is saved, replaced or the program ends normally.
class Autosave : public QObject
{
    Q_OBJECT

public:
    Autosave(ChartDocument &document, const Clock &clock, const QString &recoveryPath,
             QObject *parent = nullptr);

    QString recoveryPath() const { return m_path; }
    void setInterval(int milliseconds);

    // Writes now when the chart has unsaved changes; true when it wrote.
    bool saveNow();
    // The chart no longer needs its recovery file.
    void discard();

private:
    ChartDocument &m_document;
    const Clock &m_clock;
    QString m_path;
    QTimer *m_timer;
};

} // namespace Voske
