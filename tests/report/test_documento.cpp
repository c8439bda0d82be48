// The report document from a plain description: number forms, verdicts,
// escaping, its skeleton, the corner's layer rows by variant, and the
// questions before a report window's text is lost.

#include "bridges/corner/clsc.h"
#include "core/modveltrane.h"
#include "report/esporta.h"
#include "report/relazione.h"
#include "tests/app/qtstampa.h"
#include "tests/ponteprova.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace relazione;

namespace {

// Fixture that switches the default locale to Italian (Italy) before each test, so expected
// numbers use a decimal comma; only the TEST_F suites built on it get this, while the plain TEST
// suites below run under whatever default is current.
class Italiano : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    // Resetting to the C locale afterwards keeps tests that run later in the same binary from
    // inheriting Italian number forms.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// A corner-like description: one layer, the common three rows.
Descrizione descrizione() {
    // Baseline description that each test copies and then changes in one or two fields; the
    // expected strings in the tests are traced from these values.
    Descrizione d;
    d.titolo = QStringLiteral("Angolo");
    // A single layer whose two numbers come out in general form, so the layer row reads
    // "<td>Laterizio</td><td>0,8</td><td>0,2</td>".
    d.strati = {{QStringLiteral("1 - Muratura"), QStringLiteral("Laterizio"), 0.8, 0.2}};
    d.Te = -5;
    d.Ti = 20;
    d.UR = 0.65;
    // TsiProg (17.49) is above TsiMin (16.69), so by default the surface row carries the passing
    // verdict.
    d.TsiMin = 16.69;
    d.TsiProg = 17.49;
    // The order matters: index 0 is the limit row, and index 2 is the mean row that later tests
    // replace or insert in front of; the two verdict rows are both checked against 0.37.
    d.sezione.trasmittanze = {rigaLimite("Trasmittanza limite", 0.37),
                              rigaVerdetto("Trasmittanza sezione corrente", 0.3425, 0.37),
                              rigaVerdetto("Trasmittanza media", 0.311, 0.37)};
    d.sezione.flusso = 20.2111;
    // Chosen to show rounding: with the default three Psi decimals it reads "0,124", and with four
    // it reads "0,1235".
    d.PsiI = 0.12351;
    d.PsiE = -0.082;
    return d;
}

// The row of the document that starts with a label, from the label on.
QString riga(const QString& html, const QString& etichetta) {
    // Searches for the bold label and returns the text from there up to the next "</tr>". This
    // confines later contains() checks to that one row, so a verdict printed in another row cannot
    // satisfy them.
    const qsizetype k =
        html.indexOf(QStringLiteral("<strong>") + etichetta + QStringLiteral("</strong>"));
    // An absent label gives an empty string, so the caller's contains() check fails instead of
    // matching text elsewhere.
    if (k < 0) return {};
    return html.mid(k, html.indexOf(QStringLiteral("</tr>"), k) - k);
}

// The exact markup a passing verdict must have: green #008000 inside a font tag with single-quoted
// attributes.
QString verdettoVerde(const QString& t) {
    return QStringLiteral("<font color='#008000'>%1</font>").arg(t);
}
// Same markup for a failing verdict, in red #FF0000.
QString verdettoRosso(const QString& t) {
    return QStringLiteral("<font color='#FF0000'>%1</font>").arg(t);
}

} // namespace

using Formati = Italiano;

