// Results that say what their labels claim, through the real forms: the
// surface check reads the coldest node of the room-side faces, a Psi deducts
// the U values of the surfaces its model carries while the forms show the U
// judged against the limits, the mean U of a wall whose second element is
// not part of the envelope, and of a corner's two walls, holds the whole
// junction, and the report's layer
// rows show the thicknesses as typed.

#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"
#include "tests/report/relazioneprova.h"
#include "tests/strada.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "bridges/balcony/frmbris.h"
#include "bridges/corner/frmcris.h"
#include "bridges/floor/clssf.h"
#include "bridges/floor_internal_wall/frmsolaioris.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/esiti.h"
#include "core/numeri.h"
#include "engine/clsef.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace modVeltrane;
using relazioneProva::riga;
using relazioneProva::valore;

namespace {

constexpr double Rsi = 0.13, Rse = 0.04; // m²K/W, the model's room and outside surfaces
constexpr double RsiLimite = 0.10;       // m²K/W, the roof's and floor's U for their limits

using Nodo = std::pair<int, int>; // node row, node column

// The nodes of the faces toward the room, from the band counts of each geometry.
std::vector<Nodo> nodiStanza(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), N3 = ef.N3(), M = ef.M(), M1 = ef.M1(),
              M2 = ef.M2();
    std::vector<Nodo> n;
    const auto colonna = [&n](int c, int da, int a) {
        for (int r = da; r <= a; ++r)
            n.emplace_back(r, c);
    };
    const auto riga = [&n](int r, int da, int a) {
        for (int c = da; c <= a; ++c)
            n.emplace_back(r, c);
    };
    switch (ef.categoria()) {
    case categoria::R:
    case categoria::IF:
    case categoria::IW: // wall's inner face, underside of the slab (face of the internal wall)
        colonna(N, 0, M);
        riga(M, N, N + N1);
        break;
    case categoria::B: // wall's inner face, floor top
        colonna(N1 + N, 0, M);
        riga(M, N1 + N, N1 + N + N2);
        break;
    case categoria::C: // both legs: the re-entrant faces (1-4) or the outer perimeter (5-8)
        if (ef.variante() <= 4) {
            riga(N, N, N + N1);
            colonna(N, N, N + N1);
        } else {
            riga(0, 0, N + N1);
            colonna(0, 0, N + N1);
        }
        break;
    case categoria::P: // internal face
        riga(0, 0, N);
        break;
    case categoria::W: // wall's inner face, inner reveal, frame's inner side
        colonna(N + N1 + N2, 0, M);
        riga(M, N + N1, N + N1 + N2);
        colonna(N + N1, M, M + M1);
        break;
    default:
        if (ef.variante() < categoria::primaVarianteNonRiscaldato) { // wall's inner face, floor top
            colonna(N + N1, M + M1, M + M1 + M2);
            riga(M + M1, N + N1, N + N1 + N2);
        } else {
            colonna(N + N1 + N2, M + M1 + M2, 2 * M + M1 + M2);
            riga(M + M1 + M2, N + N1 + N2, N + N1 + N2 + N3);
        }
    }
    return n;
}

// The one room-side corner node that each geometry names.
Nodo angoloStanza(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
    switch (ef.categoria()) {
    case categoria::B:
        return {M, N1 + N};
    case categoria::C:
        return ef.variante() <= 4 ? Nodo{N, N} : Nodo{0, 0};
    case categoria::P:
        return {0, 0};
    case categoria::W:
        return {M, N + N1};
    case categoria::GF:
        return ef.variante() < categoria::primaVarianteNonRiscaldato
                   ? Nodo{M + M1, N + N1}
                   : Nodo{M + M1 + M2, N + N1 + N2};
    default:
        return {M, N}; // R, IF, IW
    }
}

double theta(const clsEF& ef, Nodo n) {
    return ef.tempNodi(ef.griglia().nodo(n.first, n.second));
}

// Sum of the column widths (righe false) or row heights da … a, m.
double somma(const clsEF& ef, bool righe, int da, int a) {
    double s = 0;
    for (int k = da; k <= a; ++k)
        s += righe ? ef.DeltaY(k) : ef.DeltaX(k);
    return s;
}

