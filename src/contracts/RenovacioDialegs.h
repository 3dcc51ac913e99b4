#pragma once

#include <QString>

class Dialegs;
class RowSet;

// DuplicaContracte showing its refusal with the error icon: the new code, or
// empty. For windows only: logic takes the form that hands back the refusal.
QString DuplicaContracte(RowSet& capcalera, Dialegs& d, bool renova);
