// The report's rows that every category shares, in every category: the title,
// the temperatures, the surface check, the flow and the two Psi as the results
// form shows them; edits after "Modifica dati" without a new "Calcola" never
// reach it; a length that gives no mean U prints "n.d.".

#include "tests/catalogo_intero/registro.h"
#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"
#include "tests/report/relazioneprova.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "bridges/elencocategorie.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/esiti.h"
#include "core/numeri.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>

using namespace modVeltrane;
using relazioneProva::riga;
using relazioneProva::valore;

class TestRelazioneCatalogo : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base; // the report windows' folders

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }

    void sharedRowsOfEveryCategory_data() {
        registro::righeVarianti({{categoria::R, {1, 10, 12}},
                                 {categoria::B, {1, 2, 3, 4}},
                                 {categoria::C, {1, 8}},
                                 {categoria::IF, {2, 8}},
                                 {categoria::IW, {1, 6}},
                                 {categoria::P, {1, 3, 7}},
                                 {categoria::W, {2, 16}},
                                 {categoria::GF, {1, 9}}});
    }
    void sharedRowsOfEveryCategory() {
        QFETCH(int, k);
        QFETCH(int, v);
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        FrmRisultati* ris = dati->risultati();
        QVERIFY(dati && dati->isVisible());
        dati->txtTe->setText("-5");
        dati->txtTi->setText("20");
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        const clsEF& ef = ris->mostrato()->elFin;

        const QString h = relazioneAperta(p, ris);
        QVERIFY(!h.isEmpty());
        QVERIFY(h.contains("<h2>Tipo di ponte: <br /> " + categoria::titolo(k, v).toHtmlEscaped() +
                           "</h2>"));
        QVERIFY(riga(h, "Temperatura esterna ").contains(valore("-5")));
        QVERIFY(riga(h, "Temperatura interna ").contains(valore("20")));
        QVERIFY(riga(h, "Temperatura minima della <br />superficie interna ")
                    .contains(valore(ris->lblTsiProg->text())));
        QVERIFY(riga(h, "Temperatura minima superficiale<br />per non avere condensa ")
                    .contains(valore(ris->lblTsiMin->text())));
        QVERIFY(riga(h, "Flusso totale ").contains(valore(relazione::testoFisso(ef.Qe(), 2))));
        if (ris->grdQ) // the flows table, where the form has one
            QCOMPARE(ris->grdQ->textMatrix(2, 3), esiti::formatoNumero(ef.Qe(), 4));
        // The pillar's report prints Psi with four decimals, the others with three.
        const int cifre = k == categoria::P ? 4 : 3;
        QVERIFY(riga(h, "Trasmittanza lineare interna ")
                    .contains(valore(relazione::testoFisso(ef.PsiI(), cifre))));
        QVERIFY(riga(h, "Trasmittanza lineare esterna ")
                    .contains(valore(relazione::testoFisso(ef.PsiE(), cifre))));
        // Each map's legend as the form shows it: its heading and its steps, one after the other.
        QTextDocument documento;
        documento.setHtml(h);
        const QString mostrato = documento.toPlainText();
        for (int c = 0; c < 2; ++c) {
            QStringList passi;
            for (int i = 0; i <= esiti::righeLegenda; ++i)
                passi << ris->grdLeg->textMatrix(i, c);
            QVERIFY2(mostrato.contains(passi.join(u'\n')), qPrintable(passi.join(' ')));
        }

        // Edits without a new "Calcola": "Avanti" shows the calculation, and
        // so does its report.
        ris->cmdDati->click();
        QLineEdit* spess = registro::primoSpessore(dati);
        QVERIFY(spess);
        const QString testo = spess->text();
        spess->setText(testoNumero(leggiNumero(testo) * 1.5));
        const QString nome = dati->strati[0].txtMat->text();
        dati->strati[0].txtMat->setText("Modificato dopo il calcolo");
        dati->txtTe->setText("-10");
        dati->txtTi->setText("18");
        std::vector<std::pair<QLineEdit*, QString>>
            altre; // the variant's other boxes (a depth, a reveal, a length)
        for (QLineEdit* l : dati->findChildren<QLineEdit*>())
            if (l->isVisibleTo(dati) && l != dati->txtTe && l != dati->txtTi &&
                numeroCompleto(l->text()) && !l->text().isEmpty() &&
                std::none_of(dati->strati.begin(), dati->strati.end(), [l](const auto& s) {
                    return l == s.txtMat || l == s.txtLambda || l == s.txtSpess;
                })) {
                altre.emplace_back(l, l->text());
                l->setText(testoNumero(leggiNumero(l->text()) * 1.1));
            }
        dati->cmdAvanti->click();
        QVERIFY(ris->isVisible());
        QCOMPARE(relazioneAperta(p, ris), h);
        for (const auto& [l, t] : altre)
            l->setText(t);
        spess->setText(testo);
        dati->strati[0].txtMat->setText(nome);
        dati->txtTe->setText("-5");
        dati->txtTi->setText("20");

        // A length refused: every mean U row "n.d." without a verdict.
        if (ris->txtLpar->isVisibleTo(ris)) {
            const QString L = ris->txtLpar->text();
            const QString Lsol = ris->txtLsol ? ris->txtLsol->text() : QString();
            ris->txtLpar->setText("0");
            if (ris->txtLsol) ris->txtLsol->setText("0");
            const QString r = relazioneAperta(p, ris);
            int medie = 0;
            for (qsizetype i = r.indexOf("Trasmittanza media"); i >= 0;
                 i = r.indexOf("Trasmittanza media", i + 1)) {
                const QString m = r.mid(i, r.indexOf("</tr>", i) - i);
                QVERIFY2(m.contains(valore("n.d.")) && !m.contains("Limite"), qPrintable(m));
                ++medie;
            }
            QVERIFY(medie > 0);
            ris->txtLpar->setText(L);
            if (ris->txtLsol) ris->txtLsol->setText(Lsol);
        }
    }
};

QTEST_MAIN(TestRelazioneCatalogo)
#include "test_relazione_catalogo.moc"
