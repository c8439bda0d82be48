// The report document: a heading with the junction's name and picture, the
// layers, the conditions with the surface check, both maps, the
// transmittances with their verdicts, the flow and both Psi.

#include "report/relazione.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

namespace relazione {

namespace {

const QString grigio = QStringLiteral("<td bgcolor='#CCCCCC'>");
const QString verde = QStringLiteral("#008000");
const QString rosso = QStringLiteral("#FF0000");
const QString vuota = QStringLiteral("<td>&nbsp;</td>");
const QString gradi = QStringLiteral("<td><sup>o</sup>C</td>");
const QString wm2k = QStringLiteral("<td>W/m<sup>2</sup>K</td>");
// The widest a map is shown: with its legend beside it, it fits the text of an A4 page.
constexpr int larghezzaMassimaMappa = 460; // px
// The legend's text: its 25 steps no taller than a map, both maps on one page.
constexpr int puntiLegenda = 8;
constexpr int larghezzaLegenda = 110; // px

// The document, one piece a line.
class Documento {
public:
    explicit Documento(const Descrizione& d) : d(d) {}
    QString scrivi();

private:
    void testa();
    void strati();
    void condizioni();
    void mappe();
    void mappa(const QString& titolo, const QString& immagine, const QString& titoloLegenda,
               const std::function<QString(int)>& testo);
    QSize misuraMappa() const; // px; empty: the picture's own
    void trasmittanze();
    void flussoEPsi();
    void apriTabella() { righe << QStringLiteral("<p>&nbsp;</p><table border='1'>"); }
    void chiudiTabella() { righe << QStringLiteral("</table>"); }

    // A labelled value row: label cell (HTML), value right-aligned, then the cells that end it.
    void riga(const QString& etichetta, const QString& valore, const QString& coda) {
        righe << QStringLiteral("<tr>") + grigio + QStringLiteral("<strong>") + etichetta +
                     QStringLiteral("</strong></td><td><div align='right'>") + valore +
                     QStringLiteral("</div></td>") + coda + QStringLiteral("</tr>");
    }
    static QString giudizio(bool positivo, const QString& si, const QString& no) {
        return QStringLiteral("<td><font color='%1'>%2</font></td>")
            .arg(positivo ? verde : rosso, positivo ? si : no);
    }