// General form keeps fifteen significant digits and never uses an exponent. For example 0.57*100
// is 56.99999999999999 in binary and prints "57", 0.1+0.2 prints "0,3", and 1/3 gives fifteen
// threes. -0.0 loses its sign, and NaN and infinity both print "n.d.".
TEST_F(Formati, generalFormHasFifteenDigitsAndNoExponent) {
    struct Caso {
        double valore;
        const char* testo;
    };
    const Caso casi[] = {
        {0.57 * 100, "57"}, // a humidity of 57 % read back from the fraction
        {-5, "-5"},
        {0.04, "0,04"},
        {-2.5, "-2,5"},
        {0.1 + 0.2, "0,3"},
        {2404, "2404"}, // no thousands separator
        {12345.678, "12345,678"},
        {1.0 / 3, "0,333333333333333"},
        {0.00005, "0,00005"}, // a thin film stays in plain digits
        {1e-7, "0,0000001"},
        {-0.0, "0"},
        {0, "0"},
        {std::nan(""), "n.d."},
        {INFINITY, "n.d."},
    };
    // Streaming the value labels a failure with the input that produced it.
    for (const Caso& c : casi)
        EXPECT_EQ(testoGenerale(c.valore), QString::fromUtf8(c.testo)) << c.valore;
}

