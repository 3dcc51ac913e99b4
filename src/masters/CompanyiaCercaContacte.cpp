/*
 * Carries a contact search on from one reading of the rows to the next: obre reads them and stands
 * on the remembered key, the caller searches, and recull compares bookmarks to tell a find from a
 * miss.
 */
#include "CompanyiaCercaContacte.h"

std::unique_ptr<RowSet> CercaContacte::obre()
{
    auto contactes = std::make_unique<RowSet>(
        c_, "SELECT CodiCompanyia, NumContacte, NomContacte FROM ContactesCompanyies"
            " ORDER BY CodiCompanyia, NumContacte");
    if (contactes->obre()) situa(*contactes);
    inici_ = contactes->bookmark();
    return contactes;
}

void CercaContacte::situa(RowSet& contactes) const
{
    if (codi_.isEmpty()) {
        contactes.setPosicio(-1);
        return;
    }
    auto clau = [](const RowSet::Registre& r) {
        return std::pair(r.valor(0).toString().toUpper(), r.valor(1).toInt());
    };
    const std::pair darrer(codi_.toUpper(), numero_);
    // Stops at the first key not below the remembered one: with (A, 3) deleted it stops at (A, 4),
    // and stepping back one lets the next search reach 4.
    const bool trobat =
        contactes.cerca([&](const RowSet::Registre& r) { return clau(r) >= darrer; });
    // Gone since: just before where it stood, so that the next one follows.
    if (!trobat || contactes.valor(0).toString().toUpper() != darrer.first ||
        contactes.valor(1).toInt() != numero_)
        contactes.move(-1);
}

QString CercaContacte::recull(const RowSet& contactes)
{
    if (!contactes.teFila() || contactes.bookmark() == inici_) return {};
    codi_ = contactes.valor(0).toString();
    numero_ = contactes.valor(1).toInt();
    return codi_;
}
