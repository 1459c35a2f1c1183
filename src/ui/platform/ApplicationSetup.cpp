#include "ui/platform/ApplicationSetup.h"

#include "ui/widgets/InterfaceLook.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace Voske {

void SetUpApplication(QApplication &app)
{
    // The name only: a display name would be appended by the window system to
    // every window's caption.
    QApplication::setApplicationName(QStringLiteral("voske"));

    // The desktop's style (or the one asked for), with the look all windows share.
    QApplication::setStyle(new InterfaceStyle(QStyleFactory::create(QApplication::style()->name())));

    // The standard dialogs' buttons and texts in Japanese, like the rest.
    auto *qtJapanese = new QTranslator(&app);
    if (qtJapanese->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtJapanese);
}

} // namespace Voske
