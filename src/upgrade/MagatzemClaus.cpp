/*
 * Holds up to two key pairs in memory and mirrors them in one sealed file. Obre gets the sealing
 * key from the keyring, or makes it, then reads the file or writes an empty store; after that desa
 * rewrites the file whole at each change. A pair of kind tipus sits in slot tipus - 1. In the
 * clear, each slot is a kind byte, followed in a filled one by the public and private keys, each
 * after its length byte.
 */
#include "MagatzemClaus.h"

#include "platform/Clauer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Names both the keyring entry and the file: with another value, existing stores would no longer
// be found.
const QString NomContenidor = QStringLiteral("CryptoAPIExample");
const QByteArray Marca("DVKS\x01", 5);

// The length is one byte, so a field may not exceed 255 bytes.
void AfegeixCamp(QByteArray& b, const QByteArray& camp)
{
    b += char(camp.size());
    b += camp;
}

std::optional<QByteArray> LlegeixCamp(const QByteArray& b, qsizetype& pos)
{
    if (pos >= b.size()) return std::nullopt;
    // A length that runs past the end must fail here, since mid would quietly return a shorter
    // key.
    const qsizetype mida = uchar(b[pos++]);
    if (pos + mida > b.size()) return std::nullopt;
    pos += mida;
    return b.mid(pos - mida, mida);
}

} // namespace

QString CamiMagatzemClaus()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath("Kelto/" + NomContenidor);
}

MagatzemClaus::MagatzemClaus(QString cami, QByteArray clau)
    : cami_(std::move(cami))
    , clau_(std::move(clau))
{
}

MagatzemClaus::~MagatzemClaus()
{
    Primitives::Esborra(clau_);
    for (auto& p : parells_)
        if (p) Primitives::Esborra(p->claus.privada);
}

std::unique_ptr<MagatzemClaus> MagatzemClaus::Obre(Clauer& clauer, const QString& cami)
{
    const std::optional<QString> secret = clauer.llegeix(NomContenidor);
    const bool existeix = QFile::exists(cami);
    if (!secret && existeix) return nullptr; // its key is lost: the store is left as it is
    QByteArray clau = secret ? QByteArray::fromBase64(secret->toLatin1())
                             : Primitives::Aleatori(Primitives::MidaClau);
    // Also catches a keyring entry that does not decode to a whole key.
    if (clau.size() != Primitives::MidaClau) return nullptr;
    // The keyring comes before the file: if the file then fails, the next run finds the key and
    // starts a new store, whereas a file without its key could not be opened.
    if (!secret && !clauer.desa(NomContenidor, QString::fromLatin1(clau.toBase64())))
        return nullptr;
    std::unique_ptr<MagatzemClaus> m(new MagatzemClaus(cami, std::move(clau)));
    if (existeix ? !m->llegeix() : !m->escriu()) return nullptr;
    return m;
}

const ParellClaus* MagatzemClaus::parell(int tipus) const
{
    if (tipus != ClauIntercanvi && tipus != ClauSignatura) return nullptr;
    const auto& p = parells_[tipus - 1];
    return p ? &*p : nullptr;
}

// The slot is filled first because escriu writes from parells_; a failed write puts the old pair
// back, so memory agrees with the file. The kind must be 1 or 2, as it picks the slot.
bool MagatzemClaus::desa(const ParellClaus& parell)
{
    if (!parell.tePrivada()) return false;
    std::optional<ParellClaus> abans = parells_[parell.tipus - 1];
    parells_[parell.tipus - 1] = parell;
    if (escriu()) return true;
    parells_[parell.tipus - 1] = abans;
    return false;
}

bool MagatzemClaus::escriu() const
{
    QByteArray clar;
    for (const auto& p : parells_) {
        // An empty slot is a single zero byte, so a store without pairs is two of them.
        clar += char(p ? p->tipus : CapTipus);
        if (!p) continue;
        AfegeixCamp(clar, p->claus.publica);
        AfegeixCamp(clar, p->claus.privada);
    }
    const QByteArray segellat = Marca + Primitives::Segella(clar, clau_);
    Primitives::Esborra(clar);
    QDir().mkpath(QFileInfo(cami_).path());
    QSaveFile f(cami_);
    return f.open(QIODevice::WriteOnly) &&
           f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           f.write(segellat) == segellat.size() && f.commit();
}

bool MagatzemClaus::llegeix()
{
    QFile f(cami_);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray segellat = f.readAll();
    if (!segellat.startsWith(Marca)) return false;
    std::optional<QByteArray> clar = Primitives::Obre(segellat.mid(Marca.size()), clau_);
    if (!clar) return false;
    qsizetype pos = 0;
    bool ok = true;
    for (auto& p : parells_) {
        if (pos >= clar->size()) {
            ok = false;
            break;
        }
        const int tipus = clar->at(pos++);
        if (tipus == CapTipus) continue;
        const auto publica = LlegeixCamp(*clar, pos);
        const auto privada = LlegeixCamp(*clar, pos);
        // The kind must fit its slot: 1 in the first, 2 in the second.
        ok = publica && privada && tipus == int(&p - parells_.data()) + 1;
        if (!ok) break;
        p = ParellClaus{tipus, {*publica, *privada}};
    }
    // Failures inside the loop break out, not return, so that the clear text is wiped here too.
    Primitives::Esborra(*clar);
    return ok;
}
