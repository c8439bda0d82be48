// House hotspots, catalogue slots and "Avanti".
#include "app/avvisi.h"
#include "app/casa.h"
#include "app/frmcatponti.h"
#include "app/ingressi.h"
#include "core/categorie.h"
#include "core/modveltrane.h"
#include "tests/ponteprova.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Qt Test runs `init` before every slot, so each test starts with a new `frmCatPonti`, no
// registered category entries, category and variant zero, and no alert text.
class TestCatalogo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void hotspotsCarryCategoryTooltipAndHand_data();
    void hotspotsCarryCategoryTooltipAndHand();
    void slotsFollowThePictureCount();
    void hotspotsFollowTheScaledPicture();
    void clickMovesHighlightAndSetsVariant();
    void emptySlotDoesNotReact();
    void avantiWithoutVariantRefuses();
    void avantiOnCategoryNotBuiltChangesNothing();
    void avantiCreatesModelThenNuovo_data();
    void avantiCreatesModelThenNuovo();
    void showingAgainClearsVariant();
    void slotsGrowWithTheForm();

private:
    // Clicks whatever child sits at the centre of slot k, so a label missing from that spot fails
    // the test. Slots are counted from zero while the variant they set counts from one: slot 17
    // gives variant 18.
    void cliccaSlot(int k) {
        QTest::mouseClick(cat->childAt(cat->rettangoloSlot(k).center()), Qt::LeftButton);
    }

    std::unique_ptr<frmCatPonti> cat;
    // Filled by the alert handler installed in `initTestCase`, and emptied in `init`.
    QStringList messaggi;
};

// The handler is installed once for the whole run and keeps only the alert text, ignoring its
// kind.
void TestCatalogo::initTestCase() {
    modVeltrane::impostaGestoreAvvisi(
        [this](const QString& t, modVeltrane::TipoAvviso) { messaggi << t; });
}

void TestCatalogo::init() {
    // Earlier tests register callbacks that capture their locals by reference, so the entries are
    // dropped before those locals could be reached again.
    categoria::cancellaIngressi();
    messaggi.clear();
    modVeltrane::categoriaPonte = 0;
    modVeltrane::variantePonte = 0;
    // A marker value, so tests can see whether Avanti overwrote the description.
    modVeltrane::descrCorrente = "ponte salvato";
    cat = std::make_unique<frmCatPonti>();
}

// One row per hotspot, twelve in all: categories 0, 2, 4 and 6 each have a second hotspot, marked
// `secondo`.
void TestCatalogo::hotspotsCarryCategoryTooltipAndHand_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("secondo");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("R") << 0 << false << "Coperture";
    QTest::newRow("R bis") << 0 << true << "Coperture";
    QTest::newRow("B") << 1 << false << "Balconi";
    QTest::newRow("C") << 2 << false << "Angoli";
    QTest::newRow("C bis") << 2 << true << "Angoli";
    QTest::newRow("IF") << 3 << false << "Solai interpiano";
    QTest::newRow("IW") << 4 << false << "Pareti interne";
    QTest::newRow("IW bis") << 4 << true << "Pareti interne";
    QTest::newRow("P") << 5 << false << "Pilastri";
    QTest::newRow("W") << 6 << false << "Serramenti";
    QTest::newRow("W bis") << 6 << true << "Serramenti";
    QTest::newRow("GF") << 7 << false << "Solai su terreno o su ambienti non riscaldati";
}

