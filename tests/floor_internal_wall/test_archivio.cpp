// "Salva" and "Apri" of intermediate floors and internal walls in the whole
// program: every variant saved from its forms comes back as it was saved, its
// model holding the opened boxes (the slab halved), and saved again unchanged.

#include "tests/archive/dialoghiprova.h"
#include "tests/archive/archivioprova.h"
#include "tests/programma.h"

#include "archive/archivio.h"
#include "archive/frmapri.h"
#include "archive/frmsalva.h"
#include "tests/floor_internal_wall/forme.h"
#include "core/clsponte.h"
#include "core/esiti.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace modVeltrane;
using namespace provaSolaio;

class TestArchivioSolaio : public QObject {
    Q_OBJECT
    Programma p;

    // Succeeds when dialoghi::salvaCome returns a false value, hence the negation.
    bool salvaCome(const QString& descr) { return !dialoghi::salvaCome(p, descr); }
    // Opens the archived bridge with this id: it must be selectable, its Open button enabled, and
    // the open form must hide itself once clicked.
    void apri(int id) {
        frmApri* f = dialoghi::scegli(p, id);
        QVERIFY(f);
        QVERIFY(f->cmdApri->isEnabled());
        f->cmdApri->click();
        QVERIFY(!f->isVisible());
    }
    static int idDi(const QString& descr) { return dialoghi::idDi(descr); }
    // Every box of both forms, as the user sees them.
    static QStringList caselle(int k) {
        // Order matters to the expected-text loop below: each layer gives material, conductivity
        // and thickness (index k % 3 = 0, 1, 2), then the last two entries are UR and Lpar.
        QStringList t;
        for (const auto& s : dati(k)->strati)
            t << s.txtMat->text() << s.txtLambda->text() << s.txtSpess->text();
        return t << ris(k)->txtUR->text() << ris(k)->txtLpar->text();
    }

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    // Dismisses any dialog still open so the next data row starts from the main window.
    void cleanup() {
        for (QDialog* d : p.finestra()->findChildren<QDialog*>())
            d->reject();
    }

    // Fourteen rows: IF 1 to 8 and IW 1 to 6.
    void everyVariantComesBackAsSaved_data() {
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("variante");
        for (int v = 1; v <= 8; ++v)
            QTest::addRow("IF%d", v) << int(categoria::IF) << v;
        for (int v = 1; v <= 6; ++v)
            QTest::addRow("IW%d", v) << int(categoria::IW) << v;
    }
    void everyVariantComesBackAsSaved() {
        QFETCH(int, categoria);
        QFETCH(int, variante);
        const bool IF = categoria == categoria::IF;
        const QString codice = QStringLiteral("%1%2").arg(IF ? "IF" : "IW").arg(variante);
        p.scegli(categoria, variante);
        FrmSolaio* f = dati(categoria);
        // Mixed decimal separators and markup in a name, to check that both come back exactly as
        // typed.
        f->strati[0].txtMat->setText("Solaio in laterocemento");
        f->strati[0].txtSpess->setText("0.26");
        f->strati[1].txtLambda->setText("0,72");
        f->strati[1].txtMat->setText("Mattone <b>pieno</b>");
        ris(categoria)->txtUR->setText("58");
        ris(categoria)->txtLpar->setText("3,1");
        QStringList visti = caselle(categoria);
        const QString descr = QStringLiteral("Giunto %1").arg(codice);
        QVERIFY(salvaCome(descr));
        const int id = idDi(descr);
        QVERIFY(id > 0);

        // Another variant of the category, then the saved bridge again.
        p.scegli(categoria, variante % (IF ? 8 : 6) + 1);
        ris(categoria)->txtUR->setText("65");
        ris(categoria)->txtLpar->setText("2");
        // Guarantees that opening must change the boxes back, not leave them untouched.
        QVERIFY(caselle(categoria) != visti);
        // Numeric boxes (conductivity, thickness, UR, Lpar) are expected reformatted through
        // leggiNumero and testoNumero. Material names (k % 3 = 0 before the last two) stay
        // verbatim. The last-two test keeps UR and Lpar numeric whatever their index modulo 3.
        for (int k = 0; k < visti.size(); ++k)
            if ((k % 3 != 0 || k >= visti.size() - 2) && !visti[k].isEmpty()) // a blank box opens blank
                visti[k] = testoNumero(leggiNumero(visti[k]));
        apri(id);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(caselle(categoria), visti);
        QVERIFY(f->isVisible());
        // The main window's label shows the code, for example "IF2".
        QCOMPARE(p.finestra()->lblCalcolo()->text(), codice);
        const std::shared_ptr<MezzoModello> m = modelloCorrente(categoria);
        // The opened model is the very object held as the current bridge.
        QCOMPARE(ponteCorrente, std::static_pointer_cast<clsPonte>(m));
        QCOMPARE(m->variante(), variante);
        QCOMPARE(m->categoria(), categoria);
        QVERIFY(!m->elFin.calcolato()); // nothing computed
        // The model holds the opened boxes: the slab halved, its name kept.
        QCOMPARE(m->solaio.spess(), 0.13);
        QCOMPARE(m->solaio.nome, QString("Solaio in laterocemento"));
        QCOMPARE(f->lblU[0]->text(), esiti::formatoNumero(m->U(), 4));
        // The opened bridge computes as its boxes say.
        f->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(ris(categoria)->mostrato()->variante(), variante);
        QCOMPARE(ris(categoria)->txtLpar->text(), QString("3,1"));
        // The text "3,1" with a comma is read as 3.1.
        QCOMPARE(ris(categoria)->Lpar, 3.1);
        // Back to the input form before saving the copy.
        ris(categoria)->cmdDati->click();

        const QString copia = QStringLiteral("Copia %1").arg(codice);
        QVERIFY(salvaCome(copia));
        // The stored bridge is one header line plus one line per layer. The copy must match it
        // line for line, and the header keeps UR=58, not the 65 typed after saving.
        const QStringList originale = contenutoPonte(cnUtente, id);
        QCOMPARE(originale.size(), 1 + int(f->strati.size()));
        QCOMPARE(contenutoPonte(cnUtente, idDi(copia)), originale);
        QVERIFY(originale[0].contains(QStringLiteral("indCat=%1 indPon=%2 ").arg(categoria).arg(variante)));
        QVERIFY(originale[0].contains("UR=58 "));
    }
};

QTEST_MAIN(TestArchivioSolaio)
#include "test_archivio.moc"
