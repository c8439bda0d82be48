#pragma once
// The calculation report ("Relazione") as plain data, and the document that
// says it. Everything the report prints is read once from the calculation
// shown on a results form (its frozen model and engine, the form's own mean
// values) into a Descrizione; scriviHTML turns it into the document without
// looking at anything else. No Qt Widgets here.
//
// What a category contributes:
//   - its model's layer rows, clsPonte::righeRelazione() (label, material name,
//     conductivity and thickness as the calculation used them);
//   - its results form's Sezione, FrmRisultati::sezioneRelazione(): the rows of
//     the transmittance table (most categories: the common three with their
//     mean U, sezioneComune), and where it departs from the common body, its
//     flow, its order and the decimals of Psi.

#include "core/esiti.h"

#include <QSize>
#include <QString>
#include <limits>
#include <vector>

class clsEF;
class clsMat;
class clsPonte;

namespace relazione {

inline constexpr double nonCalcolato = std::numeric_limits<double>::quiet_NaN();

// The three pictures, written beside the document and named by it relatively.
inline const QString immaginePonte = QStringLiteral("ponte.png");
inline const QString immagineTemperatura = QStringLiteral("temper.png");
inline const QString immagineFlusso = QStringLiteral("flusso.png");
inline const QString documento = QStringLiteral("rep.htm");

// One row of the layer table.
struct RigaStrato {
    QString etichetta; // "1 - Muratura"
    QString materiale; // the name typed or picked for the layer, as it stands
    double lambda;     // W/mK
    double spess;      // m, as typed on the input form
};
// The row of a model's layer: its name, conductivity and thickness.
RigaStrato rigaStrato(const QString& etichetta, const clsMat& strato);
// The row of a layer that a half model holds at half its thickness: the whole one, as typed.
RigaStrato rigaStratoDimezzato(const QString& etichetta, const clsMat& strato);

// One row of the transmittance table.
struct RigaTrasmittanza {
    enum class Forma {
        limite,   // the zone's limit, no verdict
        verdetto, // a U judged against its limit
        valore,   // a U shown without a verdict
    };
    Forma forma;
    QString etichetta;
    double U;      // W/m²K; for a limit row the limit itself; NaN: not computed ("n.d.")
    double limite; // W/m²K, the "dal 2008" limit a verdict row is judged against
};
RigaTrasmittanza rigaLimite(const QString& etichetta, double limite);
RigaTrasmittanza rigaVerdetto(const QString& etichetta, double U, double limite);
RigaTrasmittanza rigaValore(const QString& etichetta, double U);

// Where the transmittance table stands.
enum class Ordine {
    comune,            // layers, conditions, maps, transmittances with flow and Psi
    trasmittanzePrima, // layers, transmittances, conditions, maps, flow and Psi
};

// What a category's results form adds to the common body.
struct Sezione {
    std::vector<RigaTrasmittanza> trasmittanze; // in the order printed
    double flusso = nonCalcolato;               // W/m, "Flusso totale"
    Ordine ordine = Ordine::comune;
    int decimaliPsi = 3;
};

// The common section of a calculation: the limit of its element, the
// engine's section U and the mean U judged against it ("Trasmittanza
// limite", "Trasmittanza sezione corrente", "Trasmittanza media"), the
// external flow, the common order, Psi with three decimals. Umedia NaN: not
// computed.
Sezione sezioneComune(const clsEF& ef, double limite, double Umedia);

// Everything the report of one calculation says.
struct Descrizione {
    QString titolo;
    std::vector<RigaStrato> strati;
    double Te = nonCalcolato;      // °C
    double Ti = nonCalcolato;      // °C
    double UR = nonCalcolato;      // fraction
    double TsiMin = nonCalcolato;  // °C, lowest admissible surface temperature
    double TsiProg = nonCalcolato; // °C, lowest computed surface temperature
    Sezione sezione;
    double PsiI = nonCalcolato; // W/mK
    double PsiE = nonCalcolato; // W/mK
    // The maps as the results form drew them: their legend, and the size of
    // their pictures (px; empty: each shown at the size it has).
    esiti::Legenda legenda;
    QSize mappe;
};

// The description of a computed model (a results form's frozen copy) with
// its results form's section.
Descrizione descrivi(const clsPonte& modello, Sezione sezione);

// The document, UTF-8 text with its character set declared; the pictures
// by the relative names above, each map with its legend beside it.
QString scriviHTML(const Descrizione& d);

// Number text in the user's locale, without thousands separators; "n.d."
// for a value that is not a number.
// General form: at most 15 significant digits, no trailing zeros, never an exponent.
QString testoGenerale(double valore);
// Fixed decimals, at least one integer digit.
QString testoFisso(double valore, int decimali);

} // namespace relazione
