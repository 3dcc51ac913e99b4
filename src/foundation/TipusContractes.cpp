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
