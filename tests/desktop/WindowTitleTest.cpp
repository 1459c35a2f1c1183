/*
 * Opens each window that EveryWindow lists, one at a time, and checks its title twice: once as Qt
 * holds it, and once as the X server holds it in the _NET_WM_NAME property, which it reads by
 * running xprop. The test skips on any platform other than xcb, and when xprop is not on the path.
 */
#include "ui/EveryWindow.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace Voske::Testing;

namespace {

// The window's title as the window manager reads it, or empty.
QString netWmName(const QString &xprop, WId window)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Sets xprop's locale so that its output matches the UTF-8 decoding below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(xprop, {QStringLiteral("-id"), QString::number(window), QStringLiteral("-notype"),
                          QStringLiteral("_NET_WM_NAME")});
    // An xprop that hangs or fails to start gives an empty title after ten seconds, and the
    // caller's wait treats that as not named yet.
    if (!process.waitForFinished(10000))
        return QString();
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // Matches only output that is one whole line of the form _NET_WM_NAME = "…". Any other output,
    // such as a report that the property is not set yet, gives an empty title.
    static const QRegularExpression value(QStringLiteral("^_NET_WM_NAME = \"(.*)\"$"));
    const QRegularExpressionMatch m = value.match(out);
    if (!m.hasMatch())
        return QString();
    QString title = m.captured(1);
    title.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"),
                                                                       QStringLiteral("\\"));
    return title;
}

} // namespace

TEST(WindowTitleTest, TheWindowSystemSeesEachCaptionAlone)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "no X server";
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty())
        GTEST_SKIP() << "xprop is not installed";

    EveryWindow every;
    for (const EveryWindow::Entry &entry : every.entries()) {
        std::unique_ptr<QWidget> window = entry.make();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << entry.name.toStdString();
        EXPECT_EQ(window->windowTitle(), entry.caption) << entry.name.toStdString();
        QString seen;
        // Polls for up to five seconds until the property is non-empty, because the name can
        // arrive after the window is exposed. seen keeps the last value read for the check below.
        const bool named = QTest::qWaitFor(
            [&] { return !(seen = netWmName(xprop, window->winId())).isEmpty(); }, 5000);
        EXPECT_TRUE(named) << entry.name.toStdString();
        EXPECT_EQ(seen, entry.caption) << entry.name.toStdString();
    }
}
