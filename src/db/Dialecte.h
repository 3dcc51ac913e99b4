#pragma once

#include "db/Motor.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Pieces of SQL text that are quoted, escaped or written differently on the two
// engines. Pure functions of their arguments and of the engine.
class Dialecte {
public:
    explicit Dialecte(Motor m = Motor::SQLite)
        : motor_(m)
    {
    }
    Motor motor() const { return motor_; }

    // Column type codes understood by ValorSQL.
    enum CodiTipus : short {
        TipusLogic = 11,
        TipusData = 7,
        TipusDataHora = 135,
        TipusText = 202,
        TipusMemo = 203,
        TipusNumero = 5,
    };

    QString ObreNomCamp() const { return motor_ == Motor::SQLite ? "[" : "\""; }
    QString TancaNomCamp() const { return motor_ == Motor::SQLite ? "]" : "\""; }

    QString DataSQL(const QDateTime& moment) const;
    QString DataSQL(const QDate& dia) const;
    QString CondicioSQL(const QString& condicio, const QString& siCert,
                        const QString& siFals) const;
    QString NomCampSQL(const QString& nom, const QString& propietari = {}) const;
    // A name as the engine's catalogue holds it, quoted so that it is taken
    // exactly, capitals and all.
    QString NomCatalegSQL(QString nom) const;
    QString ValorSQL(short tipus, const QString& valor) const;

    // Functions the engines spell differently.
    QString Esquerra(const QString& expr, int n) const; // first n characters
    QString Dreta(const QString& expr, int n) const;    // last n characters
    QString Any(const QString& dataExpr) const;         // year as a number
    QString Mes(const QString& dataExpr) const;         // month as a number
    // The days from `dia` to the date `dataExpr` plus `diesExpr` whole days:
    // below 0 when that falls before `dia`, Null when either is Null. Only
    // compared with 0: a time of day in the date may make it a fraction.
    QString DiesDes(const QDate& dia, const QString& dataExpr, const QString& diesExpr) const;
    QString Concatena(const QStringList& parts) const;
    // Equality that holds for two Nulls as well.
    QString IgualNull(const QString& expr, const QString& valor = "?") const;
    // Whether a code column names no company: Null, '' and ' ' alike. A row
    // without intermediary keeps one blank in `CodiDovrel`, a bordereau may
    // keep none, and older rows a Null.
    QString SenseCodi(const QString& expr) const;
    QString AmbCodi(const QString& expr) const;
    // The code column as a read takes it: Null where SenseCodi holds, the
    // code otherwise, so that what the program tells from a value read is
    // what a condition tells (a tab or a line break is a code to both).
    QString CodiONull(const QString& expr) const;

    // What a SELECT ends with so that the rows it reads stay locked until the
    // transaction ends: " FOR UPDATE" on PostgreSQL, nothing on SQLite, whose
    // immediate transaction holds the whole file already.
    QString BloquejaFiles() const;
    // A statement that holds a lock named by its one bound value (a text)
    // until the transaction ends, so that transactions about one thing run
    // in turn; two names sharing a hash only wait for each other. Empty on
    // SQLite, whose immediate transaction holds the whole file already.
    QString BloquejaClau() const;

    // Amounts computed in a statement are rounded in it, to the four decimals
    // a stored amount holds, so that they equal the Import of the same
    // computation on both engines. ArrodoneixImport: a difference, a product by
    // a rate. SumaImports: the sum of the rows' amounts, each rounded, added
    // exactly (Null when there are none, as SUM).
    QString ArrodoneixImport(const QString& expr) const;
    QString SumaImports(const QString& expr) const;

private:
    Motor motor_;
};

// Text helpers that do not depend on the engine.
QString DoblaCometes(const QString& text);
// A text as an SQL literal: quotes doubled, NUL dropped (the C interfaces of
// both engines end a statement at a NUL).
QString TextSQL(const QString& text);
QString ComaAPunt(const QString& text);
bool ValorLogic(const QVariant& valor);
// What Dialecte::SenseCodi tells of a code the program holds: none when it
// is empty or blanks only, as the engines' TRIM takes it; a tab or a line
// break is a code.
bool EsSenseCodi(const QString& codi);
