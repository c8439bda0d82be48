// The report of intermediate floors and internal walls in the whole program:
// the layer rows as typed (the whole slab the model halves), the section and
// mean U against the walls' limit, and every number the results form shows.

#include "tests/floor_internal_wall/forme.h"
#include "tests/programma.h"
#include "tests/report/relazioneprova.h"

#include "app/griglia.h"
#include "app/mappa.h"
#include "core/esiti.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

using namespace modVeltrane;
using namespace provaSolaio;

namespace {
using relazioneProva::riga;
using relazioneProva::valore;
QString strato(const QString& nome, const QString& lambda, const QString& spess) {
    return QStringLiteral("<td>%1</td><td>%2</td><td>%3</td>").arg(nome, lambda, spess);
}
} // namespace

class TestRelazioneSolaio : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base;

    QList<frmHTMReport*> relazioni() const {
        QList<frmHTMReport*> r;
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            if (auto* f = qobject_cast<frmHTMReport*>(sw->widget())) r << f;
        return r;
    }
    // The document of the report that "Visualizza relazione" opens.
    QString relazione(int k) {
        const auto prima = relazioni();
        ris(k)->cmdRel->click();
        for (frmHTMReport* f : relazioni())
            if (!prima.contains(f)) {
                QFile file(QDir(f->cartella()).filePath(relazione::documento));
                return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                      : QString();
            }
        return {};
    }
    // Variant v from the catalogue, named boxes, computed at −5 °C outside.
    void calcola(int k, int v) {
        p.scegli(k, v);
        FrmSolaio* f = dati(k);
        f->txtTe->setText("-5");
        for (std::size_t i = 0; i < f->strati.size(); ++i)
            f->strati[i].txtMat->setText(QStringLiteral("Materiale %1").arg(i));
        f->cmdCalc->click();
        QVERIFY2(ris(k)->isVisible(), qPrintable(p.avvisi.join('\n')));
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); // Milano: zone E
        frmHTMReport::cartellaBase = base.path();
    }
    void init() { p.avvisi.clear(); }
    void cleanup() {
        for (frmHTMReport* f : relazioni())
            f->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The layer rows of each variant: labels, the name of the box that fills
    // the layer, the layer's conductivity and thickness as typed (the whole slab).
    void layerRows_data() {
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("righe"); // label|box|λ|s
        const int IF = categoria::IF, IW = categoria::IW;
        QTest::newRow("IF1") << IF << 1
                             << QStringList{"1 - Solaio|0|1,4|0,2", "2 - Muratura|1|0,8|0,2",
                                            "3 - Isolante parete |2|0,04|0,1"};
        QTest::newRow("IF2") << IF << 2
                             << QStringList{"1 - Solaio|0|1,4|0,2",
                                            "2 - Muratura interna|1|0,8|0,1",
                                            "3 - Isolante parete |2|0,04|0,1",
                                            "4 - Muratura esterna|3|0,8|0,1"};
        QTest::newRow("IF5") << IF << 5
                             << QStringList{"1 - Solaio|0|1,4|0,2",
                                            "2 - Muratura interna|1|0,8|0,1",
                                            "3 - Isolante parete |2|0,04|0,1",
                                            "4 - Muratura esterna|3|0,8|0,1",
                                            "5 - Isolante solaio |4|0,04|0,05"};
        QTest::newRow("IF7") << IF << 7
                             << QStringList{"1 - Solaio|0|1,4|0,2", "2 - Muratura|1|0,8|0,2",
                                            "3 - Isolante parete |2|0,04|0,1",
                                            "4 - Isolante solaio |4|0,04|0,05"};
        QTest::newRow("IF4") << IF << 4
                             << QStringList{"1 - Solaio|0|1,4|0,2",
                                            "2 - Struttura leggera|1|0,12|0,3"};
        QTest::newRow("IW3") << IW << 3
                             << QStringList{"1 - Parete interna|0|0,8|0,2",
                                            "2 - Muratura|1|0,8|0,2",
                                            "3 - Isolante parete |2|0,04|0,1"};
        QTest::newRow("IW5") << IW << 5
                             << QStringList{"1 - Parete interna|0|0,8|0,2",
                                            "2 - Muratura interna|1|0,8|0,1",
                                            "3 - Isolante parete |2|0,04|0,1",
                                            "4 - Muratura esterna|3|0,8|0,1"};
        QTest::newRow("IW6") << IW << 6
                             << QStringList{"1 - Parete interna|0|0,8|0,2", "2 - Solaio|1|1,4|0,2",
                                            "3 - Isolante solaio |2|0,04|0,1"};
    }
    void layerRows() {
        QFETCH(int, categoria);
        QFETCH(int, variante);
        QFETCH(QStringList, righe);
        calcola(categoria, variante);
        const QString h = relazione(categoria);
        QVERIFY(!h.isEmpty());
        QVERIFY(h.contains(categoria == categoria::IF ? "Solaio interpiano</h2>"
                                                      : "Parete interna</h2>"));
        for (const QString& r : righe) {
            const QStringList c = r.split('|');
            QVERIFY2(riga(h, c[0]).contains(strato("Materiale " + c[1], c[2], c[3])),
                     qPrintable(r));
        }
        // No other layer row: the box 3 hidden in IF 7 is not listed.
        QCOMPARE(h.count("Materiale "), righe.size());
    }

    // The section and the mean U against the element's limit, as the results
    // form shows them (zone E: walls 0,37, roofs 0,32).
    void numbersAreTheResultsForms_data() {
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("sezione"); // section U, three decimals
        QTest::addColumn<double>("limite");   // W/m²K
        QTest::newRow("IF2") << int(categoria::IF) << 2 << "0,342" << 0.37;
        QTest::newRow("IF8") << int(categoria::IF) << 8 << "0,342" << 0.37;
        QTest::newRow("IW6") << int(categoria::IW) << 6 << "0,356"
                             << 0.32; // the slab's U, judged against the roofs
    }
    void numbersAreTheResultsForms() {
        QFETCH(int, categoria);
        QFETCH(int, variante);
        QFETCH(QString, sezione);
        QFETCH(double, limite);
        calcola(categoria, variante);
        FrmSolaioRis* r = ris(categoria);
        r->txtLpar->setText("3");
        const QString h = relazione(categoria);
        QVERIFY(riga(h, "Trasmittanza limite").contains(valore(relazione::testoFisso(limite, 3))));
        const QString s = riga(h, "Trasmittanza sezione corrente");
        QVERIFY2(s.contains(valore(sezione)), qPrintable(s));
        QVERIFY(s.contains(leggiNumero(sezione) < limite ? "Limite verificato"
                                                         : "Limite non verificato"));
        // The mean U the form shows, at the report's decimals.
        QCOMPARE(r->grdUm->textMatrix(2, 1), esiti::formatoNumero(r->UmParEst, 4));
        const QString media = riga(h, "Trasmittanza media");
        QVERIFY(media.contains(valore(esiti::formatoNumero(r->UmParEst, 3))));
        QVERIFY(
            media.contains(r->UmParEst < limite ? "Limite verificato" : "Limite non verificato"));
        r->txtLpar->setText("2");
    }
};

QTEST_MAIN(TestRelazioneSolaio)
#include "test_relazione.moc"
