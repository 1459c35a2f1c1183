/*
 * Keeps the autosave recovery file: a marker line carrying the chart's file name, then the chart
 * in plain notation as code page 932 with CR LF ends. Reading checks the marker, decodes the name
 * and hands the whole buffer to ReadChart.
 */
#include "formats/juv/RecoveryFile.h"

#include "formats/juv/ChartFile.h"
#include "base/Paths.h"
#include "base/Cp932.h"
#include "base/Platform.h"

#include <QBuffer>
#include <QFile>

namespace Voske {

namespace {

// The file name is kept as UTF-8 in base64, so any path survives the code page.
const QByteArray Marker = "VOSKE-RECOVERY ";

} // namespace

Result<void> WriteRecoveryFile(const QString &path, const Chart &chart,
                               const QString &fileName, const Clock &clock)
{
    QByteArray bytes = Marker + fileName.toUtf8().toBase64() + "\r\n";
    for (const QString &line : ChartFileLines(chart, false, clock))
        bytes += ToCp932(line) + "\r\n";
    return ReplaceFile(path, bytes);
}

Result<RecoveredChart> ReadRecoveryFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFailure(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileFailure(path, file.errorString());
    // Base64 holds no CR, so the first CR ends the name.
    const qsizetype end = bytes.indexOf('\r');
    if (!bytes.startsWith(Marker) || end < 0)
        return FileFailure(path, QStringLiteral("No chart could be recovered from it"));

    RecoveredChart recovered;
    recovered.fileName = QString::fromUtf8(
        QByteArray::fromBase64(bytes.mid(Marker.size(), end - Marker.size())));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    NullProgress progress;
    // An empty header keeps nothing of the open chart; the marker line is read along with the
    // chart.
    recovered.chart = ReadChart(buffer, ChartHeader{}, progress);
    return recovered;
}

} // namespace Voske
