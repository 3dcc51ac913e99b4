#include "Referencies.h"

#include "db/Connexio.h"
#include "db/Esquema.h"

#include <QRegularExpression>

namespace {

// A foreign key as the structure writes it, its columns paired in order with
// those of the table it refers to.
struct ClauReferida {
    QString taula;
    QStringList columnes, referides;
};

QStringList columnesDe(const QString& llista)
{
    QStringList out;
    for (const QString& c : llista.split(','))
        out << c.trimmed();
    return out;
}

// The keys that keep a row of `taula` from going: those that cascade the
// delete take their rows with it.
QList<ClauReferida> clausQueRefereixen(const QString& taula)
{
    static const QRegularExpression clau(R"(FOREIGN KEY \(([^)]*)\) REFERENCES (\w+) \(([^)]*)\))",
                                         QRegularExpression::CaseInsensitiveOption);
    QList<ClauReferida> out;
    for (const Taula& t : Esquema::programa().taules())
        for (const QString& r : t.restriccions) {
            const QRegularExpressionMatch m = clau.match(r);
            if (!m.hasMatch() || m.captured(2).compare(taula, Qt::CaseInsensitive) != 0 ||
                r.contains("ON DELETE CASCADE", Qt::CaseInsensitive))
                continue;
            out << ClauReferida{t.nom, columnesDe(m.captured(1)), columnesDe(m.captured(3))};
        }
    return out;
}

} // namespace

bool FilaReferida(const Failure& f)
{
    static const QStringList codis{"787", "23503"};
    return codis.contains(f.code());
}

QString MissatgeUs(const QString& taula)
{
    return "En la tabla " + taula + " hay registros que utilizan este elemento";
}

Result<QString> TaulaQueRefereix(Connexio& c, const QString& taula, const ValorColumna& valor)
{
    for (const ClauReferida& k : clausQueRefereixen(taula)) {
        QStringList condicions;
        QVariantList valors;
        for (qsizetype i = 0; i < k.columnes.size(); ++i) {
            condicions << k.columnes[i] + " = ?";
            valors << valor(k.referides.value(i));
        }
        const auto fila = c.cerca(
            "SELECT 1 FROM " + k.taula + " WHERE " + condicions.join(" AND ") + " LIMIT 1", valors);
        if (!fila) return fila.failure();
        if (fila->has_value()) return k.taula;
    }
    return QString();
}
