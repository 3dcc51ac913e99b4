#pragma once

class QApplication;

// The program's start: from the workstation check to the main window.
namespace Inici {
int executa(QApplication& app);
}
