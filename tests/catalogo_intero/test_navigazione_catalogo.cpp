// Every category of the catalogue in the main window, through the real forms:
// the house picture to the results, "Avanti" back to them, a visit to the
// catalogue that clicks another picture without "Avanti" and leaves the
// bridge on the strip as it was (its boxes, its results, what "Salva" saves),
// and an edit of a layer that reaches the next calculation.

#include "tests/catalogo_intero/registro.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/ingressi.h"
#include "app/sfogliamateriali.h"
#include "app/tema.h"
#include "bridges/elencocategorie.h"
#include "core/categorie.h"
#include "core/clsclima.h"
#include "core/clsponte.h"
#include "core/esiti.h"
#include "core/numeri.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <map>

using namespace modVeltrane;

namespace {

// Psi on the room side that the road gives at the form's defaults (outdoor
// -5 °C), checked where a category has them written down.
const std::map<QString, QString> psiNoti{
    {"C1", "0,1235"},  {"B1", "0,5817"},  {"B2", "0,5803"},  {"B3", "0,5520"},
    {"B4", "0,4406"},  {"P1", "1,1352"},  {"P2", "1,0796"},  {"P3", "0,9490"},
    {"P4", "0,8740"},  {"P5", "0,1257"},  {"P6", "0,5694"},  {"P7", "0,1691"},
    {"IF2", "0,7247"}, {"IF7", "0,5611"}, {"IW3", "0,4522"}, {"IW6", "0,0708"},
};

// Every box a form shows, with its text.
QStringList caselle(const QWidget* form) {
    QStringList t;
    for (const QLineEdit* l : form->findChildren<QLineEdit*>())
        if (l->isVisibleTo(form)) t << l->objectName() + '=' + l->text();
    return t;
}

} // namespace

