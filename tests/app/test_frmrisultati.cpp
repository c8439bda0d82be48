// What the results-form template draws for a category: mirrored half models
// and lying walls come from the drawing's data, not from a copy of the painters.

#include "app/avvisi.h"
#include "app/griglia.h"
#include "app/mappa.h"
#include "archive/archivio.h"
#include "core/esiti.h"
#include "core/numeri.h"
#include "formprova.h"
#include "tests/fessure.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace modVeltrane;

namespace {
constexpr double scala = 2000; // twips per metre

// The pillar grid of PonteEsito on the picture: engine rows upward to the
// axis and columns rightward from x = 500, or lying, engine rows rightward
// from x = 500 and columns downward from the axis; corto twips short of the
// axis, as rounded edges may leave a half model.
FrmRisultati::Disegno disegnoProva(const clsPonte& m, int W, int H, bool specchio, bool trasposta,
                                   int corto = 0) {
    const clsEF& ef = m.elFin;
    std::vector<double> righe{0}, colonne{0};
    for (int i = 1; i <= ef.M(); ++i)
        righe.push_back(ef.DeltaY(i));
    for (int j = 1; j <= ef.N(); ++j)
        colonne.push_back(ef.DeltaX(j));
    FrmRisultati::Disegno d;
    const double asse = H / 2.0;
    if (trasposta) { // engine rows along x, engine columns down from the axis
        d.griglia.colonne = disegno::asse(500, righe, scala, 1);
        d.griglia.righe = disegno::asse(asse + corto, colonne, scala, 1);
    } else { // engine rows upward to the axis, columns rightward
        double alto = 0;
        for (double h : righe)
            alto += h;
        d.griglia.righe = disegno::asse(asse + corto + alto * scala, righe, scala, -1);
        d.griglia.colonne = disegno::asse(500, colonne, scala, 1);
    }
    d.griglia.riquadro = QRectF(0, 0, W, H);
    d.inRegione = [](int, int) { return true; };
    if (specchio) d.specchio = disegno::Specchio{true, asse, false};
    d.trasposta = trasposta;
    return d;
}
// The 2 x 3 grid computed and shown on the stand-in results form, drawn by disegnoProva.
void calcolaProva(RisProva& ris, FrmProva& f, bool specchio, bool trasposta, int corto = 0) {
    f.m->colonne = 3;
    f.m->righe = 2;
    ris.comeDisegnare = [=](const clsPonte& m, int W, int H) {
        return disegnoProva(m, W, H, specchio, trasposta, corto);
    };
    f.cmdCalc->click();
}
} // namespace

