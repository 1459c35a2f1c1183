#include "ui/platform/ApplicationSetup.h"

#include "ui/widgets/InterfaceLook.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace Voske {

namespace {
QTranslator *g_qtJapanese = nullptr;
}

void SetUpApplication(QApplication &app)
{
    // The name only: a display name would be appended by the window system to
    // every window's caption.
    QApplication::setApplicationName(QStringLiteral("voske"));

    // The desktop's style (or the one asked for), with the look all windows share.
    QApplication::setStyle(new InterfaceStyle(QStyleFactory::create(QApplication::style()->name())));

    UseLanguage(app, Language::Japanese);
}

bool UseLanguage(QApplication &app, Language language, const QStringList &directories)
{
    const bool found = InstallTranslation(
        app, language,
        directories.isEmpty() ? TranslationDirectories(QApplication::applicationDirPath())
                              : directories);
    // The standard dialogs' buttons and texts in Japanese, like the rest; in
    // English they need no translation.
    const bool japanese = ShownLanguage() == Language::Japanese;
    if (japanese && !g_qtJapanese) {
        g_qtJapanese = new QTranslator(&app);
        if (g_qtJapanese->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                               QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(g_qtJapanese);
    } else if (!japanese && g_qtJapanese) {
        QApplication::removeTranslator(g_qtJapanese);
        delete g_qtJapanese;
        g_qtJapanese = nullptr;
    }
    return found;
}

} // namespace Voske