class TestNavigazioneCatalogo : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() { p.finestra()->impostaAzioneSalva(nullptr); }

    // The Tab chain of every results form runs from the humidity box through
    // every control the form holds in reading order: each next control stands
    // below the one before, or on its line further right. So the length boxes,
    // which stand left of the buttons, come before "Modifica dati" and
    // "Visualizza relazione", which close the chain.
    void tabChainOfTheResultsForm_data() {
        registro::righeVarianti({{categoria::R, {1, 11}},
                                 {categoria::B, {1}},
                                 {categoria::C, {1}},
                                 {categoria::IF, {1}},
                                 {categoria::IW, {1}},
                                 {categoria::P, {1}},
                                 {categoria::W, {1}},
                                 {categoria::GF, {1, categoria::primaVarianteNonRiscaldato}}});
    }
    void tabChainOfTheResultsForm() {
        QFETCH(int, k);
        QFETCH(int, v);
        frmMainVeltrane* w = p.finestra();
        w->resize(1280, 800);
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        FrmRisultati* ris = dati->risultati();
        QVERIFY(ris->isVisible());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        ris->txtUR->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), ris->txtUR);

        std::vector<QWidget*> catena{ris->txtUR};
        for (int passi = 0; passi < 30; ++passi) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            if (!f || !ris->isAncestorOf(f) || f == ris->txtUR) break;
            catena.push_back(f);
        }
        QStringList nomi;
        for (const QWidget* c : catena)
            nomi << (c->accessibleName().isEmpty() ? c->metaObject()->className()
                                                   : c->accessibleName());
        const QString letta = nomi.join(" -> ");

        // Every control of the form, each once.
        std::vector<QWidget*> controlli;
        for (QWidget* c : ris->findChildren<QWidget*>())
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisibleTo(ris) && c->isEnabled())
                controlli.push_back(c);
        QVERIFY2(catena.size() == controlli.size(), qPrintable(letta));
        for (QWidget* c : controlli)
            QVERIFY2(std::count(catena.begin(), catena.end(), c) == 1, qPrintable(letta));

        // In reading order.
        const auto rettangolo = [ris](const QWidget* c) {
            return QRect(c->mapTo(ris, QPoint(0, 0)), c->size());
        };
        for (std::size_t i = 1; i < catena.size(); ++i) {
            const QRect a = rettangolo(catena[i - 1]), b = rettangolo(catena[i]);
            const bool sotto = b.top() > a.bottom();
            const bool accanto =
                b.top() <= a.bottom() && b.bottom() >= a.top() && b.left() > a.right();
            QVERIFY2(sotto || accanto, qPrintable(QString("%1 (step %2)").arg(letta).arg(i)));
        }
        QCOMPARE(catena[catena.size() - 2], ris->cmdDati);
        QCOMPARE(catena.back(), ris->cmdRel);
        if (ris->txtLpar->isVisibleTo(ris)) QCOMPARE(catena[1], ris->txtLpar);
        ris->cmdDati->click();
    }

    // Every category; the variants whose Psi is written down, the roof's
    // parapets, a window with a centred frame, both kinds of floor.
    void roadOfEveryCategory_data() {
        registro::righeVarianti({{categoria::R, {5, 6, 7, 8, 11, 12}},
                                 {categoria::B, {1, 2, 3, 4}},
                                 {categoria::C, {1, 5}},
                                 {categoria::IF, {2, 7}},
                                 {categoria::IW, {3, 6}},
                                 {categoria::P, {1, 2, 3, 4, 5, 6, 7}},
                                 {categoria::W, {1, 7}},
                                 {categoria::GF, {1, categoria::primaVarianteNonRiscaldato}}});
    }
    void roadOfEveryCategory() {
        QFETCH(int, k);
        QFETCH(int, v);
        frmMainVeltrane* w = p.finestra();
        const QString codice = categoria::codice(k, v);
        FrmInput* dati = registro::formDati(k);
        QVERIFY(dati);

        // House picture, catalogue picture, "Avanti": the input form of the variant.
        p.scegli(k, v);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(dati->isVisible());
        QCOMPARE(w->lblCalcolo()->text(), codice);
        QCOMPARE(w->lblPonti()->text(), categoria::navigazione(k));
        QVERIFY(!dati->picPonte->pixmap().isNull());
        QVERIFY(ponteCorrente);
        QCOMPARE(ponteCorrente->categoria(), k);
        QCOMPARE(ponteCorrente->variante(), v);

        // "Calcola": the results of this variant, the strip full.
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        FrmRisultati* ris = dati->risultati();
        QVERIFY(ris->isVisible());
        QVERIFY(!dati->isVisible());
        QCOMPARE(ris->mostrato()->categoria(), k);
        QCOMPARE(ris->mostrato()->variante(), v);
        const QString psi = ris->lblPsiI->text();
        QCOMPARE(psi, esiti::formatoNumero(ris->mostrato()->elFin.PsiI(), 4));
        if (psiNoti.count(codice)) QCOMPARE(psi, psiNoti.at(codice));
        QCOMPARE(w->proBar()->value(), 100);

        const double Qi = ris->mostrato()->elFin.Qi();

        // Back through the strip, then "Avanti": the same results.
        w->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        QVERIFY(dati->cmdAvanti->isVisible());
        dati->cmdAvanti->click();
        QVERIFY(ris->isVisible());
        QCOMPARE(ris->mostrato()->variante(), v);
        QCOMPARE(ris->lblPsiI->text(), psi);

        // A layer's thickness edited reaches the next calculation.
        w->lblCalcolo_Click();
        QLineEdit* spess = registro::primoSpessore(dati);
        QVERIFY(spess);
        const QString testo = spess->text();
        spess->setText(testoNumero(leggiNumero(testo) * 1.5));
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(ris->mostrato()->variante(), v);
        const double QiModificato = ris->mostrato()->elFin.Qi();
        QVERIFY2(QiModificato != Qi, qPrintable(spess->objectName()));
        const QString psiModificato = ris->lblPsiI->text();

        // The catalogue shown and another picture clicked, without "Avanti".
        const QStringList visti = caselle(dati);
        w->lblPonti_Click();
        QCOMPARE(variantePonte, std::int16_t(0));
        const int altra = v % categoria::varianti(k) + 1;
        sceltaPonte::catalogo()->imgPonti_Click(altra - 1);
        QCOMPARE(variantePonte, std::int16_t(altra));
        QVERIFY(w->salvaAbilitato());

        // Back through the strip: the same boxes, the same bridge computed again.
        w->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        QCOMPARE(w->lblCalcolo()->text(), codice);
        QCOMPARE(caselle(dati), visti);
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        QCOMPARE(ris->mostrato()->categoria(), k);
        QCOMPARE(ris->mostrato()->variante(), v);
        QCOMPARE(ris->lblPsiI->text(), psiModificato);
        QCOMPARE(ris->mostrato()->elFin.Qi(), QiModificato);

        // An edit after the visit reaches the same bridge: back as it was, its first results.
        w->lblCalcolo_Click();
        spess->setText(testo);
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(ris->mostrato()->variante(), v);
        QCOMPARE(ris->mostrato()->elFin.Qi(), Qi);
        QCOMPARE(ris->lblPsiI->text(), psi);
        QCOMPARE(w->proBar()->value(), 100);
        // The bridge on the strip is the one the form computed.
        QVERIFY(ponteCorrente->elFin.calcolato());
        QCOMPARE(ponteCorrente->elFin.Qi(), Qi);

        // "Salva" saves the bridge on the strip.
        int salvati = 0;
        w->impostaAzioneSalva([&] {
            ++salvati;
            QVERIFY(ponteCorrente);
            QCOMPARE(ponteCorrente->categoria(), k);
            QCOMPARE(ponteCorrente->variante(), v);
        });
        w->findChild<QAction*>("mnuSalva")->trigger();
        QCOMPARE(salvati, 1);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // A new bridge from the catalogue has no results to go on to, also where
    // its boxes read as those of the last calculation: the same variant chosen
    // again, or one that shows the same boxes.
    void aNewBridgeDoesNotGoOnToThePreviousResults_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("nuova");
        const int pavimento = categoria::GF, sf = categoria::primaVarianteNonRiscaldato;
        const std::pair<int, std::pair<int, int>> casi[] = {
            {categoria::R, {1, 1}},  {categoria::R, {1, 9}},  {categoria::B, {1, 1}},
            {categoria::B, {1, 3}},  {categoria::C, {1, 1}},  {categoria::C, {1, 7}},
            {categoria::IF, {1, 1}}, {categoria::IF, {1, 3}}, {categoria::IW, {1, 1}},
            {categoria::IW, {1, 3}}, {categoria::P, {1, 1}},  {categoria::P, {6, 7}},
            {categoria::W, {1, 1}},  {categoria::W, {3, 6}},  {pavimento, {1, 1}},
            {pavimento, {1, 5}},     {pavimento, {sf, sf}},   {pavimento, {sf, sf + 4}},
        };
        for (const auto& [k, vv] : casi)
            QTest::addRow("%s-%s", qPrintable(categoria::codice(k, vv.first)),
                          qPrintable(categoria::codice(k, vv.second)))
                << k << vv.first << vv.second;
    }
    void aNewBridgeDoesNotGoOnToThePreviousResults() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(int, nuova);
        FrmInput* dati = registro::formDati(k);
        p.scegli(k, v);
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        p.finestra()->lblCalcolo_Click();
        QVERIFY(dati->cmdAvanti->isVisible());

        p.scegli(k, nuova);
        QVERIFY(dati->isVisible());
        QVERIFY(!dati->cmdAvanti->isVisible());
        // The boxes typed back as the last calculation had them.
        dati->txtTe->setText("-5");
        QLineEdit* spess = registro::primoSpessore(dati);
        QVERIFY(spess);
        const QString testo = spess->text();
        spess->setText(testo + "1");
        spess->setText(testo);
        const QString ti = dati->txtTi->text();
        dati->txtTi->setText(ti + "1");
        dati->txtTi->setText(ti);
        QVERIFY(!dati->cmdAvanti->isVisible());
    }

    // A new bridge of a category keeps, by design, some boxes of the last one
    // (the help lists them): the indoor temperature, the results form's
    // humidity and lengths, and each category's own. Every other box in view
    // starts from the variant's proposals, the outdoor temperature from the site.
    void aNewBridgeKeepsWhatTheHelpSays_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("nuova");
        QTest::addColumn<QStringList>("tenute"); // the input form's boxes in view kept
        const QString Ti = "Temperatura interna";
        const QStringList solaio{"1 nome", "1 λ", "1 s"};
        const auto riga = [](int k, int v, int nuova, const QStringList& tenute) {
            QTest::addRow("%s-%s", qPrintable(categoria::codice(k, v)),
                          qPrintable(categoria::codice(k, nuova)))
                << k << v << nuova << tenute;
        };
        using namespace categoria;
        const QStringList tetto = solaio + QStringList{"2 λ", "2 s", Ti};
        riga(R, 10, 6, tetto + QStringList{"altezza del parapetto"});
        riga(R, 6, 10, tetto + QStringList{"striscia isolante"});
        riga(R, 12, 11, tetto + QStringList{"altezza del parapetto"});
        riga(B, 1, 2, solaio + QStringList{"profondità del balcone", Ti});
        riga(C, 2, 6, {Ti});
        riga(IF, 5, 1, {Ti});
        riga(IW, 2, 6, {Ti});
        riga(P, 6, 2, solaio + QStringList{"Lunghezza della parete (escluso il pilastro)", Ti});
        riga(W, 5, 2,
             {"3 - Isolante, lunghezza ℓ della muratura che chiude l'isolante",
              "2 - Muratura, spessore interno si", "2 - Muratura, spessore esterno se", Ti});
        riga(GF, 1, primaVarianteNonRiscaldato + 1,
             {"Temperatura dell'ambiente non riscaldato", Ti});
        riga(GF, primaVarianteNonRiscaldato + 1, 2, {Ti});
    }
    void aNewBridgeKeepsWhatTheHelpSays() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(int, nuova);
        QFETCH(QStringList, tenute);
        FrmInput* dati = registro::formDati(k);
        p.scegli(k, v);
        FrmRisultati* ris = dati->risultati();
        // Frames by number, any other box by its name.
        const auto chiave = [dati](const QLineEdit* box) {
            for (std::size_t i = 0; i < dati->strati.size(); ++i) {
                const FrmInput::Strato& s = dati->strati[i];
                const QString n = QString::number(i + 1);
                if (box == s.txtMat) return n + " nome";
                if (box == s.txtLambda) return n + " λ";
                if (box == s.txtSpess) return n + " s";
            }
            return box->accessibleName();
        };
        // Every box of both forms, shown or not, marked with a text of its own.
        std::vector<std::pair<QLineEdit*, QString>> prima;
        QList<QLineEdit*> caselle = dati->findChildren<QLineEdit*>();
        caselle.removeIf([dati](QLineEdit* b) { return dati->sfoglia->isAncestorOf(b); });
        const QList<QLineEdit*> risultati{ris->txtUR, ris->txtLpar, ris->txtLsol};
        for (QLineEdit* b : caselle + risultati) {
            if (!b) continue;
            prima.emplace_back(b, b->text());
            const bool numero = b->property(FiltroTasti::proprietaNumero).toBool();
            b->setText(numero ? testoNumero(0.111 + 0.001 * double(prima.size()))
                              : QStringLiteral("Segno %1").arg(prima.size()));
        }
        std::map<const QLineEdit*, QString> segnate;
        for (const auto& [b, t] : prima)
            segnate[b] = b->text();

        p.scegli(k, nuova);
        QVERIFY(dati->isVisible());
        QStringList tenuteViste, ripartite;
        for (QLineEdit* b : caselle)
            if (b->isVisibleTo(dati))
                (b->text() == segnate[b] ? tenuteViste : ripartite) << chiave(b);
        tenuteViste.sort();
        tenute.sort();
        QCOMPARE(tenuteViste, tenute);
        QVERIFY(ripartite.contains("Temperatura esterna"));
        QCOMPARE(dati->txtTe->text(), testoNumero(clima->Tmin));
        // The results form of the same kind keeps its humidity and lengths.
        if (dati->risultati() == ris)
            for (QLineEdit* b : risultati)
                if (b) QCOMPARE(b->text(), segnate[b]);
        for (const auto& [b, t] : prima)
            b->setText(t);
    }

    // A main window closed and a second one opened: each category's forms are
    // made anew while the models of the first window's calculations still
    // exist, and compute.
    void aSecondMainWindowGetsNewForms() {
        for (int k = 0; k < categoria::numero; ++k) {
            p.scegli(k, 1);
            registro::formDati(k)->cmdCalc->click();
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            QVERIFY(registro::formDati(k)->risultati()->isVisible());
        }
        p.chiudi();
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        for (int k = 0; k < categoria::numero; ++k) {
            p.scegli(k, 2);
            FrmInput* dati = registro::formDati(k);
            QVERIFY(dati->isVisible());
            dati->cmdCalc->click();
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            FrmRisultati* ris = dati->risultati();
            QVERIFY(ris->isVisible());
            QCOMPARE(ris->mostrato()->categoria(), k);
            QCOMPARE(ris->mostrato()->variante(), 2);
        }
    }
};

QTEST_MAIN(TestNavigazioneCatalogo)
#include "test_navigazione_catalogo.moc"
