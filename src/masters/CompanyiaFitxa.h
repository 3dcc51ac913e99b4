#pragma once

#include "platform/Result.h"

#include <QObject>
#include <QString>
#include <memory>

class Connexio;
class RowSet;

// The rows the companies window shows: the list of companies and, for the one
// that is current, its contacts and its bank accounts, each in the order of
// its number. Whenever another company becomes current (or none), its
// contacts and accounts are read again; while none is current they are empty.
// The three row sets are the same for the life of the object: each reading
// runs their query again.
class FitxaCompanyies : public QObject {
    Q_OBJECT
public:
    explicit FitxaCompanyies(Connexio& c, QObject* parent = nullptr);
    ~FitxaCompanyies() override;

    // Reads the list of one kind ("" every kind) by code, its first company
    // current, and that company's contacts and accounts. A list that cannot
    // be read keeps the rows it had.
    Result<> llegeix(const QString& tipusCia);

    RowSet& cies() const { return *cies_; }
    RowSet& contactes() const { return *contactes_; }
    RowSet& comptes() const { return *comptes_; }
    // The company the contacts and accounts belong to; "" when none.
    QString codi() const { return codi_; }

    // Reads the contacts and accounts again when the current company is not
    // the one they belong to (a move, a save of a new company); the failure
    // of a read not told yet, its own or the one a move made.
    Result<> segueix();

private:
    void segueixMoviment();
    Result<> llegeixDetalls(const QString& codi);
    static Result<> llegeixDetall(RowSet& files, const QString& codi);

    std::unique_ptr<RowSet> cies_;
    std::unique_ptr<RowSet> contactes_;
    std::unique_ptr<RowSet> comptes_;
    QString codi_;
    bool llegits_ = false;
    Result<> pendent_;
};

// The current company's code; "" when the row set stands on none.
QString CodiActual(const RowSet& cies);

// How the companies window opens a company's balance summary, a window of the
// settlements (which lie above the companies and register it): the company
// as it is stored.
struct OberturaSaldoCia {
    static constexpr const char* Nom = "frmSaldoCia";
    QString CodiCompanyia, TipusCia, NomBreu;
};
