#pragma once

#include "platform/Result.h"

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>
#include <compare>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// How a computed amount is brought back to what an amount holds. Every
// product and quotient names one at the call site: nothing rounds unseen.
enum class Arrodoniment {
    // To the cent, an exact half towards plus infinity (0,125 -> 0,13 and
    // -0,125 -> -0,12): the rounding of ArrodoneixDosDecimals, for every share,
    // commission and split the office computes.
    Centim,
    // To the ten-thousandth, an exact half away from zero: what a stored amount
    // holds, as PostgreSQL's numeric(19,4) rounds what it is given.
    DeuMilesima,
};

// An amount that does not fit in an Import, or a division by zero: refused,
// never wrapped. what() is the message the user is shown.
class ErrorImport : public std::range_error {
public:
    using std::range_error::range_error;
};

// Runs a computation of amounts (an amount, anything made of them, or a
// Result of them) from typed or read values; an amount that does not fit is
// handed back as the failure that says so, so that the caller stops rather
// than store or show a wrapped amount, and the program does not end.
template <class T> struct EsResult : std::false_type {};
template <class T> struct EsResult<Result<T>> : std::true_type {};
template <class Calcul, class T = std::invoke_result_t<Calcul>>
using ResultCalcul = std::conditional_t<EsResult<T>::value, T, Result<T>>;

template <class Calcul> auto CalculaImport(Calcul&& calcul) -> ResultCalcul<Calcul>
{
    try {
        return std::forward<Calcul>(calcul)();
    } catch (const ErrorImport& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
}

// An amount of money: a signed 64-bit count of ten-thousandths of a euro, as
// stored amounts hold them (numeric(19,4) on PostgreSQL, REAL rounded to four
// decimals on SQLite). Sums and differences are exact; a product or quotient
// by a rate or a percentage, which stay doubles, takes the decimal the double
// was written as ("0,3" is three tenths, not the binary fraction nearest to
// it) and rounds once, by the rounding its caller names. A result outside the
// 64-bit range throws ErrorImport.
class Import {
public:
    static constexpr int Decimals = 4;
    static constexpr qint64 Escala = 10000; // ten-thousandths in a euro

    constexpr Import() noexcept = default;
    static constexpr Import deDeumilesimes(qint64 n) noexcept
    {
        Import i;
        i.n_ = n;
        return i;
    }
    static Import deCentims(qint64 centims);
    // 99.999.999.999,9999, the largest amount a box takes and a store keeps:
    // beyond fifteen digits a REAL no longer holds four exact decimals.
    static constexpr Import maxim() noexcept { return deDeumilesimes(999'999'999'999'999); }

    // The typed Spanish form, read as LlegeixNumero reads it ("1.234,56",
    // "-0,5"); decimals beyond the fourth are rounded once, as a store rounds.
    // nullopt when the text is no number or the amount is beyond maxim().
    static std::optional<Import> llegeix(const QString& teclejat);
    // The C form the engines and SQL text write ("-1234.5600", "1e3").
    static std::optional<Import> deTextC(QStringView text);
    // The amount a double stands for: the decimal it is written as, rounded to
    // four decimals as a store rounds. nullopt for NaN, infinities and overflow.
    static std::optional<Import> deDouble(double valor);
    // A value as an engine or a caller hands it over: numeric text exactly,
    // whole numbers exactly, doubles as deDouble. nullopt for Null and for
    // anything that is no amount.
    static std::optional<Import> deValor(const QVariant& valor);

    constexpr qint64 deumilesimes() const noexcept { return n_; }
    // The nearest double: what SQLite's REAL and a workbook's cell hold.
    double aDouble() const noexcept { return double(n_) / Escala; }
    // In a QVariant, as row sets hold amounts.
    QVariant variant() const;

    // "-1234.5": the C form, without trailing zeros; SQL literals and
    // QVariant::toString().
    QString textC() const;
    // "1.234,50", "-0,125": the form boxes show and read back, grouped, with two
    // decimals and as many more as the amount holds.
    QString text() const;
    // In one of the system's number formats ("#,##0.00", "#,##0.00 €",
    // "#,##0", "#0.0000"), rounded to the format's decimals as the workbooks
    // show them: an exact half away from zero.
    QString formata(const QString& format) const;

    constexpr bool esZero() const noexcept { return n_ == 0; }
    Import abs() const { return n_ < 0 ? -*this : *this; }

    Import operator-() const;
    Import& operator+=(Import b);
    Import& operator-=(Import b);
    friend Import operator+(Import a, Import b) { return a += b; }
    friend Import operator-(Import a, Import b) { return a -= b; }
    friend constexpr bool operator==(Import, Import) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(Import, Import) noexcept = default;

    Import arrodonit(Arrodoniment a) const;
    Import per(double taxa, Arrodoniment a) const;
    Import perPercentatge(double percentatge, Arrodoniment a) const;
    Import entre(double divisor, Arrodoniment a) const;
    // The amount times numerador / denominador, rounded once: a share of an
    // amount by a part of a whole ("60 of 99,9999") without the error of the
    // quotient as a double.
    Import perFraccio(double numerador, double denominador, Arrodoniment a) const;

private:
    qint64 n_ = 0;
};

Q_DECLARE_METATYPE(Import)

// A stored amount as the engine hands it over: Null is no amount, zero; a
// value that is no amount or does not fit (a numeric beyond the 64-bit range,
// a REAL too large) is refused with the overflow message, so that no amount
// is ever read as zero because it could not be read.
Result<Import> LlegeixImport(const QVariant& valor);
// The same for an amount that may rightly be missing: Null is none, shown
// blank; a value that cannot be read is refused all the same, so that a
// document or an export never shows it blank nor counts it as zero.
Result<std::optional<Import>> LlegeixImportOpcional(const QVariant& valor);

// Several stored amounts at once, in their order, or the first refusal.
template <std::size_t N> Result<std::array<Import, N>> LlegeixImports(const QVariant (&valors)[N])
{
    std::array<Import, N> imports;
    for (std::size_t i = 0; i < N; ++i) {
        const Result<Import> import = LlegeixImport(valors[i]);
        if (!import) return import.failure();
        imports[i] = *import;
    }
    return imports;
}