// Each hotspot must carry its category's tooltip, show a hand cursor, lie inside the house, and
// emit `ponteScelto` once with its category when clicked.
void TestCatalogo::hotspotsCarryCategoryTooltipAndHand() {
    QFETCH(int, k);
    QFETCH(bool, secondo);
    QFETCH(QString, tooltip);
    Casa casa;
    QCOMPARE(Casa::punti().size(), std::size_t(12));
    QWidget* h = casa.imgPonte(k, secondo);
    QVERIFY(h);
    QCOMPARE(h->toolTip(), tooltip);
    QCOMPARE(h->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(casa.rect().contains(h->geometry()));
    QSignalSpy spia(&casa, &Casa::ponteScelto);
    QTest::mouseClick(h, Qt::LeftButton);
    QCOMPARE(spia.size(), 1);
    QCOMPARE(spia[0][0].toInt(), k);
}

// However large the house is shown, each hotspot lies on its letter and
// answers a click with its category.
void TestCatalogo::hotspotsFollowTheScaledPicture() {
    Casa casa;
    casa.show();
    // The exact colour the letter tags must be drawn in; pixels are compared for equality, not
    // closeness.
    const QColor tag(247, 179, 34);
    double prima = 0;
    // The sizes grow, so the scale must rise strictly from one to the next.
    for (QSize misura : {casa.sizeHint(), QSize(900, 700), QSize(1240, 800)}) {
        casa.resize(misura);
        const double s = casa.scala();
        QVERIFY(s > prima);
        prima = s;
        const QImage img = casa.grab().toImage();
        for (std::size_t i = 0; i < Casa::punti().size(); ++i) {
            const Casa::Punto& punto = Casa::punti()[i];
            QWidget* h = casa.imgPonte(punto.categoria, punto.secondo);
            // Twip positions are divided by 15, scaled, and shifted by 2 pixels: a twip corner at
            // (150, 300) with scale 1 lands at (12, 22). One pixel of slack on position and 1.5 on
            // size absorb rounding.
            const QRectF atteso(QPointF(punto.twip.topLeft()) * s / 15 + QPointF(2, 2),
                                QSizeF(punto.twip.size()) * s / 15);
            QVERIFY(std::abs(h->x() - atteso.x()) <= 1 && std::abs(h->y() - atteso.y()) <= 1);
            QVERIFY(std::abs(h->width() - atteso.width()) <= 1.5 &&
                    std::abs(h->height() - atteso.height()) <= 1.5);
            const QPoint c = h->geometry().center();
            // The box around the centre is 2r+1 pixels on each side. At scale 1, r is 5, so 121
            // pixels are checked and more than 25 must be the tag colour.
            const int r = int(5 * s);
            int arancio = 0;
            for (int y = c.y() - r; y <= c.y() + r; ++y)
                for (int x = c.x() - r; x <= c.x() + r; ++x)
                    arancio += img.pixelColor(x, y) == tag;
            QVERIFY2(arancio > r * r, qPrintable(categoria::suggerimento(punto.categoria)));
            // Nothing may cover the hotspot, or the click below would reach a different widget.
            QCOMPARE(casa.childAt(c), h);
            QSignalSpy spia(&casa, &Casa::ponteScelto);
            QTest::mouseClick(casa.childAt(c), Qt::LeftButton);
            QCOMPARE(spia.size(), 1);
            QCOMPARE(spia[0][0].toInt(), punto.categoria);
        }
    }
}

// For each category, `attiva` must enable only the first `varianti(k)` slots. Every slot keeps its
// label, but the unused ones hold a null pixmap.
void TestCatalogo::slotsFollowThePictureCount() {
    for (int k = 0; k < categoria::numero; ++k) {
        modVeltrane::categoriaPonte = static_cast<std::int16_t>(k);
        cat->attiva();
        const int n = categoria::varianti(k);
        for (int s = 0; s < frmCatPonti::nSlot; ++s) {
            QCOMPARE(cat->slotAttivo(s), s < n);
            const auto* slot = qobject_cast<QLabel*>(cat->childAt(cat->rettangoloSlot(s).center()));
            QVERIFY(slot);
            QCOMPARE(slot->pixmap().isNull(), s >= n);
        }
    }
}

void TestCatalogo::clickMovesHighlightAndSetsVariant() {
    modVeltrane::categoriaPonte = 6; // all eighteen slots
    cat->show();
    QVERIFY(!cat->evidenziato());
    cliccaSlot(17);
    QCOMPARE(modVeltrane::variantePonte, std::int16_t(18));
    QVERIFY(cat->evidenziato());
    // The highlight frame is the slot grown by 4 pixels on every side.
    QCOMPARE(cat->rettangoloEvidenziato(), cat->rettangoloSlot(17).adjusted(-4, -4, 4, 4));
    cliccaSlot(3);
    QCOMPARE(modVeltrane::variantePonte, std::int16_t(4));
    QCOMPARE(cat->rettangoloEvidenziato().center(), cat->rettangoloSlot(3).center());
}

// Category 1 has four variants, so slot 4 is empty: clicking it leaves the variant at zero and
// draws no highlight.
void TestCatalogo::emptySlotDoesNotReact() {
    modVeltrane::categoriaPonte = 1; // balcony: slots 0 to 3
    cat->show();
    cliccaSlot(4);
    QCOMPARE(modVeltrane::variantePonte, std::int16_t(0));
    QVERIFY(!cat->evidenziato());
    cliccaSlot(3);
    QCOMPARE(modVeltrane::variantePonte, std::int16_t(4));
}

// All three callbacks count their calls. With no variant chosen, Avanti must give exactly one
// alert and call nothing, emit nothing and leave the description alone.
void TestCatalogo::avantiWithoutVariantRefuses() {
    int chiamate = 0;
    categoria::registraIngresso(2, {[&] {
                                        ++chiamate;
                                        return nullptr;
                                    },
                                    [&](std::int16_t v) {
                                        ++chiamate;
                                        return ponteProva(2, v);
                                    },
                                    [&] { ++chiamate; }});
    modVeltrane::categoriaPonte = 2;
    cat->show();
    QSignalSpy spia(cat.get(), &frmCatPonti::avanzato);
    cat->cmdCalc()->click();
    QCOMPARE(messaggi, QStringList{"Selezionare il tipo di ponte termico"});
    QCOMPARE(chiamate, 0);
    QCOMPARE(spia.size(), 0);
    QCOMPARE(modVeltrane::descrCorrente, QString("ponte salvato"));
}

// Category 0 has no registered entry after `init`, so Avanti reports one alert naming the
// category. Variant 3, chosen through slot 2, and the description stay as they were.
void TestCatalogo::avantiOnCategoryNotBuiltChangesNothing() {
    modVeltrane::categoriaPonte = 0;
    cat->show();
    cliccaSlot(2);
    QSignalSpy spia(cat.get(), &frmCatPonti::avanzato);
    QSignalSpy spiaForm(cat.get(), &frmCatPonti::mostraForm);
    cat->cmdCalc()->click();
    QCOMPARE(messaggi.size(), 1);
    QVERIFY(messaggi[0].contains("Coperture"));
    QCOMPARE(spia.size() + spiaForm.size(), 0);
    QCOMPARE(modVeltrane::variantePonte, std::int16_t(3));
    QCOMPARE(modVeltrane::descrCorrente, QString("ponte salvato"));
}

void TestCatalogo::avantiCreatesModelThenNuovo_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<bool>("nonRiscaldato");
    // Slot 7 is variant 8 and slot 9 is variant 10. They fall on either side of the split between
    // ground floors and floors over unheated rooms.
    QTest::newRow("floor picture 8: on ground") << 7 << 7 << "GF8" << false;
    QTest::newRow("floor picture 10: over unheated space") << 7 << 9 << "GF10" << true;
    QTest::newRow("corner 1") << 2 << 0 << "C1" << false;
}

