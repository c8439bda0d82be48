// "Salva" and "Apri" of every variant of the catalogue, through the real
// forms: every box typed (numbers with a point, names with markup), saved,
// another variant with every box changed, the saved bridge opened again: the
// same boxes, the same main window, nothing computed, the same U values; it
// computes the same results and layers as before it was saved, and saved
// again it makes the same rows, the category's own columns filled.

#include "tests/archive/archivioprova.h"
#include "tests/archive/dialoghiprova.h"
#include "tests/catalogo_intero/registro.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "archive/archivio.h"
#include "bridges/elencocategorie.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/numeri.h"
#include "report/relazione.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

using namespace modVeltrane;

namespace {

// The boxes the archive keeps: every layer frame's three (shown or not), the
// other boxes the input form shows but the temperatures, the results form's
// humidity and lengths.
std::vector<QLineEdit*> caselleArchivio(FrmInput* dati) {
    std::vector<QLineEdit*> c;
    for (const FrmInput::Strato& s : dati->strati)
        c.insert(c.end(), {s.txtMat, s.txtLambda, s.txtSpess});
    for (QLineEdit* l : dati->findChildren<QLineEdit*>())
        if (l->isVisibleTo(dati) && l != dati->txtTe && l != dati->txtTi &&
            std::find(c.begin(), c.end(), l) == c.end())
            c.push_back(l);
    FrmRisultati* ris = dati->risultati();
    for (QLineEdit* l : {ris->txtUR, ris->txtLpar, ris->txtLsol})
        if (l && l->isVisibleTo(ris)) c.push_back(l);
    return c;
}

QStringList testi(const std::vector<QLineEdit*>& caselle) {
    QStringList t;
    for (const QLineEdit* l : caselle)
        t << l->text();
    return t;
}

QStringList etichette(const std::vector<QLabel*>& l) {
    QStringList t;
    for (const QLabel* e : l)
        t << e->text();
    return t;
}

// The model's layer rows as its report prints them: label, name, λ, s.
QStringList righeStrati(const clsPonte& m) {
    QStringList t;
    for (const relazione::RigaStrato& r : m.righeRelazione())
        t << QStringLiteral("%1|%2|%3|%4").arg(r.etichetta, r.materiale).arg(r.lambda).arg(r.spess);
    return t;
}

// The category's own columns of the archive, where it has them.
const std::map<int, QStringList> colonneProprie{
    {categoria::R, {archivio::colonna::alt, archivio::colonna::Lsol}},
    {categoria::B, {archivio::colonna::alt}},
    {categoria::W,
     {archivio::colonna::mazzL, archivio::colonna::mazzSi, archivio::colonna::mazzSe}},
    {categoria::GF, {archivio::colonna::Ta}},
};

// Every mean U cell of a results form.
QStringList medie(const FrmRisultati* ris) {
    QStringList t;
    for (int r = 1; r < ris->grdUm->rows(); ++r)
        for (int c = 1; c < ris->grdUm->cols(); ++c)
            t << ris->grdUm->textMatrix(r, c);
    return t;
}

} // namespace

