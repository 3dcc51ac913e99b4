/*
 * Gives contract types their captions, composes contract codes and cuts from a code the part that
 * names its documents.
 */
#include "TipusContractes.h"

#include <QHash>

QString TitolContracte(const QString& tipus)
{
    static const QHash<QString, QString> titols = {
        {"FQS", "Facultativo Proporcional"},
        {"FAY", "Facility"},
        {"FXL", "Facultativo No Proporcional"},
        {"CQS", "Contrato Proporcional Cuota Parte"},
        {"CSP", "Contrato Proporcional Surplus"},
        {"CXL", "Contrato No Proporcional Excess of Loss"},
        {"CSL", "Contrato No Proporcional Stop Loss"},
    };
    return titols.value(tipus, titols.value("FQS"));
}

QString ComponCodiContracte(const PartsCodiContracte& p)
{
    const QChar zero('0');
    // The widths are minimums: risk 42 becomes 0000042, but one of eight digits is written whole.
    return p.origen.trimmed() + '-' + p.ram.trimmed() + '/' +
           QString("%1").arg(p.risc, 7, 10, zero) + '/' + QString::number(p.any).right(2) + '/' +
           QString("%1").arg(p.tram, 2, 10, zero) + '-' + p.tipus;
}

QString CodiDocumentContracte(const QString& codiContracte)
{
    // In ESP-IN/0000042/24/01-FQS the first "-" is at 3, the "/" after it at 6 and the last "-" at
    // 20, so 13 characters are taken from position 7.
    const qsizetype ram = codiContracte.indexOf('-');
    const qsizetype inici = ram < 0 ? -1 : codiContracte.indexOf('/', ram);
    const qsizetype tipus = codiContracte.lastIndexOf('-');
    // A code with a single "-", or with no "/" after the first one, has no such stretch and falls
    // back on fixed positions.
    if (inici < 0 || tipus <= inici) return codiContracte.mid(7, 13);
    return codiContracte.mid(inici + 1, tipus - inici - 1);
}
