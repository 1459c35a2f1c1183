#pragma once

#include <QFont>
#include <QProxyStyle>

class QWidget;

namespace Voske {

// The one font of every window: controls have fixed sizes, so their text must
// not follow the desktop's font. A Japanese proportional gothic, 9 points.
QFont InterfaceFont();

// Gives a window, before its controls are made, the interface font, and
// keeps it on its screen whenever it is shown (KeepOnScreen).
void ApplyInterfaceLook(QWidget *window);

// The look every window shares, over the desktop's own style: a checked
// toggle button reads as pressed at a glance (filled with the highlight), and
// a read-only text box shows the window's colour instead of an input field's.
class InterfaceStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

} // namespace Voske