void TestCatalogo::avantiCreatesModelThenNuovo() {
    QFETCH(int, k);
    QFETCH(int, slot);
    QFETCH(QString, codice);
    QFETCH(bool, nonRiscaldato);
    // Returned by the form callback. It is only reached through this test's registration, which
    // `init` clears.
    QWidget form;
    QStringList passi;
    int varianteModello = 0;
    categoria::registraIngresso(k, {[&] {
                                        passi << "form";
                                        return &form;
                                    },
                                    [&](std::int16_t v) {
                                        passi << "modello";
                                        varianteModello = v;
                                        return ponteProva(k, v);
                                    },
                                    [&] { passi << "nuovo"; }});
    modVeltrane::categoriaPonte = static_cast<std::int16_t>(k);
    cat->show();
    cliccaSlot(slot);
    QSignalSpy spiaForm(cat.get(), &frmCatPonti::mostraForm);
    // Records where `mostraForm` falls in the call order, next to the callbacks' own entries.
    connect(cat.get(), &frmCatPonti::mostraForm, this, [&] { passi << "mostra"; });
    QSignalSpy spia(cat.get(), &frmCatPonti::avanzato);
    cat->cmdCalc()->click();
    QVERIFY(messaggi.isEmpty());
    // The form is shown before its model exists; nuovo runs on the new model.
    QCOMPARE(passi, QStringList({"form", "mostra", "modello", "nuovo"}));
    QCOMPARE(spiaForm[0][0].value<QWidget*>(), &form);
    // The model callback gets the one-based variant: the slot index plus one.
    QCOMPARE(varianteModello, slot + 1);
    QCOMPARE(categoria::suAmbienteNonRiscaldato(k, varianteModello), nonRiscaldato);
    QCOMPARE(spia.size(), 1);
    // `avanzato` carries category and variant, turned here into the picture code, such as 7 and 10
    // giving "GF10".
    QCOMPARE(categoria::codice(spia[0][0].toInt(), spia[0][1].toInt()), codice);
    QVERIFY(modVeltrane::descrCorrente.isEmpty());
}