// Fixed form rounds to exactly the given number of decimals and pads with zeros, so 8.1 at two
// decimals becomes "8,10". NaN still prints "n.d.".
TEST_F(Formati, fixedFormRoundsToItsDecimals) {
    struct Caso {
        double valore;
        int decimali;
        const char* testo;
    };
    const Caso casi[] = {
        {8.1, 2, "8,10"},          {20.2111, 2, "20,21"},  {0.37, 3, "0,370"},
        {-0.082, 3, "-0,082"},     {0.12345, 4, "0,1235"}, {1234.5, 2, "1234,50"},
        {std::nan(""), 3, "n.d."},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(testoFisso(c.valore, c.decimali), QString::fromUtf8(c.testo)) << c.valore;
}

using Documento = Italiano;

// A transmittance passes only when it is strictly below its limit. 0.3700001 displays as "0,370"
// and still fails, which shows the verdict compares the raw value, not the rounded text. A NaN
// value or a NaN limit suppresses the verdict entirely.
TEST_F(Documento, transmittanceVerdictsAtTheirBoundaries) {
    struct Caso {
        double U, limite;
        QString valore, verdetto;
    };
    const QString si = verdettoVerde("Limite verificato"),
                  no = verdettoRosso("Limite non verificato");
    const Caso casi[] = {
        {0.369, 0.37, "0,369", si},
        {0.37, 0.37, "0,370", no}, // equal to the limit does not pass
        {0.3700001, 0.37, "0,370", no},
        {0.0, 0.37, "0,000", si},
        {std::nan(""), 0.37, "n.d.", ""}, // not computed: no verdict
        {0.3, std::nan(""), "0,300", ""}, // no limit: no verdict
    };
    for (const Caso& c : casi) {
        Descrizione d = descrizione();
        // Only the mean row is replaced, so the other two rows keep their baseline verdicts.
        d.sezione.trasmittanze[2] = rigaVerdetto("Trasmittanza media", c.U, c.limite);
        const QString r = riga(scriviHTML(d), "Trasmittanza media");
        EXPECT_TRUE(r.contains("<div align='right'>" + c.valore + "</div>")) << r;
        // No expected verdict means the row must not contain "Limite" at all, which rules out both
        // the green and the red forms.
        if (c.verdetto.isEmpty())
            EXPECT_FALSE(r.contains("Limite")) << r;
        else
            EXPECT_TRUE(r.contains(c.verdetto)) << r;
    }
}

// The surface temperature passes only when it is strictly above the minimum. A humidity of 0 or
// NaN makes the minimum "n.d." and drops the verdict, while the computed surface still prints. A
// NaN surface prints "n.d." in both rows.
TEST_F(Documento, surfaceVerdictAtItsBoundaryAndWithoutHumidity) {
    struct Caso {
        double UR, TsiMin, TsiProg;
        QString min, prog, verdetto;
    };
    const QString si = verdettoVerde("Struttura regolamentare"),
                  no = verdettoRosso("Struttura non regolamentare");
    const Caso casi[] = {
        {0.65, 16.69, 17.49, "16,69", "17,49", si},
        {0.65, 16.69, 16.69, "16,69", "16,69", no}, // equal is not enough
        {0.65, 16.69, 16.60, "16,69", "16,60", no},
        // Without a humidity: no minimum, no verdict, the surface as computed.
        {0, 16.69, 17.49, "n.d.", "17,49", ""}, // a humidity that reads 0
        {std::nan(""), 16.69, 9.86, "n.d.", "9,86", ""},
        {0.65, 16.69, std::nan(""), "n.d.", "n.d.", ""}, // no surface computed
    };
    for (const Caso& c : casi) {
        Descrizione d = descrizione();
        d.UR = c.UR;
        d.TsiMin = c.TsiMin;
        d.TsiProg = c.TsiProg;
        const QString html = scriviHTML(d);
        // Labels must match exactly, including the embedded "<br />" and the trailing space that
        // the document writes.
        EXPECT_TRUE(riga(html, "Temperatura minima superficiale<br />per non avere condensa ")
                        .contains("'right'>" + c.min + "<"));
        const QString r = riga(html, "Temperatura minima della <br />superficie interna ");
        EXPECT_TRUE(r.contains("'right'>" + c.prog + "<")) << r;
        if (c.verdetto.isEmpty())
            EXPECT_FALSE(r.contains("Struttura")) << r;
        else
            EXPECT_TRUE(r.contains(c.verdetto)) << r;
    }
}

// Each quantity has its own form. Te and Ti use general form (-2,5 and 20), humidity is a
// percentage in general form (0.57 shows as 57), flow uses two decimals, Psi uses three by
// default, the limit row uses three, and layer numbers use general form.
TEST_F(Documento, conditionsFlowAndPsiInTheirForms) {
    Descrizione d = descrizione();
    d.Te = -2.5;
    d.UR = 0.57;
    d.sezione.flusso = 8.1;
    const QString html = scriviHTML(d);
    EXPECT_TRUE(riga(html, "Temperatura esterna ").contains("'right'>-2,5<"));
    EXPECT_TRUE(riga(html, "Temperatura interna ").contains("'right'>20<"));
    // The label is searched as written in the document, with the accent as the HTML entity
    // &agrave;.
    EXPECT_TRUE(riga(html, "Umidit&agrave; relativa interna ").contains("'right'>57<"));
    EXPECT_TRUE(riga(html, "Flusso totale ").contains("'right'>8,10<"));
    EXPECT_TRUE(riga(html, "Trasmittanza lineare interna ").contains("'right'>0,124<"));
    EXPECT_TRUE(riga(html, "Trasmittanza lineare esterna ").contains("'right'>-0,082<"));
    EXPECT_TRUE(riga(html, "Trasmittanza limite").contains("'right'>0,370<"));
    const QString strato = riga(html, "1 - Muratura");
    EXPECT_TRUE(strato.contains("<td>Laterizio</td><td>0,8</td><td>0,2</td>")) << strato;
    // Four decimals where a category asks for them.
    d.sezione.decimaliPsi = 4;
    // The decimaliPsi setting alone changes the Psi rows to four decimals, so 0.12351 shows as
    // 0,1235.
    EXPECT_TRUE(riga(scriviHTML(d), "Trasmittanza lineare interna ").contains("'right'>0,1235<"));
}

// Each material name carrying markup characters must appear only in escaped form and never raw.
// Tables must stay balanced and no script tag may appear, so a typed name cannot close cells or
// tables early.
TEST_F(Documento, userTextCannotChangeTheDocument) {
    Descrizione d = descrizione();
    for (const char* nome : {"Laterizio <forato> & malta", "</td></tr></table><script>x</script>",
                             "Tufo 'giallo' \"napoletano\""}) {
        d.strati[0].materiale = QString::fromUtf8(nome);
        const QString html = scriviHTML(d);
        EXPECT_TRUE(html.contains(d.strati[0].materiale.toHtmlEscaped()));
        EXPECT_FALSE(html.contains(d.strati[0].materiale));
        EXPECT_EQ(html.count("<table"), html.count("</table>"));
        EXPECT_FALSE(html.contains("<script"));
    }
    // Accented letters are not turned into entities; the document declares a utf-8 charset, so
    // they stay as typed.
    d.strati[0].materiale = QStringLiteral("Calcestruzzo alleggerito àèìòù");
    EXPECT_TRUE(scriviHTML(d).contains(d.strati[0].materiale)); // UTF-8 text stays as typed
}

// Checks the document's overall structure: the charset meta tag, the h2 title, exactly three
// pictures in a fixed order, balanced table and row tags, a single body, and a final
// "</body></html>".
TEST_F(Documento, skeletonIsWholeWithThreePicturesInOrder) {
    const QString html = scriviHTML(descrizione());
    EXPECT_TRUE(html.contains("<meta charset='utf-8' />"));
    EXPECT_TRUE(html.contains("<h2>Tipo di ponte: <br /> Angolo</h2>"));
    const QRegularExpression img(QStringLiteral("<img src='([^']*)'"));
    QStringList immagini;
    // globalMatch walks the matches in document order, so comparing the list checks both which
    // pictures appear and in what order.
    for (const auto& m : img.globalMatch(html))
        immagini << m.captured(1);
    EXPECT_EQ(immagini, (QStringList{"ponte.png", "temper.png", "flusso.png"}));
    EXPECT_EQ(html.count("<table"), html.count("</table>"));
    EXPECT_EQ(html.count("<tr>"), html.count("</tr>"));
    EXPECT_EQ(html.count("<body>"), 1);
    EXPECT_TRUE(html.trimmed().endsWith("</body></html>"));
    // Common order: conditions, maps, then the transmittances with flow and Psi.
    const qsizetype condizioni = html.indexOf("Temperatura esterna "),
                    mappe = html.indexOf("temper.png"),
                    limite = html.indexOf("Trasmittanza limite"),
                    flusso = html.indexOf("Flusso totale ");
    EXPECT_LT(condizioni, mappe);
    EXPECT_LT(mappe, limite);
    EXPECT_LT(limite, flusso);
}

// With the trasmittanzePrima order the transmittance block comes before the conditions and the
// flow row comes after the flow picture. A row made by rigaValore prints in three decimals and
// carries no verdict. Inserting it at index 2 places it before the mean row.
TEST_F(Documento, transmittancesFirstWhereTheCategoryAsks) {
    Descrizione d = descrizione();
    d.sezione.ordine = Ordine::trasmittanzePrima;
    d.sezione.trasmittanze.insert(d.sezione.trasmittanze.begin() + 2,
                                  rigaValore("Trasmittanza pilastro ", 0.9));
    const QString html = scriviHTML(d);
    EXPECT_LT(html.indexOf("Trasmittanza media"), html.indexOf("Temperatura esterna "));
    EXPECT_GT(html.indexOf("Flusso totale "), html.indexOf("flusso.png"));
    EXPECT_LT(html.indexOf("Trasmittanza pilastro "), html.indexOf("Trasmittanza media"));
    const QString pilastro = riga(html, "Trasmittanza pilastro ");
    EXPECT_TRUE(pilastro.contains("'right'>0,900<"));
    EXPECT_FALSE(pilastro.contains("Limite"));
    EXPECT_EQ(html.count("<table"), html.count("</table>"));
}

// sezioneComune takes the current-section U from the engine and the limit and mean from its
// arguments. Every row carries the same limit, only the first row has the limit form, the flow is
// the engine's Qe, and the defaults are the common order with three Psi decimals.
TEST_F(Documento, commonSectionOfAnEngine) {
    clsEF ef;
    ef.setU(0.3425);
    const Sezione s = sezioneComune(ef, 0.37, 0.311);
    ASSERT_EQ(s.trasmittanze.size(), 3u);
    const QString etichette[] = {"Trasmittanza limite", "Trasmittanza sezione corrente",
                                 "Trasmittanza media"};
    const double valori[] = {0.37, 0.3425, 0.311};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(s.trasmittanze[k].etichetta, etichette[k]);
        EXPECT_EQ(s.trasmittanze[k].U, valori[k]);
        EXPECT_EQ(s.trasmittanze[k].limite, 0.37);
    }
    EXPECT_EQ(s.trasmittanze[0].forma, RigaTrasmittanza::Forma::limite);
    EXPECT_EQ(s.flusso, ef.Qe());
    EXPECT_EQ(s.ordine, Ordine::comune);
    EXPECT_EQ(s.decimaliPsi, 3);
}

