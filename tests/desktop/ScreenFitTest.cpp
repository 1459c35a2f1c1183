#include "ui/EveryWindow.h"

#include "settings/SettingsFile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// The controls whose text the user reads: buttons, check boxes and labels
// with a caption (pictures and empty labels are backgrounds).
bool readsText(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) != nullptr;
}

// Where the user sees a control: its rectangle in the window, cut by every
// widget it lies in (a scrolled area shows part of its contents).
QRect seenRect(const QWidget *w, const QWidget *window)
{
    QRect seen(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return seen;
}

std::string where(Language language, const EveryWindow::Entry &entry, const char *placed,
                  const QWidget *w = nullptr)
{
    std::string text = std::string(LanguageName(language)) + " " + placed + ": " + entry.name.toStdString();
    if (w)
        text += "/" + w->objectName().toStdString() + " \"" + w->property("text").toString().toStdString() + "\"";
    return text;
}

} // namespace

// Run on a 1,600 x 1,000 screen at the scales 1, 1.5 and 2 (QT_SCALE_FACTOR):
// every window lies wholly on the screen, opened where it opens and from a
// position kept on a larger screen, and its captions show whole, none over
// another. With VOSKE_SCREENSHOT_DIR set, each window's screen is kept as a
// picture there.
TEST(ScreenFitTest, EveryWindowLiesOnTheScreenWithItsCaptionsWholeAtThisScale)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "no X server";
    const QString shots = qEnvironmentVariable("VOSKE_SCREENSHOT_DIR");
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    for (const Language language : BothLanguages) {
        const LanguageScope scope(language);
        EveryWindow every;
        for (const EveryWindow::Entry &entry : every.entries()) {
            for (const char *placed : {"as opened", "kept from a larger screen"}) {
                SCOPED_TRACE(where(language, entry, placed));
                const bool kept = std::string(placed) != "as opened";
                QScreen *screen = QGuiApplication::primaryScreen();
                ASSERT_NE(screen, nullptr);
                const QRect area = screen->availableGeometry();
                // A place near the corner of a 2,560 x 1,600 desktop: kept in
                // the settings for the main window, which shows itself at its start.
                const QPoint far(area.right() + 400, area.bottom() + 300);
                const QString settings = SettingsFilePath(QFileInfo(every.chartPath()).path());
                for (const auto &[key, pixels] : {std::pair("Left", far.x()), std::pair("Top", far.y())}) {
                    EXPECT_TRUE(WriteSetting(settings, QStringLiteral("StartUp"), QLatin1String(key),
                                             kept ? QString::number(pixels * 15) : QString()));
                }
                std::unique_ptr<QWidget> window = entry.make();
                if (kept && !window->isVisible())
                    window->move(far);
                window->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
                // A window manager may frame and place the window a moment
                // after it shows. (At scale 2 the frame it reports is now and
                // then empty for a while: the window is at least its area.)
                const auto extent = [&] { return window->frameGeometry().united(window->geometry()); };
                EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(extent()); }, 3000))
                    << area.width() << "x" << area.height() << " screen, window frame at "
                    << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
                    << window->frameGeometry().width() << "x" << window->frameGeometry().height()
                    << ", its area " << window->width() << "x" << window->height()
                    << (window->isVisible() ? " shown" : " hidden");
                EXPECT_TRUE(area.contains(window->geometry()));

                QList<QWidget *> controls;
                for (QWidget *w : window->findChildren<QWidget *>()) {
                    if (w->isWindow() || !w->isVisibleTo(window.get()) || !readsText(w))
                        continue;
                    if (const std::optional<CaptionFit> fit = CaptionFitOf(w)) {
                        EXPECT_LE(fit->needed, fit->available) << where(language, entry, placed, w);
                    }
                    controls << w;
                }
                // No caption lies over another where both can be seen.
                for (qsizetype i = 0; i < controls.size(); ++i) {
                    const QRect a = seenRect(controls[i], window.get());
                    for (qsizetype j = i + 1; j < controls.size(); ++j) {
                        if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                            continue;
                        EXPECT_FALSE(a.intersects(seenRect(controls[j], window.get())))
                            << where(language, entry, placed, controls[i]) << " and "
                            << controls[j]->objectName().toStdString();
                    }
                }
                if (!shots.isEmpty() && std::string(placed) == "as opened") {
                    QTest::qWait(0);
                    screen->grabWindow(0).save(QDir(shots).filePath(
                        QStringLiteral("%1-%2-%3.png")
                            .arg(entry.name, scale, QLatin1String(LanguageName(language)))));
                }
            }
        }
    }
}
