#include "base/TextLines.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Voske;

namespace {

QByteArray readFileUpTo(const QString &path, qint64 limit, qint64 skip = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(skip))
        return "cannot open";
    return ReadUpTo(file, limit);
}

} // namespace

// A file is read whole up to its limit and one byte past it (so the caller
// can tell an over-long file), from where it stands, whatever its size.
TEST(TextLinesTest, ReadUpToReadsAFileToItsEndOrOneBytePastTheLimit)
{
    QTemporaryDir dir;
    const QByteArray big(200 * 1024 + 7, 'x');
    const struct {
        QByteArray content;
        qint64 limit;
        qint64 skip;
        QByteArray expected;
    } cases[] = {
        {"", 10, 0, ""},
        {"abc", 10, 0, "abc"},
        {"abc", 3, 0, "abc"},
        {"abcd", 3, 0, "abcd"},
        {"abcdefgh", 3, 0, "abcd"},
        {"abcdefgh", 10, 5, "fgh"},
        {big, big.size(), 0, big},
        {big, 100 * 1024, 0, big.left(100 * 1024 + 1)},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("f"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        EXPECT_EQ(readFileUpTo(path, c.limit, c.skip), c.expected)
            << c.content.size() << " bytes, limit " << c.limit << ", from " << c.skip;
    }
}

// Some files tell a size of 0 and still hold text (the kernel's own files):
// they are read to their end all the same.
TEST(TextLinesTest, ReadUpToReadsAFileThatTellsNoSize)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.exists())
        GTEST_SKIP() << "no /proc here";
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    ASSERT_EQ(status.size(), 0);
    const QByteArray text = ReadUpTo(status, 1 << 20);
    EXPECT_TRUE(text.startsWith("Name:")) << text.left(40).constData();
    EXPECT_TRUE(text.endsWith('\n'));
}
