#include "ProvaContractes.h"

#include "contracts/frmCapcalera.h"

#include <QTest>

void creaContracte(Connexio& c, const Contracte& k)
{
    QStringList columnes{"Codi", "Tipus", "CodiAny", "CodiRisc"};
    QVariantList valors{k.codi, k.tipus, k.any, k.risc};
    for (const auto& [columna, valor] : k.altres) {
        columnes << columna;
        valors << valor;
    }
    const QString sql = QString("INSERT INTO CapcaComu (%1) VALUES (%2)")
                            .arg(columnes.join(", "), QStringList(columnes.size(), "?").join(", "));
    QVERIFY2(c.executaOk(sql, valors), qPrintable(c.lastError()));
}

std::unique_ptr<frmCapcalera> obreContractes(Sessio& s, const QString& tipus)
{
    auto w = std::make_unique<frmCapcalera>(s);
    w->TipusContracte = tipus;
    w->show();
    return w;
}
