/*
 * Provides file helpers for tests: reading and writing raw bytes, saving a chart through the real
 * writer with a fixed clock and no progress, and a scoped RLIMIT_FSIZE limit under which writes
 * past a size fail.
 */
#include "Files.h"

#include "Fakes.h"
#include "formats/juv/ChartFile.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace Voske::Testing {

void SaveChartAsEditor(const QString &path, const Chart &chart)
{
    FixedClock clock;
    NullProgress progress;
    // The false turns MSD-Style off, and the default FixedClock gives the date written into the
    // file.
    const Result<void> written = WriteChartFile(path, chart, false, clock, progress);
    ASSERT_TRUE(written.isOk()) << written.reason().toStdString();
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT in a void helper returns only from the helper; the calling test keeps running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace Voske::Testing

namespace Voske::Testing {

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is remembered, and only it is changed later.
    m_previous = qint64(limit.rlim_cur);
    limitThisProcess(bytes);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // The soft limit goes back while SIGXFSZ stays ignored.
    limit.rlim_cur = rlim_t(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
}

void FileSizeLimit::limitThisProcess(qint64 bytes)
{
    // The signal would end the process; ignored, the write fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes, which needs no privilege as long as it stays within the hard
    // limit.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace Voske::Testing
