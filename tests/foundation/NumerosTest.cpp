/*
 * Checks how numbers, amounts, percentages and dates are read and shown in Spanish form, with a
 * comma for decimals and a point for thousands. Tables of texts and expected outcomes are run
 * through the reading, rounding and formatting functions, without a database. Checks that talk to
 * the user get a ScriptedDialegs, which records the messages so that their text and icon can be
 * compared; others return a Result with the failure inside. Both ways must use the same words, so
 * a changed message has to change in both.
 */
#include "NumerosTest.h"

#include "ImportProva.h"
#include "ScriptedDialegs.h"
#include "foundation/Numeros.h"
#include "foundation/NumerosDialegs.h"

#include <QTest>
#include <limits>

// Lets the type be used as a column of test data. It has to stand outside any function and before
// the first slot that uses the type.
Q_DECLARE_METATYPE(std::optional<double>)

void NumerosTest::numberChecks_data()
{
    QTest::addColumn<QString>("text");
    // 0 asks for a whole number that is not negative, 1 for a percentage from 0 to 100, 2 for any
    // number and 3 for a whole number of either sign; 7, which is none of these, accepts any
    // number. Adding 100 makes the same check without a message, so 103 is kind 3 in silence.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("wrong");
    QTest::addColumn<bool>("message");
    QTest::newRow("12 blanks, whole") << " 12 " << 0 << false << false;
    QTest::newRow("12,5 whole") << "12,5" << 0 << true << true;
    QTest::newRow("12,5 whole silent") << "12,5" << 100 << true << false;
    QTest::newRow("12,5 any") << "12,5" << 2 << false << false;
    QTest::newRow("-1 percentage") << "-1" << 1 << true << true;
    QTest::newRow("-1 whole positive") << "-1" << 0 << true << true;
    QTest::newRow("-1 whole") << "-1" << 3 << false << false;
    QTest::newRow("100 percentage") << "100" << 1 << false << false;
    QTest::newRow("100,01 percentage") << "100,01" << 1 << true << true;
    // A point only separates thousands and needs three digits after it. That is why "1.5" is wrong
    // while "1.500" passes as the whole number 1500.
    QTest::newRow("1.5 is no number") << "1.5" << 0 << true << true;
    QTest::newRow("1.500 whole") << "1.500" << 0 << false << false;
    QTest::newRow("1.000,50 any") << "1.000,50" << 2 << false << false;
    // Empty or blank text is wrong for the check even when any number will do. The input box
    // answers further down treat it differently, as no change.
    QTest::newRow("empty") << "" << 2 << true << true;
    QTest::newRow("blanks silent") << "   " << 103 << true << false;
    QTest::newRow("letters silent") << "abc" << 102 << true << false;
    QTest::newRow("other kind any number") << "-7,5" << 7 << false << false;
    QTest::newRow("other kind letters") << "x" << 7 << true << true;
}

void NumerosTest::numberChecks()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, wrong);
    QFETCH(bool, message);
    ScriptedDialegs d;
    QCOMPARE(ValorIncorrecte(text, kind, d), wrong);
    // The check trims the caller's variable in place, whether the value is right or wrong: " 12 "
    // comes back as "12".
    QCOMPARE(text, text.trimmed());
    QCOMPARE(!d.missatges.isEmpty(), message);
    if (message) {
        QCOMPARE(d.missatges[0].text, "Valor incorrecto");
        QCOMPARE(d.missatges[0].icona, Dialegs::Icona::Error);
    }
}

Q_DECLARE_METATYPE(std::optional<qint64>)

