// Every form fits the main window of a small laptop screen: all of its
// controls in view, without scroll bars, the progress strip shown.

#include "app/avvisi.h"
#include "app/frmcatponti.h"
#include "app/frmmainveltrane.h"
#include "app/frmponti.h"
#include "app/sceltaponte.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "core/database.h"
#include "core/modveltrane.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace modVeltrane;

namespace {

// Room a desktop takes from a maximised window: its title bar and a panel
// (a task bar, a top bar) of a common desktop.
constexpr int riservatoDesktop = 80; // px

// A control's own parts (the list of a combo box, the cells of a grid) are
// its business: only the control itself must be in view.
bool parteDiControllo(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

QString nome(const QWidget* w) {
    QString testo;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) testo = b->text();
    return QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(w->metaObject()->className()), testo,
                                              w->objectName());
}

// The controls that lie, even in part, outside the form's visible part or
// outside one of their own frames.
QStringList fuoriVista(QWidget* form, QMdiArea* area) {
    const QRect visibile =
        QRect(form->mapTo(area->viewport(), QPoint(0, 0)), form->size()).intersected(area->viewport()->rect());
    QStringList fuori;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->isWindow() || parteDiControllo(w, form)) continue;
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        bool dentro = visibile.contains(r);
        for (QWidget* p = w->parentWidget(); dentro && p != form; p = p->parentWidget())
            dentro = p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()));
        if (!dentro)
            fuori << QStringLiteral("%1 at %2,%3 %4x%5 (visible %6,%7 %8x%9)")
                         .arg(nome(w))
                         .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                         .arg(visibile.x()).arg(visibile.y()).arg(visibile.width()).arg(visibile.height());
    }
    return fuori;
}

} // namespace

class TestMisure : public QObject {
    Q_OBJECT

    QStringList avvisi;
    frmMainVeltrane* w = nullptr;

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        QApplication::setQuitOnLastWindowClosed(false);
        impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { avvisi << t; });
        caricaTabelle();
        impostaCartellaProgramma(QCoreApplication::applicationDirPath());
        QVERIFY(frmMainVeltrane::carica());
        w = frmMainVeltrane::istanza();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->showNormal();

        // The road to the corner's results: province, category, variant C2, Calcola.
        QComboBox* prov = w->formPonti()->cboProv();
        prov->setCurrentIndex(prov->findText("Milano"));
        sceltaPonte::imgPonte_Click(2);
        sceltaPonte::catalogo()->imgPonti_Click(1);
        sceltaPonte::catalogo()->cmdCalc()->click();
        angolo::formDati()->cmdCalc->click();
        QVERIFY(angolo::formRisultati()->mostrato());
        QVERIFY(w->picBarra()->isVisible()); // the progress strip stays once shown
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
    }

    void cleanupTestCase() {
        if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void everyControlInView_data() {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<int>("form");
        const char* forms[] = {"site", "catalogue", "corner input", "corner results"};
        // From a large screen down: what grew with the window must shrink again.
        for (QSize s : {QSize(1600, 1000), QSize(1280, 800), QSize(1366, 768)})
            for (int f = 0; f < 4; ++f)
                QTest::addRow("%s %dx%d", forms[f], s.width(), s.height()) << s << f;
    }

    void everyControlInView() {
        QFETCH(QSize, schermo);
        QFETCH(int, form);
        QWidget* forms[] = {w->formPonti(), sceltaPonte::catalogo(), angolo::formDati(),
                            angolo::formRisultati()};
        QWidget* f = forms[form];
        w->setGeometry(QRect(QPoint(0, 0), schermo - QSize(0, riservatoDesktop)));
        w->mostraForm(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCoreApplication::processEvents();

        QMdiArea* area = w->area();
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        // Nothing squeezed below the room its layout asks for.
        QVERIFY(f->width() >= f->minimumSizeHint().width() && f->height() >= f->minimumSizeHint().height());
        const QStringList fuori = fuoriVista(f, area);
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join('\n')));
        // The variant's picture stays square whatever room it gets.
        if (f == angolo::formDati())
            QCOMPARE(angolo::formDati()->picPonte->width(), angolo::formDati()->picPonte->height());
    }
};

QTEST_MAIN(TestMisure)
#include "test_misure.moc"
