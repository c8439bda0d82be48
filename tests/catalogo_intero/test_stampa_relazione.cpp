// "Stampa" in the report window, with a PDF printer in place of the print
// dialog, read back from the PDF page by page: every table of the report on
// one page (the maps table may break between its two maps, never inside
// one), each picture whole on the page of its title (each map with its
// whole legend), the paragraphs between them printed in their place, no
// page that holds nothing but its number, no text and no picture beyond
// the margins the dialog was given and the text starting at them, no word
// printed in pieces, and the window's document as it was. One report of
// each category and of each shape of map, the tallest of the catalogue, one
// with a comment typed above the tables, on papers of every size and
// orientation and with printers whose margins leave less room than the
// maps take; where the room left is narrower or lower than a table, or
// than a legend, the table breaks between its rows, or the legend runs on,
// and nothing else is given up.

#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"
#include "tests/report/stampaletta.h"

#include "core/categorie.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <map>
#include <vector>

using namespace stampata;

namespace {

constexpr int righeCommento = 40;
constexpr double agioMm = 3; // a table's spacing, border and padding before its text

// The pictures are printed solid, in colours that no legend step and no
// text has, so that each can be found on the printed pages.
const std::map<QString, QColor> coloriImmagini = {{relazione::immaginePonte, Qt::green},
                                                  {relazione::immagineTemperatura, Qt::magenta},
                                                  {relazione::immagineFlusso, Qt::cyan}};

// What must stand on one page: a table's cells, in order, a picture with
// its title (a map with its legend), or one paragraph.
struct Blocco {
    QString nome;      // for the failure message: its first text
    QStringList testi; // compact, none empty
    QString immagine;  // its picture; empty for a paragraph or a table without one
};

QString testo(QTextDocument& doc, const QTextTableCell& c) {
    QTextCursor sel(&doc);
    sel.setPosition(c.firstPosition());
    sel.setPosition(c.lastPosition(), QTextCursor::KeepAnchor);
    return compatto(sel.selectedText());
}

// The picture a cell shows, if any.
QString immagineNellaCella(const QTextTableCell& c) {
    for (auto it = c.begin(); !it.atEnd(); ++it)
        for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f) {
            const QTextCharFormat fmt = f.fragment().charFormat();
            if (fmt.isImageFormat() && coloriImmagini.count(fmt.toImageFormat().name()))
                return fmt.toImageFormat().name();
        }
    return {};
}

// Where the paper lets a table break.
enum class Taglio {
    traMappe, // each table on one page, the maps table between its maps
    traRighe, // a table taller than a page between its rows, each map whole
    legende,  // a map taller than a page too: its picture with its title
};

// A table's texts (row by row, a spanning cell once), cut where a picture
// begins (with its title, the text before it, and the rows the picture
// spans: a map with its legend) and, as the paper lets it, where other
// rows begin.
std::vector<Blocco> blocchiTabella(QTextDocument& doc, QTextTable* t, Taglio taglio) {
    std::vector<Blocco> b(1);
    int fineImmagine = -1; // the last row the picture read last spans
    for (int r = 0; r < t->rows(); ++r) {
        const bool dopoImmagine = r > fineImmagine;
        if ((dopoImmagine && (taglio != Taglio::traMappe || !b.back().immagine.isEmpty())) ||
            (!dopoImmagine && taglio == Taglio::legende))
            b.emplace_back();
        for (int k = 0; k < t->columns(); ++k) {
            const QTextTableCell c = t->cellAt(r, k);
            if (c.row() != r || c.column() != k) continue;
            if (const QString m = immagineNellaCella(c); !m.isEmpty()) {
                // The picture's title, the text read last, starts its block.
                QString titolo;
                for (auto it = b.rbegin(); it != b.rend() && titolo.isEmpty(); ++it)
                    if (!it->testi.isEmpty()) titolo = it->testi.takeLast();
                b.push_back({{}, {titolo}, m});
                fineImmagine = r + c.rowSpan() - 1;
            }
            if (const QString s = testo(doc, c); !s.isEmpty()) b.back().testi << s;
        }
    }
    return b;
}

