#include "Inici.h"

#include <QApplication>
#include <QMainWindow>

namespace Inici {

int executa(QApplication& app)
{
    QMainWindow main;
    main.setWindowTitle("Dovrel");
    main.resize(1024, 768);
    main.show();
    return app.exec();
}

} // namespace Inici
