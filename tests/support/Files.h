#pragma once

#include <QByteArray>
#include <QString>

namespace Voske {
struct Chart;
}

namespace Voske::Testing {

QByteArray ReadBytes(const QString &path);
void WriteBytes(const QString &path, const QByteArray &bytes);

// Saves a chart as the editor does, on 1999/11/03, without MSD-Style; fails
// the test when it cannot.
void SaveChartAsEditor(const QString &path, const Chart &chart);

} // namespace Voske::Testing

namespace Voske::Testing {

// While it lives, no file of this process may grow beyond `bytes`: a write
// past the limit fails as on a full disk (EFBIG), which needs no root and no
// special file system. Ends with the limit it found.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Sets the limit for good, as a child process does before it starts.
    static void limitThisProcess(qint64 bytes);

private:
    qint64 m_previous;
};

} // namespace Voske::Testing
