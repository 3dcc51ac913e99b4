#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A failure of the cipher and signature services: a number and a description,
// as the caller of the class sees it.
class ErrorXifrat : public std::exception {
public:
    ErrorXifrat(qint32 numero, QString descripcio)
        : numero_(numero)
        , descripcio_(std::move(descripcio))
        , text_(descripcio_.toUtf8())
    {
    }
    qint32 numero() const { return numero_; }
    const QString& descripcio() const { return descripcio_; }
    const char* what() const noexcept override { return text_.constData(); }

private:
    qint32 numero_;
    QString descripcio_;
    QByteArray text_;
};

// The numbers the services raise, those of the Windows provider's errors they
// stand for, and the runtime's own.
namespace NumeroXifrat {
constexpr qint32 Desbordament = 6;                 // overflow
constexpr qint32 Fora = 9;                         // out of range
constexpr qint32 AccesFitxer = 75;                 // path or file access
constexpr qint32 SenseSessio = qint32(0x80090001); // no provider open
constexpr qint32 ClauDolenta = qint32(0x80090003);
constexpr qint32 DadesDolentes = qint32(0x80090005);
constexpr qint32 SignaturaDolenta = qint32(0x80090006);
constexpr qint32 TipusDolent = qint32(0x8009000A);
constexpr qint32 SenseClau = qint32(0x8009000D);
constexpr qint32 SenseMemoria = qint32(0x8009000E);
constexpr qint32 SenseMagatzem = qint32(0x80090016);
constexpr qint32 CapClauValida = qint32(0x80040001); // the class's own
} // namespace NumeroXifrat

[[noreturn]] inline void Falla(qint32 numero, const char* text)
{
    throw ErrorXifrat(numero, QString::fromLatin1(text));
}

inline void Comprova(bool ok, qint32 numero, const char* text)
{
    if (!ok) Falla(numero, text);
}
