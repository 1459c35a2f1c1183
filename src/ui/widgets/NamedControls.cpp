/*
 * Sets up a window's frame: object name, shared font and screen fitting, caption, then title-bar
 * flags.
 */
#include "ui/widgets/NamedControls.h"

#include "ui/widgets/InterfaceLook.h"

namespace Voske {

void SetUpWindow(QWidget *window, const char *name, const QString &caption, Qt::WindowType kind,
                 Qt::WindowFlags boxes)
{
    window->setObjectName(QString::fromLatin1(name));
    ApplyInterfaceLook(window);
    window->setWindowTitle(caption);
    // CustomizeWindowHint drops the default title-bar buttons, leaving only those in `boxes`.
    window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | boxes);
}

} // namespace Voske
