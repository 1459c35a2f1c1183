/*
 * Finds every control and menu item a main-window test drives, once, when the struct is built from
 * the window. The single controls are found by the default initializers of their fields, in
 * declaration order. The sixteen-row arrays of panel buttons are filled afterwards, in the
 * constructor body. Each lookup goes through FindNamed, so a control the window lacks adds a
 * failed expectation and leaves its field null rather than stopping construction. The struct holds
 * a reference to the window, which must outlive it.
 */
#pragma once

// The main window's controls and menu items, found by the object names they
// keep, as a test drives them like a user.

#include "support/FindNamed.h"
#include "ui/mainwindow/BarList.h"
#include "ui/widgets/MenuKeyLineEdit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>

namespace Voske::Testing {

struct MainWindowControls
{
    explicit MainWindowControls(const QObject &w)
        : window(w)
    {
        // Each of the 16 rows has one button per array, named by array and row, so row 3 of
        // chkLeft is looked up as "chkLeft_3". This body runs after every field initializer, so
        // until then the arrays hold the nulls of their {} initializers.
        for (int row = 0; row < 16; ++row) {
            const auto box = [&](const char *array) {
                return FindNamed<QPushButton>(w, QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(row));
            };
            chkLeft[row] = box("chkLeft");
            chkBack[row] = box("chkBack");
            chkFront[row] = box("chkFront");
            chkRight[row] = box("chkRight");
            chkLeft2P[row] = box("chkLeft2P");
            chkBack2P[row] = box("chkBack2P");
            chkFront2P[row] = box("chkFront2P");
            chkRight2P[row] = box("chkRight2P");
        }
    }

    // Declared before the fields that call named(), because members are initialized in declaration
    // order; placed below them, those initializers would read a reference that is not yet bound.
    const QObject &window;
    // Finds any child of type T by name in the window, for items that have no field of their own.
    template<typename T>
    T *named(const char *name) const { return FindNamed<T>(window, QLatin1String(name)); }

    BarListView *lstDisplay = named<BarListView>("lstDisplay");
    MenuKeyLineEdit *txtBar = named<MenuKeyLineEdit>("txtBar");
    QPushButton *chkStepBattle = named<QPushButton>("chkStepBattle");
    QComboBox *cboLittle = named<QComboBox>("cboLittle");
    std::array<QPushButton *, 16> chkLeft{}, chkBack{}, chkFront{}, chkRight{};
    std::array<QPushButton *, 16> chkLeft2P{}, chkBack2P{}, chkFront2P{}, chkRight2P{};
    QPushButton *cmdClrInput = named<QPushButton>("cmdClrInput");
    QPushButton *cmdLeft = named<QPushButton>("cmdLeft");
    QPushButton *cmdRight = named<QPushButton>("cmdRight");
    QPushButton *cmdMirror = named<QPushButton>("cmdMirror");
    QPushButton *opt1PSide = named<QPushButton>("opt1PSide");
    QPushButton *opt2PSide = named<QPushButton>("opt2PSide");
    QPushButton *optBothSide = named<QPushButton>("optBothSide");
    QPushButton *cmdInput = named<QPushButton>("cmdInput");
    QPushButton *cmdDelete = named<QPushButton>("cmdDelete");
    QLabel *stbProgressPanel1 = named<QLabel>("stbProgressPanel1");
    QProgressBar *prbProgress = named<QProgressBar>("prbProgress");

    QMenu *mnuStep = named<QMenu>("mnuStep");
    QMenu *mnuBar = named<QMenu>("mnuBar");
    QAction *mnuFileNew = named<QAction>("mnuFileNew");
    QAction *mnuFileOpen = named<QAction>("mnuFileOpen");
    QAction *mnuFileSave = named<QAction>("mnuFileSave");
    QAction *mnuFileSaveAs = named<QAction>("mnuFileSaveAs");
    QAction *mnuEditUndo = named<QAction>("mnuEditUndo");
    QAction *mnuEditRedo = named<QAction>("mnuEditRedo");
    QAction *mnuSongEditInfo = named<QAction>("mnuSongEditInfo");
    QAction *mnuStepBarPreview = named<QAction>("mnuStepBarPreview");
    QAction *mnuStepSlide = named<QAction>("mnuStepSlide");
    QAction *mnuStepBarCopy = named<QAction>("mnuStepBarCopy");
    QAction *mnuStepCompress = named<QAction>("mnuStepCompress");
    QAction *mnuStepConvertToCouple = named<QAction>("mnuStepConvertToCouple");
    QAction *mnuStepAbout = named<QAction>("mnuStepAbout");
    QAction *mnuBarLeft = named<QAction>("mnuBarLeft");
    QAction *mnuBarRight = named<QAction>("mnuBarRight");
    QAction *mnuBarMirror = named<QAction>("mnuBarMirror");
    QAction *mnuBarAlterVertical = named<QAction>("mnuBarAlterVertical");
    QAction *mnuBarAlterHorizontal = named<QAction>("mnuBarAlterHorizonal");
    QAction *mnuOptionQUIVBoot = named<QAction>("mnuOptionQUIVBoot");
    QAction *mnuOptionQUIVView = named<QAction>("mnuOptionQUIVView");
    QAction *mnuOptionP3XEditorBoot = named<QAction>("mnuOptionP3XEditorBoot");
    QAction *mnuOptionP3XUnlinkerBoot = named<QAction>("mnuOptionP3XUnlinkerBoot");
};

} // namespace Voske::Testing
