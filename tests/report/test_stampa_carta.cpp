// "Stampa" where the paper is small or a picture large, each report printed
// to a PDF file through its window and read back: a picture printed smaller
// keeps its proportions and is only as small as its room requires, one
// wider or taller than the page's text is brought within it whole, each
// line of text is in the file once, and a table cut between pages has the
// same columns in every piece, within the margins.

#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"
#include "tests/report/stampaletta.h"

#include "core/categorie.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"
#include "report/stampa.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPdfDocument>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>
#include <cmath>
#include <functional>
#include <vector>

using namespace stampata;

namespace {

constexpr double puntiPerPollice = 72;
constexpr double agioCellaPt = 6;   // a cell's padding and borders, about
constexpr double scalaPagina = 2;   // pixels a point, to find the tables' borders
constexpr double lineaMinimaPt = 8; // a border runs down a row; a letter is shorter
constexpr int righeNota = 30;       // sentences of a long note
constexpr double quotaPaginaInTabella =
    0.75;                              // of a page's text, what a table's rows leave a picture
const QColor coloreBordi(255, 0, 255); // the layers' table, printed: no legend has it
const QColor coloreSchermata(0, 128, 128);
const QColor coloreFotografia(0, 0, 160);
constexpr QSize misuraFotografia(1600, 1200);
constexpr double mmPerPollice = 25.4;

// A picture as a PDF reader lists it: its page (from 1), its pixels, and
// the pixels an inch it is printed at, across and down.
struct ImmagineNelPdf {
    int pagina;
    QSize pixel;
    double ppiX, ppiY;
    QSizeF punti() const {
        return {pixel.width() * puntiPerPollice / ppiX, pixel.height() * puntiPerPollice / ppiY};
    }
};

// The pictures of the PDF of the given pixels (any, if empty), in the order printed.
std::vector<ImmagineNelPdf> immaginiNelPdf(const QString& pdf, QSize pixel = {}) {
    QProcess lettore;
    lettore.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!lettore.waitForFinished() || lettore.exitCode() != 0) return {};
    std::vector<ImmagineNelPdf> trovate;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const QString& riga : QString::fromUtf8(lettore.readAllStandardOutput()).split(u'\n')) {
        const QStringList c = riga.simplified().split(u' ');
        if (c.size() < 14 || c[2] != QStringLiteral("image")) continue;
        const ImmagineNelPdf i{c[0].toInt(), QSize(c[3].toInt(), c[4].toInt()), c[12].toDouble(),
                               c[13].toDouble()};
        if (pixel.isEmpty() || i.pixel == pixel) trovate.push_back(i);
    }
    return trovate;
}