// Hiding and showing the form again drops the chosen variant and its highlight, so Avanti refuses
// as if nothing had been picked.
void TestCatalogo::showingAgainClearsVariant() {
    modVeltrane::categoriaPonte = 5;
    cat->show();
    cliccaSlot(6);
    QCOMPARE(modVeltrane::variantePonte, std::int16_t(7));
    cat->hide();
    cat->show();
    QCOMPARE(modVeltrane::variantePonte, std::int16_t(0));
    QVERIFY(!cat->evidenziato());
    cat->cmdCalc()->click();
    QCOMPARE(messaggi, QStringList{"Selezionare il tipo di ponte termico"});
}

void TestCatalogo::slotsGrowWithTheForm() {
    modVeltrane::categoriaPonte = 6; // all eighteen slots
    cat->show();
    // The width at the default size, the baseline the first resize must exceed.
    const int piccolo = cat->rettangoloSlot(0).width();
    cliccaSlot(8);
    int prima = piccolo;
    for (QSize misura : {QSize(1280, 690), QSize(1600, 880)}) {
        cat->resize(misura);
        const QRect primo = cat->rettangoloSlot(0);
        QVERIFY(primo.width() > prima);
        prima = primo.width();
        for (int k = 0; k < frmCatPonti::nSlot; ++k) {
            const QRect r = cat->rettangoloSlot(k);
            QCOMPARE(r.size(), primo.size());
            QVERIFY(cat->rect().contains(r));
            // The first six slots share the top row; slot 6 starts the second.
            QCOMPARE(r.top() == primo.top(), k < 6); // six to a row
            // Drawn at the slot's size, not stretched.
            const auto* slot = qobject_cast<QLabel*>(cat->childAt(r.center()));
            QVERIFY(slot);
            QCOMPARE(slot->pixmap().size(), r.size());
        }
        QVERIFY(cat->rect().contains(cat->cmdCalc()->geometry()));
        // The Avanti button must sit below slot 17, the last one.
        QVERIFY(cat->cmdCalc()->geometry().top() > cat->rettangoloSlot(17).bottom());
        // The choice stays, framed at the new size.
        QCOMPARE(modVeltrane::variantePonte, std::int16_t(9));
        QCOMPARE(cat->rettangoloEvidenziato().center(), cat->rettangoloSlot(8).center());
        QVERIFY(cat->rettangoloEvidenziato().contains(cat->rettangoloSlot(8)));
        // Choosing slot 13 proves clicks still hit the resized slots. Clicking slot 8 again
        // restores the choice the next size expects.
        cliccaSlot(13);
        QCOMPARE(modVeltrane::variantePonte, std::int16_t(14));
        cliccaSlot(8);
    }
}

// `QTEST_MAIN` supplies `main` and runs every private slot. The moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestCatalogo)
#include "test_catalogo.moc"
