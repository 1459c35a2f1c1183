/*
 * Checks the skin painter against two skins that SetUp builds on disk before each test. The Full
 * skin has every picture present. The Broken skin's pictures cannot load and its Style values are
 * empty. Each test applies a skin name and reads back pixmaps, palette colours and the values
 * returned for the preview. It checks that pictures load by their content, and that an empty,
 * broken or absent skin falls back to no picture, built-in arrows and WindowTextColor.
 */
#include "support/SkinFixture.h"

#include "settings/SettingsFile.h"
#include "support/Files.h"
#include "ui/widgets/SkinPainter.h"

#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// The painter's colour is checked through each widget's WindowText palette role, which lines and
// labels both carry.
QColor textColor(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

bool hasPicture(const QLabel *image)
{
    // A label with no pixmap set, or a null one, counts as having no picture.
    return !image->pixmap().isNull();
}

// The shape of the main window's own image and line controls.
struct PictureWidget : QWidget
{
    QPixmap picture;
    void setPicture(const QPixmap &p) { picture = p; }
};

struct ColorLine : QWidget
{
    QColor color;
    void setColor(const QColor &c) { color = c; }
};

} // namespace

class SkinPainterTest : public ::testing::Test
{
protected:
    SkinFixture fx;

    void SetUp() override
    {
        // The three numbers become the colour (255, 128, 7) that the tests expect, so a red of 300
        // comes out as 255. The third name, the Left arrow at 48 pixels, is the tallest arrow and
        // sets the preview row height.
        SkinDefinition full{"main.BMP", "prev.JPE", "left.ico", "back.CUR", "front.ico",
                            "right.ico", "300", "128", "7", "Full", "me", "all pictures"};
        fx.makeSkin("Full", &full);
        // Extensions are mixed in case, JPG content sits in a .JPE file, and every size is
        // distinct, so each loaded picture can be told apart by its size alone.
        fx.writePicture("Full", "main.BMP", "BMP", {40, 30}, Qt::blue);
        fx.writePicture("Full", "prev.JPE", "JPG", {20, 10}, Qt::green);
        fx.writePicture("Full", "left.ico", "ICO", {48, 48});
        fx.writePicture("Full", "back.CUR", "CUR", {32, 32});
        fx.writePicture("Full", "front.ico", "ICO", {16, 16});
        fx.writePicture("Full", "right.ico", "ICO", {32, 32});

        // Pictures that do not load, Style keys missing.
        SkinDefinition broken{"vector.wmf", "notes.bmp", "", "gone.ico", "", "", "", "", "",
                              "", "", ""};
        // The empty names, and gone.ico, which is never written, give nothing to load.
        fx.makeSkin("Broken", &broken);
        // Neither file holds picture data that LoadPicture accepts; the first test expects both to
        // load as null.
        WriteBytes(JoinPath(fx.skinDir("Broken"), "vector.wmf"), "\xd7\xcd\xc6\x9a junk");
        WriteBytes(JoinPath(fx.skinDir("Broken"), "notes.bmp"), "not a picture");
    }
};

TEST_F(SkinPainterTest, PicturesLoadByContentAndFailuresGiveNoPicture)
{
    // An empty QSize() is invalid and marks a case that must give a null pixmap, whose size is (0,
    // 0).
    const struct { const char *file; QSize size; } cases[] = {
        {"main.BMP", {40, 30}}, {"prev.JPE", {20, 10}}, {"left.ico", {48, 48}},
        {"back.CUR", {32, 32}}, {"gone.ico", {}}, {"", {}},
    };
    for (const auto &c : cases) {
        // gone.ico is looked up in Full, where it does not exist, and the empty name joins to the
        // directory itself; both must give no picture.
        const QPixmap p = LoadPicture(JoinPath(fx.skinDir("Full"), c.file));
        EXPECT_EQ(p.size(), c.size.isValid() ? c.size : QSize(0, 0)) << c.file;
    }
    EXPECT_TRUE(LoadPicture(JoinPath(fx.skinDir("Broken"), "vector.wmf")).isNull());
    EXPECT_TRUE(LoadPicture(JoinPath(fx.skinDir("Broken"), "notes.bmp")).isNull());
}