// The pixels an inch of a document's picture printed at its own size: the
// screen's, as the program takes them.
double ppiDocumento() {
    return std::round(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

// Whether a picture is printed in the proportions of its pixels: its
// longer side within half a document pixel of the length that goes with the
// other, and the reader rounds each way's pixels an inch.
bool inProporzione(const ImmagineNelPdf& i) {
    const double lato = std::max(i.pixel.width() / i.ppiX, i.pixel.height() / i.ppiY) *
                        ppiDocumento(); // document pixels, as printed
    return std::abs(i.ppiX - i.ppiY) <= 0.5 / lato * std::max(i.ppiX, i.ppiY) + 1;
}

// The one picture of the given pixels that the PDF holds, in `i`: empty
// if it is there once, in proportion; else what is wrong.
QString unaVoltaInProporzione(const QString& pdf, QSize pixel, ImmagineNelPdf& i) {
    const std::vector<ImmagineNelPdf> trovate = immaginiNelPdf(pdf, pixel);
    if (trovate.size() != 1) return QStringLiteral("printed %1 times").arg(trovate.size());
    i = trovate.front();
    if (!inProporzione(i)) return QStringLiteral("printed at %1 × %2 ppi").arg(i.ppiX).arg(i.ppiY);
    return {};
}

// The pages of the PDF, from 1, that hold nothing but their number.
QList<int> pagineVuote(const QString& pdf) {
    const QStringList pagine = pagineSuCarta(pdf);
    std::vector<bool> conImmagine(std::size_t(pagine.size()) + 1);
    for (const ImmagineNelPdf& i : immaginiNelPdf(pdf))
        if (i.pagina >= 1 && i.pagina <= pagine.size()) conImmagine[std::size_t(i.pagina)] = true;
    QList<int> vuote;
    for (int i = 1; i <= pagine.size(); ++i)
        if (!conImmagine[std::size_t(i)] && compatto(pagine[i - 1]) == QString::number(i))
            vuote << i;
    return vuote;
}

// The page drawn, a page of the PDF read back.
QImage paginaDisegnata(QPdfDocument& letto, int i, double scala) {
    return letto.render(i, (letto.pagePointSize(i) * scala).toSize())
        .convertToFormat(QImage::Format_RGB32);
}

// Where the lines of a colour that run down a page drawn at scalaPagina
// pixels a point stand, each at least lineaMinimaPt long: the borders of a
// table's columns, left to right, in points.
QList<qreal> lineeVerticali(const QImage& pagina, const QColor& colore) {
    const auto simile = [&](QRgb p) {
        return std::abs(qRed(p) - colore.red()) <= tolleranzaColore &&
               std::abs(qGreen(p) - colore.green()) <= tolleranzaColore &&
               std::abs(qBlue(p) - colore.blue()) <= tolleranzaColore;
    };
    QList<qreal> linee;
    bool prima = false; // the column to the left was one
    for (int x = 0; x < pagina.width(); ++x) {
        int piu = 0;
        for (int y = 0, corsa = 0; y < pagina.height(); ++y) {
            corsa = simile(pagina.pixel(x, y)) ? corsa + 1 : 0;
            piu = std::max(piu, corsa);
        }
        const bool linea = piu >= lineaMinimaPt * scalaPagina;
        if (linea && !prima) linee << x / scalaPagina;
        prima = linea;
    }
    return linee;
}

QString elenco(const QList<qreal>& x) {
    QStringList t;
    for (const qreal v : x)
        t << QString::number(v);
    return t.join(QStringLiteral(", "));
}

// The layers' table drawn with solid borders of a colour of its own, so
// that its pieces can be told on the printed pages; false if not found.
bool stratiColorati(QTextDocument& doc) {
    QTextTable* strati = tabellaCon(doc, QStringLiteral("Materiale"));
    if (!strati) return false;
    QTextTableFormat f = strati->format();
    f.setBorderBrush(coloreBordi);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    strati->setFormat(f);
    return true;
}

// Where the report's own picture of the given name is.
QTextCursor dopoLImmagine(QTextDocument& doc, const QString& nome) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat();
                f.isImageFormat() && f.toImageFormat().name() == nome) {
                QTextCursor c(b);
                c.movePosition(QTextCursor::EndOfBlock);
                return c;
            }
    return {};
}

// The words of a page whose middles lie outside a rectangle.
QStringList paroleFuori(const std::vector<Parola>& pagina, const QRectF& dentro) {
    QStringList fuori;
    for (const Parola& p : pagina)
        if (!dentro.contains(p.dove.center()))
            fuori << QStringLiteral("\"%1\" at %2").arg(p.testo, testoRettangolo(p.dove));
    return fuori;
}

// Where a picture goes.
enum class Posto {
    fineRelazione,    // in the report's last paragraph, between two words
    paragrafoProprio, // the same, after Return there: a paragraph of its own
    strati,           // in the layers' table, after the second layer's material
};

} // namespace

Q_DECLARE_METATYPE(Posto)

class TestStampaCarta : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base, uscita;
    QMdiSubWindow* finestra = nullptr;

    frmHTMReport* relazione() const { return qobject_cast<frmHTMReport*>(finestra->widget()); }
    QString percorso() const {
        return QDir(uscita.path()).filePath(QTest::currentDataTag() + QStringLiteral(".pdf"));
    }