class TestArchivioCatalogo : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        impostaGestoreDomande([](const QString&, const QString&) { return true; });
    }
    void cleanupTestCase() {
        impostaGestoreDomande(nullptr);
        p.chiudi();
    }
    void init() { p.avvisi.clear(); }
    void cleanup() { dialoghi::chiudiDialoghi(p); }

    void everyVariantComesBackAsSaved_data() { registro::righeVarianti(); }
    void everyVariantComesBackAsSaved() {
        QFETCH(int, k);
        QFETCH(int, v);
        frmMainVeltrane* w = p.finestra();
        const QString codice = categoria::codice(k, v);
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        FrmRisultati* ris = dati->risultati();
        QVERIFY(dati && dati->isVisible());
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        // Every box typed: a name with markup, a number a little off its
        // default written with a point, a blank box left blank.
        const std::vector<QLineEdit*> caselle = caselleArchivio(dati);
        int n = 0;
        for (const FrmInput::Strato& s : dati->strati)
            s.txtMat->setText(QStringLiteral("Materiale <b>%1</b>").arg(++n));
        // (Layers a little thicker, the form's other lengths a little
        // shorter: a strip stays thinner than the layer that holds it.)
        const std::size_t nStrati = 3 * dati->strati.size();
        for (std::size_t i = 0; i < caselle.size(); ++i)
            if (QLineEdit* l = caselle[i]; !l->text().isEmpty() && numeroCompleto(l->text()))
                l->setText(
                    QString::number(leggiNumero(l->text()) * (i < nStrati ? 1.05 : 0.95), 'g', 6));
        ris->txtUR->setText("58");
        // Typed, as the user chooses a length.
        for (auto [box, testo] : {std::pair{ris->txtLpar, "2,7"}, std::pair{ris->txtLsol, "4,5"}})
            if (box && box->isVisibleTo(ris)) {
                box->selectAll();
                QTest::keyClicks(box, testo);
            }
        dati->txtTe->setText("-5");
        QStringList visti = testi(caselle);
        // A number comes back as its value in the user's format ("0.12" as "0,12").
        for (QString& t : visti)
            if (!t.isEmpty() && numeroCompleto(t)) t = testoNumero(leggiNumero(t));

        // Saved before any calculation.
        const QString descr = QStringLiteral("Ponte <%1> dell'archivio").arg(codice);
        QVERIFY(!dialoghi::salvaCome(p, descr));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(descrCorrente, descr);
        const int id = dialoghi::idDi(descr);
        QVERIFY(id > 0);
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, id, &letto, nullptr), archivio::Lettura::Letto);
        QCOMPARE(letto.indCat, k);
        QCOMPARE(letto.indPon, v);
        QCOMPARE(letto.strati.size(), dati->strati.size());
        if (colonneProprie.count(k))
            for (const QString& c : colonneProprie.at(k))
                QVERIFY2(letto.extra.count(c) && letto.extra.at(c).has_value(), qPrintable(c));

        // What these boxes compute.
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        const double Qi = ris->mostrato()->elFin.Qi();
        const QStringList psi{ris->lblPsiI->text(), ris->lblPsiE->text(), ris->lblTsiProg->text()};
        const QStringList mediePrima = medie(ris);
        const QStringList strati = righeStrati(*ris->mostrato());
        ris->cmdDati->click();
        const QStringList U = etichette(dati->lblU);

        // Another variant with every box changed, then the saved one again.
        const int altra = v % categoria::varianti(k) + 1;
        p.scegli(k, altra);
        for (QLineEdit* l : dati->findChildren<QLineEdit*>())
            if (l != dati->txtTe && l != dati->txtTi && !l->text().isEmpty())
                l->setText(numeroCompleto(l->text()) ? testoNumero(leggiNumero(l->text()) * 0.9)
                                                     : QStringLiteral("Altro"));
        ris->txtUR->setText("65");
        ris->txtLpar->setText("2");
        if (ris->txtLsol) ris->txtLsol->setText("1");
        QVERIFY(testi(caselleArchivio(dati)) != visti);
        frmApri* f = dialoghi::scegli(p, id);
        QVERIFY(f && f->cmdApri->isEnabled());
        f->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(!f->isVisible());

        // The boxes, the main window and the model as saved; nothing computed.
        QCOMPARE(testi(caselleArchivio(dati)), visti);
        QVERIFY(dati->isVisible());
        QVERIFY(!ris->isVisible());
        QVERIFY(!sceltaPonte::catalogo()->isVisible());
        QCOMPARE(w->lblPonti()->text(), categoria::navigazione(k));
        QCOMPARE(w->lblCalcolo()->text(), codice);
        QVERIFY(w->lblCalcolo()->isVisible() && w->lblFreccia(1)->isVisible());
        QVERIFY(w->salvaAbilitato());
        QCOMPARE(descrCorrente, descr);
        QVERIFY(ponteCorrente);
        QCOMPARE(ponteCorrente->categoria(), k);
        QCOMPARE(ponteCorrente->variante(), v);
        QVERIFY(!ponteCorrente->elFin.calcolato());
        QCOMPARE(etichette(dati->lblU), U);

        // Saved again, the same rows.
        const QString copia = descr + QStringLiteral(" (copia)");
        QVERIFY(!dialoghi::salvaCome(p, copia));
        const QStringList originale = contenutoPonte(cnUtente, id);
        QCOMPARE(originale.size(), 1 + int(dati->strati.size()));
        QCOMPARE(contenutoPonte(cnUtente, dialoghi::idDi(copia)), originale);
        QVERIFY2(originale[0].contains(QStringLiteral("indCat=%1 indPon=%2 ").arg(k).arg(v)),
                 qPrintable(originale[0]));
        QVERIFY2(originale[0].contains("UR=58 ") && originale[0].contains("prov=Milano"),
                 qPrintable(originale[0]));
        if (ris->txtLpar->isVisibleTo(ris))
            QVERIFY2(originale[0].contains("Lpar=2.7 "), qPrintable(originale[0]));

        // The opened bridge computes what it computed before it was saved.
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        QCOMPARE(ris->mostrato()->variante(), v);
        QCOMPARE(ris->mostrato()->elFin.Qi(), Qi);
        QCOMPARE((QStringList{ris->lblPsiI->text(), ris->lblPsiE->text(), ris->lblTsiProg->text()}),
                 psi);
        QCOMPARE(medie(ris), mediePrima);
        QCOMPARE(righeStrati(*ris->mostrato()), strati);
        // The bridge on the strip is the one the form computed.
        QVERIFY(ponteCorrente->elFin.calcolato());
        QCOMPARE(ponteCorrente->elFin.Qi(), Qi);
        ris->cmdDati->click();
    }
};

QTEST_MAIN(TestArchivioCatalogo)
#include "test_archivio_catalogo.moc"
