/*
 * Holds the rules of a sub-agent's record: which fields must be filled, how the withholding is
 * shown, which code comes next and which tables refer to it. The check and the formatter both read
 * the withholding through LlegeixNumero, so they agree on what counts as a number.
 */
#include "SubAgents.h"

#include "platform/Regional.h"

QStringList ErrorsSubAgent(const DadesSubAgent& f, int digitsCompte)
{
    QStringList errors;
    auto exigeix = [&errors](bool bo, const char* missatge) {
        if (!bo) errors << QString::fromUtf8(missatge);
    };
    exigeix(!f.NomSubAgent.trimmed().isEmpty(), "Es obligatorio indicar un nombre de subagente");
    exigeix(!f.Pais.trimmed().isEmpty(), "Es obligatorio indicar el pais del subagente");
    exigeix(!f.NomBreu.trimmed().isEmpty(),
            "Es obligatorio indicar un nombre abreviado para el subagente");
    // Only the trimmed length is compared: with digitsCompte at 8, "4300001" has 7 characters and
    // is refused.
    exigeix(f.CompteComptable.trimmed().size() == digitsCompte,
            "Es obligatorio indicar la cuenta contable asignada al subagente");
    // A text that is no number gives an empty optional, which must be tested before it is
    // dereferenced. Both ends pass: 0 and 100 are accepted, 100.5 is not.
    const std::optional<double> irpf = LlegeixNumero(f.IRPF);
    exigeix(irpf && *irpf >= 0 && *irpf <= 100, "Valor de retención IRPF incorrecto");
    return errors;
}

QString FormaIRPF(const QString& text)
{
    const std::optional<double> irpf = LlegeixNumero(text);
    return irpf ? FormataNumero(*irpf, FormatTaxa) : text;
}

Result<qint64> SeguentCodiSubAgent(Connexio& c)
{
    return SeguentNumero(c, "SELECT Max(CodiSubAgent) FROM SubAgents");
}

const QList<Referencia>& ReferenciesSubAgent()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const QList<Referencia> refs{
        {"SubAgentsComu", "CodiSubAgent"},
        {"SubAgentsColocacio", "CodiSubAgent"},
        {"MovimentsFinancersDetallSubAgent", "CodiSubAgent"},
        {"MovimentsFinancers", "CodiCia", "TipusCia = 'S'", true},
    };
    return refs;
}