// The document's own flow, top to bottom: each table, or each of its maps
// (or rows), with its texts, each paragraph that is not blank.
std::vector<Blocco> blocchi(QTextDocument& doc, Taglio taglio) {
    std::vector<Blocco> b;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        std::vector<Blocco> nuovi;
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame()))
            nuovi = blocchiTabella(doc, t, taglio);
        else if (!it.currentFrame())
            nuovi.push_back({{}, {compatto(it.currentBlock().text())}, {}});
        for (Blocco& n : nuovi) {
            n.testi.removeAll(QString());
            if (n.testi.isEmpty()) continue;
            n.nome = n.testi.front();
            b.push_back(n);
        }
    }
    return b;
}

// A unit as the report prints it, its powers read as plain digits: "[W/mK]",
// "W/m2K". Its slash is no place for a line to end.
bool unita(const QString& parola) {
    static const QRegularExpression u(
        QStringLiteral("^\\[?[WmK°C][WmK°C0-9]*(/[WmK°C][WmK°C0-9]*)+\\]?$"));
    return u.match(parola).hasMatch();
}

// The words of a text, between the places where a line may end without
// breaking a word: blanks, hyphens, and slashes but a unit's. A ligature and
// its letters are one.
QStringList parole(const QString& t) {
    QStringList p;
    QString parola;
    const auto fine = [&] {
        if (unita(parola))
            p << parola;
        else
            p << parola.split(u'/', Qt::SkipEmptyParts);
        parola.clear();
    };
    for (const QChar c : t.normalized(QString::NormalizationForm_KC)) {
        if (!c.isSpace() && c != QChar::ObjectReplacementCharacter && c != u'-') {
            parola += c;
            continue;
        }
        fine();
    }
    fine();
    return p;
}

// The words of the document's tables of the given places, from 0 down the
// document.
QStringList paroleDelleTabelle(QTextDocument& doc, const QList<int>& quali) {
    QStringList p;
    int n = 0;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame()); t && quali.contains(n++)) {
            QTextCursor sel(&doc);
            sel.setPosition(t->firstPosition());
            sel.setPosition(t->lastPosition(), QTextCursor::KeepAnchor);
            p << parole(sel.selectedText());
        }
    return p;
}

// The words printed on each page, as a PDF reader that keeps the lines of
// the page gives them (QPdfDocument may run two lines of a legend together).
std::vector<QStringList> paroleSuCarta(const QString& pdf) {
    std::vector<QStringList> pagine;
    for (const QString& pagina : pagineSuCarta(pdf))
        pagine.push_back(parole(pagina));
    return pagine;
}

// The report's pictures painted solid in their colours; false if one is missing.
bool immaginiColorate(QTextDocument* doc) {
    for (const auto& [nome, colore] : coloriImmagini) {
        QImage pieno(doc->resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>().size(),
                     QImage::Format_RGB32);
        if (pieno.isNull()) return false;
        pieno.fill(colore);
        doc->addResource(QTextDocument::ImageResource, QUrl(nome), pieno);
    }
    return true;
}

// The papers a print dialog offers, a size that several share once: the
// same page, the same print.
std::vector<int> carteDistinte() {
    std::vector<int> carte;
    std::vector<QSizeF> misure;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        if (id == QPageSize::Custom) continue;
        const QSizeF m = QPageSize(QPageSize::PageSizeId(id)).size(QPageSize::Point);
        if (std::find(misure.begin(), misure.end(), m) != misure.end()) continue;
        misure.push_back(m);
        carte.push_back(id);
    }
    return carte;
}

} // namespace

Q_DECLARE_METATYPE(Taglio)

