// "Inserisci materiale" on the real input forms: the boxes a catalogue
// material never fills. The pillar's width (box 0) is the user's; the floor's
// wall below ground (box 5) has the wall's thickness; the soil (box 6) has no
// button at all.

#include "tests/programma.h"

#include "app/frminput.h"
#include "app/griglia.h"
#include "app/sfogliamateriali.h"
#include "bridges/floor/frmgf.h"
#include "bridges/floor/registrazione.h"
#include "bridges/pillar/frmp.h"
#include "bridges/pillar/registrazione.h"
#include "engine/griglia.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

const QString mattoni = QStringLiteral("Muratura di mattoni pieni sp. 12 cm"); // λ 0,7186, 0,12 m

FrmInput* form(int k) {
    return k == categoria::P ? static_cast<FrmInput*>(pilastro::formDati())
                             : static_cast<FrmInput*>(pavimento::formDati());
}

} // namespace

class TestInserisciMateriale : public QObject {
    Q_OBJECT
    Programma p;

    // Picks the material named in the form's browser (MUR list).
    static bool scegli(FrmInput* f, const QString& nome) {
        SfogliaMateriali* s = f->sfoglia;
        const auto mur = std::find(modVeltrane::codiciCat.begin(), modVeltrane::codiciCat.end(),
                                   QStringLiteral("MUR"));
        if (mur == modVeltrane::codiciCat.end()) return false;
        s->selezionaCategoria(int(mur - modVeltrane::codiciCat.begin()));
        GrigliaFlex* g = s->grdMat();
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, 1) == nome) {
                auto [w, punto] = g->clickTarget(r, 1);
                QTest::mouseClick(w, Qt::LeftButton, {}, punto);
                return s->matScelto().descr == nome;
            }
        return false;
    }

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }

    void thicknessOnlyWhereTheLayerHasItsOwn_data() {
        QTest::addColumn<int>("k"); // category
        QTest::addColumn<int>("variante");
        QTest::addColumn<int>("casella");
        QTest::addColumn<bool>("spessore"); // the pick writes its thickness
        QTest::newRow("P2 box 0, the pillar") << int(categoria::P) << 2 << 0 << false;
        QTest::newRow("P2 box 1") << int(categoria::P) << 2 << 1 << true;
        QTest::newRow("P7 box 0, the pillar") << int(categoria::P) << 7 << 0 << false;
        QTest::newRow("GF1 box 5, the wall below ground") << int(categoria::GF) << 1 << 5 << false;
        QTest::newRow("GF1 box 0") << int(categoria::GF) << 1 << 0 << true;
        QTest::newRow("GF9 box 5, the unheated space's wall")
            << int(categoria::GF) << 9 << 5 << false;
    }
    void thicknessOnlyWhereTheLayerHasItsOwn() {
        QFETCH(int, k);
        QFETCH(int, variante);
        QFETCH(int, casella);
        QFETCH(bool, spessore);
        p.scegli(k, variante);
        FrmInput* f = form(k);
        QVERIFY(f->isVisible());
        QVERIFY(scegli(f, mattoni));
        const FrmInput::Strato& s = f->strati[std::size_t(casella)];
        QVERIFY(s.fraMat->isVisibleTo(f));
        const QString prima = s.txtSpess->text();
        QVERIFY(prima != QStringLiteral("0,12"));
        s.cmdMat->click();
        QCOMPARE(s.txtMat->text(), mattoni);
        QCOMPARE(s.txtLambda->text(), QStringLiteral("0,7186"));
        QCOMPARE(s.txtSpess->text(), spessore ? QStringLiteral("0,12") : prima);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // The soil's conductivity is typed or chosen from its own list.
    void theSoilHasNoButton() {
        p.scegli(categoria::GF, 1);
        frmGF* f = pavimento::formDati();
        QVERIFY(f->fraTerra->isVisibleTo(f));
        QVERIFY(f->fraTerra->findChildren<QPushButton*>().isEmpty());
        QCOMPARE(int(f->strati.size()), frmGF::nStrati);
        QCOMPARE(frmGF::nStrati, 6); // boxes 0-5: the soil is no layer frame
    }
};

QTEST_MAIN(TestInserisciMateriale)
#include "test_inserisci.moc"
