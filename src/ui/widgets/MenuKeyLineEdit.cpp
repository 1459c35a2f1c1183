#include "ui/widgets/MenuKeyLineEdit.h"

#include <QKeyEvent>

namespace Voske {

namespace {

// Ctrl (and only Ctrl) with a letter: the keys the window's menu items use.
bool isMenuKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::ControlModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
}

} // namespace

MenuKeyLineEdit::MenuKeyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

bool MenuKeyLineEdit::event(QEvent *event)
{
    // Not claiming the key lets the window's shortcut have it.
    if (event->type() == QEvent::ShortcutOverride && isMenuKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void MenuKeyLineEdit::keyPressEvent(QKeyEvent *event)
{
    // Also while their menu items are disabled these keys neither copy, paste,
    // select nor undo here.
    const int key = event->key();
    if (isMenuKey(event) && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_A || key == Qt::Key_Z
                               || key == Qt::Key_Y)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace Voske