TEST(Descrizione, titleFromTheModelsOwnCategoryAndVariant) {
    // The tables are loaded once before descrivi builds any title.
    modVeltrane::caricaTabelle();
    struct Caso {
        int categoria, variante;
        const char* titolo;
    };
    const Caso casi[] = {{2, 1, "Angolo"},
                         {7, 8, "Solaio su terreno"},
                         {7, 12, "Solaio su ambiente non riscaldato"},
                         {0, 3, "Giunto parete-copertura"}};
    for (const Caso& c : casi) {
        // The globals are set to a different category and variant before each call, so the title
        // can only match if it is taken from the PonteProva passed in.
        modVeltrane::categoriaPonte = 5; // the catalogue's globals are not read
        modVeltrane::variantePonte = 1;
        EXPECT_EQ(descrivi(PonteProva(c.categoria, c.variante), {}).titolo,
                  QString::fromUtf8(c.titolo));
    }
}

TEST(Descrizione, conditionsAndPsiFromTheEngine) {
    // The conditions are set on the engine, and descrivi must copy them unchanged. TsiMin and PsiI
    // must equal what the engine itself reports for those conditions.
    PonteProva m(2, 1);
    m.elFin.setTe(-7);
    m.elFin.setTi(21);
    m.elFin.setUR(0.5);
    const Descrizione d = descrivi(m, {});
    EXPECT_EQ(d.Te, -7);
    EXPECT_EQ(d.Ti, 21);
    EXPECT_EQ(d.UR, 0.5);
    EXPECT_EQ(d.TsiMin, m.elFin.TsiMin());
    EXPECT_EQ(d.PsiI, m.elFin.PsiI());
}

