#include "songinfo/NameTables.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Voske::FillNameTables();
    // The editing window arrives with the main window work; until then the
    // program shows an empty window with its title.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QUIV Step Editor - 無題"));
    window.show();
    return app.exec();
}