// A number a stored text starts with (a counter's value): a point for the
// decimals, halves to the even neighbour.
void NumerosTest::leadingWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("codi");
    QTest::newRow("plain") << "12" << std::optional<qint64>(12);
    QTest::newRow("blanks and text after") << "  7 cuentas" << std::optional<qint64>(7);
    QTest::newRow("7.5 up to even") << "7.5" << std::optional<qint64>(8);
    QTest::newRow("6.5 down to even") << "6.5" << std::optional<qint64>(6);
    QTest::newRow("6.51") << "6.51" << std::optional<qint64>(7);
    // In a stored text the comma has no meaning and ends the number, so "7,9" gives 7. In what a
    // user types it would be the decimal sign.
    QTest::newRow("comma ends the number") << "7,9" << std::optional<qint64>(7);
    QTest::newRow("signed") << "-3" << std::optional<qint64>(-3);
    // The missing units count as zero, and 0.6 rounds to 1.
    QTest::newRow("point first") << ".6" << std::optional<qint64>(1);
    QTest::newRow("empty") << "" << std::optional<qint64>();
    QTest::newRow("letters first") << "abc 7" << std::optional<qint64>();
    // A 1 with thirty zeros is far beyond what a qint64 holds, about 9.2 times 10 to the 18th, and
    // gives no value instead of a wrapped or cut one.
    QTest::newRow("beyond any code") << "1" + QString(30, '0') << std::optional<qint64>();
}

void NumerosTest::leadingWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, codi);
    QCOMPARE(EnterInicial(text), codi);
}

// The answer to an input box that changes a stored amount: taken, left
// (nothing changes, nothing said) or refused (nothing changes, the user told).
void NumerosTest::inputBoxAnswers_data()
{
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("valor"); // C form; empty: nothing changes
    QTest::addColumn<QString>("refus"); // why it was refused; empty: not refused
    // pren, deixa and refusa add one row for each outcome and keep the three columns consistent:
    // an amount and no refusal, neither of them, or a refusal and no amount.
    const auto pren = [](const char* nom, const char* resposta, const char* valor) {
        QTest::newRow(nom) << resposta << valor << QString();
    };
    const auto deixa = [](const char* nom, const char* resposta) {
        QTest::newRow(nom) << resposta << "" << QString();
    };
    const auto refusa = [](const char* nom, const char* resposta) {
        // The message quotes the answer without its outer blanks, as the function does.
        QTest::newRow(nom) << resposta << ""
                           << "El valor «" + QString(resposta).trimmed() +
                                  "» no es un número válido";
    };
    pren("the default's form", "600,50", "600.5");
    pren("thousands point", "1.234,56", "1234.56");
    pren("thousands point, cents", "1.255,50", "1255.5");
    pren("zero", "0", "0");
    pren("zero padded", " 0", "0");
    pren("zero with blanks", " 0 ", "0");
    pren("negative, blanks around", " -7,25 ", "-7.25");
    pren("negative", "-5", "-5");
    pren("four decimals", "1,2345", "1.2345");
    // Only decimals that count are limited to four. "1,234500" loses nothing as 1,2345, while
    // "1,23456" further down would lose its 6 and is refused with a message of its own.
    pren("trailing zeros beyond four decimals", "1,234500", "1.2345");
    // Every zero sets zero.
    pren("zero with decimals", "0,00", "0");
    pren("zero written otherwise", "0,0", "0");
    pren("negative zero", "-0", "0");
    pren("two zeros", "00", "0");
    pren("zero and a comma", "0,", "0");
    QTest::newRow("beyond four decimals") << "1,23456"
                                          << ""
                                          << "El valor «1,23456» tiene más de cuatro decimales";
    deixa("empty", "");
    deixa("blanks", "   ");
    // The point is never read as a decimal sign here. Dropping it as a thousands point would turn
    // 125.5 into 1255, so the answer is refused and the stored amount stays.
    refusa("a decimal point", "125.5");
    refusa("a decimal point before the units", "0.5");
    refusa("zero with a decimal point", "0.00");
    refusa("a number, then letters", "12abc");
    refusa("other notation", "12,345.67");
    refusa("blanks inside", "12 345,67");
    refusa("exponent", "1e3");
    refusa("two commas", "1,2,3");
    refusa("letters only", "abc");
    refusa("a sign only", "-");
}

