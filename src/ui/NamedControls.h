#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

namespace Voske {

// A control with its fixed object name, so it can be found by that name
// (tests, style sheets).
template<typename T>
T *MakeNamed(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A label sized to its text with its top-left corner at a pixel position.
inline QLabel *MakeLabelAt(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = MakeNamed<QLabel>(parent, name);
    label->setText(text);
    label->adjustSize();
    label->move(x, y);
    return label;
}

} // namespace Voske