// Thermal resistance of input boxes k (layers without thickness or conductivity add nothing),
// m²K/W.
double resistenza(const FrmInput* dati, std::initializer_list<int> caselle) {
    double R = 0;
    for (int k : caselle) {
        const double s = leggiNumero(dati->strati[std::size_t(k)].txtSpess->text());
        const double l = leggiNumero(dati->strati[std::size_t(k)].txtLambda->text());
        if (s > 0 && l > 0) R += s / l;
    }
    return R;
}

// A box edit before "Calcola": box k's conductivity and thickness (an empty text leaves the box).
struct Ritocco {
    int casella;
    QString lambda, spess;
};

} // namespace
Q_DECLARE_METATYPE(std::vector<Ritocco>)

class TestRisultatiDichiarati : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base; // the report windows' folders
    FrmInput* dati = nullptr;
    std::vector<std::pair<QLineEdit*, QString>> ritoccate; // boxes edited, with their text before

    static FrmInput* formDati(int k) {
        return qobject_cast<FrmInput*>(categoria::ingresso(k)->form());
    }

    // "Calcola" of variant v of category k with the input form's defaults and the edits.
    FrmRisultati* calcola(int k, int v, const std::vector<Ritocco>& ritocchi = {}) {
        p.scegli(k, v);
        dati = formDati(k);
        dati->txtTe->setText("-5");
        const auto ritocca = [this](QLineEdit* box, const QString& testo) {
            if (testo.isEmpty()) return;
            ritoccate.emplace_back(box, box->text());
            box->setText(testo);
        };
        for (const Ritocco& r : ritocchi) {
            ritocca(dati->strati[std::size_t(r.casella)].txtLambda, r.lambda);
            ritocca(dati->strati[std::size_t(r.casella)].txtSpess, r.spess);
        }
        dati->cmdCalc->click();
        FrmRisultati* ris = dati->risultati();
        return p.avvisi.isEmpty() && ris->mostrato() && ris->mostrato()->elFin.calcolato()
                   ? ris
                   : nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    // A form may keep a box from one variant to the next: the next case starts from the defaults.
    void cleanup() {
        for (auto it = ritoccate.rbegin(); it != ritoccate.rend(); ++it)
            it->first->setText(it->second);
        ritoccate.clear();
    }

    // The surface check reads the coldest room-side node: lower than the one corner where
    // that corner is not the coldest, that corner's own temperature where it is.
    void coldestRoomSideNode_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<std::vector<Ritocco>>("ritocchi");
        QTest::addColumn<bool>("angolo");      // the corner is the coldest
        QTest::addColumn<QString>("mostrato"); // the label's text, where fixed
        using namespace categoria;
        QTest::newRow("C5") << int(C) << 5 << std::vector<Ritocco>{} << false << QString();
        QTest::newRow("C6") << int(C) << 6 << std::vector<Ritocco>{} << false << QString();
        QTest::newRow("C7") << int(C) << 7 << std::vector<Ritocco>{} << false << QString();
        QTest::newRow("C8") << int(C) << 8 << std::vector<Ritocco>{} << false << QString();
        // A light structure whose plain wall is below the limit 16,69 at 65 %.
        QTest::newRow("C8 light") << int(C) << 8 << std::vector<Ritocco>{{0, "0,348", "0,232"}}
                                  << false << QString("16,12");
        QTest::newRow("W14") << int(W) << 14 << std::vector<Ritocco>{} << false << QString();
        QTest::newRow("W1") << int(W) << 1 << std::vector<Ritocco>{} << false << QString();
        QTest::newRow("IW4") << int(IW) << 4 << std::vector<Ritocco>{} << false << QString();
        QTest::newRow("IF1") << int(IF) << 1 << std::vector<Ritocco>{} << false << QString();
        // A timber post, better than its wall: the wall beside it is colder than its axis.
        QTest::newRow("P1 timber post")
            << int(P) << 1 << std::vector<Ritocco>{{0, "0,13", QString()}} << false << QString();
        QTest::newRow("P2") << int(P) << 2 << std::vector<Ritocco>{} << true << QString();
        QTest::newRow("W2") << int(W) << 2 << std::vector<Ritocco>{} << true << QString();
        QTest::newRow("C1") << int(C) << 1 << std::vector<Ritocco>{} << true << QString("17,49");
        QTest::newRow("C4") << int(C) << 4 << std::vector<Ritocco>{} << true << QString();
        QTest::newRow("B1") << int(B) << 1 << std::vector<Ritocco>{} << true << QString();
        QTest::newRow("R1") << int(R) << 1 << std::vector<Ritocco>{} << true << QString();
        QTest::newRow("GF1") << int(GF) << 1 << std::vector<Ritocco>{} << true << QString();
        QTest::newRow("GF9") << int(GF) << 9 << std::vector<Ritocco>{} << true << QString();
    }
    void coldestRoomSideNode() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(std::vector<Ritocco>, ritocchi);
        QFETCH(bool, angolo);
        QFETCH(QString, mostrato);
        FrmRisultati* ris = calcola(k, v, ritocchi);
        QVERIFY2(ris, qPrintable(p.avvisi.join('\n')));
        const clsEF& ef = ris->mostrato()->elFin;
        double piuFreddo = std::numeric_limits<double>::infinity();
        for (Nodo n : nodiStanza(ef))
            piuFreddo = std::min(piuFreddo, theta(ef, n));
        QCOMPARE(ef.TsiProg(), piuFreddo);
        if (angolo)
            QCOMPARE(ef.TsiProg(), theta(ef, angoloStanza(ef)));
        else
            QVERIFY2(ef.TsiProg() < theta(ef, angoloStanza(ef)) - 0.02,
                     qPrintable(QString("%1 at the corner %2")
                                    .arg(ef.TsiProg())
                                    .arg(theta(ef, angoloStanza(ef)))));
        QCOMPARE(ris->lblTsiProg->text(), esiti::formatoNumero(ef.TsiProg(), 2));
        if (!mostrato.isEmpty()) QCOMPARE(ris->lblTsiProg->text(), mostrato);
        // The verdict at 65 % follows the coldest node; the humidity edit reads it again.
        ris->txtUR->setText("65");
        QCOMPARE(strada::sfondo(ris->lblTsiProg),
                 ef.TsiProg() > ef.TsiMin() ? QColor(0, 255, 0) : QColor(255, 0, 0));
        ris->txtUR->setText("50");
        QCOMPARE(ris->lblTsiProg->text(), esiti::formatoNumero(piuFreddo, 2));
        ris->txtUR->setText("65");
        // The report prints it.
        const QString h = relazioneAperta(p, ris);
        QVERIFY(riga(h, "Temperatura minima della <br />superficie interna ")
                    .contains(valore(relazione::testoFisso(piuFreddo, 2))));
    }

    // The roof's Psi deduct the roof U with the model's room-side surface (Rsi 0,13 under the
    // slab); the form and the report show the roof U of its limit check (Rsi 0,10).
    void roofPsiDeductTheModelsRoofU_data() {
        QTest::addColumn<int>("v");
        QTest::addColumn<std::vector<Ritocco>>("ritocchi");
        QTest::newRow("R5") << 5 << std::vector<Ritocco>{};
        QTest::newRow("R1 bare slab") << 1 << std::vector<Ritocco>{{1, QString(), "0"}};
        QTest::newRow("R8 light wall, bare slab") << 8 << std::vector<Ritocco>{{1, QString(), "0"}};
    }
    void roofPsiDeductTheModelsRoofU() {
        QFETCH(int, v);
        QFETCH(std::vector<Ritocco>, ritocchi);
        FrmRisultati* ris = calcola(categoria::R, v, ritocchi);
        QVERIFY2(ris, qPrintable(p.avvisi.join('\n')));
        const clsEF& ef = ris->mostrato()->elFin;
        const double R = resistenza(dati, {0, 1});
        const double Umodello = 1 / (Rsi + R + Rse), Ulimite = 1 / (RsiLimite + R + Rse); // W/m²K
        const int N = ef.N(), N1 = ef.N1(), M = ef.M(), M1 = ef.M1();
        const double dT = ef.Ti() - ef.Te();
        const double PsiI = ef.Qi() / dT - somma(ef, true, 1, M) * ef.U() -
                            somma(ef, false, N + 1, N + N1) * Umodello;
        const double PsiE = ef.Qe() / dT - somma(ef, true, 1, M + M1) * ef.U() -
                            somma(ef, false, 1, N + N1) * Umodello;
        QVERIFY2(std::abs(ef.PsiI() - PsiI) < 1e-9,
                 qPrintable(QString("%1 %2").arg(ef.PsiI()).arg(PsiI)));
        QVERIFY2(std::abs(ef.PsiE() - PsiE) < 1e-9,
                 qPrintable(QString("%1 %2").arg(ef.PsiE()).arg(PsiE)));
        QCOMPARE(ris->lblPsiI->text(), esiti::formatoNumero(PsiI, 4));
        // The roof U shown and judged is the limit check's.
        QCOMPARE(dati->lblU[1]->text(), esiti::formatoNumero(Ulimite, 4));
        const QString h = relazioneAperta(p, ris);
        QVERIFY(riga(h, "Trasmittanza sezione corrente solaio ")
                    .contains(valore(relazione::testoFisso(Ulimite, 3))));
        QVERIFY(riga(h, "Trasmittanza lineare interna ")
                    .contains(valore(relazione::testoFisso(PsiI, 3))));
    }

    // Over an unheated space the floor faces the room and the unheated space with hi: the Psi
    // deduct the floor and the unheated space's wall in series with those surfaces.
    void unheatedFloorPsiDeductTheModelsFloorU_data() {
        QTest::addColumn<int>("v");
        QTest::newRow("GF9") << 9;
        QTest::newRow("GF14") << 14;
    }
    void unheatedFloorPsiDeductTheModelsFloorU() {
        QFETCH(int, v);
        FrmRisultati* ris = calcola(categoria::GF, v);
        QVERIFY2(ris, qPrintable(p.avvisi.join('\n')));
        const clsEF& ef = ris->mostrato()->elFin;
        const double Usol = 1 / (Rsi + resistenza(dati, {0, 1}) + Rsi);
        const double Ut = static_cast<const clsSF&>(*ris->mostrato()).Ut();
        const double Uc = Usol * Ut / (Usol + Ut); // W/m²K
        const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), N3 = ef.N3(), M = ef.M(), M1 = ef.M1(),
                  M2 = ef.M2();
        const int cima = 2 * M + M1 + M2, fondo = N + N1 + N2 + N3;
        const double dT = ef.Ti() - ef.Te();
        const double PsiI = ef.Qi() / dT - somma(ef, true, M + M1 + M2 + 1, cima) * ef.U() -
                            somma(ef, false, N + N1 + N2 + 1, fondo) * Uc;
        const double PsiE = ef.Qe() / dT - somma(ef, true, M + M1 + 1, cima) * ef.U() -
                            somma(ef, false, 1, fondo) * Uc; // the whole width of the grid
        QVERIFY2(std::abs(ef.PsiI() - PsiI) < 1e-9,
                 qPrintable(QString("%1 %2").arg(ef.PsiI()).arg(PsiI)));
        QVERIFY2(std::abs(ef.PsiE() - PsiE) < 1e-9,
                 qPrintable(QString("%1 %2").arg(ef.PsiE()).arg(PsiE)));
    }

    // The slab or internal wall is not part of the envelope, and the corner's two walls are one:
    // the mean U holds the whole junction, U + Psi / L on either dimensions, each over the
    // length its Psi takes away, and the grid and the report show it. Outside, the wall runs on
    // past the slab and the insulation on its faces (IF 6, 8; not the one before its edge,
    // IF 5); the corner's outside faces are longer than the room's (C1-C4) or shorter (C5-C8)
    // by the wall's thickness at each leg, and a room outside the L holds the corner square's
    // sides too, so its shortest length is 2 m plus twice the wall.
    void meanUHoldsTheJunction_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<std::vector<Ritocco>>("ritocchi");
        QTest::addColumn<QString>("L");
        QTest::addColumn<double>("Le"); // m, by hand from the boxes
        using namespace categoria;
        const std::vector<Ritocco> predefiniti, leggera{{0, "0,348", "0,232"}};
        struct Caso {
            const char* nome;
            int k, v;
            const std::vector<Ritocco>& ritocchi;
            const char* L[2];
            double Le[2];
        };
        const Caso casi[] = {
            {"B1", B, 1, predefiniti, {"2", "3,5"}, {2.15, 3.65}},
            {"IF5", IF, 5, predefiniti, {"2", "3,5"}, {2.2, 3.7}},
            {"IW3", IW, 3, predefiniti, {"2", "3,5"}, {2.2, 3.7}},
            {"IF6", IF, 6, predefiniti, {"2", "3,5"}, {2.3, 3.8}},
            {"IF8", IF, 8, predefiniti, {"2", "3,5"}, {2.3, 3.8}},
            {"C1", C, 1, predefiniti, {"2", "3,5"}, {2.6, 4.1}},
            {"C5", C, 5, predefiniti, {"2,6", "3,5"}, {2, 2.9}},
            {"C8", C, 8, predefiniti, {"2,6", "3,5"}, {2, 2.9}},
            {"C8 light", C, 8, leggera, {"2,464", "3"}, {2, 2.536}},
        };
        for (const Caso& c : casi)
            for (int n = 0; n < 2; ++n)
                QTest::addRow("%s L %s", c.nome, c.L[n])
                    << c.k << c.v << c.ritocchi << QString(c.L[n]) << c.Le[n];
    }
    void meanUHoldsTheJunction() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(std::vector<Ritocco>, ritocchi);
        QFETCH(QString, L);
        QFETCH(double, Le);
        FrmRisultati* ris = calcola(k, v, ritocchi);
        QVERIFY2(ris, qPrintable(p.avvisi.join('\n')));
        ris->txtLpar->setText(L);
        QVERIFY(!ris->lblAvvisoLpar->isVisibleTo(ris));
        const clsEF& ef = ris->mostrato()->elFin;
        const double Li = leggiNumero(L);
        double UmInt = 0, UmEst = 0;
        if (const auto* b = dynamic_cast<const frmBris*>(ris)) {
            UmInt = b->UmParInt;
            UmEst = b->UmParEst;
        } else if (const auto* c = dynamic_cast<const frmCris*>(ris)) {
            UmInt = c->UmInt;
            UmEst = c->UmEst;
        } else {
            const auto* s = dynamic_cast<const FrmSolaioRis*>(ris);
            QVERIFY(s);
            UmInt = s->UmParInt;
            UmEst = s->UmParEst;
        }
        QVERIFY2(std::abs(UmInt - (ef.U() + ef.PsiI() / Li)) < 1e-9,
                 qPrintable(QString::number(UmInt)));
        QVERIFY2(std::abs(UmEst - (ef.U() + ef.PsiE() / Le)) < 1e-9,
                 qPrintable(QString::number(UmEst)));
        QCOMPARE(UmInt > ef.U(), ef.PsiI() > 0); // the bridge's heat, or the heat it spares
        QCOMPARE(UmEst > ef.U(), ef.PsiE() > 0);
        QVERIFY(k == categoria::C ||
                UmEst > ef.U()); // a slab only adds heat; a corner may spare it
        QCOMPARE(ris->grdUm->textMatrix(1, 1), esiti::formatoNumero(UmInt, 4));
        QCOMPARE(ris->grdUm->textMatrix(2, 1), esiti::formatoNumero(UmEst, 4));
        const QString h = relazioneAperta(p, ris);
        QVERIFY(riga(h, "Trasmittanza media").contains(valore(relazione::testoFisso(UmEst, 3))));
        ris->txtLpar->setText("2");
    }

    // A half model holds half the slab or internal wall; its report row shows what was typed.
    void reportLayersAsTyped_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("spess");
        QTest::newRow("B1") << int(categoria::B) << 1 << "1 - Solaio"
                            << "0,15";
        QTest::newRow("IF1") << int(categoria::IF) << 1 << "1 - Solaio"
                             << "0,15";
        QTest::newRow("IF6") << int(categoria::IF) << 6 << "1 - Solaio"
                             << "0,23";
        QTest::newRow("IW1") << int(categoria::IW) << 1 << "1 - Parete interna"
                             << "0,15";
    }
    void reportLayersAsTyped() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(QString, etichetta);
        QFETCH(QString, spess);
        FrmRisultati* ris = calcola(k, v, {{0, QString(), spess}});
        QVERIFY2(ris, qPrintable(p.avvisi.join('\n')));
        const QString lambda = dati->strati[0].txtLambda->text();
        const QString h = relazioneAperta(p, ris);
        QVERIFY2(riga(h, etichetta)
                     .contains(QStringLiteral("<td>%1</td><td>%2</td>").arg(lambda, spess)),
                 qPrintable(riga(h, etichetta)));
    }
};

QTEST_MAIN(TestRisultatiDichiarati)
#include "test_risultati_dichiarati.moc"
