/*
 * Checks how windows look by rendering them. The low main-window buttons must show their caption
 * and underline uncut. Every caption must fit its control under a larger desktop font. Checked
 * toggle buttons and line edits must paint the expected palette colours. Windows come from
 * EveryWindow, in both languages where captions matter. DesktopFont changes the application font
 * for one scope and restores it when destroyed.
 */
#include "EveryWindow.h"

#include "ui/widgets/InterfaceLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// The desktop's font for the length of a test.
class DesktopFont
{
public:
    // Keeps the current font, so the destructor restores it even when a failed assertion ends the
    // test early.
    explicit DesktopFont(int pointSize) : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

// Pixels the caption adds to the control drawn without it: the text's ink and
// its access-key underline, counting only clearly drawn pixels.
int inkPixels(QAbstractButton *control)
{
    const QString caption = control->text();
    const QImage with = control->grab().toImage();
    // The caption is removed only for the second grab and put back right after, so the control
    // leaves as it came.
    control->setText(QString());
    const QImage without = control->grab().toImage();
    control->setText(caption);
    // A pixel counts when its red, green and blue differences add up to more than 150. Black ink
    // on light grey, 0 against 240 in each channel, adds to 720 and counts. An antialiased edge
    // differing by 20 in each channel adds to 60 and does not.
    int count = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
            if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 150)
                ++count;
        }
    return count;
}

} // namespace

TEST(InterfaceLookTest, LowControlsOfTheMainWindowShowTheirWholeCaptionAndUnderline)
{
    for (const Language language : BothLanguages) {
        const LanguageScope scope(language);
        EveryWindow every;
        // The first entry of EveryWindow is taken as the main window.
        std::unique_ptr<QWidget> window = every.entries().front().make();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        for (const char *name : {"chkStepBattle", "opt1PSide", "opt2PSide", "optBothSide", "cmdMirror"}) {
            // All five names, the chk and opt ones too, are looked up as push buttons; a null
            // result stops the test through the ASSERT.
            auto *control = window->findChild<QPushButton *>(QLatin1String(name));
            ASSERT_NE(control, nullptr) << name;
            // Enabled so that both grabs draw the caption in the enabled colour.
            control->setEnabled(true);
            for (const bool checked : {false, true}) {
                if (checked && !control->isCheckable())
                    continue;
                control->setChecked(checked);
                // The same control made tall enough for any font shows everything.
                const int shown = inkPixels(control);
                const QSize size = control->size();
                // Thirty extra pixels of height leave room for any font, so the second count is
                // the caption's whole ink. At normal size the control may lose at most two pixels
                // of it.
                control->resize(size.width(), size.height() + 30);
                const int whole = inkPixels(control);
                control->resize(size);
                EXPECT_GT(whole, 20) << name;
                EXPECT_GE(shown, whole - 2) << LanguageName(language) << " " << name
                                            << (checked ? " checked" : "");
            }
        }
    }
}

TEST(InterfaceLookTest, EveryCaptionFitsItsControlWhateverTheDesktopFont)
{
    // One larger desktop size is tried. Each window must still use InterfaceFont rather than the
    // desktop font.
    for (const int points : {12}) {
        const DesktopFont desktop(points);
        for (const Language language : BothLanguages) {
            const LanguageScope scope(language);
            EveryWindow every;
            for (const EveryWindow::Entry &entry : every.entries()) {
                std::unique_ptr<QWidget> window = entry.make();
                window->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
                EXPECT_EQ(window->font(), InterfaceFont()) << entry.name.toStdString();
                for (QWidget *w : window->findChildren<QWidget *>()) {
                    if (!w->isVisibleTo(window.get()))
                        continue;
                    // CaptionFitOf yields a value only for widgets whose caption it measures; the
                    // rest are skipped.
                    const std::optional<CaptionFit> fit = CaptionFitOf(w);
                    if (fit) {
                        EXPECT_LE(fit->needed, fit->available)
                            << LanguageName(language) << " " << points << " pt: "
                            << entry.name.toStdString() << "/" << w->objectName().toStdString()
                            << " \"" << w->property("text").toString().toStdString() << "\"";
                    }
                }
            }
        }
    }
}

TEST(InterfaceLookTest, CheckedTogglesAndReadOnlyBoxesLookTheSameInEveryWindow)
{
    EveryWindow every;
    int toggles = 0;
    for (const EveryWindow::Entry &entry : every.entries()) {
        std::unique_ptr<QWidget> window = entry.make();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            // Only visible checkable buttons are tested. Their enabled and checked states are
            // saved and put back, so later checks see each button unchanged.
            if (!button->isCheckable() || !button->isVisibleTo(window.get()))
                continue;
            const bool wasEnabled = button->isEnabled(), wasChecked = button->isChecked();
            button->setEnabled(true);
            button->setChecked(true);
            // Inside the border, beside the text: the highlight of a pressed toggle.
            const QImage image = button->grab().toImage();
            // Inside the border, above any caption.
            const QPoint inside(2, 2);
            EXPECT_EQ(image.pixelColor(inside).rgb(),
                      button->palette().color(QPalette::Highlight).rgb())
                << entry.name.toStdString() << "/" << button->objectName().toStdString();
            button->setChecked(wasChecked);
            button->setEnabled(wasEnabled);
            ++toggles;
        }
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            // Boxes under 10 pixels tall are skipped.
            if (!box->isVisibleTo(window.get()) || box->height() < 10)
                continue;
            const QImage image = box->grab().toImage();
            // The sample point lies four device pixels from the right edge at half height, scaled
            // by devicePixelRatio so it stays inside the frame on dense screens. Read-only boxes
            // must show the Window colour, editable ones Base.
            const QPoint inside(image.width() - 4 * image.devicePixelRatio(), image.height() / 2);
            const QPalette::ColorRole expected = box->isReadOnly() ? QPalette::Window : QPalette::Base;
            EXPECT_EQ(image.pixelColor(inside).rgb(), box->palette().color(expected).rgb())
                << entry.name.toStdString() << "/" << box->objectName().toStdString();
        }
    }
    // Fails if no window held a visible toggle, which would otherwise let the first loop pass
    // without checking anything.
    EXPECT_GT(toggles, 0);
}
