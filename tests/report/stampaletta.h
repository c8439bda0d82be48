#pragma once
// A report printed through its window's "Stampa" to a PDF file, with the
// print dialog's place taken by a page layout, and the PDF read back as a
// reader gives it: each page's text, its words and where they stand, and
// where a colour is painted.

#include "tests/catalogo_intero/relazioneaperta.h"

#include "report/frmhtmreport.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace stampata {

constexpr int tolleranzaColore = 40; // per channel, for the PDF's compressed pictures

// "Stampa" of the report window on the paper and within the margins given,
// to the PDF file: the room within those margins, in points.
inline QRectF stampa(frmHTMReport* f, const QString& pdf, const QPageLayout& pagina) {
    QRectF stampabile;
    frmHTMReport::dialogoStampa = [&](QPrinter& s, QWidget*) {
        s.setOutputFormat(QPrinter::PdfFormat);
        s.setOutputFileName(pdf);
        // Set whole: the dialog keeps the last print's choices.
        s.setPageLayout(pagina);
        stampabile = s.pageLayout().paintRect(QPageLayout::Point);
        return true;
    };
    f->cmdStampa->click();
    frmHTMReport::dialogoStampa = nullptr;
    return stampabile;
}

// A paper with the same margin on every side, in millimetres.
inline QPageLayout carta(QPageSize::PageSizeId id, double margine,
                         QPageLayout::Orientation verso = QPageLayout::Portrait) {
    return QPageLayout(QPageSize(id), verso, QMarginsF(margine, margine, margine, margine),
                       QPageLayout::Millimeter);
}

// A text as compared with the PDF's: without blanks and pictures, which
// the PDF's text does not keep alike.
inline QString compatto(QString t) {
    t.remove(QChar::ObjectReplacementCharacter);
    t.erase(std::remove_if(t.begin(), t.end(), [](QChar c) { return c.isSpace(); }), t.end());
    return t;
}

// Each page's text as a PDF reader that keeps its lines gives it, its number
// included.
inline QStringList pagineSuCarta(const QString& pdf) {
    QProcess lettore;
    lettore.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!lettore.waitForFinished() || lettore.exitCode() != 0) return {};
    QStringList pagine = QString::fromUtf8(lettore.readAllStandardOutput()).split(u'\f');
    if (!pagine.isEmpty() && pagine.constLast().trimmed().isEmpty()) pagine.removeLast();
    return pagine;
}

// A word as a PDF reader finds it on a page, and where, in points.
struct Parola {
    QString testo; // compact, its ligatures as letters
    QRectF dove;
};

// The words of each page, in the order they were printed (its number last).
inline std::vector<std::vector<Parola>> paroleConPosto(const QString& pdf) {
    QProcess lettore;
    lettore.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-raw"), QStringLiteral("-bbox"), QStringLiteral("-enc"),
                   QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!lettore.waitForFinished() || lettore.exitCode() != 0) return {};
    static const QRegularExpression voce(
        QStringLiteral("<page |<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" "
                       "xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<Parola>> pagine;
    for (const auto& m : voce.globalMatch(QString::fromUtf8(lettore.readAllStandardOutput()))) {
        if (m.captured().startsWith(u"<page")) {
            pagine.emplace_back();
            continue;
        }
        if (pagine.empty()) continue;
        QString t = m.captured(5);
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        pagine.back().push_back(
            {compatto(t.normalized(QString::NormalizationForm_KC)),
             QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return pagine;
}

// The bounding box, in points, of the pixels of a colour on a page drawn at
// one pixel a point; empty if there are none.
inline QRectF doveColore(const QImage& pagina, const QColor& colore) {
    QRect r;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            const QColor c = pagina.pixelColor(x, y);
            if (std::abs(c.red() - colore.red()) <= tolleranzaColore &&
                std::abs(c.green() - colore.green()) <= tolleranzaColore &&
                std::abs(c.blue() - colore.blue()) <= tolleranzaColore)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

inline QString testoRettangolo(const QRectF& r) {
    return QStringLiteral("(%1, %2)-(%3, %4) pt")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

// The colour and size of the picture that indirizzoEFotoNegliStrati pastes.
inline const QColor coloreFoto = Qt::darkYellow;
inline constexpr QSize misuraFoto(120, 80);

// A long address in the first layer's material and a picture in the
// second's, as a browser pastes them; false if the layers are not found.
inline bool indirizzoEFotoNegliStrati(QTextEdit* testo, const QString& cartella) {
    QTextTable* strati = tabellaCon(*testo->document(), QStringLiteral("Materiale"));
    if (!strati || strati->rows() < 3) return false;
    incolla(testo, strati->cellAt(1, 1).lastCursorPosition(), QString(),
            QStringLiteral("https://esempio.it/") + QString(181, u'a'));
    const QString file =
        fotoSalvata(cartella, misuraFoto, coloreFoto, QStringLiteral("foto strato.png"));
    if (file.isEmpty()) return false;
    incolla(testo, strati->cellAt(2, 1).lastCursorPosition(),
            QStringLiteral("<img src=\"%1\" />").arg(QUrl::fromLocalFile(file).toString()),
            QString());
    return true;
}

} // namespace stampata