private slots:
    void initTestCase() {
        // As the program runs: the screen's own dots per inch.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }
    void cleanup() {
        if (finestra) {
            relazione()->chiudiSenzaChiedere();
            finestra->close();
            finestra = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.avvisi.clear();
    }

    // R1 with a long address in one layer's material and a 120 × 80 picture
    // in another's. Where the words of the table, side by side, leave the
    // picture too little room, it prints whole, and those words break, as
    // they would with any picture; where a smaller picture keeps them whole,
    // or where it does not fit even beside the other columns at their
    // narrowest, it is made smaller just so far: it fills its column, and
    // the table the page's text. Always in proportion, within the margins.
    void pictureInATableKeepsItsShape_data() {
        QTest::addColumn<int>("carta");
        QTest::addColumn<double>("margine"); // mm
        QTest::addColumn<bool>("intera");
        QTest::newRow("A4 20 mm") << int(QPageSize::A4) << 20.0 << true;
        QTest::newRow("A6 20 mm") << int(QPageSize::A6) << 20.0 << true;
        QTest::newRow("A7 10 mm") << int(QPageSize::A7) << 10.0 << true;
        QTest::newRow("A6 10 mm, the words whole") << int(QPageSize::A6) << 10.0 << false;
        QTest::newRow("A7 15 mm") << int(QPageSize::A7) << 15.0 << false;
        QTest::newRow("A7 20 mm") << int(QPageSize::A7) << 20.0 << false;
    }
    void pictureInATableKeepsItsShape() {
        QFETCH(int, carta);
        QFETCH(double, margine);
        QFETCH(bool, intera);
        finestra = relazioneDellaVariante(p, categoria::R, 1);
        QVERIFY2(finestra, qPrintable(p.avvisi.join('\n')));
        QVERIFY(indirizzoEFotoNegliStrati(relazione()->HTMrep, uscita.path()));
        QVERIFY(stratiColorati(*relazione()->HTMrep->document()));
        const QString pdf = percorso();
        const QRectF stampabile =
            stampa(relazione(), pdf, stampata::carta(QPageSize::PageSizeId(carta), margine));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        ImmagineNelPdf f;
        const QString comeStampata = unaVoltaInProporzione(pdf, misuraFoto, f);
        QVERIFY2(comeStampata.isEmpty(), qPrintable(comeStampata));
        QVERIFY2(intera == (std::abs(f.ppiY - ppiDocumento()) <= 1),
                 qPrintable(QStringLiteral("printed at %1 ppi, its own size at %2")
                                .arg(f.ppiY)
                                .arg(ppiDocumento())));
        QPdfDocument letto;
        QCOMPARE(letto.load(pdf), QPdfDocument::Error::None);
        const QImage pagina = paginaDisegnata(letto, f.pagina - 1, scalaPagina);
        const QRectF r = doveColore(pagina, coloreFoto);
        const QRectF dove(r.topLeft() / scalaPagina, r.size() / scalaPagina);
        const QList<qreal> linee = lineeVerticali(pagina, coloreBordi);
        const QString misure =
            QStringLiteral("picture at %1, borders at %2, the margins at %3")
                .arg(testoRettangolo(dove), elenco(linee), testoRettangolo(stampabile));
        QVERIFY2(!linee.isEmpty() && linee.front() >= stampabile.left() - 1 &&
                     linee.back() <= stampabile.right(),
                 qPrintable(misure));
        if (intera) return;
        const auto accanto = [&](qreal x) {
            return std::any_of(linee.begin(), linee.end(),
                               [&](qreal l) { return std::abs(l - x) <= agioCellaPt; });
        };
        QVERIFY2(accanto(dove.left()) && accanto(dove.right()) &&
                     linee.back() >= stampabile.right() - agioCellaPt,
                 qPrintable(misure));
    }

    // A screenshot taller than any page (300 × 3000) or wider (3000 × 300),
    // pasted between two words at the end of a report (of every category)
    // or in a layer's cell of R1: printed once, in proportion, within the
    // margins, as large as the page's text lets it: nothing is refused for
    // it. At the end of the report, with its line whole on the page after
    // the text before it, whatever the paragraph's font: no page is left
    // with nothing but its number.
    void pictureLargerThanThePage_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<Posto>("posto");
        QTest::addColumn<QSize>("pixel");
        QTest::addColumn<QPageLayout>("pagina");
        QTest::addColumn<int>("punti"); // the paragraph's font size; 0: as pasted
        const QSize alta(300, 3000), larga(3000, 300);
        for (int k = 0; k < categoria::numero; ++k)
            QTest::addRow("%s tall, A4", qPrintable(categoria::codice(k, 1)))
                << k << Posto::paragrafoProprio << alta << carta(QPageSize::A4, 20) << 0;
        QTest::newRow("IF1 tall in the last paragraph, A4")
            << int(categoria::IF) << Posto::fineRelazione << alta << carta(QPageSize::A4, 20) << 0;
        QTest::newRow("IF1 tall, A5 landscape")
            << int(categoria::IF) << Posto::fineRelazione << alta
            << carta(QPageSize::A5, 20, QPageLayout::Landscape) << 0;
        QTest::newRow("IF1 tall, A7 10 mm")
            << int(categoria::IF) << Posto::fineRelazione << alta << carta(QPageSize::A7, 10) << 0;
        QTest::newRow("R1 tall in large text, A4") << int(categoria::R) << Posto::paragrafoProprio
                                                   << alta << carta(QPageSize::A4, 20) << 28;
        QTest::newRow("R1 tall in small text, A5") << int(categoria::R) << Posto::paragrafoProprio
                                                   << alta << carta(QPageSize::A5, 20) << 6;
        QTest::newRow("C1 tall in large text, Letter")
            << int(categoria::C) << Posto::paragrafoProprio << alta << carta(QPageSize::Letter, 20)
            << 20;
        QTest::newRow("IF1 wide, A4")
            << int(categoria::IF) << Posto::fineRelazione << larga << carta(QPageSize::A4, 20) << 0;
        QTest::newRow("R1 tall in a layer, A4")
            << int(categoria::R) << Posto::strati << alta << carta(QPageSize::A4, 20) << 0;
        QTest::newRow("R1 wide in a layer, A5")
            << int(categoria::R) << Posto::strati << larga << carta(QPageSize::A5, 20) << 0;
    }
    void pictureLargerThanThePage() {
        QFETCH(int, k);
        QFETCH(Posto, posto);
        QFETCH(QSize, pixel);
        QFETCH(QPageLayout, pagina);
        QFETCH(int, punti);
        finestra = relazioneDellaVariante(p, k, 1);
        QVERIFY2(finestra, qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        QTextDocument& doc = *testo->document();
        const QString file = fotoSalvata(uscita.path(), pixel, coloreSchermata,
                                         QTest::currentDataTag() + QStringLiteral(".png"));
        QVERIFY(!file.isEmpty());
        QTextCursor dove(&doc);
        if (posto == Posto::strati) {
            QTextTable* strati = tabellaCon(doc, QStringLiteral("Materiale"));
            QVERIFY(strati && strati->rows() > 2);
            dove = strati->cellAt(2, 1).lastCursorPosition();
        } else {
            dove.movePosition(QTextCursor::End);
            if (posto == Posto::paragrafoProprio) {
                testo->setTextCursor(dove);
                QTest::keyClick(testo, Qt::Key_Return);
                dove = testo->textCursor();
            }
        }
        const QString stile =
            punti > 0 ? QStringLiteral(" style=\"font-size: %1pt\"").arg(punti) : QString();
        incolla(testo, dove,
                QStringLiteral("<p%1>Inizio schermata <img src=\"%2\" /> fine schermata.</p>")
                    .arg(stile, QUrl::fromLocalFile(file).toString()),
                QStringLiteral("Inizio schermata  fine schermata."));
        const QString pdf = percorso();
        const QRectF stampabile = stampa(relazione(), pdf, pagina);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        ImmagineNelPdf s;
        const QString comeStampata = unaVoltaInProporzione(pdf, pixel, s);
        QVERIFY2(comeStampata.isEmpty(), qPrintable(comeStampata));
        QPdfDocument letto;
        QCOMPARE(letto.load(pdf), QPdfDocument::Error::None);
        const QRectF r = doveColore(paginaDisegnata(letto, s.pagina - 1, 1), coloreSchermata);
        // Drawn at a point a pixel: the pixel a picture's edge falls in is its.
        QVERIFY2(stampabile.adjusted(-1, -1, 1, 1).contains(r),
                 qPrintable(QStringLiteral("at %1, the margins at %2")
                                .arg(testoRettangolo(r), testoRettangolo(stampabile))));
        const QStringList parole = pagineSuCarta(pdf).join(u' ').simplified().split(u' ');
        QVERIFY(parole.contains(QStringLiteral("schermata")) &&
                parole.contains(QStringLiteral("schermata.")));
        const QList<int> vuote = pagineVuote(pdf);
        QVERIFY2(vuote.isEmpty(),
                 qPrintable(QStringLiteral("pages with nothing but their number: %1")
                                .arg(elenco(QList<qreal>(vuote.begin(), vuote.end())))));
        if (posto != Posto::strati && pixel.height() > pixel.width()) {
            // On the page of the words before it in its line.
            const std::vector<std::vector<Parola>> pagine = paroleConPosto(pdf);
            QVERIFY(s.pagina >= 1 && std::size_t(s.pagina) <= pagine.size());
            QStringList suaPagina;
            for (const Parola& w : pagine[std::size_t(s.pagina - 1)])
                suaPagina << w.testo;
            QVERIFY2(suaPagina.contains(QStringLiteral("Inizio")),
                     qPrintable(QStringLiteral("page %1: ").arg(s.pagina) + suaPagina.join(u' ')));
        }
        const QSizeF m = s.punti();
        const QString misure = QStringLiteral("%1 × %2 pt on a text of %3 × %4 pt")
                                   .arg(m.width())
                                   .arg(m.height())
                                   .arg(stampabile.width())
                                   .arg(stampabile.height());
        if (posto == Posto::strati) {
            // In a table, as tall as the page lets it beside its other rows.
            if (pixel.height() > pixel.width())
                QVERIFY2(m.height() >= quotaPaginaInTabella * stampabile.height(),
                         qPrintable(misure));
            return;
        }
        // As large as the text lets it: its line's text below it, the page's
        // width beside it.
        const qreal riga = QFontMetricsF(doc.defaultFont()).height() * puntiPerPollice /
                           QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        QVERIFY2(m.height() >= stampabile.height() - 3 * riga ||
                     m.width() >= stampabile.width() - agioCellaPt,
                 qPrintable(misure));
    }

    // The 120 × 80 picture after "Laterizio forato" in the first layer's
    // material, and a 1600 × 1200 photo after Return in the second's: the
    // photo is made smaller to fit the page, the picture keeps its own size
    // (31,8 mm across), as its column has room for it. Each once, in
    // proportion, within the margins.
    void smallPictureKeepsItsSizeBesideAPhoto_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QPageLayout>("pagina");
        for (const int k : {categoria::C, categoria::R, categoria::W, categoria::GF})
            for (const auto& [nome, carta] :
                 {std::pair{"A4", QPageSize::A4}, std::pair{"A5", QPageSize::A5}})
                QTest::addRow("%s %s 20 mm", qPrintable(categoria::codice(k, 1)), nome)
                    << k << stampata::carta(carta, 20);
    }
    void smallPictureKeepsItsSizeBesideAPhoto() {
        QFETCH(int, k);
        QFETCH(QPageLayout, pagina);
        const QString materiale = QStringLiteral("Laterizio forato");
        finestra = relazioneDellaVariante(p, k, 1, [&](FrmInput& dati) {
            for (const FrmInput::Strato& s : dati.strati)
                if (s.fraMat->isVisibleTo(&dati) && s.txtMat->isVisibleTo(&dati)) {
                    s.txtMat->selectAll();
                    QTest::keyClicks(s.txtMat, materiale);
                    return;
                }
        });
        QVERIFY2(finestra, qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        QTextTable* strati = tabellaCon(*testo->document(), QStringLiteral("Materiale"));
        QVERIFY(strati && strati->rows() > 2);
        QCOMPARE(strati->cellAt(1, 1).firstCursorPosition().block().text(), materiale);
        const QString piccola =
            fotoSalvata(uscita.path(), misuraFoto, coloreFoto, QStringLiteral("piccola.png"));
        const QString foto = fotoSalvata(uscita.path(), misuraFotografia, coloreFotografia,
                                         QStringLiteral("foto.png"));
        QVERIFY(!piccola.isEmpty() && !foto.isEmpty());
        const auto immagine = [](const QString& file) {
            return QStringLiteral("<img src=\"%1\" />").arg(QUrl::fromLocalFile(file).toString());
        };
        incolla(testo, strati->cellAt(1, 1).lastCursorPosition(), immagine(piccola), QString());
        testo->setTextCursor(strati->cellAt(2, 1).lastCursorPosition());
        QTest::keyClick(testo, Qt::Key_Return);
        incolla(testo, testo->textCursor(), immagine(foto), QString());
        const QString pdf = percorso();
        const QRectF stampabile = stampa(relazione(), pdf, pagina);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        ImmagineNelPdf sua, f;
        QString comeStampata = unaVoltaInProporzione(pdf, misuraFoto, sua);
        QVERIFY2(comeStampata.isEmpty(), qPrintable(comeStampata));
        comeStampata = unaVoltaInProporzione(pdf, misuraFotografia, f);
        QVERIFY2(comeStampata.isEmpty(), qPrintable(comeStampata));
        const double mm = sua.punti().width() / puntiPerPollice * mmPerPollice;
        QVERIFY2(std::abs(sua.ppiX - ppiDocumento()) <= 1,
                 qPrintable(QStringLiteral("printed %1 mm across, its own size %2 mm")
                                .arg(mm)
                                .arg(misuraFoto.width() / ppiDocumento() * mmPerPollice)));
        QVERIFY2(f.ppiX > ppiDocumento() + 1,
                 qPrintable(QStringLiteral("the photo at %1 ppi").arg(f.ppiX)));
        QPdfDocument letto;
        QCOMPARE(letto.load(pdf), QPdfDocument::Error::None);
        for (const auto& [i, colore] : {std::pair{sua, coloreFoto}, {f, coloreFotografia}}) {
            const QRectF r = doveColore(paginaDisegnata(letto, i.pagina - 1, 1), colore);
            // Drawn at a point a pixel: the pixel a picture's edge falls in is its.
            QVERIFY2(!r.isEmpty() && stampabile.adjusted(-1, -1, 1, 1).contains(r),
                     qPrintable(QStringLiteral("at %1, the margins at %2")
                                    .arg(testoRettangolo(r), testoRettangolo(stampabile))));
        }
    }

    // A paper too small for a picture at any size (JIS B9, 5 mm across
    // within margins of 20 mm): nothing is printed, and the message says
    // that a picture is what would leave the margins.
    void pictureThatFitsNoRoomIsNamed() {
        finestra = relazioneDellaVariante(p, categoria::R, 1);
        QVERIFY2(finestra, qPrintable(p.avvisi.join('\n')));
        const QString pdf = percorso();
        stampa(relazione(), pdf, carta(QPageSize::JisB9, 20));
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY2(p.avvisi.front().contains(QStringLiteral("un'immagine")),
                 qPrintable(p.avvisi.front()));
        QVERIFY(!QFile::exists(pdf));
        // A line of text with it is named, as the user reads it.
        QCOMPARE(relazione::nonEntraNellaCarta(
                     {QStringLiteral("Inizio schermata \uFFFC fine schermata."), true}),
                 QStringLiteral("Con questa carta e questi margini la relazione non entra nella "
                                "pagina: un'immagine della riga \"Inizio schermata fine "
                                "schermata.\" uscirebbe dai margini. Non è stato stampato nulla: "
                                "scegliere una carta più grande o margini più stretti."));
        QVERIFY(relazione::nonEntraNellaCarta({QStringLiteral("Materiale"), false})
                    .contains(QStringLiteral("la riga \"Materiale\" uscirebbe")));
    }

    // Text that runs on from one page to the next, a long note under the
    // temperature map or a long paragraph above the tables: each line is in
    // the file once, on its page within the margins; none is drawn, clipped
    // away, above the top margin.
    void eachLineOnce_data() {
        QTest::addColumn<bool>("sottoLaMappa"); // else above the tables
        QTest::addColumn<QPageLayout>("pagina");
        QTest::newRow("under a map, A4 landscape")
            << true << carta(QPageSize::A4, 20, QPageLayout::Landscape);
        QTest::newRow("under a map, A5") << true << carta(QPageSize::A5, 20);
        QTest::newRow("above the tables, A6") << false << carta(QPageSize::A6, 20);
    }
    void eachLineOnce() {
        QFETCH(bool, sottoLaMappa);
        QFETCH(QPageLayout, pagina);
        finestra = relazioneDellaVariante(p, categoria::R, 1);
        QVERIFY2(finestra, qPrintable(p.avvisi.join('\n')));
        QTextDocument& doc = *relazione()->HTMrep->document();
        QString nota;
        for (int i = 1; i <= righeNota; ++i)
            nota +=
                QStringLiteral("Osservazione numero %1,5 sulla mappa delle temperature. ").arg(i);
        QTextCursor dove(&doc);
        if (sottoLaMappa) dove = dopoLImmagine(doc, relazione::immagineTemperatura);
        QVERIFY(!dove.isNull());
        incolla(relazione()->HTMrep, dove, QString(),
                sottoLaMappa ? QStringLiteral("\n") + nota : nota + QStringLiteral("\n"));
        const QString pdf = percorso();
        const QRectF stampabile = stampa(relazione(), pdf, pagina);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        const std::vector<std::vector<Parola>> pagine = paroleConPosto(pdf);
        QVERIFY(pagine.size() > 1);
        int osservazioni = 0, conNota = 0; // pages with some of the note
        for (std::size_t i = 0; i < pagine.size(); ++i) {
            const QStringList fuori = paroleFuori(pagine[i], stampabile);
            QVERIFY2(fuori.isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(i + 1) + fuori.join(u' ')));
            const auto n = std::count_if(pagine[i].begin(), pagine[i].end(), [](const Parola& w) {
                return w.testo == QStringLiteral("Osservazione");
            });
            osservazioni += int(n);
            conNota += n > 0;
        }
        QCOMPARE(osservazioni, righeNota);
        QVERIFY2(conNota > 1, "the note is on one page");
    }

    // The layers' table cut between the pages of a small paper: each piece
    // has the borders of its columns where the others have them, each
    // within the margins.
    void cutTableKeepsItsColumns_data() {
        QTest::addColumn<bool>("incollati"); // a long address and a picture in the layers
        QTest::addColumn<QPageLayout>("pagina");
        QTest::newRow("A7 15 mm") << false << carta(QPageSize::A7, 15);
        QTest::newRow("address and picture, A7 10 mm") << true << carta(QPageSize::A7, 10);
        QTest::newRow("address and picture, A6 20 mm") << true << carta(QPageSize::A6, 20);
    }
    void cutTableKeepsItsColumns() {
        QFETCH(bool, incollati);
        QFETCH(QPageLayout, pagina);
        finestra = relazioneDellaVariante(p, categoria::R, 1);
        QVERIFY2(finestra, qPrintable(p.avvisi.join('\n')));
        if (incollati) QVERIFY(indirizzoEFotoNegliStrati(relazione()->HTMrep, uscita.path()));
        QVERIFY(stratiColorati(*relazione()->HTMrep->document()));
        const QString pdf = percorso();
        const QRectF stampabile = stampa(relazione(), pdf, pagina);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        QPdfDocument letto;
        QCOMPARE(letto.load(pdf), QPdfDocument::Error::None);
        QList<qreal> prime; // the first piece's
        int pezzi = 0;
        for (int i = 0; i < letto.pageCount(); ++i) {
            const QList<qreal> linee =
                lineeVerticali(paginaDisegnata(letto, i, scalaPagina), coloreBordi);
            if (linee.isEmpty()) continue;
            const QString dove = QStringLiteral("page %1: borders at %2, the margins at %3")
                                     .arg(i + 1)
                                     .arg(elenco(linee), testoRettangolo(stampabile));
            QVERIFY2(linee.front() >= stampabile.left() - 1 && linee.back() <= stampabile.right(),
                     qPrintable(dove));
            if (pezzi++ == 0) prime = linee;
            QVERIFY2(linee.size() == prime.size() &&
                         std::equal(linee.begin(), linee.end(), prime.begin(),
                                    [](qreal a, qreal b) { return std::abs(a - b) <= 1; }),
                     qPrintable(dove));
        }
        QVERIFY2(pezzi > 1, "the table is not cut");
    }
};

QTEST_MAIN(TestStampaCarta)
#include "test_stampa_carta.moc"
