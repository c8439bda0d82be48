#include "report/esporta.h"

#include "report/percorsodocumento.h"
#include "report/relazione.h"
#include "report/scrividocx.h"
#include "report/scriviodt.h"
#include "report/testoxml.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace relazione {

namespace {

constexpr double pixelPerPunto = 96.0 / 72.0; // the document's pixels are 1/96 inch

const QStringList immagini{immaginePonte, immagineTemperatura, immagineFlusso};

QString nativo(const QString& percorso) {
    return QDir::toNativeSeparators(percorso);
}

// The copy of the document that every export writes: it still finds its
// pictures, and holds no character its files could not carry.
std::unique_ptr<QTextDocument> copia(const QTextDocument& doc) {
    std::unique_ptr<QTextDocument> c(doc.clone());
    c->setBaseUrl(doc.baseUrl());
    ripulisciPerXml(*c);
    soloCollegamentiEsportabili(*c);
    testoFuoriDalleImmagini(*c);
    return c;
}

// Around the words that the page may break, characters that no export
// keeps from the text (copia): the page's copy, while its pictures are still
// found, so that it measures its columns as the Word file does.
const QChar inizioParolaLunga(0x1), fineParolaLunga(0x2);

std::unique_ptr<QTextDocument> copiaPagina(const QTextDocument& doc) {
    auto c = copia(doc);
    const std::vector<std::pair<int, int>> lunghe = paroleTroppoLunghe(*c);
    for (auto p = lunghe.rbegin(); p != lunghe.rend(); ++p) {
        // Each piece in its own format, inside that format's span.
        QTextCursor k(c.get());
        k.setPosition(p->first + 1);
        const QTextCharFormat f = k.charFormat();
        k.setPosition(p->second);
        k.insertText(QString(fineParolaLunga), f);
        k.setPosition(p->first);
        k.insertText(QString(inizioParolaLunga), f);
    }
    return c;
}

// The page as HTML, in the font the Word file and the OpenDocument text
// name, then the browser's sans-serif where that font is missing: the
// document's own is whatever the window happens to use.
QByteArray pagina(QTextDocument& c) {
    QFont f = c.defaultFont();
    f.setFamilies({fontTesto});
    c.setDefaultFont(f);
    const QString famiglia = QStringLiteral("font-family:'%1';").arg(fontTesto);
    // A bordered table's cells are padded as the Word file's are, a cell's
    // margin on each side of its text; a picture is drawn no wider than the
    // page.
    const QString stile =
        QStringLiteral("<style type=\"text/css\">\n.%1 { overflow-wrap: anywhere; }\n"
                       "table:not([border=\"0\"]) td { padding: %2pt; }\n"
                       "img { max-width: 100%; height: auto; }\n</style>")
            .arg(classeParolaLunga)
            .arg(double(margineCella) / twipPerPunto);
    QString html = c.toHtml().replace(
        famiglia, QStringLiteral("font-family:'%1', sans-serif;").arg(fontTesto));
    // Only a word wider than its cell on the page (a long address) breaks,
    // inside it: numbers, units and every other word stay whole.
    html.replace(inizioParolaLunga, QStringLiteral("<span class=\"%1\">").arg(classeParolaLunga));
    html.replace(fineParolaLunga, QStringLiteral("</span>"));
    const qsizetype testa = html.indexOf(QStringLiteral("</head>"));
    if (testa >= 0) html.insert(testa, stile);
    return html.toUtf8();
}

// A pasted picture as a file of the page's folder, named after it (within
// what any file system takes) and unlike the names already there: the
// file's own bytes where it is a file of this computer, else the picture
// as the document holds it, in PNG. Nothing when it cannot be read.
std::optional<FileDaScrivere> immagineIncollata(const QTextDocument& doc, const QString& nome,
                                                const std::map<QString, QString>& presenti) {
    const QUrl url = doc.baseUrl().resolved(QUrl(nome));
    QString base = QFileInfo(url.path()).completeBaseName(), estensione;
    QByteArray dati;
    if (QFile f(url.toLocalFile());
        url.isLocalFile() && f.open(QIODevice::ReadOnly) && !QImageReader(&f).format().isEmpty()) {
        f.seek(0);
        dati = f.readAll();
        estensione = QFileInfo(f.fileName()).suffix().toLower();
    } else if (const QImage i = leggiImmagine(doc, nome); !i.isNull()) {
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        i.save(&b, "PNG");
        estensione = QStringLiteral("png");
    } else {
        return std::nullopt;
    }
    const auto soloSicuri = [](const QString& t, int massimo) {
        QString r;
        for (const QChar ch : t)
            if ((ch.isLetterOrNumber() && ch.unicode() < 128) || ch == u'-' || ch == u'_') r += ch;
        return r.left(massimo);
    };
    base = soloSicuri(base, 40);
    estensione = soloSicuri(estensione, 8);
    if (base.isEmpty()) base = QStringLiteral("immagine");
    if (estensione.isEmpty()) estensione = QStringLiteral("png");
    QString scelto = base + u'.' + estensione;
    const auto preso = [&presenti](const QString& n) {
        for (const auto& [_, f] : presenti)
            if (f.compare(n, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    for (int k = 2; preso(scelto); ++k)
        scelto = QStringLiteral("%1-%2.%3").arg(base).arg(k).arg(estensione);
    return FileDaScrivere{scelto, dati, true};
}

// A copy with the catalogue picture at its size in a word-processor document.
std::unique_ptr<QTextDocument> copiaConPonte(const QTextDocument& doc) {
    auto c = copia(doc);
    perOgniImmagine(*c, [](QTextImageFormat& f) {
        if (f.name() != immaginePonte) return false;
        f.setWidth(latoPonteOdt * pixelPerPunto);
        f.setHeight(latoPonteOdt * pixelPerPunto);
        return true;
    });
    return c;
}

} // namespace

namespace {

// A format to set over a stretch of the document.
struct Tratto {
    int inizio, fine;
    QTextCharFormat formato;
};

// The stretches that f gives for each fragment in a picture's format from
// inizio to before fine, set once all are found: setting one may merge fragments.
int riformatta(QTextDocument& doc, int inizio, int fine,
               const std::function<void(const QTextFragment&, std::vector<Tratto>&)>& f) {
    std::vector<Tratto> tratti;
    for (QTextBlock b = doc.findBlock(inizio); b.isValid() && b.position() < fine; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) f(it.fragment(), tratti);
    for (const Tratto& t : tratti) {
        QTextCursor c(&doc);
        c.setPosition(t.inizio);
        c.setPosition(t.fine, QTextCursor::KeepAnchor);
        c.setCharFormat(t.formato);
    }
    return int(tratti.size());
}

} // namespace

int perOgniImmagine(QTextDocument& doc, const std::function<bool(QTextImageFormat&)>& f, int inizio,
                    int fine) {
    return riformatta(doc, inizio, fine, [&](const QTextFragment& fr, std::vector<Tratto>& t) {
        QTextImageFormat formato = fr.charFormat().toImageFormat();
        if (fr.position() >= inizio && fr.position() < fine && f(formato))
            t.push_back({fr.position(), fr.position() + fr.length(), formato});
    });
}

int testoFuoriDalleImmagini(QTextDocument& doc, int inizio, int fine) {
    return riformatta(doc, inizio, fine, [&](const QTextFragment& fr, std::vector<Tratto>& tratti) {
        QTextCharFormat testo = fr.charFormat();
        testo.clearProperty(QTextFormat::ObjectType);
        for (const int p : testo.properties().keys())
            if (p >= QTextFormat::ImageName && p < QTextFormat::FullWidthSelection)
                testo.clearProperty(p);
        const QString t = fr.text();
        for (qsizetype i = 0; i < t.size();) {
            qsizetype j = i;
            while (j < t.size() && t.at(j) != QChar::ObjectReplacementCharacter)
                ++j;
            const int a = std::max(inizio, fr.position() + int(i)),
                      z = std::min(fine, fr.position() + int(j));
            if (a < z) tratti.push_back({a, z, testo});
            i = j + 1;
        }
    });
}

QStringList filtriEsportazione() {
    return {QStringLiteral("File di Word (*.docx)"),
            QStringLiteral("Documento OpenDocument (*.odt)"),
            QStringLiteral("File HTML (*.htm *.html)"), QStringLiteral("Tutti i file (*.*)")};
}

TipoEsportazione tipoDaFiltro(const QString& filtro) {
    return TipoEsportazione(filtriEsportazione().indexOf(filtro) + 1);
}

TipoEsportazione tipoEsportazione(const QString& scelto, TipoEsportazione tipo) {
    const std::pair<const char*, TipoEsportazione> estensioni[] = {
        {".docx", TipoEsportazione::docx},
        {".odt", TipoEsportazione::odt},
        {".htm", TipoEsportazione::html},
        {".html", TipoEsportazione::html}};
    for (const auto& [estensione, suo] : estensioni)
        if (scelto.endsWith(QLatin1StringView(estensione), Qt::CaseInsensitive)) return suo;
    return tipo;
}

QString nomeEsportazione(const QString& scelto, TipoEsportazione tipo) {
    if (tipoEsportazione(scelto, TipoEsportazione::nessuno) != TipoEsportazione::nessuno)
        return scelto;
    switch (tipo) {
    case TipoEsportazione::docx:
        return scelto + QStringLiteral(".docx");
    case TipoEsportazione::odt:
        return scelto + QStringLiteral(".odt");
    case TipoEsportazione::html:
        return scelto + QStringLiteral(".htm");
    default:
        return scelto;
    }
}

QString cartellaImmagini(const QString& pagina) {
    return pagina + QStringLiteral("_IMG");
}

QString esportaDocx(const QTextDocument& doc, const QString& nome) {
    QString errore;
    if (!scriviDocx(*copiaConPonte(doc), nome, &errore)) return errore;
    return {};
}

QString esportaOdt(const QTextDocument& doc, const QString& nome) {
    QString errore;
    const QByteArray odt = documentoOdt(*copiaConPonte(doc), &errore);
    return odt.isEmpty() ? errore : salvaEsportazione({{nome, odt}});
}

QString esportaHtml(const QTextDocument& doc, const QString& nome,
                    const QString& cartellaRelazione) {
    const QString cartella = cartellaImmagini(nome);
    const QFileInfo info(cartella);
    if (info.exists() && !info.isDir())
        return QStringLiteral(
                   "Il file \"%1\" occupa il nome della cartella delle immagini: la pagina non è "
                   "stata salvata.")
            .arg(nativo(cartella));
    // The pictures before the page: the page never points at pictures that are not there.
    std::vector<FileDaScrivere> file;
    std::map<QString, QString> nellaCartella; // a picture's name in the page → its file there
    for (const QString& immagine : immagini) {
        QFile origine(QDir(cartellaRelazione).filePath(immagine));
        if (!origine.open(QIODevice::ReadOnly))
            return QStringLiteral("Impossibile leggere l'immagine \"%1\".")
                .arg(nativo(origine.fileName()));
        file.push_back({QDir(cartella).filePath(immagine), origine.readAll(), true});
        nellaCartella[immagine] = immagine;
    }
    const auto c = copiaPagina(doc);
    // Pictures the user pasted go into the folder too: a page sent to
    // someone else shows them. One that cannot be read is left as it was.
    perOgniImmagine(*c, [&](QTextImageFormat& f) {
        if (nellaCartella.count(f.name())) return false;
        if (std::optional<FileDaScrivere> i = immagineIncollata(*c, f.name(), nellaCartella)) {
            nellaCartella[f.name()] = i->nome;
            i->nome = QDir(cartella).filePath(i->nome);
            file.push_back(std::move(*i));
        }
        return false;
    });
    // Links relative to the page, so that page and folder can move together.
    const QString prefisso =
        QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(cartella).fileName())) + u'/';
    perOgniImmagine(*c, [&](QTextImageFormat& f) {
        const auto trovata = nellaCartella.find(f.name());
        if (trovata == nellaCartella.end()) return false;
        f.setName(prefisso + QString::fromLatin1(QUrl::toPercentEncoding(trovata->second)));
        return true;
    });
    file.push_back({nome, pagina(*c)});
    return salvaEsportazione(file);
}

QString esportaTesto(const QTextDocument& doc, const QString& nome) {
    return salvaEsportazione({{nome, pagina(*copiaPagina(doc))}});
}

QString nomeInDomanda(int numero, const QString& fileScritto) {
    if (fileScritto.isEmpty()) return QString::number(numero);
    return u'"' + QFileInfo(fileScritto).fileName() + u'"';
}

QString domandaChiusura(const QString& nome) {
    return QStringLiteral("La relazione %1 contiene testo non esportato. Chiuderla comunque?")
        .arg(nome);
}

QString domandaUscita(const QStringList& nomi) {
    if (nomi.size() == 1)
        return QStringLiteral("La relazione %1 contiene testo non esportato. Uscire comunque?")
            .arg(nomi.front());
    QStringList elenco = nomi;
    const QString ultimo = elenco.takeLast();
    return QStringLiteral("Le relazioni %1 e %2 contengono testo non esportato. Uscire comunque?")
        .arg(elenco.join(QStringLiteral(", ")), ultimo);
}

QString salvaEsportazione(const std::vector<FileDaScrivere>& file) {
    const auto e = scriviInsieme(file);
    if (!e) return {};
    return QStringLiteral("Impossibile salvare il file \"%1\": %2. L'esportazione non è stata "
                          "eseguita e nessun "
                          "file esistente è stato modificato.")
        .arg(e->file, e->motivo);
}

} // namespace relazione
