// The report's text driven by the page keys, in the real report window of one
// variant of each category at a few window sizes: Page Up and Page Down, with
// and without Shift, from every paragraph, each returning within a bound and
// moving the cursor the way it says. A move that loops fails the test through
// a watchdog instead of holding CTest until its timeout.

#include "tests/catalogo_intero/registro.h"
#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "bridges/elencocategorie.h"
#include "core/categorie.h"
#include "report/frmhtmreport.h"

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr auto limite = std::chrono::seconds(5); // for one key, a loaded machine included

// Ends the test with a message when a step it watches does not return in time:
// a loop in the event loop's own thread would never let a timer fire.
class Sorvegliante {
public:
    Sorvegliante() : filo([this] { sorveglia(); }) {}
    ~Sorvegliante() {
        {
            std::lock_guard l(m);
            fine = true;
        }
        cv.notify_all();
        filo.join();
    }
    void arma(const QString& cosa) {
        std::lock_guard l(m);
        descrizione = cosa.toStdString();
        scadenza = std::chrono::steady_clock::now() + limite;
        armato = true;
        cv.notify_all();
    }
    void disarma() {
        std::lock_guard l(m);
        armato = false;
    }

private:
    void sorveglia() {
        std::unique_lock l(m);
        while (!fine) {
            if (!armato) {
                cv.wait(l);
                continue;
            }
            if (cv.wait_until(l, scadenza) == std::cv_status::timeout && armato &&
                std::chrono::steady_clock::now() >= scadenza) {
                std::fprintf(stderr, "FAIL! %s did not return within %lld s\n", descrizione.c_str(),
                             static_cast<long long>(limite.count()));
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex m;
    std::condition_variable cv;
    bool armato = false, fine = false;
    std::string descrizione;
    std::chrono::steady_clock::time_point scadenza;
    std::thread filo;
};

} // namespace

class TestPagineRelazione : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base;
    Sorvegliante sorvegliante;

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }

    void pageKeysFromEveryParagraph_data() {
        registro::righeVarianti({{categoria::R, {6}},
                                 {categoria::B, {2}},
                                 {categoria::C, {1}},
                                 {categoria::IF, {5}},
                                 {categoria::IW, {6}},
                                 {categoria::P, {4}},
                                 {categoria::W, {5}},
                                 {categoria::GF, {2, 9}}});
    }
    void pageKeysFromEveryParagraph() {
        QFETCH(int, k);
        QFETCH(int, v);
        QMdiSubWindow* finestra = relazioneDellaVariante(p, k, v);
        QVERIFY2(finestra, qPrintable(p.avvisi.join('\n')));
        auto* f = qobject_cast<frmHTMReport*>(finestra->widget());
        QTextEdit* testo = f->HTMrep;
        testo->setFocus();
        const QTextDocument* doc = testo->document();
        const int ultima = doc->characterCount() - 1;
        struct Tasto {
            Qt::Key tasto;
            Qt::KeyboardModifiers modificatori;
            const char* nome;
            int verso; // +1 down, -1 up
        };
        const Tasto tasti[] = {{Qt::Key_PageDown, Qt::NoModifier, "PageDown", 1},
                               {Qt::Key_PageDown, Qt::ShiftModifier, "Shift+PageDown", 1},
                               {Qt::Key_PageUp, Qt::NoModifier, "PageUp", -1},
                               {Qt::Key_PageUp, Qt::ShiftModifier, "Shift+PageUp", -1}};
        // A window shorter than a map, one a map's height, one as the main window allows.
        for (const QSize misura : {QSize(420, 260), QSize(700, 480), QSize(1000, 760)}) {
            finestra->resize(misura);
            QCoreApplication::processEvents();
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                for (const Tasto& t : tasti) {
                    QTextCursor c(b);
                    testo->setTextCursor(c);
                    const int prima = c.position();
                    sorvegliante.arma(
                        QStringLiteral("%1 from position %2 of %3 in the report of %4 at %5x%6")
                            .arg(t.nome)
                            .arg(prima)
                            .arg(ultima)
                            .arg(categoria::codice(k, v))
                            .arg(misura.width())
                            .arg(misura.height()));
                    QTest::keyClick(testo, t.tasto, t.modificatori);
                    sorvegliante.disarma();
                    const QTextCursor dopo = testo->textCursor();
                    const QString dove = QStringLiteral("%1 from %2 (%3x%4)")
                                             .arg(t.nome)
                                             .arg(prima)
                                             .arg(misura.width())
                                             .arg(misura.height());
                    // On, unless at the end it goes to; Shift keeps where the selection
                    // began; the view shows the cursor.
                    const int estremo = t.verso > 0 ? ultima : 0;
                    QVERIFY2((dopo.position() - prima) * t.verso > 0 || prima == estremo,
                             qPrintable(dove));
                    QCOMPARE(dopo.anchor(), t.modificatori ? prima : dopo.position());
                    QVERIFY2(testo->viewport()->rect().intersects(testo->cursorRect()),
                             qPrintable(dove));
                }
        }
        finestra->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestPagineRelazione)
#include "test_pagine_relazione.moc"
