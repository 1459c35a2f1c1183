#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <utility>

namespace Voske {

// The one way windows build their frame and controls: every control keeps a
// fixed object name, so it can be found by that name (tests, style sheets).

// A window's frame: its object name, the interface look, its caption and a
// title bar with no boxes but `boxes` (Qt::WindowCloseButtonHint or none).
void SetUpWindow(QWidget *window, const char *name, const QString &caption, Qt::WindowType kind,
                 Qt::WindowFlags boxes = {});

// A control made as T(args..., parent), such as a button with its caption.
template<typename T, typename... Args>
T *MakeNamed(QWidget *parent, const char *name, Args &&...args)
{
    auto *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A control at a rectangle given in pixels.
template<typename T>
T *MakeNamedAt(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    auto *w = MakeNamed<T>(parent, name);
    w->setGeometry(x, y, width, height);
    return w;
}

// A label whose access key moves the focus to `buddy`.
inline QLabel *MakeLabel(QWidget *parent, const char *name, const QString &caption,
                         QWidget *buddy = nullptr)
{
    auto *label = MakeNamed<QLabel>(parent, name);
    label->setText(caption);
    label->setBuddy(buddy);
    return label;
}

// A label sized to its text with its top-left corner at a pixel position.
inline QLabel *MakeLabelAt(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = MakeLabel(parent, name, text);
    label->adjustSize();
    label->move(x, y);
    return label;
}

// A push button that leaves Enter alone: Enter typed in a box presses no
// button but the one a window makes default itself.
template<typename Button = QPushButton>
Button *MakeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = MakeNamed<Button>(parent, name);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

} // namespace Voske
