#include "support/Fakes.h"
#include "support/Files.h"
#include "support/MainWindowFixture.h"

#include "settings/SettingsFile.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

class RecentFilesMenuTest : public MainWindowFixture
{
protected:
    QString chart(const QString &name)
    {
        const QString path = dir.filePath(name);
        if (!QFile::exists(path))
            WriteBytes(path, "#Title " + name.toUtf8() + "\r\n#Basic\r\n\r\n#001:1000\r\n");
        return path;
    }

    // Names of the visible items of the File menu from its separator on, in order.
    QStringList fileMenuEnd() const
    {
        QStringList names;
        for (QAction *a : window->findChild<QMenu *>(QStringLiteral("mnuFile"))->actions()) {
            if (a->isVisible())
                names << (a->objectName().isEmpty() ? QStringLiteral("-") : a->objectName());
        }
        return names.mid(names.indexOf(QStringLiteral("mnuFileSeparator")));
    }

    // Captions of the recent items shown, in order.
    QStringList recent() const
    {
        QStringList captions;
        for (int i = 0; i < 8; ++i) {
            auto *item = window->findChild<QAction *>(QStringLiteral("mnuFileRecent_%1").arg(i));
            if (item && item->isVisible())
                captions << item->text();
        }
        return captions;
    }

    void pick(int index)
    {
        window->findChild<QAction *>(QStringLiteral("mnuFileRecent_%1").arg(index))->trigger();
    }

    void drop(const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The drop goes where the drag entered, as the window system delivers them.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->document().fileName() == path; }, 2000));
    }
};

} // namespace

TEST_F(RecentFilesMenuTest, ChartsOpenedOrSavedComeFirstAndMissingOnesGo)
{
    open();
    EXPECT_EQ(recent(), QStringList());
    EXPECT_EQ(fileMenuEnd(), (QStringList{"mnuFileSeparator", "mnuFileExit"}));
    window.reset();

    // The command line, Save As, a drop and the Open dialog all count.
    const QString a = chart("a.JUV"), b = dir.filePath("b&c.JUV"), c = chart("c.JUV"),
                  d = chart("d.JUV");
    open(a);
    EXPECT_EQ(recent(), QStringList{"&1 " + a});
    prompt.savePaths.push_back(b);
    prompt.answers.push_back(Answer::No); // plain notation
    ui->mnuFileSaveAs->trigger();
    ASSERT_EQ(window->document().fileName(), b);
    drop(c);
    prompt.openPaths.push_back(d);
    ui->mnuFileOpen->trigger();
    const QString bShown = QString(b).replace("&", "&&");
    EXPECT_EQ(recent(), (QStringList{"&1 " + d, "&2 " + c, "&3 " + bShown, "&4 " + a}));
    EXPECT_EQ(fileMenuEnd(), (QStringList{"mnuFileSeparator", "mnuFileRecent_0",
                                          "mnuFileRecent_1", "mnuFileRecent_2", "mnuFileRecent_3",
                                          "mnuFileRecentSeparator", "mnuFileExit"}));

    // Picking one opens it and puts it first.
    pick(2);
    EXPECT_EQ(window->document().fileName(), b);
    EXPECT_EQ(recent().first(), "&1 " + bShown);

    // A file that has gone is reported as a failed read and leaves the list.
    ASSERT_TRUE(QFile::remove(a));
    const qsizetype asked = prompt.messages.size();
    prompt.answers.push_back(Answer::Ok);
    pick(3);
    ASSERT_EQ(prompt.messages.size(), asked + 1);
    // The message names the file and the reason the reader gives, in the
    // system's words as the program shows them.
    QFile gone(a);
    ASSERT_FALSE(gone.open(QIODevice::ReadOnly));
    EXPECT_EQ(prompt.messages.last().text,
              QStringLiteral("ファイル読み込みに失敗しました。\r\n") + a
                  + QStringLiteral(": cannot open for reading: ") + gone.errorString());
    EXPECT_EQ(window->document().fileName(), b);
    EXPECT_EQ(recent(), (QStringList{"&1 " + bShown, "&2 " + d, "&3 " + c}));

    // The list lives in the settings file, for the next start.
    window.reset();
    EXPECT_EQ(ReadSetting(SettingsFilePath(dir.path()), "RecentFiles", "File1"), b);
    open();
    EXPECT_EQ(recent(), (QStringList{"&1 " + bShown, "&2 " + d, "&3 " + c}));
}
