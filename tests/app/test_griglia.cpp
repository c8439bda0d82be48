// Addressing and click selection of the flex grid.
#include "app/griglia.h"

#include <QSignalSpy>
#include <QTest>

class TestGriglia : public QObject {
    Q_OBJECT
private slots:
    void addressesFixedAndDataCells();
    void clickSelection_data();
    void clickSelection();
    void headerClickWithoutDataRowsLeavesRowZero();
    void resizingKeepsFixedHeadings();
    void cornerShowsItsText();
};

namespace {
// Clicks cell (r, c) through the widget and local point that clickTarget gives for it; a null
// widget fails the check and returns from this helper only, so the calling test goes on and
// reports its own mismatch.
void click(GrigliaFlex& g, int r, int c) {
    auto [w, p] = g.clickTarget(r, c);
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}
} // namespace

void TestGriglia::addressesFixedAndDataCells() {
    // Each slot builds its own grid, so no selection, text or size carries from one test to the
    // next.
    GrigliaFlex g(4, 3, 1, 1);
    g.setTextMatrix(0, 1, "dal 2008");
    g.setTextMatrix(1, 0, "Pareti");
    g.setTextMatrix(2, 2, "0,34");
    g.setTextMatrix(0, 0, "x");
    QCOMPARE(g.textMatrix(0, 1), QString("dal 2008"));
    QCOMPARE(g.textMatrix(1, 0), QString("Pareti"));
    QCOMPARE(g.textMatrix(2, 2), QString("0,34"));
    QCOMPARE(g.textMatrix(0, 0), QString("x"));
    // A cell never written reads as an empty string, not as a default text.
    QCOMPARE(g.textMatrix(3, 1), QString());
    g.setColWidth(1, 1500);
    QCOMPARE(g.colWidth(1), 1500);
    g.setCellBackColor(2, 1, Qt::red);
    QCOMPARE(g.cellBackColor(2, 1), QColor(Qt::red));
    // clear empties the heading cells as well as the data cells.
    g.clear();
    QCOMPARE(g.textMatrix(0, 1), QString());
    QCOMPARE(g.textMatrix(2, 2), QString());
}

void TestGriglia::clickSelection_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowSel");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("colSel");
    // Columns are: grid rows, clicked row and column, then the expected selection as row to rowSel
    // and col to colSel. Clicking heading (0, 2) in five rows selects data rows 1 to 4 in column
    // 2; a click on fixed column 0 selects columns 1 to 2 of that row; the corner selects rows 1
    // to 4 and columns 1 to 2.
    QTest::newRow("data cell") << 5 << 3 << 2 << 3 << 3 << 2 << 2;
    QTest::newRow("heading selects column") << 5 << 0 << 2 << 1 << 4 << 2 << 2;
    QTest::newRow("fixed column selects row") << 5 << 2 << 0 << 2 << 2 << 1 << 2;
    QTest::newRow("corner selects all") << 5 << 0 << 0 << 1 << 4 << 1 << 2;
    // With two rows only row 1 holds data, so the heading click selects the single cell (1, 1).
    QTest::newRow("one data row: heading selects that row") << 2 << 0 << 1 << 1 << 1 << 1 << 1;
}

void TestGriglia::clickSelection() {
    QFETCH(int, rows);
    QFETCH(int, r);
    QFETCH(int, c);
    GrigliaFlex g(rows, 3, 1, 1);
    g.resize(400, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy spy(&g, &GrigliaFlex::clicked);
    click(g, r, c);
    QCOMPARE(spy.count(), 1);
    QTEST(g.row(), "row");
    QTEST(g.rowSel(), "rowSel");
    QTEST(g.col(), "col");
    QTEST(g.colSel(), "colSel");
    // The clicked signal carries the selection's first row and column, not the fixed cell that was
    // clicked.
    QCOMPARE(spy.at(0).at(0).toInt(), g.row());
    QCOMPARE(spy.at(0).at(1).toInt(), g.col());
}

// With only the heading row there is no data row to select, so a heading click leaves the current
// row at 0.
void TestGriglia::headerClickWithoutDataRowsLeavesRowZero() {
    GrigliaFlex g(1, 3, 1, 1);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    click(g, 0, 1);
    QCOMPARE(g.row(), 0);
}

void TestGriglia::resizingKeepsFixedHeadings() {
    GrigliaFlex g(1, 3, 1, 1);
    g.setTextMatrix(0, 1, "Materiale");
    // Growing the grid keeps the heading row's text and leaves the added rows empty; shrinking it
    // back to two rows keeps it as well.
    g.setRows(4);
    g.setTextMatrix(3, 0, "7");
    QCOMPARE(g.textMatrix(0, 1), QString("Materiale"));
    QCOMPARE(g.textMatrix(3, 0), QString("7"));
    QCOMPARE(g.textMatrix(2, 0), QString());
    g.setRows(2);
    QCOMPARE(g.rows(), 2);
    QCOMPARE(g.textMatrix(0, 1), QString("Materiale"));
}

// The corner's text is a heading like the others: it is drawn, wrapped to its cell.
void TestGriglia::cornerShowsItsText() {
    GrigliaFlex g(3, 3, 1, 1);
    g.setColWidth(0, 1500);
    g.setRowHeight(0, 600);
    g.fitToContents();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Counts pixels darker than gray 80 in the corner cell's grabbed widget; an empty corner must
    // have none, and its text must darken more than 20.
    auto scuri = [&] {
        auto [w, p] = g.clickTarget(0, 0);
        const QImage img = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 80;
        return n;
    };
    QCOMPARE(scuri(), 0);
    g.setTextMatrix(0, 0, "U limite zona E");
    QCOMPARE(g.textMatrix(0, 0), QString("U limite zona E"));
    QVERIFY(scuri() > 20);
}

QTEST_MAIN(TestGriglia)
#include "test_griglia.moc"
