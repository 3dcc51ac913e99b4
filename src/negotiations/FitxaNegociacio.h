#pragma once

#include "platform/Result.h"
#include "negotiations/OrdreLlista.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// A negotiation whose code names no stored one: deleted meanwhile.
inline const QString NegociacioInexistent = QStringLiteral("Negociación inexistente");

// One negotiation without its window: its record (Negociacions) and the three
// lists that belong to it, the placement offers (all, or one layer's), the
// linked files with their type and the follow-up actions in the order the
// user chose. The row sets live as long as the object; a list is read again
// in the same row set, so that whatever shows it keeps showing it.
class FitxaNegociacio {
public:
    // The fields the actions grid shows, in its order: the only sort fields.
    static const QStringList& CampsAccions();

    FitxaNegociacio(Connexio& c, QString codi);
    ~FitxaNegociacio();

    // Gives layer 1 to this negotiation's offers stored without one, then
    // reads the record and the files and actions. A new negotiation (empty
    // code) reads no row; a code with no stored row is NegociacioInexistent.
    Result<> obre();

    const QString& codi() const { return codi_; }
    // The key a save gave the negotiation. Under a changed code the files
    // and actions are read again (their rows held the old one); the offers
    // are read by the next llegeixColocacio.
    Result<> canviaCodi(const QString& codi);
    RowSet& capcalera() const { return *capca_; }
    RowSet& colocacio() const { return *coloc_; }
    RowSet& fitxers() const { return *fitxers_; }
    RowSet& accions() const { return *accions_; }

    // The layers the negotiation's offers hold, ascending, each once.
    Result<QList<int>> trams() const;
    // Reads the offers of one layer, or all with none, by the reinsurer's name.
    Result<> llegeixColocacio(std::optional<int> tram);
    // Reads the actions again in the present order.
    Result<> carregaAccions();
    // Another field sorts ascending, the sort field reverses (OrdreLlista);
    // takes effect at the next carregaAccions.
    void ordenaAccions(const QString& camp) { ordre_.ordena(camp); }
    const OrdreLlista& ordreAccions() const { return ordre_; }

private:
    Connexio& c_;
    QString codi_;
    std::unique_ptr<RowSet> capca_, coloc_, fitxers_, accions_;
    OrdreLlista ordre_;
};

// What the header shows of a negotiation's state, from its flags (a flag is
// set when it is neither 0 nor Null).
struct EstatNegociacio {
    enum class Etiqueta { Cap, DeadFile, DeadOffer, Portafoli };
    enum class Boto { Cap, Passa, Treu };
    Etiqueta etiqueta = Etiqueta::Cap;
    // "DEAD FILE: " or "PORTAFOLIO: " and the contract's code, "DEAD OFFER".
    QString text;
    // The portfolio button offered: "Pasar a Portafolio" or "Eliminar de Portafolio".
    Boto boto = Boto::Passa;
    // The cedent may no longer change.
    bool cedentFix = false;
};
EstatNegociacio EstatDeNegociacio(const RowSet& negociacio);

// Takes the negotiation on the current row of `capca` out of the portfolio,
// through its history, and its risk too when no other negotiation of the
// risk is left there; a negotiation with no risk changes alone. All of it or
// nothing: a failure leaves the row as stored.
Result<> TreuDePortafoli(Sessio& s, RowSet& capca);
