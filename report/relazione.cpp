/*
 * Builds the report's rows and its description from a computed model, and turns numbers into the
 * report's text. The row helpers fill the structs that relazione.h declares. descrivi copies the
 * frozen model's layer rows and its engine's conditions, surface temperatures and Psi values into
 * one Descrizione, along with the form's section. testoGenerale and testoFisso write numbers in
 * the user's locale without group separators, and give the unavailable text for NaN or infinity.
 */
#include "report/relazione.h"

#include "core/categorie.h"
#include "core/clsmat.h"
#include "core/clsponte.h"
#include "core/esiti.h"
#include "core/modveltrane.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace relazione {

namespace {
constexpr int cifreSignificative = 15;
constexpr int massimoDecimali = 30;

QLocale localeSenzaGruppi() {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}
} // namespace

RigaStrato rigaStrato(const QString& etichetta, const clsMat& strato) {
    return {etichetta, strato.nome, strato.lambda(), strato.spess()};
}

RigaStrato rigaStratoDimezzato(const QString& etichetta, const clsMat& strato) {
    RigaStrato r = rigaStrato(etichetta, strato);
    r.spess *= 2;
    return r;
}

RigaTrasmittanza rigaLimite(const QString& etichetta, double limite) {
    return {RigaTrasmittanza::Forma::limite, etichetta, limite, limite};
}

RigaTrasmittanza rigaVerdetto(const QString& etichetta, double U, double limite) {
    return {RigaTrasmittanza::Forma::verdetto, etichetta, U, limite};
}

RigaTrasmittanza rigaValore(const QString& etichetta, double U) {
    return {RigaTrasmittanza::Forma::valore, etichetta, U, nonCalcolato};
}

Sezione sezioneComune(const clsEF& ef, double limite, double Umedia) {
    Sezione s;
    s.trasmittanze = {rigaLimite(QStringLiteral("Trasmittanza limite"), limite),
                      rigaVerdetto(QStringLiteral("Trasmittanza sezione corrente"), ef.U(), limite),
                      rigaVerdetto(QStringLiteral("Trasmittanza media"), Umedia, limite)};
    s.flusso = ef.Qe();
    return s;
}

Descrizione descrivi(const clsPonte& m, Sezione sezione) {
    Descrizione d;
    // An invalid category leaves the title empty.
    if (categoria::valida(m.categoria())) d.titolo = categoria::titolo(m.categoria(), m.variante());
    d.strati = m.righeRelazione();
    const clsEF& ef = m.elFin;
    d.Te = ef.Te();
    d.Ti = ef.Ti();
    d.UR = ef.UR();
    d.TsiMin = ef.TsiMin();
    d.TsiProg = ef.TsiProg();
    d.sezione = std::move(sezione);
    d.PsiI = ef.PsiI();
    d.PsiE = ef.PsiE();
    return d;
}

QString testoGenerale(double valore) {
    if (!std::isfinite(valore)) return esiti::nonDisponibile;
    if (valore == 0) return QStringLiteral("0");
    // Fixed notation with the decimals that 15 significant digits need, then
    // the trailing zeros dropped: 56.99999999999999 gives 57, 0.00005 stays 0,00005.
    const int esponente = int(std::floor(std::log10(std::fabs(valore))));
    // The decimals depend on the size of the value. For 0.00005 the exponent is -5, which gives
    // 15-1+5 = 19 decimals. For 1e20 it gives -6, which is clamped to 0.
    const int decimali = std::clamp(cifreSignificative - 1 - esponente, 0, massimoDecimali);
    const QLocale l = localeSenzaGruppi();
    QString s = l.toString(valore, 'f', decimali);
    const QString virgola = l.decimalPoint();
    if (s.contains(virgola)) {
        // Zeros are dropped only after a decimal separator, so "100" keeps its zeros.
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(virgola)) s.chop(virgola.size());
    }
    // A tiny negative value prints as "-0". For example, -1e-20 gets 30 decimals, all zero, and
    // chopping them leaves "-0".
    if (s == QStringLiteral("-0")) return QStringLiteral("0");
    return s;
}

QString testoFisso(double valore, int decimali) {
    if (!std::isfinite(valore)) return esiti::nonDisponibile;
    return localeSenzaGruppi().toString(valore, 'f', decimali);
}

} // namespace relazione
