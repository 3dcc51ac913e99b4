#pragma once

#include <QObject>
#include <QString>
#include <memory>

class Connexio;
class RowSet;

// The rows the companies window shows: the list of companies and, for the one
// that is current, its contacts and its bank accounts, each in the order of
// its number. Whenever another company becomes current (or none), its
// contacts and accounts are read; while none is current they are empty.
class FitxaCompanyies : public QObject {
    Q_OBJECT
public:
    explicit FitxaCompanyies(Connexio& c, QObject* parent = nullptr);
    ~FitxaCompanyies() override;

    // Reads the list of one kind ("" every kind) by code, its first company
    // current, and that company's contacts and accounts. False, with the
    // reason in error(), when it cannot be read.
    bool llegeix(const QString& tipusCia);
    QString error() const { return error_; }

    // The list, null until read; replaced by each llegeix.
    RowSet* cies() const { return cies_.get(); }
    // Replaced whenever the current company changes.
    RowSet& contactes() const { return *contactes_; }
    RowSet& comptes() const { return *comptes_; }
    // The company the contacts and accounts belong to; "" when none.
    QString codi() const { return codi_; }

    // Reads the contacts and accounts again when the current company is not
    // the one they belong to (a move, a save of a new company).
    void segueix();

signals:
    void llistaNova();
    void detallsNous();

private:
    void llegeixDetalls(const QString& codi);
    std::unique_ptr<RowSet> obreDetall(const QString& sql, const QString& codi);

    Connexio& c_;
    std::unique_ptr<RowSet> cies_;
    std::unique_ptr<RowSet> contactes_;
    std::unique_ptr<RowSet> comptes_;
    QString codi_;
    bool llegits_ = false;
    QString error_;
};

// The current company's code; "" when the row set stands on none.
QString CodiActual(const RowSet& cies);