void NumerosTest::inputBoxAnswers()
{
    QFETCH(QString, resposta);
    QFETCH(QString, valor);
    QFETCH(QString, refus);
    const Result<std::optional<Import>> llegida = RespostaImport(resposta);
    // One comparison covers both cases: an accepted or blank answer must give no message, and a
    // refused one exactly the expected words.
    QCOMPARE(llegida ? QString() : llegida.failure().message(), refus);
    if (!llegida) return;
    // The outcome has two layers: the Result fails when the answer is refused, and the optional
    // inside it is empty when the answer was blank. Zero is an amount, so "0" has a value.
    QCOMPARE(llegida->has_value(), !valor.isEmpty());
    // The expected amount is written with a decimal point and read by another function, so it does
    // not depend on the Spanish reading under test.
    if (*llegida) QCOMPARE(**llegida, *Import::deTextC(valor));
}

// The answer to an input box that asks for a whole number: taken, left
// (blank) or refused with the text named.
void NumerosTest::wholeNumberAnswers_data()
{
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<std::optional<qint64>>("valor");
    QTest::addColumn<bool>("refusada");
    const auto pren = [](const char* resposta, qint64 valor) {
        QTest::newRow(resposta) << resposta << std::optional<qint64>(valor) << false;
    };
    const auto refusa = [](const char* resposta) {
        QTest::newRow(resposta) << resposta << std::optional<qint64>() << true;
    };
    pren("12", 12);
    pren(" 8 ", 8);
    // "1.000" is one thousand because three digits follow the point; "1.00" below has two and is
    // refused.
    pren("1.000", 1000);
    pren("007", 7);
    pren("-3", -3);
    pren("0", 0);
    QTest::newRow("blank") << "  " << std::optional<qint64>() << false;
    refusa("12abc");
    refusa("7.5");
    refusa("7,5");
    // A comma is refused even when the decimals are zero: the form of the text counts, not only
    // its value.
    refusa("5,0");
    refusa("+5");
    refusa("1.00");
    refusa("12 000");
    refusa("abc");
    refusa("-");
    // Twenty nines do not fit in a qint64, and the answer is refused with the same message as
    // letters are.
    refusa("99999999999999999999");
}

void NumerosTest::wholeNumberAnswers()
{
    QFETCH(QString, resposta);
    QFETCH(std::optional<qint64>, valor);
    QFETCH(bool, refusada);
    const Result<std::optional<qint64>> llegida = RespostaEnter(resposta);
    QCOMPARE(!llegida, refusada);
    if (refusada)
        QCOMPARE(llegida.failure().message(),
                 "El valor «" + resposta.trimmed() + "» no es un número entero válido");
    else
        QCOMPARE(*llegida, valor);
}

// A percentage is refused also outside 0 to 100.
void NumerosTest::percentageAnswers_data()
{
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<double>("valor"); // -1: nothing changes
    QTest::addColumn<QString>("missatge");
    QTest::newRow("seven and a half") << "7,5" << 7.5 << "";
    QTest::newRow("a hundred") << "100" << 100.0 << "";
    QTest::newRow("zero") << " 0" << 0.0 << "";
    QTest::newRow("zero written otherwise") << "0,0" << 0.0 << "";
    QTest::newRow("blank") << " " << -1.0 << "";
    // A number outside 0 to 100 gets the message about percentages, while text that is no number,
    // such as "7.5", gets the general one.
    QTest::newRow("beyond a hundred")
        << "100,01" << -1.0 << "El valor «100,01» no es un porcentaje válido";
    QTest::newRow("negative") << "-1" << -1.0 << "El valor «-1» no es un porcentaje válido";
    QTest::newRow("a decimal point") << "7.5" << -1.0 << "El valor «7.5» no es un número válido";
}

