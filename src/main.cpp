#include <QApplication>

#include "app.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kestova");
    QApplication::setApplicationName("Kestova");
    KestovaApp root;
    root.start();
    return app.exec();
}
