// The message box as the user sees it: a long path wraps inside the box, and
// the box stands over the window it concerns, also when the widget it comes
// from is not on screen (yet).

#include "tests/app/boxprova.h"

#include "app/avvisi.h"
#include "report/esporta.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace modVeltrane;

class TestAvvisi : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> finestra;

private slots:
    void initTestCase() {
        // A window away from the screen's corner: the bottom right quarter.
        finestra = std::make_unique<QWidget>();
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        finestra->setGeometry(QRect(schermo.center(), schermo.bottomRight() - QPoint(20, 20)));
        finestra->show();
        QVERIFY(QTest::qWaitForWindowExposed(finestra.get()));
        finestra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
    }
    void cleanupTestCase() { finestra.reset(); }

    // The export failure on a name of 253 characters: the path wraps within
    // the box, the box within the screen, and every character is there. A
    // recorder gets the message itself.
    void longPathWrapsInsideTheBox() {
        QTemporaryDir cartella;
        const QString nome =
            QDir(cartella.path()).filePath(QStringLiteral("manca/") + QString(248, u'a') + ".docx");
        const QString messaggio = relazione::salvaEsportazione({{nome, QByteArray("x")}});
        QVERIFY2(messaggio.contains(QDir::toNativeSeparators(nome)), qPrintable(messaggio));
        const bool visto = guardaBox(
            [&] { avviso(finestra.get(), messaggio, TipoAvviso::Errore); },
            [&](QMessageBox* box) {
                auto* etichetta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                QVERIFY(etichetta);
                const QRect schermo = box->screen()->availableGeometry();
                QVERIFY2(schermo.contains(box->frameGeometry()),
                         qPrintable(QStringLiteral("%1 px wide").arg(box->width())));
                QVERIFY(box->rect().contains(etichetta->geometry()));
                QVERIFY2(etichetta->minimumSizeHint().width() <= etichetta->width(),
                         qPrintable(QStringLiteral("%1 px of text in %2 px")
                                        .arg(etichetta->minimumSizeHint().width())
                                        .arg(etichetta->width())));
                QVERIFY(etichetta->heightForWidth(etichetta->width()) <= etichetta->height());
                QCOMPARE(etichetta->text().remove(QChar(0x200B)), messaggio);
            });
        QVERIFY(visto);

        QStringList registrati;
        impostaGestoreAvvisi([&](const QString& t, TipoAvviso) { registrati << t; });
        avviso(finestra.get(), messaggio, TipoAvviso::Errore);
        impostaGestoreAvvisi(nullptr);
        QCOMPARE(registrati, QStringList{messaggio});
    }

    // Wherever a message comes from, its box's centre lies on the window it
    // concerns: the window, a widget in it, a dialog of it not shown yet, a
    // hidden widget in it; with no widget at all, the active window.
    void boxStandsOverItsWindow_data() {
        QTest::addColumn<QString>("da");
        QTest::addColumn<bool>("domanda");
        for (const char* da :
             {"finestra", "figlio", "dialogo non mostrato", "figlio nascosto", "nessuno"})
            for (bool d : {false, true})
                QTest::addRow("%s %s", da, d ? "domanda" : "avviso") << QString(da) << d;
    }
    void boxStandsOverItsWindow() {
        QFETCH(QString, da);
        QFETCH(bool, domanda);
        QWidget figlio(finestra.get());
        figlio.setGeometry(10, 10, 50, 20);
        figlio.setVisible(da != "figlio nascosto");
        QDialog dialogo(finestra.get()); // as a dialog's constructor would, before show()
        QWidget* parent = da == "finestra"               ? finestra.get()
                          : da.startsWith("figlio")      ? &figlio
                          : da == "dialogo non mostrato" ? &dialogo
                                                         : nullptr;
        QRect box;
        const bool visto = guardaBox(
            [&] {
                if (domanda)
                    modVeltrane::domanda(parent, QStringLiteral("Eliminare il ponte?"),
                                         QStringLiteral("Elimina"));
                else
                    avviso(parent, QStringLiteral("L'elenco mostra i ponti che si possono "
                                                  "leggere."));
            },
            [&](QMessageBox* b) { box = b->frameGeometry(); });
        QVERIFY(visto);
        QVERIFY2(finestra->frameGeometry().contains(box.center()),
                 qPrintable(QStringLiteral("box centred at %1, %2")
                                .arg(box.center().x())
                                .arg(box.center().y())));
    }
};

QTEST_MAIN(TestAvvisi)
#include "test_avvisi.moc"