void NumerosTest::percentageAnswers()
{
    QFETCH(QString, resposta);
    QFETCH(double, valor);
    QFETCH(QString, missatge);
    const Result<std::optional<double>> llegida = RespostaPercentatge(resposta);
    QCOMPARE(llegida ? QString() : llegida.failure().message(), missatge);
    // A blank answer gives no value and is turned into the table's -1. The two cannot be confused,
    // since a percentage that was accepted is not negative.
    if (llegida) QCOMPARE(llegida->value_or(-1), valor);
}

void NumerosTest::roundingToTheCent_data()
{
    // An exact half goes up towards the larger number, not away from zero: 0,125 gives 0,13 but
    // -0,125 gives -0,12, and -0,005 gives 0. Anything else goes to the nearest cent, so -0,6667
    // gives -0,67.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("0.005") << "0,005"
                           << "0,01";
    QTest::newRow("-0.005") << "-0,005"
                            << "0";
    QTest::newRow("0.125") << "0,125"
                           << "0,13";
    QTest::newRow("-0.125") << "-0,125"
                            << "-0,12";
    QTest::newRow("-0.135") << "-0,135"
                            << "-0,13";
    QTest::newRow("10.125") << "10,125"
                            << "10,13";
    QTest::newRow("2/3 at four decimals") << "0,6667"
                                          << "0,67";
    QTest::newRow("-2/3 at four decimals") << "-0,6667"
                                           << "-0,67";
    QTest::newRow("1234.565") << "1.234,565"
                              << "1.234,57";
    // Exact halves: a double's hundredfold would lie just below them.
    QTest::newRow("1.005 is a half") << "1,005"
                                     << "1,01";
    QTest::newRow("0.285 is a half") << "0,285"
                                     << "0,29";
    QTest::newRow("above the old range") << "98.765.432,125"
                                         << "98.765.432,13";
    QTest::newRow("negative above the old range") << "-98.765.432,125"
                                                  << "-98.765.432,12";
}

void NumerosTest::roundingToTheCent()
{
    QFETCH(QString, amount);
    QFETCH(QString, rounded);
    QCOMPARE(ArrodoneixDosDecimals(*Import::llegeix(amount)), *Import::llegeix(rounded));
}

void NumerosTest::roundingLeavesTheVariableRounded()
{
    Import v = imp("1.234,565");
    // The function changes its argument as well as returning the result, so a caller that still
    // needs the unrounded amount has to copy it first.
    const Import r = ArrodoneixDosDecimals(v);
    QCOMPARE(v, imp("1.234,57"));
    QCOMPARE(r, v);
}

void NumerosTest::doublesFromOutsideAtFourDecimals()
{
    // As doubles, 0.1 + 0.2 comes out slightly above 0.3. Rounding to four decimals removes that
    // remainder, so the amounts are equal.
    QCOMPARE(ArrodoneixQuatreDecimals(0.1 + 0.2), imp("0,3"));
    QCOMPARE(ArrodoneixQuatreDecimals(1234.56785), imp("1.234,5679"));
    // Too small for four decimals, so it becomes a plain zero, equal to an empty Import.
    QCOMPARE(ArrodoneixQuatreDecimals(-0.00004), Import());
    // Not a number has no amount to stand for it, so the conversion throws and no value comes out.
    QVERIFY_THROWS_EXCEPTION(ErrorImport,
                             ArrodoneixQuatreDecimals(std::numeric_limits<double>::quiet_NaN()));
}

void NumerosTest::overflowingComputationIsShownNotStored()
{
    ScriptedDialegs d;
    const Import base = imp("99.999.999.999,9999");
    QCOMPARE(CalculaImport(d, [&] { return base.perPercentatge(15, Arrodoniment::Centim); }),
             imp("15.000.000.000"));
    QVERIFY(d.missatges.isEmpty());
    // Almost 10 to the 11th times 10 to the 10th is about 10 to the 21st, beyond the limits of an
    // Import. The caller gets nullopt and the user a single error message, with no amount to store
    // by mistake.
    QCOMPARE(CalculaImport(d, [&] { return base.per(1e10, Arrodoniment::Centim); }), std::nullopt);
    QCOMPARE(d.texts(), QStringList{"Desbordamiento: el importe está fuera de límites"});
    QCOMPARE(d.missatges[0].icona, Dialegs::Icona::Error);
}

