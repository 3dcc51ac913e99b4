/*
 * Manages the life of a key pair: a session opens the key store, a pair is generated or imported
 * into parell_, and exporting turns it into blobs that another session can import. Operations on
 * pairs need magatzem_, which SessionStart fills and SessionEnd empties. A new pair with a private
 * half is saved in the store before it becomes the current one.
 */
#include "clsCryptoAPIandCompression.h"

#include "ErrorXifrat.h"
#include "MagatzemClaus.h"
#include "TextsXifrat.h"

using namespace Primitives;

namespace {

// The kind of key pair a blob names in its first byte.
std::optional<int> TipusBlob(const QByteArray& blob)
{
    // front() must not be called on an empty array.
    if (blob.isEmpty()) return std::nullopt;
    const int tipus = blob.front();
    return tipus == ClauIntercanvi || tipus == ClauSignatura ? std::optional<int>(tipus)
                                                             : std::nullopt;
}

} // namespace

void clsCryptoAPIandCompression::SessionStart()
{
    Comprova(Inicia() && clauer_, NumeroXifrat::SenseMagatzem, TextXifrat::Sessio);
    // A failed opening leaves magatzem_ null, which requereixSessio takes as no session, even if
    // one was open before.
    magatzem_ = MagatzemClaus::Obre(*clauer_, CamiMagatzemClaus());
    Comprova(magatzem_ != nullptr, NumeroXifrat::SenseMagatzem, TextXifrat::Sessio);
}

void clsCryptoAPIandCompression::SessionEnd()
{
    // Only the pair and the store are let go; blobs already exported stay in their properties.
    parell_.reset();
    magatzem_.reset();
}

void clsCryptoAPIandCompression::requereixSessio(const char* text) const
{
    Comprova(magatzem_ != nullptr, NumeroXifrat::SenseSessio, text);
}

void clsCryptoAPIandCompression::Generate_KeyPair(bool UseExchangeKeyPair)
{
    avisa_({Notice::Kind::Plain,
            "Using key length of: " + QString::number(KeyLength()) + " using this CSP: " + Nom()});
    tipusClau_ = UseExchangeKeyPair ? ClauIntercanvi : ClauSignatura;
    // The former pair goes before the checks, so a failed generation leaves none and the old one
    // is not used by mistake.
    parell_.reset();
    requereixSessio(TextXifrat::GeneraParell);
    const ParellClaus nou{tipusClau_, UseExchangeKeyPair ? ParellIntercanvi() : ParellSignatura()};
    // Saved first, so that the object never works with a generated pair the store failed to keep.
    Comprova(magatzem_->desa(nou), NumeroXifrat::AccesFitxer, TextXifrat::GeneraParell);
    parell_ = std::make_unique<ParellClaus>(nou);
}

// The public blob: the kind and the public key. The private one: the kind, the
// salt of the password's key, and the pair sealed under that key.
void clsCryptoAPIandCompression::Export_KeyPair(const QString& PrivateKeyPassword)
{
    requereixSessio(TextXifrat::ExportaPublica);
    Comprova(parell_ != nullptr, NumeroXifrat::SenseClau, TextXifrat::ExportaPublica);
    const char tipus = char(parell_->tipus);
    // Set before the private half is asked for: a pair without one still yields its public blob,
    // and then the error.
    publicKey_ = tipus + parell_->claus.publica;
    Comprova(parell_->tePrivada(), NumeroXifrat::ClauDolenta, TextXifrat::ExportaPrivada);
    const QByteArray salt = Aleatori(MidaSalt);
    QByteArray clau = DeriveSessionKey(PrivateKeyPassword, salt);
    QByteArray clar = parell_->claus.publica + parell_->claus.privada;
    // For an exchange pair this makes 1 + 16 + 40 + 64 = 121 bytes; for a signature pair, whose
    // private key is 64 bytes long, 153.
    publicPrivateKey_ = tipus + salt + Segella(clar, clau);
    Esborra(clar);
    Esborra(clau);
}

void clsCryptoAPIandCompression::Import_KeyPair(const QString& PrivateKeyPassword,
                                                bool UseExchangeKeyPair)
{
    // Checked before the reset, so a call with no blob leaves the current pair in place.
    if (publicKey_.isEmpty() && publicPrivateKey_.isEmpty())
        Falla(NumeroXifrat::CapClauValida, TextXifrat::CapClau);
    parell_.reset();
    tipusClau_ = UseExchangeKeyPair ? ClauIntercanvi : ClauSignatura;
    // The private blob is preferred because it carries both halves. The pair's kind comes from the
    // blob's first byte, not from the argument.
    if (!publicPrivateKey_.isEmpty()) {
        requereixSessio(TextXifrat::CreaHash);
        ParellClaus p = parellPrivat(PrivateKeyPassword);
        Comprova(magatzem_->desa(p), NumeroXifrat::AccesFitxer, TextXifrat::ImportaPrivada);
        parell_ = std::make_unique<ParellClaus>(std::move(p));
        return;
    }
    requereixSessio(TextXifrat::ImportaPublica);
    const std::optional<int> tipus = TipusBlob(publicKey_);
    // CapTipus only fills the place until the check below refuses an unknown kind. A pair with
    // just a public half is not saved in the store.
    const ParellClaus p{tipus.value_or(CapTipus), {publicKey_.mid(1), {}}};
    Comprova(tipus && ParellValid(p.claus, *tipus == ClauIntercanvi), NumeroXifrat::ClauDolenta,
             TextXifrat::ImportaPublica);
    parell_ = std::make_unique<ParellClaus>(p);
}

// The pair of the private blob, which only its password opens.
ParellClaus clsCryptoAPIandCompression::parellPrivat(const QString& password) const
{
    const std::optional<int> tipus = TipusBlob(publicPrivateKey_);
    // The kind and the salt take 17 bytes, so a blob must be longer for the cuts below to be valid
    // and leave something to open.
    Comprova(tipus && publicPrivateKey_.size() > 1 + MidaSalt, NumeroXifrat::ClauDolenta,
             TextXifrat::ImportaPrivada);
    QByteArray clau = DeriveSessionKey(password, publicPrivateKey_.sliced(1, MidaSalt));
    std::optional<QByteArray> clar = Obre(publicPrivateKey_.sliced(1 + MidaSalt), clau);
    // Wiped before the check, which would otherwise leave the method with the key still in memory.
    Esborra(clau);
    Comprova(clar.has_value(), NumeroXifrat::DadesDolentes, TextXifrat::ImportaPrivada);
    // The minimum keeps both cuts within range: 20 opened bytes would all go to the public half,
    // leaving the private one empty for the last check to refuse.
    const qsizetype midaPublica = std::min(MidaPublica, clar->size());
    ParellClaus p{*tipus, {clar->first(midaPublica), clar->sliced(midaPublica)}};
    Esborra(*clar);
    // ParellValid accepts an empty private half, so tePrivada has to be asked as well.
    Comprova(p.tePrivada() && ParellValid(p.claus, *tipus == ClauIntercanvi),
             NumeroXifrat::ClauDolenta, TextXifrat::ImportaPrivada);
    return p;
}
