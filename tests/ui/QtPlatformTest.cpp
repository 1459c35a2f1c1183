/*
 * Tests QtPrompt in two ways. The first checks the conversion of a filter written as alternating
 * caption|patterns pairs into a Qt name filter. The second opens a real file dialog from such a
 * filter and checks that its type box shows the pattern once while files of either case are
 * listed. The second test arms its timer before calling openFile, because openFile blocks inside
 * the modal dialog until the timer's lambda rejects it.
 */
#include "support/Files.h"
#include "ui/platform/QtPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

TEST(QtPromptTest, FilterShowsItsPatternOnceAndMatchesBothCases)
{
    // Patterns split on ';' become space-separated; a lower-case copy is added only where it
    // differs, so "*.bmp" and "x.exe" gain none while "*.JPG" gains "*.jpg".
    const struct { const char *given; const char *qt; } cases[] = {
        {"QUIV ステップファイル(*.JUV)|*.JUV",
         "QUIV ステップファイル (*.JUV) (*.JUV *.juv)"},
        {"QUIV(QUIV.EXE)|QUIV.EXE", "QUIV (QUIV.EXE) (QUIV.EXE quiv.exe)"},
        {"A|*.bmp;*.JPG|B|x.exe", "A (*.bmp *.JPG) (*.bmp *.JPG *.jpg);;B (x.exe) (x.exe)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtPrompt::toQtFilter(QString::fromUtf8(c.given)), QString::fromUtf8(c.qt))
            << c.given;
}

TEST(QtPromptTest, OpenDialogListsChartsOfEitherCaseUnderOneShownPattern)
{
    QTemporaryDir dir;
    for (const char *name : {"upper.JUV", "lower.juv", "other.txt"})
        WriteBytes(dir.filePath(name), "#Title x\r\n");
    QString shown;
    int listed = -1;
    // A zero-delay timer fires only once the modal dialog's own event loop runs, that is, from
    // inside openFile.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->findChild<QComboBox *>("fileTypeCombo")->currentText();
        auto *view = dialog->findChild<QListView *>("listView");
        // The directory model fills asynchronously; two rows means upper.JUV and lower.juv, with
        // other.txt left out.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 5000));
        listed = view->model()->rowCount(view->rootIndex());
        dialog->reject();
    });
    FileDialogRequest request;
    request.title = QStringLiteral("QUIVファイルを開く");
    request.filter = QStringLiteral("QUIV ステップファイル(*.JUV)|*.JUV");
    request.fileName = dir.filePath("upper.JUV");
    request.mustExist = true;
    QtPrompt prompt;
    // The lambda rejected the dialog, so no file comes back.
    EXPECT_FALSE(prompt.openFile(request));
    EXPECT_EQ(shown, QStringLiteral("QUIV ステップファイル (*.JUV)"));
    EXPECT_EQ(listed, 2);
}
