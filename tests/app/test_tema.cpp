// Key filter of numeric boxes and colour theme by kind of control.
#include "app/griglia.h"
#include "app/tema.h"
#include "core/modveltrane.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace modVeltrane;

// Each private slot is a test that QTEST_MAIN runs in turn; keyFilterOnABox runs once for each row
// of keyFilterOnABox_data.
class TestTema : public QObject {
    Q_OBJECT
private slots:
    void keyFilterOnABox_data();
    void keyFilterOnABox();
    void movingKeysPass();
    void editingShortcutsPass();
    void themeByKindOfControl();
};

// Each row gives the keys typed and the text the box must end with: "1E3" gives "13" because the
// filter drops the exponent letter.
void TestTema::keyFilterOnABox_data() {
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<QString>("testo");
    QTest::newRow("comma arrives as a point") << "3,5"
                                              << "3.5";
    QTest::newRow("letters, blank and plus are swallowed") << "1a b+2"
                                                           << "12";
    QTest::newRow("minus and point anywhere") << "-1.-2."
                                              << "-1.-2.";
    QTest::newRow("exponent letter is swallowed") << "1E3"
                                                  << "13";
}

// A new box for each row, so no text carries over; the filter is installed before typing so every
// key goes through it.
void TestTema::keyFilterOnABox() {
    QFETCH(QString, tasti);
    QLineEdit box;
    FiltroTasti::installa(&box);
    QTest::keyClicks(&box, tasti);
    // Compares the box's text with the "testo" column of the current row.
    QTEST(box.text(), "testo");
}

// Left puts the cursor between 2 and 3, so Backspace removes the 2 and leaves "13"; Home then
// Delete removes the 1 and leaves "3".
void TestTema::movingKeysPass() {
    QLineEdit box;
    FiltroTasti::installa(&box);
    QTest::keyClicks(&box, "123");
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QString("13"));
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);
    QCOMPARE(box.text(), QString("3"));
}

// The steps share the one clipboard and the box's undo history, so their order matters: each
// relies on the text and clipboard the previous step left.
void TestTema::editingShortcutsPass() {
    QClipboard* appunti = QApplication::clipboard();
    QLineEdit spessore;
    FiltroTasti::installa(&spessore);

    // Paste, in both of its bindings.
    appunti->setText("0.12");
    // With no clipboard on the platform the test stops here, before any paste is checked.
    QCOMPARE(appunti->text(), QString("0.12")); // the platform keeps a clipboard
    QTest::keyClick(&spessore, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(spessore.text(), QString("0.12"));
    // After the first paste the cursor sits at the end, so Shift+Insert appends: "0.12" + "0.12".
    QTest::keyClick(&spessore, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(spessore.text(), QString("0.120.12"));

    // Select all and copy; select all and cut.
    spessore.setText("0.25");
    QTest::keyClick(&spessore, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(spessore.selectedText(), QString("0.25"));
    QTest::keyClick(&spessore, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(appunti->text(), QString("0.25"));
    QCOMPARE(spessore.text(), QString("0.25"));
    QTest::keyClick(&spessore, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(spessore.text(), QString());
    // The cut text is the same as the copied one, so the clipboard still reads "0.25".
    QCOMPARE(appunti->text(), QString("0.25"));

    // Undo and redo of what was typed.
    QTest::keyClick(&spessore, Qt::Key_Z, Qt::ControlModifier);
    // Undo brings back the text the cut removed; Ctrl+Shift+Z then redoes the cut and empties the
    // box again.
    QCOMPARE(spessore.text(), QString("0.25"));
    QTest::keyClick(&spessore, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(spessore.text(), QString());

    // A control key that edits nothing is still swallowed.
    QTest::keyClicks(&spessore, "3");
    QTest::keyClick(&spessore, Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B inserts nothing, so the box keeps the "3" typed before it.
    QCOMPARE(spessore.text(), QString("3"));
}

void TestTema::themeByKindOfControl() {
    QWidget form;
    auto* pulsante = new QPushButton("Calcola", &form);
    auto* etichetta = new QLabel("Spessore", &form);
    auto* bordata = new QLabel("0,34", &form);
    bordata->setFrameShape(QFrame::Box);
    auto* box = new QLineEdit(&form);
    auto* scelta = new QCheckBox("Parapetto", &form);
    auto* griglia = new GrigliaFlex(3, 3, 1, 1, &form);
    // The colours are applied once to the whole form, and each child is then checked by its kind.
    applicaColori(&form);

    const QColor blu(0, 67, 134), giallo(247, 179, 34);
    // The global coloreSfondo must match the form's window colour.
    QCOMPARE(coloreSfondo, blu);
    QCOMPARE(form.palette().color(QPalette::Window), blu);
    QVERIFY(form.autoFillBackground());
    QCOMPARE(pulsante->palette().color(QPalette::Button), giallo);
    // A plain label fills no background, so the form's blue shows through behind its white text; a
    // framed label fills in yellow with black text.
    QVERIFY(!etichetta->autoFillBackground());
    QCOMPARE(etichetta->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(bordata->autoFillBackground());
    QCOMPARE(bordata->palette().color(QPalette::Window), giallo);
    QCOMPARE(bordata->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(scelta->palette().color(QPalette::Window), blu);
    QCOMPARE(scelta->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Cells (0,1) and (1,0) take the theme's colours, while cell (1,1) stays white.
    QCOMPARE(griglia->cellBackColor(0, 1), giallo);
    QCOMPARE(griglia->cellForeColor(1, 0), QColor(Qt::black));
    QCOMPARE(griglia->cellBackColor(1, 1), QColor(Qt::white)); // data cells keep their colour
}

QTEST_MAIN(TestTema)
#include "test_tema.moc"
