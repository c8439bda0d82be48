// The road in the main window: house picture -> catalogue -> "Avanti".
#include "../app/fixture.h"
#include "app/avvisi.h"
#include "app/casa.h"
#include "app/frmcatponti.h"
#include "app/frmmainveltrane.h"
#include "app/frmponti.h"
#include "app/ingressi.h"
#include "app/sceltaponte.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "tests/ponteprova.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace modVeltrane;

class TestSceltaPonte : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hotspotWithoutProvinceKeepsSiteForm();
    void hotspotOpensCatalogueAndDisablesSalva();
    void avantiOpensInputFormAndStrip();
    void backToCatalogueClearsVariant();

private:
    // Casa is reached through the main window's site form each time it is needed; qobject_cast
    // gives null if that widget is not a Casa.
    Casa* casa() const {
        return qobject_cast<Casa*>(frmMainVeltrane::istanza()->formPonti()->casa());
    }
    // A form counts as shown only when its parent is a QMdiSubWindow that is itself visible, so a
    // form placed outside any subwindow always reads as hidden.
    static bool visibile(QWidget* form) {
        auto* sw = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        return sw && sw->isVisible();
    }
    // Choosing "Milano" passes the site check whose failure hotspotWithoutProvinceKeepsSiteForm
    // shows; every test that needs the catalogue calls this before clicking a hotspot.
    void scegliProvincia() {
        auto* cbo = frmMainVeltrane::istanza()->formPonti()->cboProv();
        cbo->setCurrentIndex(cbo->findText("Milano"));
    }

    // Every warning text sent through the handler installed in initTestCase lands here; init
    // empties it so each slot compares only its own messages.
    QStringList messaggi;
    std::unique_ptr<QTemporaryDir> dir;
    // QPointer turns null once the widget is destroyed, which is what lets the factory registered
    // in init build a fresh widget on its next call.
    QPointer<QWidget> formProva; // owned by the main window once shown
};

void TestSceltaPonte::initTestCase() {
    // Closing the main window in cleanup must not make the application quit between test slots.
    QApplication::setQuitOnLastWindowClosed(false);
    caricaTabelle();
    // Warnings are captured instead of shown, so tests can compare the exact list of texts.
    impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { messaggi << t; });
}

void TestSceltaPonte::init() {
    messaggi.clear();
    // Replacing the unique_ptr deletes the previous temporary folder, so each slot starts from
    // newly created test data.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(creaDatiProva(dir->path()));
    impostaCartellaProgramma(dir->path());
    // Both globals are reset before loading so every slot starts with no thermal bridge chosen,
    // which hotspotWithoutProvinceKeepsSiteForm checks as 0.
    categoriaPonte = 0;
    variantePonte = 0;
    QVERIFY(frmMainVeltrane::carica());
    QVERIFY(QTest::qWaitForWindowExposed(frmMainVeltrane::istanza()));
    // A stand-in for a built floor category, its form created on first use
    // like a real one: a test that never reaches "Avanti" leaves nothing behind.
    categoria::cancellaIngressi();
    formProva = nullptr;
    const auto form = [this] {
        if (!formProva) formProva = new QWidget;
        return formProva.data();
    };
    // Key 7 gets the lazy form factory, a builder that returns ponteProva(7, v) for whatever
    // variant v is asked for, and a third callback that does nothing.
    categoria::registraIngresso(7, {form, [](std::int16_t v) { return ponteProva(7, v); }, [] {}});
}

void TestSceltaPonte::cleanup() {
    // The check covers an istanza that is null because carica failed in init.
    if (auto* w = frmMainVeltrane::istanza()) w->close();
    // Pending deleteLater calls run here, so widgets released when the window closed are gone
    // before the next init loads a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    categoria::cancellaIngressi();
}

void TestSceltaPonte::hotspotWithoutProvinceKeepsSiteForm() {
    auto* w = frmMainVeltrane::istanza();
    // Hotspot 2 with no province chosen must warn and change nothing: the category stays 0 and the
    // site form stays up.
    QTest::mouseClick(casa()->imgPonte(2), Qt::LeftButton);
    QCOMPARE(messaggi, QStringList{"Selezionare la località"});
    QVERIFY(visibile(w->formPonti()));
    QVERIFY(!visibile(sceltaPonte::catalogo()));
    QCOMPARE(categoriaPonte, std::int16_t(0));
    QVERIFY(w->lblPonti()->isHidden());
}

