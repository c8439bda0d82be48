// Layer captions that name a side name the side the layer faces, in every
// variant, on the input form's frames and on the report's layer rows: read
// from the grid the model builds, never from the captions, a layer called
// "interna"/"interno" never faces the outdoor air more than the room, and
// one called "esterna"/"esterno" never the room more than the outdoor air (a
// leaf behind an insulation faces neither). More, not at all: a parapet's
// inner leaf also faces the roof outside, a reveal shows a leaf's edge to the
// other air, and the internal wall of IW2-IW3 runs through to the outer face.

#include "tests/catalogo_intero/registro.h"
#include "tests/lati.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "bridges/balcony/geometriabalcone.h"
#include "bridges/corner/geometriaangolo.h"
#include "bridges/elencocategorie.h"
#include "bridges/floor/geometrianonriscaldato.h"
#include "bridges/floor/geometriaterreno.h"
#include "bridges/floor_internal_wall/geometriasolaio.h"
#include "bridges/pillar/geometriapilastro.h"
#include "bridges/roof/geometriatetto.h"
#include "bridges/window/geometriaserramento.h"
#include "core/clsponte.h"
#include "core/numeri.h"
#include "engine/clsef.h"
#include "report/relazione.h"

#include <QGroupBox>
#include <QLineEdit>

using namespace modVeltrane;

namespace {

// A conductivity no proposal uses: the cells that carry it are the marked box's layer.
constexpr double segno = 0.4321; // W/mK

geometriaPonte geometria(const clsEF& ef) {
    switch (ef.categoria()) {
    case categoria::R:
        return geometriaTetto(ef);
    case categoria::B:
        return geometriaBalcone(ef);
    case categoria::C:
        return geometriaAngolo(ef);
    case categoria::IF:
    case categoria::IW:
        return geometriaSolaio(ef);
    case categoria::P:
        return geometriaPilastro(ef);
    case categoria::W:
        return geometriaSerramento(ef);
    default:
        return ef.variante() < categoria::primaVarianteNonRiscaldato ? geometriaTerreno(ef)
                                                                     : geometriaNonRiscaldato(ef);
    }
}

} // namespace

class TestLatiStrati : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }

    // Each frame in view marked in turn through its conductivity box and computed.
    void captionsNameTheSideTheLayerFaces_data() { registro::righeVarianti(); }
    void captionsNameTheSideTheLayerFaces() {
        QFETCH(int, k);
        QFETCH(int, v);
        FrmInput* dati = registro::formDati(k);
        QVERIFY(dati);
        p.scegli(k, v);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        dati->txtTe->setText("-5");
        int marcate = 0;
        for (FrmInput::Strato& s : dati->strati) {
            if (!s.fraMat->isVisibleTo(dati) || !s.txtLambda->isVisibleTo(dati)) continue;
            const QString didascalia = s.fraMat->title(), prima = s.txtLambda->text();
            s.txtLambda->setText(testoNumero(segno));
            dati->cmdCalc->click();
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(didascalia + ": " + p.avvisi.join('\n')));
            const std::shared_ptr<clsPonte> m = dati->risultati()->mostrato();
            QVERIFY(m && m->elFin.calcolato());
            const lati::Facce f = lati::facce(m->elFin, geometria(m->elFin).superfici, segno);
            QVERIFY2(f.celle > 0, qPrintable(didascalia));
            const QString errore = lati::contraddizione(didascalia, f);
            QVERIFY2(errore.isEmpty(), qPrintable(errore));
            // The report's row of that layer. A box that fills two layers (the
            // window's split masonry) gives two rows, told apart in its own tests.
            std::vector<relazione::RigaStrato> righe;
            for (const relazione::RigaStrato& r : m->righeRelazione())
                if (r.lambda == segno) righe.push_back(r);
            if (righe.size() == 1) {
                const QString riga = lati::contraddizione(righe.front().etichetta, f);
                QVERIFY2(riga.isEmpty(), qPrintable("report: " + riga));
            }
            dati->risultati()->cmdDati->click();
            s.txtLambda->setText(prima);
            ++marcate;
        }
        QVERIFY(marcate > 0);
    }
};

QTEST_MAIN(TestLatiStrati)
#include "test_lati_strati.moc"
