/*
 * Helpers for the tests of the contract window: some write rows straight to the database, and
 * others open the window or click in it. A test writes its contracts first and calls
 * obreContractes afterwards, so that the window finds them when it loads.
 */
#include "ProvaContractes.h"

#include "contracts/frmCapcalera.h"

#include <QAbstractButton>
#include <QTest>

// Joins the column names and one ? for each into the statement and binds the values in the same
// order: two columns A and B give (A, B) VALUES (?, ?).
void insereix(ProvaSessio& p, const QString& taula, const Camps& camps)
{
    QStringList columnes;
    QVariantList valors;
    for (const auto& [camp, valor] : camps) {
        columnes << camp;
        valors << valor;
    }
    p.executa(QString("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(taula, columnes.join(", "), QStringList(columnes.size(), "?").join(", ")),
              valors);
}

void clica(QWidget& w, const QString& boto)
{
    auto* b = w.findChild<QAbstractButton*>(boto);
    // A missing button is recorded as a failure under its name, but the macro returns only from
    // this helper; the calling test goes on.
    QVERIFY2(b, qPrintable(boto));
    b->click();
}

void creaContracte(Connexio& c, const Contracte& k)
{
    QStringList columnes{"Codi", "Tipus", "CodiAny", "CodiRisc"};
    QVariantList valors{k.codi, k.tipus, k.any, k.risc};
    // Added after the four fixed columns, so altres must not name one of those again.
    for (const auto& [columna, valor] : k.altres) {
        columnes << columna;
        valors << valor;
    }
    const QString sql = QString("INSERT INTO CapcaComu (%1) VALUES (%2)")
                            .arg(columnes.join(", "), QStringList(columnes.size(), "?").join(", "));
    ExecutaSQL(c, sql, valors);
}

void creaMestresCapcalera(ProvaSessio& p)
{
    p.executa("INSERT INTO Origen (Codi, NomOrigen) VALUES ('ESP', 'España')");
    p.executa("INSERT INTO Rams (CodiRam, NomRam) VALUES ('IN', 'Incendios')");
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, NomBreu, Pais) VALUES "
              "('C0001', 'C', 'Cedente', NULL), ('D0001', 'D', 'Productor', 'FR')");
    p.executa("INSERT INTO Gestors (Codi, Nom) VALUES (7, 'Ana')");
}

QList<QPair<QString, QVariant>> CapcaleraValida()
{
    // The codes ESP, IN, C0001 and 7 are those creaMestresCapcalera writes; change them in both
    // places.
    return {{"CodiOrigen", "ESP"},
            {"CodiRam", "IN"},
            {"Tram", 1},
            {"CodiCedent", "C0001"},
            {"CodiMoneda", "EU"},
            {"CodiGestor", 7},
            {"DataEfecte", QDate(2024, 1, 1)},
            {"DataVenciment", QDate(2024, 12, 31)},
            {"HoraEfecte", "00:00"},
            {"HoraVenciment", "24:00"},
            {"ClausulaPagament", 0},
            {"Ordre", 0},
            {"PrimaTotal", 0},
            {"CapitalTotal", 0}};
}

std::unique_ptr<frmCapcalera> obreContractes(Sessio& s, const QString& tipus)
{
    auto w = std::make_unique<frmCapcalera>(s);
    // Set before show, so that the window comes up on this type's contracts.
    w->TipusContracte = tipus;
    w->show();
    return w;
}
