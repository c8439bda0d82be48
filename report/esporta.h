#pragma once
// Export of the report as shown (with the user's edits): a Word document or
// an OpenDocument text with the pictures embedded, an HTML page with a
// folder of its pictures beside it, or the HTML under any name. An export
// is written whole or not at all (salvaEsportazione): a failed one leaves no
// file or folder of its own and every file it would replace as it was. Each
// function returns an empty text, or the Italian message saying what could
// not be written and why.

#include "report/scrittura.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <vector>

class QTextDocument;
class QTextImageFormat;

namespace relazione {

enum class TipoEsportazione {
    nessuno = 0,
    docx = 1,      // "File di Word (*.docx)"
    odt = 2,       // "Documento OpenDocument (*.odt)"
    html = 3,      // "File HTML (*.htm *.html)"
    qualsiasi = 4, // "Tutti i file (*.*)"
};

// The save dialog's filters, in the order of the types (Word first).
QStringList filtriEsportazione();
TipoEsportazione tipoDaFiltro(const QString& filtro);

// The type written for a chosen name and type: the one its extension names
// (".docx", ".odt", ".htm" or ".html", in any case), whatever type was chosen;
// for any other name the chosen type.
TipoEsportazione tipoEsportazione(const QString& scelto, TipoEsportazione tipo);
// The name written for a chosen name and the type written: the name as it is
// when it ends in an export type's extension (any case), otherwise with the
// type's extension (".docx", ".odt", ".htm"; nothing for any file) added.
QString nomeEsportazione(const QString& scelto, TipoEsportazione tipo);
// The picture folder of an HTML page: its name followed by "_IMG".
QString cartellaImmagini(const QString& pagina);

// The class of the HTML page's words that may break: those wider than their cell.
inline const QString classeParolaLunga = QStringLiteral("parola-lunga");

// The catalogue picture's size in the Word document and the OpenDocument text, points.
inline constexpr double latoPonteOdt = 200;

QString esportaDocx(const QTextDocument& doc, const QString& nome);
QString esportaOdt(const QTextDocument& doc, const QString& nome);
// Copies the report's pictures from its folder into the page's picture
// folder and writes the page with its pictures linked there, relatively.
QString esportaHtml(const QTextDocument& doc, const QString& nome,
                    const QString& cartellaRelazione);
QString esportaTesto(const QTextDocument& doc, const QString& nome);

// Changes the format of every picture that f changes (returns true for),
// among those from position inizio to before fine; the number changed. The
// exports and the printed copy fit their pictures through it.
int perOgniImmagine(QTextDocument& doc, const std::function<bool(QTextImageFormat&)>& f,
                    int inizio = 0, int fine = std::numeric_limits<int>::max());

// Only the object character of a picture is the picture: text pasted where
// the cursor stood right after one takes its format, though its characters
// are ordinary text. Gives each such character, from inizio to before fine,
// the text properties of its format alone; the number of stretches changed.
int testoFuoriDalleImmagini(QTextDocument& doc, int inizio = 0,
                            int fine = std::numeric_limits<int>::max());

// Writes the files of one export, all or none (a picture folder is made when
// it asks for it, and removed again on failure): empty, or the message
// naming the file that failed and why. Every kind of export ends here.
QString salvaEsportazione(const std::vector<FileDaScrivere>& file);

// Italian question before an export that loses the pictures and the formatting.
inline const QString domandaTuttiIFile =
    QStringLiteral("Le immagini e la formattazione andranno persi. Continuare?");

// A report as the questions name it, as its window's title does: by its
// number until it is exported, then by the name of the file written last,
// in quotes.
QString nomeInDomanda(int numero, const QString& fileScritto);

// Italian questions before closing report windows whose text has changed
// since their last export or print: one window, and the program's end
// (every such window, in order), each by its name above.
QString domandaChiusura(const QString& nome);
QString domandaUscita(const QStringList& nomi);

} // namespace relazione
