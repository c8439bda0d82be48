#include "report/impaginato.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

namespace relazione {

namespace {

constexpr double margineCm = 2; // print's margin around the text
constexpr double cmPerPollice = 2.54;
constexpr double latoLeggibileCm = 3.5;

// The dots per inch at which QTextDocument::print takes a document's pixels:
// 96 where the application asks for it, else the main screen's, rounded, or
// 100 without a screen.
int dpiDocumento(Qt::Orientation verso) {
    constexpr int fissi = 96, senzaSchermo = 100;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return fissi;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return senzaSchermo;
    return int(
        std::lround(verso == Qt::Horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()));
}

} // namespace

Impaginato::Impaginato(QTextDocument& doc, QPagedPaintDevice& stampante) : doc(doc) {
    const int mx = int(margineCm / cmPerPollice * dpiDocumento(Qt::Horizontal));
    const int my = int(margineCm / cmPerPollice * dpiDocumento(Qt::Vertical));
    QTextFrameFormat f = doc.rootFrame()->frameFormat();
    f.setLeftMargin(mx);
    f.setRightMargin(mx);
    f.setTopMargin(my);
    f.setBottomMargin(my);
    doc.rootFrame()->setFrameFormat(f);
    doc.documentLayout()->setPaintDevice(&stampante);
    pixel = stampante.logicalDpiY() / qreal(dpiDocumento(Qt::Vertical));
    pagina = QSizeF(stampante.width(), stampante.height());
    corpo = QSizeF(pagina.width() - 2 * mx * pixel, pagina.height() - 2 * my * pixel);
    destra = pagina.width() - mx * pixel;
    latoLeggibile = latoLeggibileCm / cmPerPollice * stampante.logicalDpiX();
    doc.setPageSize(pagina);
}

QRectF Impaginato::rettangolo(QTextFrame* f) const {
    return doc.documentLayout()->frameBoundingRect(f);
}

qreal Impaginato::cima(const QTextBlock& b) const {
    return doc.documentLayout()->blockBoundingRect(b).top();
}

int Impaginato::numero(qreal y) const {
    return int(std::floor(y / pagina.height()));
}

void Impaginato::senzaFine(bool si) {
    doc.setPageSize(si ? QSizeF(pagina.width(), -1) : pagina);
}

std::vector<QTextTable*> tabelle(const QTextDocument& doc) {
    std::vector<QTextTable*> t;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* tabella = qobject_cast<QTextTable*>(it.currentFrame())) t.push_back(tabella);
    return t;
}

bool bianco(const QTextBlock& b) {
    return b.text().trimmed().isEmpty();
}

void senzaAltezza(QTextCursor c) {
    QTextBlockFormat f;
    f.setLineHeight(0, QTextBlockFormat::FixedHeight);
    c.setBlockFormat(f);
}

} // namespace relazione