    const Descrizione& d;
    QStringList righe;
};

QString Documento::scrivi() {
    testa();
    strati();
    if (d.sezione.ordine == Ordine::trasmittanzePrima) {
        apriTabella();
        trasmittanze();
        chiudiTabella();
    }
    apriTabella();
    condizioni();
    chiudiTabella();
    mappe();
    apriTabella();
    if (d.sezione.ordine == Ordine::comune) trasmittanze();
    flussoEPsi();
    chiudiTabella();
    // Room below the tables for the designer's own text.
    righe << QStringLiteral("<p>&nbsp;</p>") << QStringLiteral("</body></html>") << QString();
    return righe.join(u'\n');
}

void Documento::testa() {
    righe << QStringLiteral("<!DOCTYPE html>")
          << QStringLiteral(
                 "<html><head><meta charset='utf-8' /><title>VELTRANE - Relazione</title>")
          << QStringLiteral("<style type='text/css'><!--body,td,th {font-family: Arial, Helvetica, "
                            "sans-serif; font-size: small;}--></style></head>")
          << QStringLiteral("<body><table><tr><td><h2>Tipo di ponte: <br /> ") +
                 d.titolo.toHtmlEscaped() + QStringLiteral("</h2></td>")
          << QStringLiteral("<td><img src='%1' width='300' height='300' /></td></tr></table>")
                 .arg(immaginePonte);
}

void Documento::strati() {
    righe << QStringLiteral("<table border='1'><tr>") + grigio + QStringLiteral("&nbsp;</td>") +
                 grigio + QStringLiteral("<strong>Materiale</strong></td>") + grigio +
                 QStringLiteral("<strong>Conduttivit&agrave; [W/mK] </strong></td>") + grigio +
                 QStringLiteral("<strong>Spessore [m] </strong></td></tr>");
    for (const RigaStrato& s : d.strati)
        righe << QStringLiteral("<tr>") + grigio + QStringLiteral("<strong>") +
                     s.etichetta.toHtmlEscaped() + QStringLiteral("</strong></td><td>") +
                     s.materiale.toHtmlEscaped() + QStringLiteral("</td><td>") +
                     testoGenerale(s.lambda) + QStringLiteral("</td><td>") +
                     testoGenerale(s.spess) + QStringLiteral("</td></tr>");
    chiudiTabella();
}

void Documento::condizioni() {
    riga(QStringLiteral("Temperatura esterna "), testoGenerale(d.Te),
         gradi + QStringLiteral("<td rowspan='4'>&nbsp;</td>"));
    riga(QStringLiteral("Temperatura interna "), testoGenerale(d.Ti), gradi);
    riga(QStringLiteral("Umidit&agrave; relativa interna "), testoGenerale(d.UR * 100),
         QStringLiteral("<td>%</td>"));
    // Without a humidity there is no admissible minimum, and no verdict; the
    // lowest surface temperature is the calculation's whatever the humidity.
    const bool verificabile = d.UR > 0 && std::isfinite(d.TsiMin) && std::isfinite(d.TsiProg);
    const double TsiMin = verificabile ? d.TsiMin : nonCalcolato;
    riga(QStringLiteral("Temperatura minima superficiale<br />per non avere condensa "),
         testoFisso(TsiMin, 2), gradi);
    riga(QStringLiteral("Temperatura minima della <br />superficie interna "),
         testoFisso(d.TsiProg, 2),
         gradi + (verificabile
                      ? giudizio(d.TsiProg > d.TsiMin, QStringLiteral("Struttura regolamentare"),
                                 QStringLiteral("Struttura non regolamentare"))
                      : vuota));
}

void Documento::mappe() {
    righe << QStringLiteral("<p>&nbsp;</p><table cellspacing='0' cellpadding='0'>");
    mappa(QStringLiteral("Temperatura"), immagineTemperatura, esiti::titoloLegendaTemperatura,
          [this](int i) { return d.legenda.temperatura(i); });
    mappa(QStringLiteral("Flusso"), immagineFlusso, esiti::titoloLegendaFlusso,
          [this](int i) { return d.legenda.flusso(i); });
    chiudiTabella();
}

// The title over the map, its legend beside it as on the results form: the
// colour of each step with the value the map paints in it. Each step is a
// row of the table (a printed legend may run on over pages, row by row), its
// colour on its cell and on its paragraph too: the Word and OpenDocument
// files put the steps one under the other in one cell beside the map, where
// the paragraph carries it.
void Documento::mappa(const QString& titolo, const QString& immagine, const QString& titoloLegenda,
                      const std::function<QString(int)>& testo) {
    // The columns as wide as the map and the legend: an office program that
    // stretches the table to its page keeps their proportion.
    const QSize m = misuraMappa();
    const QString larghezzaMappa =
        m.isEmpty() ? QString() : QStringLiteral(" width='%1'").arg(m.width());
    const QString misura =
        m.isEmpty() ? QString()
                    : QStringLiteral(" width='%1' height='%2'").arg(m.width()).arg(m.height());
    righe << QStringLiteral("<tr><td colspan='2'><b><font size='+1'>%1</font></b></td></tr>")
                 .arg(titolo)
          << QStringLiteral("<tr><td rowspan='%1' valign='top'%2><img src='%3'%4 /></td>")
                     .arg(esiti::righeLegenda + 2)
                     .arg(larghezzaMappa, immagine, misura) +
                 QStringLiteral("<td width='%1'><div align='center' style='font-size: "
                                "%2pt'><b>%3</b></div></td></tr>")
                     .arg(larghezzaLegenda)
                     .arg(puntiLegenda)
                     .arg(titoloLegenda.toHtmlEscaped());
    for (int i = 1; i <= esiti::righeLegenda; ++i) {
        const QString colore = esiti::coloreLegenda(i).name();
        righe << QStringLiteral("<tr><td bgcolor='%1'><div align='center' style='font-size: %2pt; "
                                "background-color: %1'><font color='%3'>%4</font></div></td></tr>")
                     .arg(colore)
                     .arg(puntiLegenda)
                     .arg(esiti::coloreTestoLegenda(i).name(), testo(i));
    }
    // A map taller than its legend lengthens this row, never the last step's.
    righe << QStringLiteral("<tr><td></td></tr>");
}

QSize Documento::misuraMappa() const {
    if (d.mappe.isEmpty()) return {};
    const int larghezza = std::min(d.mappe.width(), larghezzaMassimaMappa);
    return {larghezza, int(std::lround(double(d.mappe.height()) * larghezza / d.mappe.width()))};
}

void Documento::trasmittanze() {
    for (const RigaTrasmittanza& r : d.sezione.trasmittanze) {
        const QString etichetta = r.etichetta.toHtmlEscaped();
        const QString valore = testoFisso(r.U, 3);
        const bool giudicabile = r.forma == RigaTrasmittanza::Forma::verdetto &&
                                 std::isfinite(r.U) && std::isfinite(r.limite);
        if (giudicabile)
            riga(etichetta, valore,
                 wm2k + giudizio(r.U < r.limite, QStringLiteral("Limite verificato"),
                                 QStringLiteral("Limite non verificato")));
        else
            riga(etichetta, valore, wm2k + vuota);
    }
}

void Documento::flussoEPsi() {
    const int n = d.sezione.decimaliPsi;
    riga(QStringLiteral("Flusso totale "), testoFisso(d.sezione.flusso, 2),
         QStringLiteral("<td>W</td>") + vuota);
    riga(QStringLiteral("Trasmittanza lineare interna "), testoFisso(d.PsiI, n),
         QStringLiteral("<td>W/mK</td>") + vuota);
    riga(QStringLiteral("Trasmittanza lineare esterna "), testoFisso(d.PsiE, n),
         QStringLiteral("<td>W/mK</td>") + vuota);
}

} // namespace

QString scriviHTML(const Descrizione& d) {
    return Documento(d).scrivi();
}

} // namespace relazione
