/*
 * Shows messages, questions and file choosers as modal Qt dialogs and turns their outcome into the
 * program's own values. Each call blocks until its dialog closes, takes the window active at that
 * moment as parent and gets its title through caption(). Message boxes go through the icon and
 * button mappings below, and both kinds of text input share demanaText.
 */
#include "QtDialegs.h"

#include "ComaDecimal.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace {

QMessageBox::Icon qtIcon(Dialegs::Icona icona)
{
    // Without a default case the compiler can warn of an Icona that has no branch here.
    switch (icona) {
    case Dialegs::Icona::Error:
        return QMessageBox::Critical;
    case Dialegs::Icona::Pregunta:
        return QMessageBox::Question;
    case Dialegs::Icona::Exclamacio:
        return QMessageBox::Warning;
    case Dialegs::Icona::Informacio:
        return QMessageBox::Information;
    case Dialegs::Icona::Cap:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap {
    Dialegs::Boto ours;
    QMessageBox::StandardButton qt;
    const char* text;
};

constexpr auto TextAcceptar = "Aceptar";
constexpr auto TextCancellar = "Cancelar";

// One row ties our button to Qt's and to its label, so missatge uses the table both ways: to add
// the buttons and to translate the one pressed. The "&" marks the shortcut letter.
constexpr ButtonMap Buttons[] = {
    {Dialegs::Acceptar, QMessageBox::Ok, TextAcceptar},
    {Dialegs::Si, QMessageBox::Yes, "&Sí"},
    {Dialegs::No, QMessageBox::No, "&No"},
    {Dialegs::Reintentar, QMessageBox::Retry, "&Reintentar"},
    {Dialegs::Cancellar, QMessageBox::Cancel, TextCancellar},
};

// The program's own input box names its buttons itself, as its message boxes
// do, whether Qt's translations are installed or not.
std::optional<QString> demanaText(QWidget* parent, const QString& titol, const QString& text,
                                  QLineEdit::EchoMode eco, const QString& perDefecte)
{
    QInputDialog box(parent);
    box.setWindowTitle(titol);
    box.setLabelText(text);
    box.setTextEchoMode(eco);
    box.setTextValue(perDefecte);
    // A password is typed as it is; any other answer may be a number.
    if (eco == QLineEdit::Normal)
        if (auto* caixa = box.findChild<QLineEdit*>()) PosaComaDelTeclat(caixa);
    box.setOkButtonText(TextAcceptar);
    box.setCancelButtonText(TextCancellar);
    // Cancelling gives nullopt, while accepting an empty box gives an empty string, so callers can
    // tell the two apart.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

} // namespace

bool CarregaTraduccionsQt(QCoreApplication& app)
{
    // Installing a translator does not hand over its ownership, and it must live as long as its
    // texts are needed, so the application is its parent. One that fails to load is deleted at
    // once.
    auto* traduccions = new QTranslator(&app);
    // Looks for qt_es_ES first and then for less specific names such as qt_es.
    if (!traduccions->load(QLocale(QLocale::Spanish, QLocale::Spain), "qt", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduccions;
        return false;
    }
    return QCoreApplication::installTranslator(traduccions);
}

QtDialegs::QtDialegs(QString titolPrograma)
    : titolPrograma_(std::move(titolPrograma))
{
}

QWidget* QtDialegs::parent()
{
    // Null when none of the program's windows is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

Dialegs::Boto QtDialegs::missatge(const QString& text, Icona icona, Botons botons, Boto perDefecte,
                                  const QString& titol)
{
    QMessageBox box(qtIcon(icona), caption(titol), text, QMessageBox::NoButton, parent());
    for (const auto& b : Buttons) {
        // botons is a set of bits: Si | No adds those two buttons and skips the other rows.
        // perDefecte takes effect only when it is among them.
        if (botons & b.ours) {
            box.addButton(b.qt)->setText(QString::fromUtf8(b.text));
            if (b.ours == perDefecte) box.setDefaultButton(b.qt);
        }
    }
    const int pressed = box.exec();
    // exec() returns the standard button's value, so Yes comes back as Si; a result with no row in
    // the table counts as Cancellar.
    for (const auto& b : Buttons)
        if (pressed == b.qt) return b.ours;
    return Cancellar;
}

void QtDialegs::informaAmbDetall(const QString& text, const QString& detall)
{
    QMessageBox box(QMessageBox::Information, caption({}), text, QMessageBox::Ok, parent());
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(TextAcceptar));
    box.setInformativeText(detall);
    box.exec();
}

std::optional<QString> QtDialegs::entrada(const QString& text, const QString& titol,
                                          const QString& perDefecte)
{
    return demanaText(parent(), caption(titol), text, QLineEdit::Normal, perDefecte);
}

std::optional<QString> QtDialegs::contrasenya(const QString& text, const QString& titol)
{
    return demanaText(parent(), caption(titol), text, QLineEdit::Password, {});
}

QString QtDialegs::obreFitxer(const QString& titol, const QString& carpeta, const QString& filtre)
{
    // The path is empty when the user cancels.
    return QFileDialog::getOpenFileName(parent(), caption(titol), carpeta, filtre);
}

QString QtDialegs::triaDesti(const QString& titol, const QString& cami, const QString& filtre)
{
    // The dialog is built by hand because the static getSaveFileName takes no default suffix. With
    // the suffix "pdf", a typed "carta" comes back as "carta.pdf".
    QFileDialog dialeg(parent(), caption(titol), cami, filtre);
    dialeg.setAcceptMode(QFileDialog::AcceptSave);
    dialeg.setDefaultSuffix(sufixDelFiltre(filtre));
    if (dialeg.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string for an empty list, where an index would be out of range.
    return dialeg.selectedFiles().value(0);
}

QString QtDialegs::triaCarpeta(const QString& titol, const QString& carpeta)
{
    return QFileDialog::getExistingDirectory(parent(), caption(titol), carpeta);
}
