#include "app/avvio.h"
#include "app/immagini.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELTRANE"));
    QApplication::setApplicationVersion(QStringLiteral(VELTRANE_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(modVeltrane::iconaProgramma());
    // Italian program: decimal comma and Italian captions of the standard dialogs.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator traduzioni;
    if (traduzioni.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzioni);
    // The program ends when the start screen is declined or the main window
    // closes, never because a window happens to be the last one shown.
    QApplication::setQuitOnLastWindowClosed(false);
    modVeltrane::Main();
    return QApplication::exec();
}