// Without dialogs: the check and the computation hand back what the window
// shows, with the same words.
void NumerosTest::aWrongValueOrAnOverflowIsHandedBack()
{
    QString text = " 12 ";
    const Result<double> numero = ComprovaNumero(text, Enter);
    QVERIFY(numero);
    QCOMPARE(*numero, 12.0);
    // The text is trimmed in place here too, and the number comes back with the Result, so the
    // caller need not read the text again.
    QCOMPARE(text, "12");
    text = "1,5";
    const Result<double> trencat = ComprovaNumero(text, Enter);
    QVERIFY(!trencat);
    QCOMPARE(trencat.failure(), Failure("Valor incorrecto"));

    const Import base = imp("99.999.999.999,9999");
    const Result<Import> cap = CalculaImport([&] { return base.per(1e10, Arrodoniment::Centim); });
    QVERIFY(!cap);
    QCOMPARE(cap.failure().text(), "Desbordamiento: el importe está fuera de límites");
    const Result<Import> fet = CalculaImport([&] { return base.perPercentatge(15, Arrodoniment::Centim); });
    QVERIFY(fet);
    QCOMPARE(*fet, imp("15.000.000.000"));
}

void NumerosTest::hasValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("has");
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("blanks") << QVariant("   ") << false;
    // Zero is a value, as text or as a number. Only Null, empty text and blanks count as having
    // none.
    QTest::newRow("text 0") << QVariant("0") << true;
    QTest::newRow("number 0") << QVariant(0) << true;
    QTest::newRow("letter") << QVariant("a") << true;
}

void NumerosTest::hasValue()
{
    QFETCH(QVariant, value);
    QFETCH(bool, has);
    QCOMPARE(TeValor(value), has);
}

void NumerosTest::spanishForms_data()
{
    QTest::addColumn<double>("value");
    // In the pattern the comma groups thousands and the point marks the decimals, the reverse of
    // the text that comes out. Semicolons separate up to three sections: positive, negative and
    // zero.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("amount") << 1234567.891 << "#,##0.00"
                            << "1.234.567,89";
    QTest::newRow("amount euro") << -1234.5 << "#,##0.00 €"
                                 << "-1.234,50 €";
    QTest::newRow("whole") << 1234.6 << "#,##0"
                           << "1.235";
    QTest::newRow("rate") << 15.0 << "#0.0000"
                          << "15,0000";
    // The sign is settled after rounding: -0.001 becomes 0,00 at two decimals and loses its minus.
    QTest::newRow("small negative rounds to zero") << -0.001 << "#,##0.00"
                                                   << "0,00";
    // The zero section is a single blank, so zeros show as an empty-looking cell and not as 0,00
    // €.
    const QString blanc = "#,##0.00 €;-#,##0.00 €; ";
    const QString zero = "#,##0.00 €;-#,##0.00 €;0.00 €";
    QTest::newRow("sections, positive") << 1234.5 << blanc << "1.234,50 €";
    QTest::newRow("sections, negative") << -1234.5 << blanc << "-1.234,50 €";
    QTest::newRow("sections, zero as a blank") << 0.0 << blanc << " ";
    // The section is chosen by what would be shown. -0.004 rounds to zero at two decimals and
    // takes the zero section, not the negative one.
    QTest::newRow("sections, what shows as zero") << -0.004 << blanc << " ";
    QTest::newRow("sections, zero shown") << 0.0 << zero << "0,00 €";
    QTest::newRow("sections, no zero section") << -0.004 << "#,##0.00;-#,##0.00"
                                               << "0,00";
    // A negative section brings its own sign: -5 shows as (5,00), with no minus added.
    QTest::newRow("sections, negative in brackets") << -5.0 << "#,##0.00;(#,##0.00)"
                                                    << "(5,00)";
    // The # after the two fixed decimals shows a third one only when it is not zero: -1500 ends in
    // ",00" and 1234.567 in ",567".
    QTest::newRow("optional decimal, zero") << -1500.0 << "#,##0.00#"
                                            << "-1.500,00";
    QTest::newRow("optional decimal, shown") << 1234.567 << "#,##0.00#"
                                             << "1.234,567";
}

