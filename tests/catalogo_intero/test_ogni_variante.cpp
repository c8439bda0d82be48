// Every variant of the catalogue, the whole way, through the real forms: the
// house picture and "Avanti", "Calcola" with the input form's defaults, the
// results form with finite values that balance and agree with the engine,
// the surface check and the mean U filled, the report saying the results
// form's numbers, and save -> open -> save giving the same row; the length
// boxes of the mean U taking only the lengths a wall has.

#include "tests/archive/archivioprova.h"
#include "tests/archive/dialoghiprova.h"
#include "tests/catalogo_intero/registro.h"
#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "app/sfogliamateriali.h"
#include "app/tema.h"
#include "bridges/elencocategorie.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/controlli.h"
#include "core/esiti.h"
#include "core/numeri.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace modVeltrane;

namespace {

// A label's number as the form shows it ("0,1235"); NaN for "n.d." or nothing.
double numero(const QLabel* l) {
    return numeroCompleto(l->text()) && !l->text().trimmed().isEmpty() ? leggiNumero(l->text())
                                                                       : std::nan("");
}

// What the user can do with each widget of a form: enabled, read-only (a box).
QStringList statiWidget(const QWidget* form) {
    QStringList stati;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        const auto* box = qobject_cast<const QLineEdit*>(w);
        stati << QStringLiteral("%1 %2 %3 %4")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                     .arg(int(w->isEnabled()))
                     .arg(int(box && box->isReadOnly()));
    }
    return stati;
}

// Length of the grid an evaluation term runs along, m.
double lunghezza(const clsEF& ef, const TermineTrasmittanza& t) {
    if (t.asse == TermineTrasmittanza::Asse::fisso) return 1;
    double l = 0;
    for (int k = t.da; k <= t.a; ++k)
        l += t.asse == TermineTrasmittanza::Asse::righe ? ef.DeltaY(k) : ef.DeltaX(k);
    return l;
}

// Σ c·L·U of one transmittance's terms, W/mK.
double termini(const clsEF& ef, const std::vector<TermineTrasmittanza>& tt) {
    const double Upav = ef.Usol() + ef.Ut() > 0 ? ef.Usol() * ef.Ut() / (ef.Usol() + ef.Ut()) : 0;
    double s = 0;
    for (const TermineTrasmittanza& t : tt)
        s += t.coefficiente * lunghezza(ef, t) *
             (t.u == ValoreU::U      ? ef.U()
              : t.u == ValoreU::Usol ? ef.Usol()
                                     : Upav);
    return s;
}

// The lowest node temperature along the runs of a flow group, °C.
double piuFreddo(const clsEF& ef, const GruppoFlusso& g) {
    double t = std::numeric_limits<double>::infinity();
    for (const auto* lista : {&g.parete, &g.resto})
        for (const Tratto& r : *lista)
            for (int i = r.riga0; i <= r.riga1; ++i)
                for (int j = r.colonna0; j <= r.colonna1; ++j)
                    t = std::min(t, ef.tempNodi(ef.griglia().nodo(i, j)));
    return t;
}

} // namespace

using registro::formDati;