void TestSceltaPonte::hotspotOpensCatalogueAndDisablesSalva() {
    auto* w = frmMainVeltrane::istanza();
    scegliProvincia();
    w->abilitaSalva(true);
    QTest::mouseClick(casa()->imgPonte(0, true), Qt::LeftButton); // the wing's roof
    QVERIFY(messaggi.isEmpty());
    QCOMPARE(categoriaPonte, std::int16_t(0));
    QCOMPARE(variantePonte, std::int16_t(0));
    QVERIFY(!w->salvaAbilitato());
    QVERIFY(visibile(sceltaPonte::catalogo()));
    QVERIFY(!visibile(w->formPonti()));
    QCOMPARE(w->lblPonti()->text(), QString("Coperture"));
    QVERIFY(!w->lblPonti()->isHidden() && !w->lblFreccia(0)->isHidden());
    QVERIFY(w->lblCalcolo()->isHidden());
    // For this hotspot the catalogue enables slot 11 but not slot 12.
    QVERIFY(sceltaPonte::catalogo()->slotAttivo(11));
    QVERIFY(!sceltaPonte::catalogo()->slotAttivo(12));
}

void TestSceltaPonte::avantiOpensInputFormAndStrip() {
    auto* w = frmMainVeltrane::istanza();
    scegliProvincia();
    QTest::mouseClick(casa()->imgPonte(7), Qt::LeftButton);
    frmCatPonti* cat = sceltaPonte::catalogo();
    // Picture 9 gives the label "GF10", and picture 7 gives "GF8" in backToCatalogueClearsVariant:
    // the code shown is the picture index plus one.
    cat->imgPonti_Click(9);
    // The description is preset so the test can see "Avanti" clear it.
    descrCorrente = "vecchio";
    cat->cmdCalc()->click();
    QVERIFY(messaggi.isEmpty());
    QVERIFY(w->salvaAbilitato());
    QVERIFY(descrCorrente.isEmpty());
    QCOMPARE(w->lblCalcolo()->text(), QString("GF10"));
    QVERIFY(!w->lblCalcolo()->isHidden() && !w->lblFreccia(1)->isHidden());
    QVERIFY(!visibile(cat));
    QVERIFY(visibile(formProva));
    // "Categorie" hides it again and disables "Salva".
    w->lblCat_Click();
    QVERIFY(!visibile(formProva));
    QVERIFY(!w->salvaAbilitato());
}

void TestSceltaPonte::backToCatalogueClearsVariant() {
    auto* w = frmMainVeltrane::istanza();
    scegliProvincia();
    QTest::mouseClick(casa()->imgPonte(7), Qt::LeftButton);
    sceltaPonte::catalogo()->imgPonti_Click(7);
    sceltaPonte::catalogo()->cmdCalc()->click();
    QCOMPARE(w->lblCalcolo()->text(), QString("GF8"));
    // Going back to the catalogue resets the variant to 0, removes the highlight and hides the
    // calculation label, so a second "Avanti" must ask for a choice again.
    w->lblPonti_Click();
    QCOMPARE(variantePonte, std::int16_t(0));
    QVERIFY(!sceltaPonte::catalogo()->evidenziato());
    QVERIFY(w->lblCalcolo()->isHidden());
    sceltaPonte::catalogo()->cmdCalc()->click();
    QCOMPARE(messaggi, QStringList{"Selezionare il tipo di ponte termico"});
    // A category not built yet says so and leaves everything as it was.
    messaggi.clear();
    w->lblCat_Click();
    // Hotspot 5 with picture 0 reaches a category without a registered entry: one message, the
    // catalogue stays up, "Salva" stays off, yet the variant is already set to 1.
    QTest::mouseClick(casa()->imgPonte(5), Qt::LeftButton);
    sceltaPonte::catalogo()->imgPonti_Click(0);
    sceltaPonte::catalogo()->cmdCalc()->click();
    QCOMPARE(messaggi.size(), 1);
    QVERIFY(visibile(sceltaPonte::catalogo()));
    QVERIFY(!w->salvaAbilitato());
    QCOMPARE(variantePonte, std::int16_t(1));
}

QTEST_MAIN(TestSceltaPonte)
#include "test_sceltaponte.moc"
