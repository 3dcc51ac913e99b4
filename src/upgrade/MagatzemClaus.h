#pragma once

#include "PrimitivesXifrat.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class Clauer;

// The two kinds of key pair: X25519 to exchange keys, Ed25519 to sign.
enum TipusClau { CapTipus = 0, ClauIntercanvi = 1, ClauSignatura = 2 };

// A key pair of one kind; its private key empty when only the public one is known.
struct ParellClaus {
    int tipus = CapTipus;
    Primitives::Parell claus;

    bool tePrivada() const { return !claus.privada.isEmpty(); }
};

// The user's key container: one pair of each kind, kept from one run to the
// next in a file only its owner can read, and sealed there under a key that
// the workstation's keyring holds, so that no private key lies in the clear.
class MagatzemClaus {
public:
    // Opens the store, making it with a new key when the user has none yet;
    // nullptr when it can be neither opened nor made (no keyring to hold its
    // key, a key that does not open it).
    static std::unique_ptr<MagatzemClaus> Obre(Clauer& clauer, const QString& cami);
    ~MagatzemClaus();
    MagatzemClaus(const MagatzemClaus&) = delete;
    MagatzemClaus& operator=(const MagatzemClaus&) = delete;

    const ParellClaus* parell(int tipus) const;
    // The pair becomes the store's of its kind; false when it could not be written.
    bool desa(const ParellClaus& parell);

private:
    MagatzemClaus(QString cami, QByteArray clau);
    bool escriu() const;
    bool llegeix();

    QString cami_;
    QByteArray clau_;
    std::array<std::optional<ParellClaus>, 2> parells_;
};

// The store of the user, named as the container it stands for.
QString CamiMagatzemClaus();