TEST_F(SkinPainterTest, MainWindowTakesBackgroundAndColourOfTheChosenSkin)
{
    // Each row gives the skin name, whether the background should load, and the colour that every
    // passed line and label should take.
    const struct {
        const char *skin; bool picture; QColor color;
    } cases[] = {
        {"Full", true, QColor(255, 128, 7)},
        {"Broken", false, QColor(0, 0, 0)},  // nothing loads, Style missing: black
        {"Gone", false, QColor(0, 0, 0)},    // directory removed since it was chosen
        {"", false, WindowTextColor()},      // no skin
    };
    QWidget window;
    auto *imgBack = new QLabel(&window);
    QList<QWidget *> lines;
    for (int i = 0; i < 12; ++i) {
        auto *line = new QFrame(&window);
        line->setFrameShape(QFrame::HLine);
        lines << line;
    }
    QList<QLabel *> labels{new QLabel("ステップ(&L)", &window), new QLabel("小節(&A)", &window),
                           new QLabel("拍子パターン(&R)", &window)};
    const QColor vertical(1, 2, 3);
    for (int i = 9; i < 12; ++i) {
        QPalette p = lines[i]->palette();
        p.setColor(QPalette::WindowText, vertical);
        lines[i]->setPalette(p);
    }

    // The second call drives these plain types through setPicture and setColor, checking that the
    // painter works on controls other than QLabel and palettes.
    auto *image = new PictureWidget;
    image->setParent(&window);
    QList<ColorLine *> colorLines;
    for (int i = 0; i < 9; ++i) {
        colorLines << new ColorLine;
        colorLines.last()->setParent(&window);
    }

    // The same widgets go through all four skins in turn, so each case also shows that a failing
    // skin clears the picture and colour the previous skin set.
    for (const auto &c : cases) {
        ApplySkinToMainWindow(fx.root(), c.skin, imgBack, lines.mid(0, 9), labels);
        ApplySkinToMainWindow(fx.root(), c.skin, image, colorLines, {});
        EXPECT_EQ(hasPicture(imgBack), c.picture) << c.skin;
        EXPECT_EQ(image->picture.isNull(), !c.picture) << c.skin;
        for (ColorLine *line : colorLines)
            EXPECT_EQ(line->color, c.color) << c.skin;
        // Scaled contents stays on for every skin, including those with no picture.
        EXPECT_TRUE(imgBack->hasScaledContents());
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(textColor(lines[i]), c.color) << c.skin << " Lin " << i;
        for (QLabel *label : labels)
            EXPECT_EQ(textColor(label), c.color) << c.skin;
        // lines[9] never reaches the painter, so it keeps the colour set above.
        EXPECT_EQ(textColor(lines[9]), vertical);
    }
}

TEST_F(SkinPainterTest, PreviewTakesBackgroundArrowsOnBothSidesRowHeightAndLineColour)
{
    QWidget window;
    auto *background = new QLabel(&window);
    std::array<QLabel *, 4> side1, side2;
    for (int i = 0; i < 4; ++i) {
        side1[i] = new QLabel(&window);
        side2[i] = new QLabel(&window);
        // Arrow labels start at 32 by 32, so the size check below shows they are resized to each
        // picture.
        side1[i]->resize(32, 32);
        side2[i]->resize(32, 32);
    }

    // Both sides receive the same four arrows, in the order left, back, front, right, as the
    // expected sizes 48, 32, 16, 32 show.
    PreviewSkin s = ApplySkinToPreview(fx.root(), "Full", background, side1, side2);
    EXPECT_EQ(background->pixmap().size(), QSize(20, 10));
    const QSize sizes[4] = {{48, 48}, {32, 32}, {16, 16}, {32, 32}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(side1[i]->pixmap().size(), sizes[i]) << i;
        EXPECT_EQ(side2[i]->pixmap().size(), sizes[i]) << i;
        EXPECT_EQ(side1[i]->size(), sizes[i]) << i;  // shown at its own size
    }
    // The row height follows the 48-pixel Left arrow, and the line colour turns red 300 into 255
    // just as the main window does.
    EXPECT_EQ(s.arrowHeight, 48);
    EXPECT_EQ(s.lineColor, QColor(255, 128, 7));

    // A skin without a usable Left arrow keeps the built-in row height and
    // shows no arrows at all where its pictures do not load.
    s = ApplySkinToPreview(fx.root(), "Broken", background, side1, side2);
    EXPECT_FALSE(hasPicture(background));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(hasPicture(side1[i]) || hasPicture(side2[i])) << i;
    // 32 is the size of the built-in arrows checked below.
    EXPECT_EQ(s.arrowHeight, 32);
    EXPECT_EQ(s.lineColor, QColor(0, 0, 0));

    s = ApplySkinToPreview(fx.root(), "", background, side1, side2);
    EXPECT_FALSE(hasPicture(background));
    // Each panel's int value is its index into both side arrays.
    for (ArrowPanel panel : AllArrowPanels) {
        const int i = int(panel);
        EXPECT_EQ(BuiltInArrow(panel).size(), QSize(32, 32)) << i;
        EXPECT_EQ(side1[i]->pixmap().toImage(), BuiltInArrow(panel).toImage()) << i;
        EXPECT_EQ(side2[i]->pixmap().toImage(), BuiltInArrow(panel).toImage()) << i;
    }
    EXPECT_EQ(s.arrowHeight, 32);
    EXPECT_EQ(s.lineColor, WindowTextColor());
}