class TestOgniVariante : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base; // the report windows' folders

    QString relazione(FrmRisultati* ris) { return relazioneAperta(p, ris); }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() {
        for (QDialog* d : p.finestra()->findChildren<QDialog*>())
            d->reject();
    }

    // After "Calcola" and "Modifica dati" every widget of the input form is as
    // it was; "Avanti" shows while the inputs are the calculation's, and
    // "Calcola" stays where it was.
    void inputFormAfterCalcola_data() {
        QTest::addColumn<int>("k");
        for (int k = 0; k < categoria::numero; ++k)
            QTest::addRow("%s", qPrintable(categoria::codice(k, 1))) << k;
    }
    void inputFormAfterCalcola() {
        QFETCH(int, k);
        if (!formDati(k)) QSKIP("category not built");
        p.scegli(k, 1);
        FrmInput* dati = formDati(k);
        QVERIFY(dati->isVisible());
        dati->txtTe->setText("-5");
        QComboBox* cbo = dati->sfoglia->cboCat();
        cbo->view(); // the list's popup exists during the calculation
        const QStringList prima = statiWidget(dati);
        QVERIFY(!dati->cmdAvanti->isVisible());
        const auto posizione = [dati] { // of "Calcola", once the layout has followed
            dati->layout()->activate();
            return dati->cmdCalc->geometry();
        };

        dati->cmdCalc->click();
        FrmRisultati* ris = dati->risultati();
        QVERIFY(ris->isVisible());
        ris->cmdDati->click();
        QVERIFY(dati->isVisible());
        QCOMPARE(statiWidget(dati), prima);
        QVERIFY(dati->cmdAvanti->isVisible());
        const QRect posto = posizione();

        // A click on an entry of the popup list picks that category.
        cbo->showPopup();
        QTRY_VERIFY(cbo->view()->isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 50); // past the click that opened it
        const QRect voce = cbo->view()->visualRect(cbo->model()->index(0, 0));
        QTest::mouseClick(cbo->view()->viewport(), Qt::LeftButton, {}, voce.center());
        QTRY_COMPARE(cbo->currentIndex(), 0);
        QCOMPARE(dati->sfoglia->codCat(), QString("CLS"));
        QVERIFY(dati->cmdAvanti->isVisible()); // the browser is no input

        // A thickness edited: no "Avanti" until the next calculation; back as
        // it was, the calculation's inputs again.
        QLineEdit* spess = registro::primoSpessore(dati);
        QVERIFY(spess);
        const QString testo = spess->text();
        spess->setText(testo + "1");
        QVERIFY(!dati->cmdAvanti->isVisible());
        QCOMPARE(posizione(), posto);
        spess->setText(testo);
        QVERIFY(dati->cmdAvanti->isVisible());

        // A material picked into the layer.
        auto [cella, punto] = dati->sfoglia->grdMat()->clickTarget(1, 1);
        QVERIFY(cella);
        QTest::mouseClick(cella, Qt::LeftButton, {}, punto);
        QVERIFY(dati->sfoglia->indScelto() > 0);
        for (const FrmInput::Strato& s : dati->strati)
            if (s.txtSpess == spess) s.cmdMat->click();
        QVERIFY(!dati->cmdAvanti->isVisible());
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        ris->cmdDati->click();
        QVERIFY(dati->cmdAvanti->isVisible());

        // Another province: the results are the old climate's.
        QComboBox* prov = p.finestra()->formPonti()->cboProv();
        p.finestra()->lblCat_Click();
        prov->setCurrentIndex(prov->findText(QStringLiteral("Palermo")));
        p.finestra()->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        QVERIFY(!dati->cmdAvanti->isVisible());
        p.finestra()->lblCat_Click();
        prov->setCurrentIndex(prov->findText(QStringLiteral("Milano")));
        p.finestra()->lblCalcolo_Click();
        QVERIFY(dati->cmdAvanti->isVisible());
    }

    // "Avanti" follows the values "Calcola" reads, not the texts: a number
    // typed back (the comma arrives as a point) is the calculation's input
    // again; another value, or a text that is not a number, is not. Every
    // box and list of the form counts, shown or not.
    void avantiFollowsTheValuesTyped_data() { inputFormAfterCalcola_data(); }
    void avantiFollowsTheValuesTyped() {
        QFETCH(int, k);
        if (!formDati(k)) QSKIP("category not built");
        p.scegli(k, 1);
        FrmInput* dati = formDati(k);
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        dati->risultati()->cmdDati->click();
        QVERIFY(dati->cmdAvanti->isVisible());

        QLineEdit* spess = registro::primoSpessore(dati);
        QVERIFY(spess);
        const QString testo = spess->text(); // "0,2" for C1
        const auto digita = [spess](const QString& t) {
            spess->selectAll();
            QTest::keyClicks(spess, t);
        };
        const std::pair<QString, bool> battute[] = {{testo + "5", false},      {testo, true},
                                                    {testo + "000001", false}, {testo + "0", true},
                                                    {"0..2", false},           {testo, true}};
        for (const auto& [t, avanti] : battute) {
            digita(t);
            QCOMPARE(spess->text(), QString(t).replace(',', '.'));
            QVERIFY2(dati->cmdAvanti->isVisible() == avanti, qPrintable(t));
        }

        // Every box of the form but the material browser's, and every list.
        const auto caselle = dati->findChildren<QLineEdit*>();
        const auto liste = dati->findChildren<QComboBox*>();
        QStringList testi;
        for (QLineEdit* box : caselle)
            testi << box->text();
        int provate = 0;
        for (QLineEdit* box : caselle) {
            if (dati->sfoglia->isAncestorOf(box)) continue;
            const QString prima = box->text();
            const bool numero = box->property(FiltroTasti::proprietaNumero).toBool();
            const QStringList altri = numero
                                          ? QStringList{"0..1", testoNumero(leggiNumero(prima) + 1)}
                                          : QStringList{prima + "x"};
            for (const QString& t : altri) {
                box->setText(t);
                QVERIFY2(!dati->cmdAvanti->isVisible(),
                         qPrintable(box->accessibleName() + ": " + t));
                box->setText(prima);
                QVERIFY2(dati->cmdAvanti->isVisible(), qPrintable(box->accessibleName()));
            }
            ++provate;
        }
        QVERIFY(provate >= 8);
        for (QComboBox* cbo : liste) {
            if (dati->sfoglia->isAncestorOf(cbo) || cbo->count() < 2) continue;
            const int prima = cbo->currentIndex();
            cbo->setCurrentIndex(prima == 0 ? 1 : 0);
            QVERIFY(!dati->cmdAvanti->isVisible());
            cbo->setCurrentIndex(prima);
            for (int i = 0; i < caselle.size(); ++i) // a list may write a box
                caselle[i]->setText(testi[i]);
            QVERIFY(dati->cmdAvanti->isVisible());
        }
    }

    // While a box of a layer frame holds what "Calcola" refuses (not a
    // number, a thickness or conductivity out of range, a blank where a value
    // is needed, a rule of the element the frames make), every U the input
    // form shows from the layers is "n.d." without a verdict, and "Calcola"
    // refuses it; mended, the same numbers and colours as before. A blank
    // thickness is a layer taken away, for "Calcola" and for the U alike.
    void liveUOfAnUnreadableBox_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("cornice");     // the layer frame; -1: the first in view
        QTest::addColumn<QString>("casella"); // "λ", "s" or a further box's name
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("rifiuto"); // what "Calcola" says; empty: it calculates
        const QString numero = "non è un numero", grande = "troppo grande",
                      piccolo = "troppo piccolo", fuori = "deve essere compresa fra",
                      nulla = "maggiore di zero";
        const auto riga = [](const char* nome, int k, int v, int cornice, const char* casella,
                             const QString& testo, const QString& rifiuto) {
            QTest::newRow(nome) << k << v << cornice << QString::fromUtf8(casella) << testo
                                << rifiuto;
        };
        using namespace categoria;
        riga("B1 masonry 0..1", B, 1, 1, "s", "0..1", numero);
        riga("B1 masonry minus", B, 1, 1, "s", "-", numero);
        riga("B1 masonry blank", B, 1, 1, "s", "", "");
        riga("B1 slab 1e", B, 1, 0, "s", "1e", numero);
        riga("B1 slab 20 m", B, 1, 0, "s", "20", grande);
        riga("B1 insulation conductivity blank", B, 1, 2, "λ", "", nulla);
        riga("B1 depth 0", B, 1, 0, "profondità del balcone", "0", "Inserire la profondità");
        riga("B1 depth 11 m", B, 1, 0, "profondità del balcone", "11", "supera 10 m");
        riga("B1 depth negative", B, 1, 0, "profondità del balcone", "-0,5", nulla);
        riga("C1 masonry 1e", C, 1, 0, "s", "1e", numero);
        riga("C1 conductivity 0..1", C, 1, 0, "λ", "0..1", numero);
        riga("C1 masonry blank", C, 1, 0, "s", "", "");
        riga("C1 masonry 20 m", C, 1, 0, "s", "20", grande);
        riga("C1 masonry 0,05 mm", C, 1, 0, "s", "0,00005", piccolo);
        riga("C1 masonry negative", C, 1, 0, "s", "-0,1", "negativo");
        riga("C1 wall over 10 m", C, 1, 0, "s", "9,95", "supera 10 m");
        riga("C1 conductivity 0,0005", C, 1, 0, "λ", "0,0005", fuori);
        riga("C1 conductivity 20000", C, 1, 1, "λ", "20000", fuori);
        riga("C1 conductivity blank", C, 1, 1, "λ", "", nulla);
        riga("C4 light structure blank", C, 4, 0, "s", "", "è nullo");
        riga("R1 slab minus", R, 1, -1, "s", "-", numero);
        riga("R1 slab 11 m", R, 1, 0, "s", "11", grande);
        riga("R1 wall conductivity 0,0001", R, 1, 2, "λ", "0,0001", fuori);
        riga("R5 parapet without height", R, 5, 2, "altezza del parapetto", "0", nulla);
        riga("R10 strip as thick as the structure", R, 10, 1, "striscia isolante", "0,3",
             "deve essere maggiore di quello");
        riga("P2 pillar conductivity 0..1", P, 2, 0, "λ", "0..1", numero);
        riga("P2 outer leaf minus", P, 2, 3, "s", "-", numero);
        riga("P2 pillar conductivity 20000", P, 2, 0, "λ", "20000", fuori);
        riga("P2 outer leaf 0,01 mm", P, 2, 3, "s", "0,00001", piccolo);
        riga("P6 pillar insulation over the outer leaf", P, 6, 4, "s", "0,2",
             "Misure non compatibili");
        riga("IF1 first layer 0..1", IF, 1, -1, "s", "0..1", numero);
        riga("IF1 slab blank", IF, 1, 0, "s", "", "Inserire lo spessore del solaio");
        riga("IF1 insulation conductivity 0", IF, 1, 2, "λ", "0", nulla);
        riga("IW1 first layer minus", IW, 1, -1, "s", "-", numero);
        riga("IW1 masonry conductivity 20000", IW, 1, 1, "λ", "20000", fuori);
        riga("IW1 masonry 10,5 m", IW, 1, 1, "s", "10,5", grande);
        riga("W1 first layer 1e", W, 1, -1, "s", "1e", numero);
        riga("W1 frame thicker than the wall", W, 1, 0, "s", "0,5", "supera quello della parete");
        riga("W1 frame conductivity 0,0001", W, 1, 0, "λ", "0,0001", fuori);
        riga("W2 inner part 12 m", W, 2, 1, "2 - Muratura, spessore interno si", "12", grande);
        riga("GF1 first layer 0..1", GF, 1, -1, "s", "0..1", numero);
        riga("GF1 slab 12 m", GF, 1, 0, "s", "12", grande);
        riga("GF1 wall below the floor conductivity blank", GF, 1, 5, "λ", "", nulla);
        riga("GF9 first layer conductivity minus", GF, primaVarianteNonRiscaldato, -1, "λ", "-",
             numero);
        riga("GF9 first layer conductivity 0,0001", GF, primaVarianteNonRiscaldato, -1, "λ",
             "0,0001", fuori);
    }
    void liveUOfAnUnreadableBox() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(int, cornice);
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, rifiuto);
        if (!formDati(k)) QSKIP("category not built");
        p.scegli(k, v);
        FrmInput* dati = formDati(k);
        const auto inVista = [dati](const FrmInput::Strato& s) {
            return s.fraMat->isVisibleTo(dati);
        };
        const auto s = cornice >= 0
                           ? dati->strati.begin() + cornice
                           : std::find_if(dati->strati.begin(), dati->strati.end(), inVista);
        QVERIFY(s != dati->strati.end() && inVista(*s));
        QLineEdit* box = casella == "λ" ? s->txtLambda : casella == "s" ? s->txtSpess : nullptr;
        for (QLineEdit* b : s->fraMat->findChildren<QLineEdit*>())
            if (!box && b->accessibleName() == casella) box = b;
        QVERIFY2(box && box->isVisibleTo(dati), qPrintable(casella));
        const QString prima = box->text();
        QStringList testi, stili;
        for (const QLabel* l : dati->lblU) {
            QVERIFY2(std::isfinite(numero(l)), qPrintable(l->text()));
            testi << l->text();
            stili << l->styleSheet();
        }
        box->setText(testo);
        const bool nd = !rifiuto.isEmpty();
        for (const QLabel* l : dati->lblU) {
            if (nd) {
                QCOMPARE(l->text(), esiti::nonDisponibile);
                QVERIFY2(l->styleSheet().contains(QColor(Qt::white).name()),
                         qPrintable(l->styleSheet()));
            } else {
                QVERIFY2(std::isfinite(numero(l)), qPrintable(l->text()));
                QVERIFY2(!l->styleSheet().contains(QColor(Qt::white).name()),
                         qPrintable(l->styleSheet()));
            }
        }
        // "Calcola" refuses the box exactly when the U is "n.d.".
        dati->cmdCalc->click();
        if (nd) {
            QCOMPARE(p.avvisi.size(), 1);
            QVERIFY2(p.avvisi.first().contains(rifiuto), qPrintable(p.avvisi.first()));
            QVERIFY(dati->isVisible());
        } else {
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            QVERIFY(!dati->isVisible());
        }
        p.avvisi.clear();
        if (!dati->isVisible()) dati->risultati()->cmdDati->click();
        box->setText(prima);
        for (std::size_t i = 0; i < dati->lblU.size(); ++i) {
            QCOMPARE(dati->lblU[i]->text(), testi[int(i)]);
            QCOMPARE(dati->lblU[i]->styleSheet(), stili[int(i)]);
        }
    }

    void everyVariant_data() { registro::righeVarianti(); }
    void everyVariant() {
        QFETCH(int, k);
        QFETCH(int, v);
        if (!formDati(k)) QSKIP("category not built");
        p.scegli(k, v);
        FrmInput* dati = formDati(k);
        if (!p.avvisi.isEmpty() && p.avvisi.last().contains("non è ancora disponibile"))
            QSKIP("variant not built");
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(dati->isVisible());
        QCOMPARE(ponteCorrente->categoria(), k);
        QCOMPARE(ponteCorrente->variante(), v);
        dati->txtTe->setText("-5");

        // "Calcola" with the form's defaults.
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        FrmRisultati* ris = dati->risultati();
        QVERIFY(ris->isVisible());
        const std::shared_ptr<clsPonte>& m = ris->mostrato();
        QVERIFY(m && m->categoria() == k && m->variante() == v);
        const clsEF& ef = m->elFin;
        QVERIFY(ef.calcolato());

        // Finite values on the form, the engine's own.
        for (QLabel* l : {ris->lblPsiI, ris->lblPsiE, ris->lblTsiMin, ris->lblTsiProg})
            QVERIFY2(std::isfinite(numero(l)), qPrintable(l->objectName() + " " + l->text()));
        QCOMPARE(ris->lblPsiI->text(), esiti::formatoNumero(ef.PsiI(), 4));
        QCOMPARE(ris->lblPsiE->text(), esiti::formatoNumero(ef.PsiE(), 4));
        QCOMPARE(ris->lblTsiProg->text(), esiti::formatoNumero(ef.TsiProg(), 2));
        // What enters from the room leaves to the outside (or to the unheated space).
        const double Qi = ef.Qi(), Qe = ef.Qe();
        QVERIFY(Qi > 0);
        QVERIFY2(std::abs(Qi - Qe) <= 1e-9 * Qi,
                 qPrintable(QString("Qi %1 Qe %2").arg(Qi).arg(Qe)));
        // The Psi identity of the category: the same flow less the two sets of deducted U·L.
        const DatiValutazione d = ef.descrizioneBase().valutazione;
        const double dT = ef.Ti() - ef.Te();
        QVERIFY(std::abs(ef.PsiI() - (Qi / dT - termini(ef, d.terminiPsiI))) < 1e-9);
        QVERIFY(std::abs(ef.PsiE() - (Qe / dT - termini(ef, d.terminiPsiE))) < 1e-9);
        // The surface check has a verdict and the surface lies between the two airs.
        QVERIFY(ef.TsiProg() > ef.Te() - 0.5 && ef.TsiProg() < ef.Ti());
        // It is the coldest node of the faces whose flow enters from the room (the corner's
        // are one leg's, the other's mirror them).
        QVERIFY2(std::abs(ef.TsiProg() - piuFreddo(ef, d.interno)) < 1e-9,
                 qPrintable(QString("TsiProg %1 room faces %2")
                                .arg(ef.TsiProg())
                                .arg(piuFreddo(ef, d.interno))));
        QVERIFY(!ris->lblTsiMin->styleSheet().isEmpty());
        // The mean U values (where the form has them) are computed. A corner
        // with the room outside the L takes no less than its own room-side
        // wall, 2,6 m at the defaults: a shorter length shows the message
        // that says so, and that length computes.
        const QString lunghezza = ris->txtLpar->text();
        if (k == categoria::C && v >= 5) {
            ris->txtLpar->setText("2");
            QVERIFY(ris->lblAvvisoLpar->isVisibleTo(ris));
            QVERIFY2(ris->lblAvvisoLpar->text().contains("fra 2,6 m"),
                     qPrintable(ris->lblAvvisoLpar->text()));
            ris->txtLpar->setText("2,6");
        }
        if (ris->grdUm->isVisibleTo(ris))
            for (int r = 1; r < ris->grdUm->rows(); ++r)
                for (int c = 1; c < ris->grdUm->cols(); ++c)
                    QVERIFY2(ris->grdUm->textMatrix(r, c) != esiti::nonDisponibile,
                             qPrintable(QString("mean U %1,%2").arg(r).arg(c)));

        // The report says the results form's numbers.
        const QString html = relazione(ris);
        QVERIFY2(!html.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(html.contains(relazione::testoFisso(ef.TsiProg(), 2)));
        QVERIFY(html.contains(relazione::testoFisso(ef.PsiI(), m->categoria() == 5 ? 4 : 3)));
        QVERIFY(html.contains(relazione::testoFisso(ef.PsiE(), m->categoria() == 5 ? 4 : 3)));

        // Save -> open -> save: the same row.
        const QString descr = QStringLiteral("Ogni variante %1").arg(categoria::codice(k, v));
        QVERIFY(!dialoghi::salvaCome(p, descr));
        const int id = dialoghi::idDi(descr);
        QVERIFY(id > 0);
        frmApri* apri = dialoghi::scegli(p, id);
        QVERIFY(apri && apri->cmdApri->isEnabled());
        apri->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(formDati(k)->isVisible());
        const QString copia = descr + QStringLiteral(" (copia)");
        QVERIFY(!dialoghi::salvaCome(p, copia));
        QCOMPARE(contenutoPonte(cnUtente, dialoghi::idDi(copia)), contenutoPonte(cnUtente, id));
        ris->txtLpar->setText(lunghezza);
    }

    // Every length box of every variant takes only lengths from the wall the
    // model holds up to the limit; any other shows its message, "n.d." with
    // no verdict in the mean-U cells and in the report, never an earlier value.
    void lengthBoxesTakeOnlyWhatAWallHas_data() { everyVariant_data(); }
    void lengthBoxesTakeOnlyWhatAWallHas() {
        QFETCH(int, k);
        QFETCH(int, v);
        if (!formDati(k)) QSKIP("category not built");
        p.scegli(k, v);
        FrmInput* dati = formDati(k);
        FrmRisultati* ris = dati->risultati();
        if (!ris->txtLpar->isVisibleTo(ris)) QSKIP("no length box on the results form");
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        const std::vector<std::pair<QLineEdit*, QLabel*>> caselle = [ris] {
            std::vector<std::pair<QLineEdit*, QLabel*>> c{{ris->txtLpar, ris->lblAvvisoLpar}};
            if (ris->txtLsol) c.push_back({ris->txtLsol, ris->lblAvvisoLsol});
            return c;
        }();
        const QString iniziale = ris->txtLpar->text();
        const double minimo = ris->lunghezzaModellata(); // m
        // 1 or 2 m of wall; a corner with the room outside the L holds its
        // corner square's sides too (0,3 m each at the defaults).
        if (k == categoria::C && v >= 5)
            QVERIFY(std::abs(minimo - 2.6) < 1e-9);
        else
            QVERIFY(minimo == 1 || minimo == 2);
        const auto scrivi = [&caselle](const QString& t) {
            for (const auto& c : caselle)
                c.first->setText(t);
        };
        const auto celle = [ris](const std::function<void(int, int)>& f) {
            for (int r = 1; r < ris->grdUm->rows(); ++r)
                for (int c = 1; c < ris->grdUm->cols(); ++c)
                    f(r, c);
        };
        for (double L : {minimo, 3.0, controlli::lunghezzaMax}) {
            scrivi(testoNumero(L));
            celle([ris, L](int r, int c) {
                QVERIFY2(std::isfinite(leggiNumero(ris->grdUm->textMatrix(r, c))) &&
                             ris->grdUm->textMatrix(r, c) != esiti::nonDisponibile,
                         qPrintable(QString("%1 m: %2").arg(L).arg(ris->grdUm->textMatrix(r, c))));
            });
            for (const auto& c : caselle)
                QVERIFY(!c.second->isVisibleTo(ris));
        }
        const QStringList rifiutate{"0",
                                    "-2",
                                    "abc",
                                    "1e-300",
                                    "0,01",
                                    "",
                                    "1e400",
                                    testoNumero(minimo * 0.999),
                                    testoNumero(controlli::lunghezzaMax * 1.001)};
        for (const QString& t : rifiutate) {
            scrivi("3"); // a value in view before
            scrivi(t);
            celle([ris, &t](int r, int c) {
                QVERIFY2(ris->grdUm->textMatrix(r, c) == esiti::nonDisponibile, qPrintable(t));
                QCOMPARE(ris->grdUm->cellBackColor(r, c), QColor(Qt::white));
            });
            for (const auto& c : caselle)
                QVERIFY2(c.second->isVisibleTo(ris) && !c.second->text().isEmpty(), qPrintable(t));
        }
        // A number out of range: the message names what the box measures, the
        // wall or the roof's slab, and the length the model holds of it.
        scrivi("0");
        for (const auto& [box, avviso] : caselle) {
            const QString misura = box == ris->txtLsol ? "il solaio" : "la parete";
            QCOMPARE(avviso->text(),
                     QStringLiteral("Il valore deve essere compreso fra %1 m, %2 "
                                    "del modello, e 10 m.")
                         .arg(testoNumero(controlli::lunghezzaMinima(minimo)), misura));
        }
        // The report says the same: "n.d." without a verdict.
        scrivi("1e-300");
        const QString html = relazione(ris);
        QVERIFY(!html.isEmpty());
        int medie = 0;
        for (qsizetype i = html.indexOf("Trasmittanza media"); i >= 0;
             i = html.indexOf("Trasmittanza media", i + 1)) {
            const QString riga = html.mid(i, html.indexOf("</tr>", i) - i);
            QVERIFY2(riga.contains(">n.d.<") && !riga.contains("Limite"), qPrintable(riga));
            ++medie;
        }
        QCOMPARE(medie, int(caselle.size()));
        scrivi(iniziale);
    }
};

QTEST_MAIN(TestOgniVariante)
#include "test_ogni_variante.moc"
