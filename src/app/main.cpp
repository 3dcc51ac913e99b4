#include "app/Inici.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kelto");
    QApplication::setApplicationName("Dovrel");
    return Inici::executa(app);
}
