#include "session/RecoverySlots.h"
#include "support/Files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Voske;
using namespace Voske::Testing;

namespace {

QString lockOf(const QString &chart)
{
    return chart.left(chart.size() - 4) + ".lock";
}

void age(const QString &path, int seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
}

} // namespace

TEST(RecoverySlotsTest, RunningEditorsNeverOfferEachOthersWork)
{
    QTemporaryDir dir;
    RecoverySlots first(dir.path());
    RecoverySlots second(dir.path());
    ASSERT_FALSE(first.ownPath().isEmpty());
    ASSERT_FALSE(second.ownPath().isEmpty());
    EXPECT_NE(first.ownPath(), second.ownPath());

    WriteBytes(first.ownPath(), "live work");
    // Also when the first has run for long: its lock never grows stale by age.
    age(lockOf(first.ownPath()), 3600);
    RecoverySlots third(dir.path());
    EXPECT_TRUE(third.claimOrphan().isEmpty());
    EXPECT_NE(third.ownPath(), first.ownPath());
    EXPECT_EQ(ReadBytes(first.ownPath()), "live work");
}

TEST(RecoverySlotsTest, WorkOfAnEditorThatEndedAbnormallyIsOfferedOnceNewestFirst)
{
    QTemporaryDir dir;
    QString older, newer;
    {
        RecoverySlots a(dir.path());
        RecoverySlots b(dir.path());
        older = a.ownPath();
        newer = b.ownPath();
        WriteBytes(older, "older");
        WriteBytes(newer, "newer");
        age(older, 60);
    } // both end without removing their files, as after a crash

    RecoverySlots next(dir.path());
    // A slot with work waiting to be offered is nobody's new slot.
    EXPECT_NE(next.ownPath(), older);
    EXPECT_NE(next.ownPath(), newer);
    {
        // While one editor holds a claimed file, no other one offers it.
        ASSERT_EQ(next.claimOrphan(), newer);
        RecoverySlots meanwhile(dir.path());
        EXPECT_EQ(meanwhile.claimOrphan(), older);
    } // the other one ends without dropping its claim: the file stays
    next.dropOrphan();
    EXPECT_FALSE(QFile::exists(newer));
    EXPECT_FALSE(QFile::exists(lockOf(newer)));

    EXPECT_EQ(next.claimOrphan(), older);
    next.dropOrphan();
    EXPECT_TRUE(next.claimOrphan().isEmpty());
}

TEST(RecoverySlotsTest, ALockLeftByAProcessThatHasGoneIsNoLongerHeld)
{
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());

    QTemporaryDir dir;
    const QString chart = dir.filePath("recovery-1.JUV");
    WriteBytes(chart, "left behind");
    WriteBytes(lockOf(chart), QByteArray::number(pid) + "\nvoske\n"
                                  + QSysInfo::machineHostName().toUtf8() + "\n");
    RecoverySlots next(dir.path());
    EXPECT_EQ(next.claimOrphan(), chart);
}