// Each corner variant lists its layers under its labels, from the layer the
// input form fills from each box.
TEST(Angolo, layerRowsOfEveryVariant) {
    // Each expected row pairs the label with the name of the material it must come from. Variant 6
    // labels the "int" material as outer and the "est" material as inner, and variant 9 lists no
    // layers.
    struct Attesa {
        const char* etichetta;
        const char* strato;
    };
    struct Caso {
        int variante;
        std::vector<Attesa> righe;
    };
    const Caso casi[] = {
        {1, {{"1 - Muratura", "int"}, {"2 - Isolante ", "iso"}}},
        {2,
         {{"1 - Muratura interna", "int"},
          {"2 - Isolante ", "iso"},
          {"3 - Muratura esterna", "est"}}},
        {3, {{"1 - Muratura", "est"}, {"2 - Isolante parete ", "iso"}}},
        {4, {{"1 - Struttura leggera", "iso"}}},
        {5, {{"1 - Muratura", "est"}, {"2 - Isolante ", "iso"}}},
        {6, // the room on the outer perimeter: the re-entrant leaf faces outdoors
         {{"1 - Muratura esterna", "int"},
          {"2 - Isolante ", "iso"},
          {"3 - Muratura interna", "est"}}},
        {7, {{"1 - Muratura", "int"}, {"2 - Isolante parete ", "iso"}}},
        {8, {{"1 - Struttura leggera", "iso"}}},
        {9, {}},
    };
    for (const Caso& c : casi) {
        clsC m(c.variante);
        // The three materials get distinct names, conductivities and thicknesses, so a row taken
        // from the wrong material fails the name, lambda or thickness check.
        m.muroInt.nome = "int";
        m.muroInt.setLambda(0.7);
        m.muroInt.setSpess(0.12);
        m.isolante.nome = "iso";
        m.isolante.setLambda(0.035);
        m.isolante.setSpess(0.08);
        m.muroEst.nome = "est";
        m.muroEst.setLambda(0.9);
        m.muroEst.setSpess(0.25);
        const auto righe = m.righeRelazione();
        // ASSERT_EQ returns from the whole test, so a wrong row count stops the checks of every
        // later variant too.
        ASSERT_EQ(righe.size(), c.righe.size()) << c.variante;
        for (std::size_t k = 0; k < righe.size(); ++k) {
            EXPECT_EQ(righe[k].etichetta, QString::fromUtf8(c.righe[k].etichetta)) << c.variante;
            EXPECT_EQ(righe[k].materiale, QString::fromUtf8(c.righe[k].strato)) << c.variante;
            // The material is found by the row's own name. Since the names are distinct, the
            // lambda and thickness checks compare the row with the material it claims to come
            // from.
            const clsMat& s = righe[k].materiale == "int"   ? m.muroInt
                              : righe[k].materiale == "iso" ? m.isolante
                                                            : m.muroEst;
            EXPECT_EQ(righe[k].lambda, s.lambda()) << c.variante;
            EXPECT_EQ(righe[k].spess, s.spess()) << c.variante;
        }
    }
}

