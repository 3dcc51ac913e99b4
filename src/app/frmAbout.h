#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class Sessio;

// The maker's details, as the about and logo windows show them.
namespace Fabricant {
inline const QString Empresa = QStringLiteral("Kelto Sistemes, S.L.");
inline const QString Adreca = QStringLiteral("Barcelona");
inline const QString Telefon = QStringLiteral("Soporte a usuarios por correo electrónico");
inline const QString Web = QStringLiteral("https://www.kelto.example");
inline const QString Correu = QStringLiteral("soporte@kelto.example");
inline const QString Avis =
    QStringLiteral("Programa protegido por las leyes de propiedad intelectual. © Kelto ");
} // namespace Fabricant

// The about and logo windows' labels: text centred, bold when asked.
QLabel* EtiquetaCentrada(QWidget* pare, const char* nom, const QString& text, bool negreta = false);

// Runs `accio` when the widget is pressed with the left button; the press goes
// no further.
void EnClicar(QWidget* w, std::function<void()> accio);

// A blue label that opens its text (prefixed by `esquema`, "mailto:") through
// the launcher; a failure to open is not told.
void FesEnllac(QLabel* etiqueta, Sessio& s, const QString& esquema = {});

// "Acerca de Dovrel": product, version, the maker's notice and contact.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(Sessio& sessio, QWidget* parent = nullptr);
};