class TestStampaRelazione : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base, uscita;
    QMarginsF marginiPropri; // mm, a new printer's
    // The report printed on every paper, opened by the first paper's row.
    struct {
        QMdiSubWindow* finestra = nullptr;
        QString tutte;                   // its letters, as a reader gives them
        QStringList stampate, rifiutate; // the papers
    } ogniCarta;

    bool apriOgniCarta() {
        ogniCarta.finestra = relazioneDellaVariante(p, categoria::R, 1);
        if (!ogniCarta.finestra) return false;
        auto* f = qobject_cast<frmHTMReport*>(ogniCarta.finestra->widget());
        if (!indirizzoEFotoNegliStrati(f->HTMrep, uscita.path())) return false;
        for (const Blocco& b : blocchi(*f->HTMrep->document(), Taglio::legende))
            ogniCarta.tutte += b.testi.join(QString()).normalized(QString::NormalizationForm_KC);
        return true;
    }
    void chiudiOgniCarta() {
        if (!ogniCarta.finestra) return;
        qobject_cast<frmHTMReport*>(ogniCarta.finestra->widget())->chiudiSenzaChiedere();
        ogniCarta.finestra->close();
        ogniCarta.finestra = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() {
        // As the program runs: the screen's own dots per inch, not the test's fixed 96.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
        marginiPropri =
            QPrinter(QPrinter::HighResolution).pageLayout().margins(QPageLayout::Millimeter);
    }
    void cleanupTestCase() {
        chiudiOgniCarta();
        p.chiudi();
    }

    void everyTableOnOnePage_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("commento");   // lines typed above the tables
        QTest::addColumn<double>("margine"); // mm, the dialog's; negative: a new printer's own
        QTest::addColumn<int>("carta");      // QPageSize::PageSizeId
        QTest::addColumn<int>("verso");      // QPageLayout::Orientation
        QTest::addColumn<Taglio>("taglio");
        QTest::addColumn<bool>("catalogo"); // a catalogue material's name in every layer
        // The tables, counted from 0 down the report, whose words may print in pieces.
        QTest::addColumn<QList<int>>("spezzabili");
        // A long address and a picture pasted in the layers' materials.
        QTest::addColumn<bool>("incollati");
        constexpr int A4 = QPageSize::A4, A5 = QPageSize::A5, verticale = QPageLayout::Portrait,
                      orizzontale = QPageLayout::Landscape;
        constexpr double proposta = frmHTMReport::marginePropostoMm, propri = -1;
        const auto caso = [](const QString& nome, int k, int v, int commento, double margine,
                             int carta, int verso, Taglio taglio = Taglio::traMappe,
                             bool catalogo = false, const QList<int>& spezzabili = {},
                             bool incollati = false) {
            QTest::newRow(qPrintable(nome)) << k << v << commento << margine << carta << verso
                                            << taglio << catalogo << spezzabili << incollati;
        };
        const auto codice = [](int k, int v) { return categoria::codice(k, v); };
        const std::pair<int, int> categorie[] = {
            {categoria::R, 1},  {categoria::B, 1},  {categoria::C, 1},
            {categoria::IF, 1}, {categoria::IW, 1}, {categoria::P, 1},
            {categoria::W, 1},  {categoria::GF, 1}, {categoria::GF, 9}};
        for (const auto& [k, v] : categorie)
            caso(codice(k, v), k, v, 0, proposta, A4, verticale);
        // The roof with five layers and six transmittances: the tallest report.
        caso("R2 tallest", categoria::R, 2, 0, proposta, A4, verticale);
        caso("P1 commented", categoria::P, 1, righeCommento, proposta, A4, verticale);
        // Narrower and wider margins than the proposal, and a new printer's
        // own, nearer the edge than any. Less room than the maps with their
        // legends take: tall ones, wide ones.
        caso("C1 10 mm", categoria::C, 1, 0, 10, A4, verticale);
        caso("P1 10 mm", categoria::P, 1, 0, 10, A4, verticale);
        caso("C1 wide margins", categoria::C, 1, 0, 30, A4, verticale);
        caso("P1 wide margins", categoria::P, 1, 0, 30, A4, verticale);
        caso("P1 printer's own margins", categoria::P, 1, 0, propri, A4, verticale);

        // Every shape of map (square, wide, tall, the roof's, the floor's
        // three airs), and the comment, on the other papers.
        const struct {
            const char* nome;
            int carta, verso;
        } carte[] = {{"A4 landscape", A4, orizzontale},
                     {"A5", A5, verticale},
                     {"A5 landscape", A5, orizzontale},
                     {"Letter landscape", QPageSize::Letter, orizzontale},
                     {"A3 landscape", QPageSize::A3, orizzontale}};
        const std::pair<int, int> forme[] = {{categoria::C, 1},
                                             {categoria::P, 1},
                                             {categoria::W, 1},
                                             {categoria::R, 1},
                                             {categoria::GF, 9}};
        for (const auto& c : carte) {
            for (const auto& [k, v] : forme)
                caso(codice(k, v) + u' ' + c.nome, k, v, 0, proposta, c.carta, c.verso);
            caso(QStringLiteral("P1 commented ") + c.nome, categoria::P, 1, righeCommento, proposta,
                 c.carta, c.verso);
        }

        // Narrower and wider margins on the smaller papers. A tall map whose
        // picture only just fits; legends that fit A5 across only in smaller
        // text.
        caso("P1 A4 landscape wide margins", categoria::P, 1, 0, 30, A4, orizzontale);
        caso("IW1 A4 landscape wide margins", categoria::IW, 1, 0, 30, A4, orizzontale);
        caso("C1 A5 10 mm", categoria::C, 1, 0, 10, A5, verticale);
        caso("P1 A5 10 mm", categoria::P, 1, 0, 10, A5, verticale);
        caso("C1 A5 wide margins", categoria::C, 1, 0, 30, A5, verticale);
        // The other categories on A5 at the proposal and a little more: no
        // unit torn at its slash.
        for (const int k : {categoria::B, categoria::IF, categoria::IW}) {
            caso(codice(k, 1) + QStringLiteral(" A5"), k, 1, 0, proposta, A5, verticale);
            caso(codice(k, 1) + QStringLiteral(" A5 25 mm"), k, 1, 0, 25, A5, verticale);
        }
        caso("R1 A5 25 mm", categoria::R, 1, 0, 25, A5, verticale);
        caso("P1 A5 wide margins", categoria::P, 1, 0, 30, A5, verticale);
        caso("C1 A5 landscape 10 mm", categoria::C, 1, 0, 10, A5, orizzontale);
        caso("P1 A5 landscape 10 mm", categoria::P, 1, 0, 10, A5, orizzontale);
        caso("C1 A5 landscape wide margins", categoria::C, 1, 0, 30, A5, orizzontale);
        // The layers' names from the catalogue, longer than any caption.
        caso("R1 catalogue A5 10 mm", categoria::R, 1, 0, 10, A5, verticale, Taglio::traMappe,
             true);
        caso("R1 catalogue A5", categoria::R, 1, 0, proposta, A5, verticale, Taglio::traMappe,
             true);
        caso("R1 catalogue A5 15 mm", categoria::R, 1, 0, 15, A5, verticale, Taglio::traMappe,
             true);
        caso("R1 catalogue A5 wide margins", categoria::R, 1, 0, 30, A5, verticale,
             Taglio::traMappe, true);
        // Columns 68 and 48 mm wide, in which the transmittances take more
        // than a page, and the longest words of a table do not fit side by
        // side: the layers' (table 1); in the narrower, the conditions' (2)
        // and the transmittances' (4) too. Only in those may words break.
        caso("R1 A5 40 mm", categoria::R, 1, 0, 40, A5, verticale, Taglio::traRighe, false, {1});
        caso("W1 A5 50 mm", categoria::W, 1, 0, 50, A5, verticale, Taglio::traRighe, false,
             {1, 2, 4});
        // An address longer than any page in one layer's material, a picture
        // in another's: only the address breaks, within its column; every
        // other column keeps its words.
        for (const auto& [k, v] :
             {std::pair{categoria::R, 1}, {categoria::C, 1}, {categoria::GF, 1}})
            caso(codice(k, v) + QStringLiteral(" address and picture"), k, v, 0, proposta, A4,
                 verticale, Taglio::traMappe, false, {1}, true);
        for (const auto& c : carte)
            caso(QStringLiteral("R1 address and picture ") + c.nome, categoria::R, 1, 0, proposta,
                 c.carta, c.verso, Taglio::traMappe, false, {1}, true);
        caso("R1 address and picture A5 wide margins", categoria::R, 1, 0, 30, A5, verticale,
             Taglio::traMappe, false, {1}, true);
        // A page 48 mm high, lower than a legend even in the smallest text:
        // each map starts a page with its title, its legend runs on.
        caso("C1 A5 landscape 50 mm", categoria::C, 1, 0, 50, A5, orizzontale, Taglio::legende);
    }
    void everyTableOnOnePage() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(int, commento);
        QFETCH(double, margine);
        QFETCH(int, carta);
        QFETCH(int, verso);
        QFETCH(Taglio, taglio);
        QFETCH(bool, catalogo);
        QFETCH(QList<int>, spezzabili);
        QFETCH(bool, incollati);
        QMdiSubWindow* sw = relazioneDellaVariante(p, k, v, [&](FrmInput& dati) {
            if (catalogo) nomiDelCatalogo(dati);
        });
        QVERIFY2(sw, qPrintable(p.avvisi.join('\n')));
        auto* f = qobject_cast<frmHTMReport*>(sw->widget());
        // Closed without a question, however the test ends.
        const auto chiudi = qScopeGuard([&] {
            f->chiudiSenzaChiedere();
            sw->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        QTextDocument* doc = f->HTMrep->document();
        QVERIFY(immaginiColorate(doc));
        if (incollati) QVERIFY(indirizzoEFotoNegliStrati(f->HTMrep, uscita.path()));
        if (commento > 0) {
            // Typed at the top, above the tables.
            f->HTMrep->moveCursor(QTextCursor::Start);
            for (int i = 1; i <= commento; ++i) {
                QTest::keyClicks(f->HTMrep, QStringLiteral("Nota %1 del progettista").arg(i));
                QTest::keyClick(f->HTMrep, Qt::Key_Return);
            }
        }
        const QString html = doc->toHtml();
        const QStringList paroleDocumento = parole(doc->toPlainText());
        const QStringList paroleSpezzabili = paroleDelleTabelle(*doc, spezzabili);
        const std::vector<Blocco> attesi = blocchi(*doc, taglio);

        const QString pdf =
            QDir(uscita.path()).filePath(QTest::currentDataTag() + QStringLiteral(".pdf"));
        QRectF stampabile; // points, the page less the printer's margins
        frmHTMReport::dialogoStampa = [&](QPrinter& stampante, QWidget*) {
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(pdf);
            // Set whole: the dialog keeps the last print's choices.
            stampante.setPageLayout(QPageLayout(
                QPageSize(QPageSize::PageSizeId(carta)), QPageLayout::Orientation(verso),
                margine >= 0 ? QMarginsF(margine, margine, margine, margine) : marginiPropri,
                QPageLayout::Millimeter));
            stampabile = stampante.pageLayout().paintRect(QPageLayout::Point);
            return true;
        };
        f->cmdStampa->click();
        frmHTMReport::dialogoStampa = nullptr;
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(doc->toHtml(), html);

        QPdfDocument letto;
        QCOMPARE(letto.load(pdf), QPdfDocument::Error::None);
        const qreal agio = agioMm / 25.4 * 72; // pt
        QStringList spezzate;                  // words printed in pieces, and where
        QRectF primaPagina;                    // the first page's text and pictures
        qreal sinistra = stampabile.right();   // where the text starts on the left
        const std::vector<QStringList> paroleStampate = paroleSuCarta(pdf);
        QVERIFY(paroleStampate.size() >= std::size_t(letto.pageCount()));
        QStringList pagine; // compact text of each page, without its number
        std::vector<std::map<QString, QRectF>> immagini; // where each picture is, page by page
        for (int i = 0; i < letto.pageCount(); ++i) {
            const QPdfSelection tutto = letto.getAllText(i);
            QString testo = compatto(tutto.text());
            const QString numero = QString::number(i + 1);
            QVERIFY2(testo.endsWith(numero),
                     qPrintable(QStringLiteral("page %1: %2").arg(numero, testo)));
            testo.chop(numero.size());
            QVERIFY2(!testo.isEmpty(),
                     qPrintable(QStringLiteral("page %1 holds only its number").arg(numero)));
            pagine << testo;
            QStringList suCarta = paroleStampate[std::size_t(i)];
            if (!suCarta.isEmpty() && suCarta.constLast() == numero) suCarta.removeLast();
            for (const QString& parola : std::as_const(suCarta))
                if (!paroleDocumento.contains(parola) &&
                    std::none_of(paroleSpezzabili.begin(), paroleSpezzabili.end(),
                                 [&](const QString& intera) { return intera.contains(parola); }))
                    spezzate << QStringLiteral("\"%1\" on page %2").arg(parola, numero);
            const QRectF r = tutto.boundingRectangle();
            QVERIFY2(stampabile.contains(r),
                     qPrintable(QStringLiteral("page %1: text at %2, the dialog's margins at %3")
                                    .arg(numero, testoRettangolo(r), testoRettangolo(stampabile))));
            QRectF contenuto = r; // the text and the pictures
            const QImage disegno = letto.render(i, letto.pagePointSize(i).toSize());
            immagini.emplace_back();
            for (const auto& [nome, colore] : coloriImmagini)
                if (const QRectF m = doveColore(disegno, colore); !m.isEmpty()) {
                    // Drawn at a point a pixel: the pixel a picture's edge falls in is its.
                    QVERIFY2(
                        stampabile.adjusted(-1, -1, 1, 1).contains(m),
                        qPrintable(QStringLiteral("page %1: %2 at %3, the dialog's margins at %4")
                                       .arg(numero, nome, testoRettangolo(m),
                                            testoRettangolo(stampabile))));
                    immagini.back()[nome] = m;
                    contenuto |= m;
                }
            if (i == 0) primaPagina = contenuto;
            sinistra = std::min(sinistra, contenuto.left());
        }
        // The text starts at the margins: on the left, and at the top of the first page.
        QVERIFY2(sinistra <= stampabile.left() + agio &&
                     primaPagina.top() <= stampabile.top() + agio,
                 qPrintable(QStringLiteral("text and pictures from %1 pt on the left, on the first "
                                           "page at %2, the dialog's margins at %3")
                                .arg(sinistra)
                                .arg(testoRettangolo(primaPagina), testoRettangolo(stampabile))));
        QVERIFY2(spezzate.isEmpty(), qPrintable(spezzate.join(QStringLiteral(", "))));
        // Each text found after the one before it, and on which page.
        int pagina = 0, dove = 0;
        for (const Blocco& b : attesi) {
            QStringList suPagine;
            for (const QString& testo : b.testi) {
                int trovato = -1;
                while (pagina < pagine.size() &&
                       (trovato = pagine[pagina].indexOf(testo, dove)) < 0)
                    ++pagina, dove = 0;
                QVERIFY2(
                    trovato >= 0,
                    qPrintable(QStringLiteral("\"%1\" of \"%2\" not printed").arg(testo, b.nome)));
                dove = trovato + testo.size();
                if (!suPagine.contains(QString::number(pagina + 1)))
                    suPagine << QString::number(pagina + 1);
            }
            QVERIFY2(suPagine.size() == 1,
                     qPrintable(QStringLiteral("\"%1\" on pages %2")
                                    .arg(b.nome)
                                    .arg(suPagine.join(QStringLiteral(", ")))));
            if (b.immagine.isEmpty()) continue;
            // The picture whole on its title's page, and on no other.
            QStringList conImmagine;
            for (std::size_t i = 0; i < immagini.size(); ++i)
                if (immagini[i].count(b.immagine)) conImmagine << QString::number(i + 1);
            QVERIFY2(conImmagine == suPagine,
                     qPrintable(QStringLiteral("%1 on pages %2, its title and legend on page %3")
                                    .arg(b.immagine, conImmagine.join(QStringLiteral(", ")),
                                         suPagine.front())));
        }
    }

    // R1 with an address and a picture in its layers, on every paper a print
    // dialog offers (a size that two of them share once), at the margins
    // proposed: every letter of the report is printed, within the margins
    // and above the page number; or, where the paper cannot hold it, nothing
    // is printed and a message says so. One row a paper, each within the
    // watchdog's time on a busy machine; the report is opened once for all.
    void everyPaperKeepsEveryTextOrSaysSo_data() {
        QTest::addColumn<int>("id"); // QPageSize::PageSizeId
        for (const int id : carteDistinte())
            QTest::newRow(qPrintable(QPageSize(QPageSize::PageSizeId(id)).name())) << id;
    }
    void everyPaperKeepsEveryTextOrSaysSo() {
        QFETCH(int, id);
        if (!ogniCarta.finestra) QVERIFY(apriOgniCarta());
        auto* f = qobject_cast<frmHTMReport*>(ogniCarta.finestra->widget());
        const QPageSize carta{QPageSize::PageSizeId(id)};
        const QString nome = carta.name();
        const QString pdf = QDir(uscita.path()).filePath(QStringLiteral("carta %1.pdf").arg(id));
        const double m = frmHTMReport::marginePropostoMm;
        const QRectF stampabile =
            stampa(f, pdf,
                   QPageLayout(carta, QPageLayout::Portrait, QMarginsF(m, m, m, m),
                               QPageLayout::Millimeter));
        if (!p.avvisi.isEmpty()) {
            const QStringList avvisi = p.avvisi;
            p.avvisi.clear();
            ogniCarta.rifiutate << nome;
            QVERIFY2(avvisi.size() == 1 &&
                         avvisi.front().contains(QStringLiteral("non entra nella pagina")),
                     qPrintable(avvisi.join('\n')));
            QVERIFY2(!QFile::exists(pdf), "a file, and a message");
            return;
        }
        ogniCarta.stampate << nome;
        // What the paper shows: the words within the margins, above the
        // page number (a line below it is cut off), in the order printed.
        // A reader's box of a word is its font's, taller than its letters:
        // the middle of it tells where the word is.
        QString visibile;
        const std::vector<std::vector<Parola>> pagine = paroleConPosto(pdf);
        QVERIFY(!pagine.empty());
        for (std::size_t i = 0; i < pagine.size(); ++i) {
            const QString numero = QString::number(i + 1);
            const std::vector<Parola>& parole = pagine[i];
            QVERIFY2(!parole.empty() && parole.back().testo == numero,
                     qPrintable(QStringLiteral("page %1 without its number").arg(numero)));
            QRectF corpo = stampabile;
            corpo.setBottom(parole.back().dove.top());
            for (std::size_t w = 0; w + 1 < parole.size(); ++w)
                if (corpo.contains(parole[w].dove.center())) visibile += parole[w].testo;
        }
        // Every letter on the paper as many times as in the report: a
        // cell that runs on to the next page prints its row's other
        // cells in between, so the order is not the report's.
        const auto lettere = [](const QString& t) {
            std::map<QChar, int> n;
            for (const QChar c : t)
                ++n[c];
            return n;
        };
        const std::map<QChar, int> suCarta = lettere(visibile), attese = lettere(ogniCarta.tutte);
        QString diverse;
        for (const auto& [c, n] : attese)
            if (const auto s = suCarta.find(c); s == suCarta.end() || s->second != n)
                diverse += QStringLiteral(" '%1' %2 of %3")
                               .arg(c)
                               .arg(s == suCarta.end() ? 0 : s->second)
                               .arg(n);
        QVERIFY2(
            diverse.isEmpty() && suCarta.size() == attese.size(),
            qPrintable(QStringLiteral("on the paper") + diverse + QStringLiteral("\n") + visibile));
    }
    // The papers of letters and reports all hold it; a card or a small
    // envelope may not. After every paper's row.
    void everyPaperHoldsTheCommonOnes() {
        chiudiOgniCarta();
        if (std::size_t(ogniCarta.stampate.size() + ogniCarta.rifiutate.size()) <
            carteDistinte().size())
            QSKIP("not every paper was printed");
        for (const auto comune : {QPageSize::A4, QPageSize::A5, QPageSize::A6, QPageSize::Letter,
                                  QPageSize::Legal, QPageSize::Executive})
            QVERIFY2(ogniCarta.stampate.contains(QPageSize(comune).name()),
                     qPrintable(QPageSize(comune).name()));
        QVERIFY2(ogniCarta.rifiutate.size() < ogniCarta.stampate.size() / 4,
                 qPrintable(QStringLiteral("refused on ") +
                            ogniCarta.rifiutate.join(QStringLiteral(", "))));
    }

    // The print dialog's page range, copies and order, as the dialog hands
    // them to the printer, on a report of three pages (C1 on A5 at 20 mm):
    // each page printed is the whole print's page of its number, its number
    // included; none chosen is a message and no file. Last among the tests:
    // the dialog keeps the copies and the order for the next print.
    void pagesAsChosen_data() {
        QTest::addColumn<int>("da"); // 0: every page
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("copie");
        QTest::addColumn<bool>("fascicola");
        QTest::addColumn<bool>("inverso");
        QTest::addColumn<QList<int>>("attese"); // the pages on paper, in order; none: a message
        QTest::newRow("every page") << 0 << 0 << 1 << true << false << QList<int>{1, 2, 3};
        QTest::newRow("pages 2-2") << 2 << 2 << 1 << true << false << QList<int>{2};
        QTest::newRow("pages 2 to the last") << 2 << 3 << 1 << true << false << QList<int>{2, 3};
        QTest::newRow("pages 2 to past the last")
            << 2 << 9 << 1 << true << false << QList<int>{2, 3};
        QTest::newRow("2 copies collated")
            << 0 << 0 << 2 << true << false << QList<int>{1, 2, 3, 1, 2, 3};
        QTest::newRow("2 copies not collated")
            << 0 << 0 << 2 << false << false << QList<int>{1, 1, 2, 2, 3, 3};
        QTest::newRow("last pages in reverse") << 2 << 3 << 1 << true << true << QList<int>{3, 2};
        QTest::newRow("2 copies of a range in reverse, not collated")
            << 2 << 3 << 2 << false << true << QList<int>{3, 3, 2, 2};
        QTest::newRow("past the last page") << 4 << 5 << 1 << true << false << QList<int>{};
    }
    void pagesAsChosen() {
        QFETCH(int, da);
        QFETCH(int, a);
        QFETCH(int, copie);
        QFETCH(bool, fascicola);
        QFETCH(bool, inverso);
        QFETCH(QList<int>, attese);
        QMdiSubWindow* sw = relazioneDellaVariante(p, categoria::C, 1);
        QVERIFY2(sw, qPrintable(p.avvisi.join('\n')));
        auto* f = qobject_cast<frmHTMReport*>(sw->widget());
        const double m = frmHTMReport::marginePropostoMm;
        const auto stampa = [&](const QString& nome, int da, int a, int copie, bool fascicola,
                                bool inverso) {
            const QString pdf = QDir(uscita.path()).filePath(nome + QStringLiteral(".pdf"));
            frmHTMReport::dialogoStampa = [&](QPrinter& s, QWidget*) {
                s.setOutputFormat(QPrinter::PdfFormat);
                s.setOutputFileName(pdf);
                s.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                            QMarginsF(m, m, m, m), QPageLayout::Millimeter));
                // As the dialog sets them.
                s.setPrintRange(da > 0 ? QPrinter::PageRange : QPrinter::AllPages);
                s.setFromTo(da, a);
                s.setCopyCount(copie);
                s.setCollateCopies(fascicola);
                s.setPageOrder(inverso ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
                return true;
            };
            f->cmdStampa->click();
            frmHTMReport::dialogoStampa = nullptr;
            return pdf;
        };
        const QStringList intera =
            pagineSuCarta(stampa(QStringLiteral("intera"), 0, 0, 1, true, false));
        QCOMPARE(intera.size(), 3);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        const QString pdf = stampa(QTest::currentDataTag(), da, a, copie, fascicola, inverso);
        if (attese.isEmpty()) {
            QVERIFY2(!QFile::exists(pdf), "a file written with nothing to print");
            QCOMPARE(p.avvisi.size(), 1);
            QVERIFY2(p.avvisi.front().contains(QStringLiteral("3 pagine")),
                     qPrintable(p.avvisi.front()));
            p.avvisi.clear();
        } else {
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            const QStringList stampate = pagineSuCarta(pdf);
            QCOMPARE(stampate.size(), attese.size());
            for (int i = 0; i < attese.size(); ++i)
                QVERIFY2(stampate[i] == intera[attese[i] - 1],
                         qPrintable(QStringLiteral("sheet %1 is not page %2 of the whole print")
                                        .arg(i + 1)
                                        .arg(attese[i])));
        }
        sw->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestStampaRelazione)
#include "test_stampa_relazione.moc"