// An amount reads back from the text it shows as, with its currency.
void NumerosTest::amountsReadAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("valor");
    QTest::newRow("amount") << "1.234,50 €" << std::optional<double>(1234.5);
    QTest::newRow("negative") << "-1.234,50 €" << std::optional<double>(-1234.5);
    // One euro sign is accepted at the end, with or without a blank before it. Alone, in front or
    // repeated, it makes the text no number.
    QTest::newRow("sign close up") << "12€" << std::optional<double>(12);
    QTest::newRow("sign alone") << "€" << std::optional<double>();
    QTest::newRow("sign first") << "€ 12" << std::optional<double>();
    QTest::newRow("two signs") << "12 € €" << std::optional<double>();
}

void NumerosTest::amountsReadAsShown()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, valor);
    QCOMPARE(LlegeixNumero(text), valor);
    ScriptedDialegs d;
    // Qualsevol accepts any number, so the check must call the text wrong exactly when
    // LlegeixNumero reads nothing from it.
    QCOMPARE(ValorIncorrecte(text, Qualsevol, d), !valor);
}

void NumerosTest::spanishForms()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(FormataNumero(value, format), text);
    // Reads the shown text back and compares it with a plain conversion: "1.234.567,89" without
    // points and with its comma turned into a point is 1234567.89. Patterns with a blank are left
    // out, and so are values of -0.01 and below, among them the one in brackets.
    if (!format.contains(' ') && !text.isEmpty() && value > -0.01)
        QCOMPARE(*LlegeixNumero(text), QString(text).remove('.').replace(',', '.').toDouble());
}

// The months come from the Spanish table, never from the locale's data.
void NumerosTest::documentDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    const QStringList curts = {"ene", "feb", "mar", "abr", "may", "jun",
                               "jul", "ago", "sep", "oct", "nov", "dic"};
    const QStringList llargs = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    // Gives 24 rows, two patterns for each month. Day 5 also shows the padding: March is
    // "05-mar-24" in the short form and "05 de marzo de 2024" in the long one.
    for (int m = 1; m <= 12; ++m) {
        const QDate d(2024, m, 5);
        QTest::addRow("short %d", m)
            << d << FormatDataCurta.toString() << "05-" + curts[m - 1] + "-24";
        QTest::addRow("long %d", m)
            << d << FormatDataLlarga.toString() << "05 de " + llargs[m - 1] + " de 2024";
    }
    // In these patterns mm is the month; there is no time of day to confuse it with.
    QTest::newRow("digits") << QDate(2007, 3, 9) << "yyyymmdd"
                            << "20070309";
    QTest::newRow("unpadded") << QDate(2007, 3, 9) << "d/m/yy"
                              << "9/3/07";
    // A backslash makes the next letter plain text, so \d\m\y comes out as "dmy" and only the last
    // d is the day, 9. In the source each backslash is doubled for C++.
    QTest::newRow("letters escaped") << QDate(2007, 3, 9) << "\\d\\m\\y d"
                                     << "dmy 9";
    // An invalid date gives empty text in the document.
    QTest::newRow("invalid") << QDate() << FormatDataCurta.toString() << QString();
}

void NumerosTest::documentDates()
{
    QFETCH(QDate, date);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(FormataData(date, format), text);
}
