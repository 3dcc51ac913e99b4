// The floor of the program's start-up: a bare Qt dialog shown by a program
// that does nothing else.
#include "FinestraMostrada.h"

#include <QDialog>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialeg;
    AvisaMostrada(dialeg);
}