class TestFrmRisultati : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        impostaGestoreAvvisi([](const QString&, TipoAvviso) {});
    }

    // The flow table shows each heading whole: every word within its
    // column, the longer ones on the heading row's two lines.
    void flowHeadingsFit() {
        RisProva ris;
        QVERIFY(ris.grdQ);
        const QHeaderView* h = ris.grdQ->table()->horizontalHeader();
        QVERIFY(h->defaultAlignment() & Qt::Alignment(Qt::TextWordWrap));
        QCOMPARE(h->textElideMode(), Qt::ElideNone);
        QVERIFY(h->height() >= 2 * h->fontMetrics().lineSpacing());
        for (int c = 1; c < ris.grdQ->cols(); ++c) {
            const QString t = ris.grdQ->textMatrix(0, c);
            QVERIFY(!t.isEmpty());
            for (const QString& parola : t.split(' '))
                QVERIFY2(h->fontMetrics().horizontalAdvance(parola) + 8 <=
                             ris.grdQ->table()->columnWidth(c - 1),
                         qPrintable(parola));
        }
    }

    void cellsAndReadOutsFollowTheDrawing_data() {
        QTest::addColumn<bool>("specchio");
        QTest::addColumn<bool>("trasposta");
        QTest::newRow("plain") << false << false;
        QTest::newRow("mirrored") << true << false;
        QTest::newRow("lying") << false << true;
        QTest::newRow("lying and mirrored") << true << true;
    }
    void cellsAndReadOutsFollowTheDrawing() {
        QFETCH(bool, specchio);
        QFETCH(bool, trasposta);
        RisProva ris;
        FrmProva f(&ris);
        calcolaProva(ris, f, specchio, trasposta);
        const std::shared_ptr<clsPonte>& m = ris.mostrato();
        QVERIFY(m);
        const clsEF& ef = m->elFin;
        const disegno::Griglia& g = ris.grigliaPubblica();
        QCOMPARE(g.righe.celle(), trasposta ? 3 : 2);
        const int H = ris.picRis->altezza();
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 3; ++j) {
                const QRect cella = trasposta ? g.cella(j, i) : g.cella(i, j);
                const QPoint c = cella.center();
                const QColor colore = scalaColori(ef.T(i, j), esiti::TmaxMappa, esiti::TminMappa);
                QCOMPARE(ris.picRis->colore(c), colore);
                const QPoint riflesso(c.x(), H - c.y());
                QCOMPARE(ris.picRis->colore(riflesso), specchio ? colore : QColor(Qt::white));
                for (QPoint p : {c, riflesso}) {
                    ris.letturaTemperatura(p.x(), p.y());
                    const QString atteso =
                        p == c || specchio ? esiti::letturaTemperatura(ef.T(i, j)) : QString();
                    if (p != c && !specchio)
                        continue; // the empty half reads whatever lies at its clamped index
                    QCOMPARE(ris.picRis->toolTip(), atteso);
                }
                ris.letturaFlusso(c.x(), c.y());
                QCOMPARE(ris.picQ->toolTip(), esiti::letturaFlusso(ef.Q(i, j)));
            }
    }

    // Cells that the rounding of their edges leaves short of the mirror line
    // still meet their mirror image: no seam of background at the line, in
    // the picture or at any size of the window.
    void halfModelMeetsItsMirror_data() { cellsAndReadOutsFollowTheDrawing_data(); }
    void halfModelMeetsItsMirror() {
        QFETCH(bool, specchio);
        QFETCH(bool, trasposta);
        RisProva ris;
        FrmProva f(&ris);
        calcolaProva(ris, f, specchio, trasposta, 9); // 18 twips between the halves
        QVERIFY(ris.mostrato());
        for (Mappa* mappa : {ris.picRis, ris.picQ}) {
            const QString fessura = fessure::inMappa(mappa, {0.8, 1.45, 2.1});
            QVERIFY2(fessura.isEmpty(), qPrintable(fessura));
        }
        // The painting moved: the grid the read-outs and the flow lines walk did not.
        const std::vector<int>& righe = ris.grigliaPubblica().righe.bordi;
        QCOMPARE(trasposta ? righe.front() : righe.back(), ris.picRis->altezza() / 2 + 9);
    }

    // Two elements: the mean-U title heads the table from its corner, over a
    // column for each element; the second length box is there.
    void meanUTableOfTwoElements() {
        FrmRisultati::Opzioni o = RisProva::opzioni();
        o.didascaliaLsol = QStringLiteral("Lunghezza solaio (misura interna)");
        o.colonneUm = {QStringLiteral("parete"), QStringLiteral("solaio")};
        RisProva ris(o);
        ris.show();
        QVERIFY(ris.txtLsol);
        GrigliaFlex* g = ris.grdUm;
        QCOMPARE(g->cols(), 3);
        QCOMPARE(g->textMatrix(0, 0), QString("Trasmittanza media[W/m²K]"));
        QCOMPARE(g->textMatrix(0, 1), QString("parete"));
        QCOMPARE(g->textMatrix(0, 2), QString("solaio"));
        QCOMPARE(g->textMatrix(1, 0), QString("interna"));
        // The title fits its corner on the lines it wraps onto.
        auto [angolo, centro] = g->clickTarget(0, 0);
        const QRect r = angolo->rect().adjusted(4, 0, -4, -1);
        const QRect testo = angolo->fontMetrics().boundingRect(
            r, Qt::AlignCenter | Qt::TextWordWrap, g->textMatrix(0, 0));
        QVERIFY2(r.contains(testo), qPrintable(QString("%1x%2 in %3x%4")
                                                   .arg(testo.width())
                                                   .arg(testo.height())
                                                   .arg(r.width())
                                                   .arg(r.height())));
        // One element: the title over the one column, as before.
        RisProva uno;
        QCOMPARE(uno.grdUm->cols(), 2);
        QCOMPARE(uno.grdUm->textMatrix(0, 1), QString("Trasmittanza media[W/m²K]"));
        QVERIFY(!uno.txtLsol);
    }

    // The flow table shows its whole headings, the second named by the category;
    // a heading breaks between its words to keep the table narrow.
    void flowTableShowsItsHeadings() {
        RisProva::Opzioni o = RisProva::opzioni();
        o.colonnaSolaio = QStringLiteral("attraverso telaio");
        RisProva ris(o);
        QCOMPARE(ris.grdQ->textMatrix(0, 2), QString("attraverso telaio"));
        const QHeaderView* h = ris.grdQ->table()->horizontalHeader();
        const QFontMetrics fm = h->fontMetrics();
        for (int c = 1; c < 4; ++c) {
            const QString titolo = ris.grdQ->textMatrix(0, c);
            const int larghezza = ris.grdQ->table()->columnWidth(c - 1) - 8; // px, less the margins
            for (const QString& parola : titolo.split(' '))
                QVERIFY2(fm.horizontalAdvance(parola) <= larghezza, qPrintable(parola));
            const QRect testo =
                fm.boundingRect(QRect(0, 0, larghezza, 1000), Qt::TextWordWrap, titolo);
            QVERIFY2(testo.height() <= h->height(), qPrintable(titolo));
        }
        QVERIFY(h->defaultAlignment() & Qt::TextWordWrap);
    }

    // While a length box holds the form's proposal, each new calculation
    // writes its own; a length typed, or brought by an opened bridge, stays
    // over every new calculation.
    void lengthBoxesFollowTheProposalUntilChosen() {
        FrmRisultati::Opzioni o = RisProva::opzioni();
        o.didascaliaLsol = QStringLiteral("Lunghezza solaio (misura interna)");
        RisProva ris(o);
        FrmProva f(&ris);
        const auto caselle = [&] { return QStringList{ris.txtLpar->text(), ris.txtLsol->text()}; };
        QCOMPARE(caselle(), QStringList({"2", "2"}));
        const struct {
            const char* proposta;
            const char* attesa;
        } calcoli[] = {{"2,6", "2,6"}, {"3", "3"}, {"", "2"}, {"2,6", "2,6"}};
        for (const auto& c : calcoli) {
            ris.proposta = QString::fromUtf8(c.proposta);
            f.cmdCalc->click();
            QCOMPARE(caselle(), QStringList({c.attesa, c.attesa}));
        }
        // Typed: the box keeps it, the other still follows.
        ris.txtLpar->selectAll();
        QTest::keyClicks(ris.txtLpar, "4");
        ris.proposta = QStringLiteral("3");
        f.cmdCalc->click();
        QCOMPARE(caselle(), QStringList({"4", "3"}));
        // An opened bridge's length is kept as well.
        archivio::PonteSalvato p;
        f.raccogliArchivio(p);
        p.extra[archivio::colonna::Lsol] = 3.5;
        f.apriArchivio(p);
        const QString aperta = archivio::testo(3.5);
        QCOMPARE(caselle(), QStringList({"4", aperta}));
        for (const char* proposta : {"2,6", ""}) {
            ris.proposta = QString::fromUtf8(proposta);
            f.cmdCalc->click();
            QCOMPARE(caselle(), QStringList({"4", aperta}));
        }
    }
};

QTEST_MAIN(TestFrmRisultati)
#include "test_frmrisultati.moc"
