// Renders one help document, written in Markdown, into an A4 PDF: the
// program's manual pages that the Help menu opens. Runs at build time, so it
// draws offscreen and needs no display.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdio>

namespace {

constexpr int kDpi = 300;            // resolution of the PDF device, dots per inch
constexpr qreal kMarginMm = 20.0;    // page margins, mm
constexpr qreal kBandMm = 9.0;       // room kept for the running header and footer, mm
constexpr qreal kEdgeDots = 4.0;     // kept clear at the foot of the body, dots
constexpr qreal kBodyPt = 10.0;      // body text size, pt
constexpr qreal kBorderPx = 0.8;     // table rules, px at 96 dpi
constexpr int kFullWidthColumns = 4; // tables this wide span the page
constexpr int kMaxKeepPasses = 12;   // relayouts allowed to keep headings with their text
const QString kFont = QStringLiteral("DejaVu Sans");
const QString kMonoFont = QStringLiteral("DejaVu Sans Mono");
const QColor kInk(0x22, 0x22, 0x22);
const QColor kBlue(0, 67, 134);    // the program's own dark blue
const QColor kAmber(247, 179, 34); // the program's own orange-yellow
const QColor kHeaderCell(253, 240, 210);
const QColor kCodeBack(242, 245, 249);
const QColor kRule(190, 190, 190);
const QColor kMuted(110, 110, 110);

bool fail(const QString& what) {
    std::fprintf(stderr, "veltrane_mkhelp: %s\n", qPrintable(what));
    return false;
}

qreal mmToDots(qreal mm) {
    return mm / 25.4 * kDpi;
}

struct HeadingStyle {
    qreal pointSize;
    QColor colour;
    qreal spaceAbove; // px at 96 dpi, as block margins are given
    qreal spaceBelow;
};

HeadingStyle headingStyle(int level) {
    switch (level) {
    case 1:
        return {20.0, kBlue, 0.0, 14.0};
    case 2:
        return {14.0, kBlue, 18.0, 6.0};
    case 3:
        return {11.5, kInk, 12.0, 4.0};
    default:
        return {kBodyPt, kInk, 8.0, 2.0};
    }
}

void styleHeading(QTextCursor& c, const QTextBlock& b, int level) {
    const HeadingStyle s = headingStyle(level);
    QTextBlockFormat bf = b.blockFormat();
    bf.setTopMargin(s.spaceAbove);
    bf.setBottomMargin(s.spaceBelow);
    c.setBlockFormat(bf);
    // The relative size Markdown gives a heading would override a point size.
    QTextCharFormat cf = b.begin().fragment().charFormat();
    cf.clearProperty(QTextFormat::FontSizeAdjustment);
    cf.setFontPointSize(s.pointSize);
    cf.setFontWeight(QFont::Bold);
    cf.setForeground(s.colour);
    c.setCharFormat(cf);
}

bool isCode(const QTextBlock& b) {
    return b.isValid() && b.blockFormat().nonBreakableLines();
}

// Every line of a formula block is a block of its own; the first and the
// last one give the group its room.
void styleCode(QTextCursor& c, const QTextBlock& b) {
    QTextBlockFormat bf = b.blockFormat();
    bf.setBackground(kCodeBack);
    bf.setLeftMargin(18.0);
    bf.setTextIndent(8.0);
    bf.setTopMargin(isCode(b.previous()) ? 0.0 : 4.0);
    bf.setBottomMargin(isCode(b.next()) ? 0.0 : 10.0);
    c.setBlockFormat(bf);
    QTextCharFormat cf;
    cf.setFontFamilies({kMonoFont});
    cf.setFontPointSize(kBodyPt - 0.5);
    cf.setForeground(kBlue);
    c.mergeCharFormat(cf);
}

void styleParagraph(QTextCursor& c, const QTextBlock& b) {
    QTextBlockFormat bf = b.blockFormat();
    bf.setLineHeight(125, QTextBlockFormat::ProportionalHeight);
    if (!c.currentTable()) bf.setBottomMargin(6.0);
    c.setBlockFormat(bf);
}

// Markdown gives structure only; the look is put on block by block.
void styleBlocks(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
        const QTextBlockFormat bf = b.blockFormat();
        if (bf.headingLevel() > 0)
            styleHeading(c, b, bf.headingLevel());
        else if (isCode(b))
            styleCode(c, b);
        else
            styleParagraph(c, b);
    }
}

void styleTable(QTextTable* t) {
    QTextTableFormat tf = t->format();
    tf.setBorder(kBorderPx);
    tf.setBorderBrush(kRule);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(4);
    tf.setTopMargin(4);
    tf.setBottomMargin(10);
    tf.setHeaderRowCount(1);
    // Wide tables get the full width; narrow ones keep to their content.
    if (t->columns() >= kFullWidthColumns)
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    t->setFormat(tf);
    // With collapsed borders every cell draws its own edges.
    for (int row = 0; row < t->rows(); ++row) {
        for (int col = 0; col < t->columns(); ++col) {
            QTextTableCell cell = t->cellAt(row, col);
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setBorder(kBorderPx);
            cf.setBorderBrush(kRule);
            cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            if (row == 0) cf.setBackground(kHeaderCell);
            cell.setFormat(cf);
        }
    }
    for (int col = 0; col < t->columns(); ++col) {
        QTextTableCell cell = t->cellAt(0, col);
        QTextCursor c = cell.firstCursorPosition();
        c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
    }
}

