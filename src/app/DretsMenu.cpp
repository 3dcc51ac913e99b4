/*
 * Turns a rights string into the object names of the entries and buttons to close, looking each
 * position up in a fixed table.
 */
#include "DretsMenu.h"

namespace {

// The items of each position, 1 to 12. A submenu closes with all it holds.
const QStringList ItemsPerPosicio[] = {
    {"mnuConfigLlistes"},
    {"mnuConfigUsuaris"},
    {"mnuConfigPerfils"},
    {"mnuFileCies", "cmbCies"},
    {"mnuFileBancs", "cmbBancs"},
    {"mnuFileAux"},
    {"mnuFacultativo", "mnuContractes", "cmbFQS", "cmbFXL", "cmbCQS", "cmbCSP", "cmbCXL", "cmbCSL",
     "cmbFAY"},
    {"mnuBorder", "cmbBorder"},
    {"mnuDocCartaPrimes"},
    {"mnuLiqCies", "cmbCobraments"},
    {"mnuUtilTraspasCG"},
    {"mnuConfigGeneral", "mnuConfigCompta"},
};

} // namespace

QStringList ElementsTancats(const QString& accessos)
{
    QStringList tancats;
    // Index 0 is position 1, and the shorter of table and string ends the loop: "LDE" gives only
    // mnuConfigUsuaris.
    for (int i = 0; i < int(std::size(ItemsPerPosicio)) && i < accessos.size(); ++i)
        if (accessos.at(i) == 'D') tancats << ItemsPerPosicio[i];
    return tancats;
}
