#pragma once

#include "accounts/ConnexioComptabilitat.h"
#include "platform/Result.h"
#include "platform/Notices.h"

#include <QString>
#include <QStringList>
#include <optional>

class Clauer;
class Connexio;

// The settings of the general-accounting side: the `Compta` keys of
// Configuracio, and the accounting login's password, which the user's keyring
// keeps under "ComptaPass" and never the database.

struct ConfigCompta {
    QString Programa, Digits, CComis, CIRPF;
    QString Servidor, BD, Usuari, Empresa, Cami;
};

// The program list, in order; only the second names a database to reach.
inline const QStringList ProgramesComptables = {QStringLiteral("ContaPlus"),
                                                QStringLiteral("Personalizado 1")};
inline const QString ProgramaAmbBaseDades = QStringLiteral("Personalizado 1");
// The lengths a ledger account may be required to have.
const QStringList& DigitsComptables();

inline const QString ClauContrasenyaComptabilitat = QStringLiteral("ComptaPass");

// Who reads the settings: the window offers the usual accounting database
// for one never saved, the transfer connects to none.
enum class LectorCompta { Finestra, Traspas };

// The stored settings, each missing key by its default; the transfer files'
// folder defaults to the data folder. The company code without the blanks it
// is stored with. A failure when `Configuracio` cannot be read.
Result<ConfigCompta> ConfiguracioCompta(Connexio& c, const QString& carpetaDades,
                                        LectorCompta lector = LectorCompta::Finestra);

// The company code, blanks around it aside, leaves the stamp's number at
// least one digit.
inline constexpr int LlargadaMaximaEmpresa = 10;
inline const QString MissatgeEmpresaLlarga =
    QStringLiteral("El código de empresa no puede tener más de 10 caracteres");
bool EmpresaValida(const QString& empresa);

// Writes the keys in their order, the password into the keyring when one is
// typed (an empty one keeps the stored secret), and deletes any password the
// database still holds; the values are those stored. What the user is to be
// told goes into `avisos` in order, each with the kind it is shown with: a
// keyring that refused the password, and last, when the save stopped, the
// failure handed back (a key that could not be saved, plain; a failed delete,
// an error).
Result<> DesaConfigCompta(Connexio& c, Clauer& clauer, ConfigCompta& cfg,
                          const QString& contrasenya, Notices& avisos);

// The login the settings name, with the keyring's password; without one, and
// with a user named, the password is asked for through `demana`; none when
// that is cancelled or left empty.
DadesComptabilitat DadesConnexioComptabilitat(const ConfigCompta& cfg, Clauer& clauer,
                                              const DemanaContrasenya& demana);