void styleTables(QTextFrame* frame) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(child)) styleTable(t);
        styleTables(child);
    }
}

// Top of what follows a block in the layout: a table when the next block
// opens one, otherwise the block itself.
qreal topOf(QTextDocument& doc, const QTextBlock& b) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QTextCursor c(b);
    if (QTextTable* t = c.currentTable()) return layout->frameBoundingRect(t).top();
    return layout->blockBoundingRect(b).top();
}

bool inTable(const QTextBlock& b) {
    return QTextCursor(b).currentTable() != nullptr;
}

// Headings and the lines that introduce a table or a list belong with what follows.
bool keepsWithNext(const QTextBlock& b) {
    if (!b.isValid() || inTable(b)) return false;
    return b.blockFormat().headingLevel() >= 2 || b.text().trimmed().endsWith(u':');
}

// A block that keeps with the next one but is left at the foot of a page
// moves to the next page, together with the blocks that keep with it.
void keepWithNext(QTextDocument& doc, qreal pageHeight) {
    const qreal twoLines = 2 * QFontMetricsF(doc.defaultFont()).height();
    for (int pass = 0; pass < kMaxKeepPasses; ++pass) {
        bool moved = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !moved; b = b.next()) {
            if (!keepsWithNext(b) || !b.next().isValid()) continue;
            const int page = int(topOf(doc, b) / pageHeight);
            if (int((topOf(doc, b.next()) + twoLines) / pageHeight) == page) continue;
            QTextBlock first = b;
            while (keepsWithNext(first.previous()))
                first = first.previous();
            QTextBlockFormat bf = first.blockFormat();
            if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(first).setBlockFormat(bf);
            moved = true; // the layout has changed: look again from the top
        }
        if (!moved) return;
    }
}

// Units such as W/m²K must not break at their slash.
void bindUnits(QTextDocument& doc) {
    static const QRegularExpression slash(QStringLiteral("(?<=[WK])/(?=[mW])"));
    for (QTextCursor c = doc.find(slash); !c.isNull(); c = doc.find(slash, c))
        c.insertText(QStringLiteral("/\u2060"));
}

QString firstHeading(const QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 1) return b.text().trimmed();
    return {};
}

void drawBands(QPainter& p, const QRectF& body, qreal band, const QString& title, int page,
               int pages) {
    QFont f(kFont);
    f.setPointSizeF(8.0);
    p.setFont(f);
    p.setPen(QPen(kAmber, mmToDots(0.4)));
    const qreal headY = body.top() - band * 0.45;
    const qreal footY = body.bottom() + band * 0.35;
    p.drawLine(QPointF(body.left(), headY), QPointF(body.right(), headY));
    p.drawLine(QPointF(body.left(), footY), QPointF(body.right(), footY));
    p.setPen(kMuted);
    const qreal h = band * 0.5;
    const QRectF head(body.left(), headY - h, body.width(), h);
    const QRectF foot(body.left(), footY, body.width(), h);
    p.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VELTRANE"));
    p.drawText(head, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Calcolo e verifica dei ponti termici"));
    p.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, title);
    p.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Pagina %1 di %2").arg(page).arg(pages));
}

bool render(const QString& mdPath, const QString& pdfPath) {
    QFile in(mdPath);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return fail("cannot read " + mdPath);
    const QString markdown = QString::fromUtf8(in.readAll());

    QPdfWriter writer(pdfPath);
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("VELTRANE"));

    const QRectF page(QPointF(0, 0), writer.pageLayout().fullRectPixels(kDpi).size());
    const qreal margin = mmToDots(kMarginMm);
    const qreal band = mmToDots(kBandMm);
    const QRectF body = page.adjusted(margin, margin + band, -margin, -margin - band);

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    QFont base(kFont);
    base.setPointSizeF(kBodyPt);
    doc.setDefaultFont(base);
    doc.setDocumentMargin(0);
    QTextOption words = doc.defaultTextOption();
    words.setWrapMode(QTextOption::WordWrap); // never split a word across lines
    doc.setDefaultTextOption(words);
    doc.setMarkdown(markdown);
    bindUnits(doc);
    styleBlocks(doc);
    styleTables(doc.rootFrame());
    doc.setPageSize(body.size());
    keepWithNext(doc, body.height());

    const QString title = firstHeading(doc);
    if (title.isEmpty()) return fail(mdPath + " has no title heading");
    writer.setTitle(title);

    QPainter p;
    if (!p.begin(&writer)) return fail("cannot write " + pdfPath);
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        drawBands(p, body, band, title, i + 1, pages);
        p.save();
        p.translate(body.left(), body.top() - i * body.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        // A line that belongs to the next page may start right at the edge.
        ctx.clip = QRectF(0, i * body.height(), body.width(), body.height() - kEdgeDots);
        ctx.palette.setColor(QPalette::Text, kInk);
        p.setClipRect(ctx.clip);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
    }
    return p.end() || fail("cannot finish " + pdfPath);
}

} // namespace

int main(int argc, char** argv) {
    // Built without a display: draw offscreen whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: veltrane_mkhelp document.md document.pdf\n");
        return 2;
    }
    if (!render(args[1], args[2])) {
        QFile::remove(args[2]);
        return 1;
    }
    return 0;
}
