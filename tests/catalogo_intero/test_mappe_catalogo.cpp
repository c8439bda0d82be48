// The maps of every variant are painted whole: no seam of background between
// their cells, in the picture the report and its files take and at the sizes
// the window shows it, with the input form's defaults and with thicknesses
// that round the cells' edges otherwise (IW3 with 0,12 m of insulation at
// 0,035 W/mK once showed a white line at the internal wall's mid-plane).

#include "tests/catalogo_intero/registro.h"
#include "tests/fessure.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/mappa.h"
#include "core/categorie.h"
#include "core/numeri.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

using registro::formDati;

namespace {

// A thickness written as the user types it.
QString spessore(double m) {
    return QString::number(m, 'f', 3).replace('.', ',');
}

} // namespace

class TestMappeCatalogo : public QObject {
    Q_OBJECT
    Programma p;

    // The maps of the calculation shown, each whole in its picture and at
    // sizes of the window.
    static void mappeIntere(FrmRisultati* ris, const QString& misure) {
        for (const auto& [mappa, nome] :
             {std::pair{ris->picRis, "temperature"}, std::pair{ris->picQ, "flux"}}) {
            const QString fessura = fessure::inMappa(mappa, {0.7, 1.3, 1.9});
            QVERIFY2(fessura.isEmpty(),
                     qPrintable(QStringLiteral("%1, %2, %3").arg(misure, nome, fessura)));
        }
    }

    // The input form of category k after the catalogue's "Avanti" on variant v.
    FrmInput* scegli(int k, int v) {
        p.scegli(k, v);
        return formDati(k);
    }

    // "Calcola" with the boxes as they stand; false when the form refuses it.
    bool calcola(FrmInput* dati) {
        p.avvisi.clear();
        dati->cmdCalc->click();
        return p.avvisi.isEmpty() && dati->risultati()->isVisible();
    }

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    // Every variant with its defaults, then with its first thickness thinner
    // and thicker: the scale and the cells' edges move with it.
    void everyVariant_data() { registro::righeVarianti(); }
    void everyVariant() {
        QFETCH(int, k);
        QFETCH(int, v);
        if (!formDati(k)) QSKIP("category not built");
        FrmInput* dati = scegli(k, v);
        QVERIFY2(calcola(dati), qPrintable(p.avvisi.join('\n')));
        mappeIntere(dati->risultati(), QStringLiteral("defaults"));
        QLineEdit* primo = registro::primoSpessore(dati);
        QVERIFY(primo);
        const double s = modVeltrane::leggiNumero(primo->text()); // m
        for (double f : {0.65, 1.35}) {
            dati->risultati()->cmdDati->click();
            primo->setText(spessore(s * f));
            if (calcola(dati)) mappeIntere(dati->risultati(), primo->text());
            if (QTest::currentTestFailed()) return;
        }
    }

    // The internal wall through the external one, whose insulation the user
    // made thicker and better: the rows of the half model stop 6 twips short
    // of the mid-plane, and so do their mirror image's on the other side.
    void internalWallWithThickerInsulation_data() {
        QTest::addColumn<QString>("lambda");
        QTest::addColumn<QString>("spessore");
        // The proposed insulation first, then two that leave the halves apart.
        for (const auto& [lambda, spessore] :
             {std::pair{"0,04", "0,1"}, std::pair{"0,035", "0,12"}, std::pair{"0,035", "0,13"}})
            QTest::addRow("%s / %s", lambda, spessore) << QString(lambda) << QString(spessore);
    }
    void internalWallWithThickerInsulation() {
        QFETCH(QString, lambda);
        QFETCH(QString, spessore);
        if (!formDati(categoria::IW)) QSKIP("category not built");
        FrmInput* dati = scegli(categoria::IW, 3);
        const FrmInput::Strato& isolante = dati->strati.at(2);
        QCOMPARE(isolante.fraMat->title(), QStringLiteral("3 - Isolante"));
        isolante.txtLambda->setText(lambda);
        isolante.txtSpess->setText(spessore);
        QVERIFY2(calcola(dati), qPrintable(p.avvisi.join('\n')));
        mappeIntere(dati->risultati(), lambda + " / " + spessore);
    }
};

QTEST_MAIN(TestMappeCatalogo)
#include "test_mappe_catalogo.moc"
