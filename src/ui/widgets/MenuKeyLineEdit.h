#pragma once

#include <QLineEdit>

namespace Voske {

// A one-line text box that leaves Ctrl+letter keys to the window's menu: on
// the main window Ctrl+C, Ctrl+V and Ctrl+A are menu commands, not clipboard
// or selection keys. Copying and pasting stay possible through the box's
// context menu.
class MenuKeyLineEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit MenuKeyLineEdit(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace Voske
