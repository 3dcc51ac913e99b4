#pragma once

#include "db/Import.h"
#include "db/RowSet.h" // for the property tDades

#include <QDialog>
#include <QHash>
#include <QVariantMap>
#include <functional>

class Sessio;

// An editor of a contract's detail tab as the contract window opens it, by
// its opening: it takes every member any of those editors has, records the
// members of each opening under the editor's name and, instead of showing
// itself, runs the test's step on the row set it was handed.
class EditorFals : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TipusTreball MEMBER TipusTreball)
    Q_PROPERTY(QString CodiContracte MEMBER CodiContracte)
    Q_PROPERTY(RowSet* tDades MEMBER tDades)
    Q_PROPERTY(double ColocacioMaxima MEMBER ColocacioMaxima)
    Q_PROPERTY(bool TeMoviments MEMBER TeMoviments)
    Q_PROPERTY(Import SumaAssegurada MEMBER SumaAssegurada)
    Q_PROPERTY(Import PrimaTotal MEMBER PrimaTotal)
    Q_PROPERTY(double Colocat MEMBER Colocat)
    Q_PROPERTY(QString CodiCedent MEMBER CodiCedent)
    Q_PROPERTY(QString CodiDovrel MEMBER CodiDovrel)
    Q_PROPERTY(int DiesPPW MEMBER DiesPPW)
    Q_PROPERTY(int TipusLiquidacio MEMBER TipusLiquidacio)
    Q_PROPERTY(bool Negociacions MEMBER Negociacions)
public:
    using QDialog::QDialog;

    int TipusTreball = 0;
    QString CodiContracte;
    RowSet* tDades = nullptr;
    double ColocacioMaxima = -1;
    bool TeMoviments = false;
    Import SumaAssegurada;
    Import PrimaTotal;
    double Colocat = -1;
    QString CodiCedent;
    QString CodiDovrel;
    int DiesPPW = -1;
    int TipusLiquidacio = -1;
    bool Negociacions = true;

    int exec() override;

    // Registers it for the opening of each editor of the contract window's
    // tabs, but the dictionary's.
    static void registra();
    // What each opening was handed, by editor name, in order.
    static QHash<QString, QList<QVariantMap>> obertures;
    // Run on each opening: by default nothing.
    static std::function<void(EditorFals&)> pas;
};
