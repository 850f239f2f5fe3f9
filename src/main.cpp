#include <QApplication>
#include <QIcon>

#include "app.h"
#include "data/database/database_helper.h"
#include "providers/provider_scope.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kestova");
    QApplication::setApplicationName("Kestova");
    QApplication::setApplicationVersion(QStringLiteral(KESTOVA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(KESTOVA_ASSETS_DIR "/images/app_icon.png")));

    // The Qt SQLite driver is built in; the helper opens the file lazily on its own thread.
    DatabaseHelper database;
    ProviderScope scope(database);
    KestovaApp root(scope);
    root.start();
    return app.exec();
}
