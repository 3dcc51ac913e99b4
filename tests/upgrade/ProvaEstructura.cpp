/*
 * Helps the structure tests wind a database back to an older shape, read it, and reduce
 * structures, logs and messages to strings that compare easily. EstructuraAntiga rebuilds tables
 * through RecreaTaula and runs its statements through Executa. EsquemaProva and LlegeixViva mark
 * the test as failed when they cannot read, but still return a value, so the calling test goes on.
 */
#include "ProvaEstructura.h"

#include <QTest>

QString Executa(Connexio& c, const QStringList& sql)
{
    // Nothing here undoes the statements that ran before the failing one.
    for (const QString& s : sql)
        if (const Result<> fet = c.escriu(s); !fet) return fet.failure().message() + "\n" + s;
    return {};
}

QStringList RecreaTaula(Motor motor, const Taula& t)
{
    QStringList parts;
    bool identitat = false;
    for (const Columna& c : t.columnes) {
        parts << Esquema::columnaDdl(c, motor);
        identitat = identitat || c.tipus == TipusCamp::Identitat;
    }
    // SQLite declares the key of a row's own number on its column.
    for (const QString& r : t.restriccions)
        if (!(identitat && motor == Motor::SQLite && r.contains("PRIMARY KEY"))) parts << r;
    // The indexes come last because dropping a table drops its indexes too, and they need the new
    // table to exist. The rows of the old table are lost.
    return QStringList{"DROP TABLE " + t.nom,
                       "CREATE TABLE " + t.nom + " (" + parts.join(", ") + ")"} +
           t.indexs;
}

namespace {

// The program's table as an older version had it: without one constraint.
QStringList recreaSense(Motor motor, const QString& taula, const QString& restriccio)
{
    // Edits a copy, so the program's schema keeps its constraint. Any constraint whose text
    // contains the given name is left out.
    Taula t = *Esquema::programa().taula(taula);
    t.restriccions.removeIf([&](const QString& r) { return r.contains(restriccio); });
    return RecreaTaula(motor, t);
}

} // namespace

QString EstructuraAntiga(Connexio& c)
{
    // Its code of the same type as the contract code it refers to.
    const QString codi = c.motor() == Motor::SQLite ? "TEXT COLLATE NOCASE" : "citext";
    // The tables are rebuilt before rows go in, as rebuilding empties them. Parents precede
    // children: C1 enters CapcaComu before ProvaViva refers to it, and R1 and sub-agent 7 exist
    // before the SubAgentsColocacio row that names both.
    return Executa(
        c, recreaSense(c.motor(), "Capitals", "PK_Capitals") +
               recreaSense(c.motor(), "SubAgentsColocacio", "FK_SubAgentsColocacio_1") +
               QStringList{
                   "DROP INDEX IX_MovimentsEconomics_1",
                   "CREATE TABLE ProvaViva (Codi " + codi +
                       " NOT NULL, Num integer NOT NULL, "
                       "CONSTRAINT PK_ProvaViva PRIMARY KEY (Codi, Num), CONSTRAINT FK_ProvaViva_1 "
                       "FOREIGN KEY (Codi) REFERENCES CapcaComu (Codi))",
                   "CREATE INDEX IX_ProvaViva_1 ON ProvaViva (Num)",
                   "INSERT INTO CapcaComu (Codi) VALUES ('C1')",
                   "INSERT INTO ProvaViva (Codi, Num) VALUES ('C1', 1)",
                   "INSERT INTO Capitals (Codi, NumCapital, Concepte) VALUES ('C1', 1, 'Un')",
                   "INSERT INTO Capitals (Codi, NumCapital, Concepte) VALUES ('C1', 2, 'Dos')",
                   "INSERT INTO SubAgents (CodiSubAgent) VALUES (7)",
                   "INSERT INTO ColocacioComu (Codi, CodiReasseguradora) VALUES ('C1', 'R1')",
                   "INSERT INTO SubAgentsColocacio (Codi, CodiReasseguradora, CodiSubAgent) VALUES "
                   "('C1', 'R1', 7)"});
}

Esquema EsquemaProva(const QString& text)
{
    Esquema e;
    if (const Result<> llegit = e.carrega(text); !llegit)
        QTest::qFail(qPrintable(llegit.failure().text()), __FILE__, __LINE__);
    return e;
}

EstructuraBD LlegeixViva(Connexio& c)
{
    const Result<EstructuraBD> e = EstructuraBD::llegeix(c);
    if (!e) QTest::qFail(qPrintable(e.failure().message()), __FILE__, __LINE__);
    return e ? *e : EstructuraBD{};
}

QStringList Empremta(const EstructuraBD& e)
{
    QStringList out;
    for (const TaulaEstructura& t : e.taules) {
        QStringList columnes;
        // A not-null column Codi of type text and size 10 becomes "codi text 10 1". Columns keep
        // their order, so a moved column changes the line, while the tables are sorted at the end
        // and their order does not count.
        for (const Columna& c : t.taula.columnes)
            columnes << c.nom.toLower() + ' ' + t.detall(c.nom).tipus +
                            QString(" %1 %2").arg(c.mida).arg(c.notNull);
        out << t.nom().toLower() + ": " + columnes.join(", ") + "; " +
                   ClausComparables(t).join(", ");
    }
    out.sort();
    return out;
}

QStringList LiniesError(const QStringList& log)
{
    QStringList out;
    for (const QString& l : log)
        if (l.trimmed().startsWith("Error: ")) out << l;
    return out;
}

QString SenseMotius(const QString& llista)
{
    QStringList out;
    // The line made from an empty reason serves as the prefix, so its wording stays in LiniaMotiu
    // alone.
    for (const QString& l : llista.split('\n'))
        if (!l.startsWith(LiniaMotiu({}).trimmed())) out << l;
    return out.join('\n');
}

QStringList Motius(const QString& llista)
{
    // Trimming removes the blank after the prefix, so it is put back to be cut off with it.
    const QString prefix = LiniaMotiu({}).trimmed() + ' ';
    QStringList out;
    for (const QString& l : llista.split('\n'))
        if (l.startsWith(prefix)) out << l.mid(prefix.size());
    return out;
}