// The questions before text typed into report windows is lost: one window,
// and the program's end naming every window concerned, each as its title
// does: by its number, or by the file it was exported to last.
TEST(Domande, closingQuestionsNameTheReports) {
    // A window with no exported file is named by its bare number. With a file it is named by the
    // file name alone, with the path dropped, the extension kept and double quotes around it, and
    // its number is ignored.
    EXPECT_EQ(nomeInDomanda(4, QString()), QStringLiteral("4"));
    EXPECT_EQ(nomeInDomanda(11, QStringLiteral("/home/ing/relazioni/R5.htm")),
              QStringLiteral("\"R5.htm\""));
    EXPECT_EQ(nomeInDomanda(3, QStringLiteral("/tmp/senza estensione")),
              QStringLiteral("\"senza estensione\""));
    // The close question names the single window and ends "Chiuderla comunque?".
    const std::pair<QString, const char*> chiusure[] = {
        {"4", "La relazione 4 contiene testo non esportato. Chiuderla comunque?"},
        {"\"R5.htm\"",
         "La relazione \"R5.htm\" contiene testo non esportato. Chiuderla comunque?"}};
    for (const auto& [nome, testo] : chiusure)
        EXPECT_EQ(domandaChiusura(nome), QString::fromUtf8(testo));
    // The exit question uses the singular for one name and "Le relazioni … contengono" for more.
    // Names are joined with ", " and the last one with " e ", and quoted and numeric names can be
    // mixed in the same list.
    const std::pair<QStringList, const char*> uscite[] = {
        {{"2"}, "La relazione 2 contiene testo non esportato. Uscire comunque?"},
        {{"\"R5.htm\""}, "La relazione \"R5.htm\" contiene testo non esportato. Uscire comunque?"},
        {{"1", "3"}, "Le relazioni 1 e 3 contengono testo non esportato. Uscire comunque?"},
        {{"7", "\"R5.htm\""},
         "Le relazioni 7 e \"R5.htm\" contengono testo non esportato. Uscire comunque?"},
        {{"1", "2", "12"},
         "Le relazioni 1, 2 e 12 contengono testo non esportato. Uscire comunque?"}};
    for (const auto& [nomi, testo] : uscite)
        EXPECT_EQ(domandaUscita(nomi), QString::fromUtf8(testo));
}
