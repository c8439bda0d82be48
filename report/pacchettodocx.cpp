#include "report/pacchettodocx.h"

#include <QXmlStreamWriter>
#include <deque>
#include <functional>
#include <tuple>
#include <zip.h>

namespace relazione::docx {

namespace {

QByteArray xml(const std::function<void(QXmlStreamWriter&)>& corpo) {
    QByteArray b;
    QXmlStreamWriter x(&b);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    corpo(x);
    x.writeEndDocument();
    return b;
}

void relazioneXml(QXmlStreamWriter& x, const QString& id, const QString& tipo, const QString& destinazione) {
    x.writeEmptyElement(QStringLiteral("Relationship"));
    x.writeAttribute(QStringLiteral("Id"), id);
    x.writeAttribute(QStringLiteral("Type"), tipo);
    x.writeAttribute(QStringLiteral("Target"), destinazione);
}

QByteArray tipiContenuto() {
    return xml([](QXmlStreamWriter& x) {
        x.writeStartElement(QStringLiteral("Types"));
        x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        for (const auto& [estensione, tipo] :
             {std::pair{"rels", "application/vnd.openxmlformats-package.relationships+xml"},
              std::pair{"xml", "application/xml"}, std::pair{"png", "image/png"}}) {
            x.writeEmptyElement(QStringLiteral("Default"));
            x.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(estensione));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tipo));
        }
        for (const auto& [parte, tipo] :
             {std::pair{"/word/document.xml",
                        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
              std::pair{"/word/styles.xml",
                        "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"}}) {
            x.writeEmptyElement(QStringLiteral("Override"));
            x.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(parte));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tipo));
        }
        x.writeEndElement();
    });
}

QByteArray relazioniPacchetto() {
    return xml([](QXmlStreamWriter& x) {
        x.writeStartElement(QStringLiteral("Relationships"));
        x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        relazioneXml(x, QStringLiteral("rId1"), nsR + QStringLiteral("/officeDocument"),
                     QStringLiteral("word/document.xml"));
        x.writeEndElement();
    });
}

QByteArray relazioniDocumento(const std::vector<Immagine>& immagini) {
    return xml([&immagini](QXmlStreamWriter& x) {
        x.writeStartElement(QStringLiteral("Relationships"));
        x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        relazioneXml(x, QStringLiteral("rIdStili"), nsR + QStringLiteral("/styles"), QStringLiteral("styles.xml"));
        for (const Immagine& i : immagini)
            relazioneXml(x, i.id, nsR + QStringLiteral("/image"), i.parte);
        x.writeEndElement();
    });
}

// Arial at the report's size, paragraphs without spacing of their own, and
// the headings Word lists as such.
QByteArray stili() {
    return xml([](QXmlStreamWriter& x) {
        const auto val = [&x](const QString& elemento, const QString& v) {
            x.writeEmptyElement(elemento);
            x.writeAttribute(QStringLiteral("w:val"), v);
        };
        x.writeStartElement(QStringLiteral("w:styles"));
        x.writeAttribute(QStringLiteral("xmlns:w"), nsW);
        x.writeStartElement(QStringLiteral("w:docDefaults"));
        x.writeStartElement(QStringLiteral("w:rPrDefault"));
        x.writeStartElement(QStringLiteral("w:rPr"));
        x.writeEmptyElement(QStringLiteral("w:rFonts"));
        for (const char* a : {"w:ascii", "w:hAnsi", "w:cs", "w:eastAsia"})
            x.writeAttribute(QString::fromLatin1(a), QStringLiteral("Arial"));
        val(QStringLiteral("w:sz"), QString::number(int(puntiBase * 2)));
        val(QStringLiteral("w:szCs"), QString::number(int(puntiBase * 2)));
        val(QStringLiteral("w:lang"), QStringLiteral("it-IT"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("w:pPrDefault"));
        x.writeStartElement(QStringLiteral("w:pPr"));
        x.writeEmptyElement(QStringLiteral("w:spacing"));
        x.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("w:line"), QStringLiteral("240"));
        x.writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement(); // docDefaults

        // The defaults of paragraphs and of tables, with nothing of their own.
        for (const auto& [tipo, id, nome] :
             {std::tuple{"paragraph", "Normal", "Normal"}, std::tuple{"table", "TableNormal", "Normal Table"}}) {
            x.writeStartElement(QStringLiteral("w:style"));
            x.writeAttribute(QStringLiteral("w:type"), QString::fromLatin1(tipo));
            x.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
            x.writeAttribute(QStringLiteral("w:styleId"), QString::fromLatin1(id));
            val(QStringLiteral("w:name"), QString::fromLatin1(nome));
            x.writeEndElement();
        }
        for (int livello = 1; livello <= 6; ++livello) {
            x.writeStartElement(QStringLiteral("w:style"));
            x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
            x.writeAttribute(QStringLiteral("w:styleId"), QStringLiteral("Heading%1").arg(livello));
            val(QStringLiteral("w:name"), QStringLiteral("heading %1").arg(livello));
            val(QStringLiteral("w:basedOn"), QStringLiteral("Normal"));
            val(QStringLiteral("w:next"), QStringLiteral("Normal"));
            val(QStringLiteral("w:uiPriority"), QString::number(9));
            x.writeEmptyElement(QStringLiteral("w:qFormat"));
            x.writeStartElement(QStringLiteral("w:pPr"));
            x.writeEmptyElement(QStringLiteral("w:keepNext"));
            val(QStringLiteral("w:outlineLvl"), QString::number(livello - 1));
            x.writeEndElement();
            x.writeStartElement(QStringLiteral("w:rPr"));
            x.writeEmptyElement(QStringLiteral("w:b"));
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement(); // styles
    });
}

// libzip writes the archive into memory; its message, when it fails.
class Archivio {
public:
    Archivio() {
        zip_error_t e;
        zip_error_init(&e);
        sorgente = zip_source_buffer_create(nullptr, 0, 0, &e);
        if (sorgente)
            za = zip_open_from_source(sorgente, ZIP_TRUNCATE, &e);
        if (!za) {
            errore = QString::fromUtf8(zip_error_strerror(&e));
            if (sorgente)
                zip_source_free(sorgente);
            sorgente = nullptr;
        } else {
            zip_source_keep(sorgente); // read back after zip_close
        }
        zip_error_fini(&e);
    }
    ~Archivio() {
        if (za)
            zip_discard(za);
        if (sorgente)
            zip_source_free(sorgente);
    }
    Archivio(const Archivio&) = delete;
    Archivio& operator=(const Archivio&) = delete;

    bool aggiungi(const QString& nome, const QByteArray& dati) {
        if (!za)
            return false;
        dati_.push_back(dati); // libzip reads it at zip_close
        const QByteArray& d = dati_.back();
        zip_source_t* s = zip_source_buffer(za, d.constData(), zip_uint64_t(d.size()), 0);
        if (!s || zip_file_add(za, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (s)
                zip_source_free(s);
            errore = QString::fromUtf8(zip_strerror(za));
            return false;
        }
        return true;
    }

    // The archive's bytes; empty, with errore, on failure.
    QByteArray chiudi() {
        if (!za)
            return {};
        if (zip_close(za) < 0) {
            errore = QString::fromUtf8(zip_strerror(za));
            return {};
        }
        za = nullptr;
        QByteArray out;
        if (zip_source_open(sorgente) < 0) {
            errore = QString::fromUtf8(zip_error_strerror(zip_source_error(sorgente)));
            return {};
        }
        zip_source_seek(sorgente, 0, SEEK_END);
        const zip_int64_t misura = zip_source_tell(sorgente);
        zip_source_seek(sorgente, 0, SEEK_SET);
        if (misura > 0) {
            out.resize(qsizetype(misura));
            if (zip_source_read(sorgente, out.data(), zip_uint64_t(misura)) != misura) {
                errore = QString::fromUtf8(zip_error_strerror(zip_source_error(sorgente)));
                out.clear();
            }
        }
        zip_source_close(sorgente);
        return out;
    }

    QString errore;

private:
    zip_source_t* sorgente = nullptr;
    zip_t* za = nullptr;
    std::deque<QByteArray> dati_;
};

} // namespace

void vuoto(QXmlStreamWriter& x, const QString& nome, std::initializer_list<std::pair<QString, QString>> attributi) {
    x.writeEmptyElement(nome);
    for (const auto& [a, v] : attributi)
        x.writeAttribute(a, v);
}

QByteArray pacchetto(const QByteArray& documento, const std::vector<Immagine>& immagini, QString* errore) {
    Archivio a;
    bool ok = a.aggiungi(QStringLiteral("[Content_Types].xml"), tipiContenuto()) &&
              a.aggiungi(QStringLiteral("_rels/.rels"), relazioniPacchetto()) &&
              a.aggiungi(QStringLiteral("word/document.xml"), documento) &&
              a.aggiungi(QStringLiteral("word/styles.xml"), stili()) &&
              a.aggiungi(QStringLiteral("word/_rels/document.xml.rels"), relazioniDocumento(immagini));
    for (const Immagine& i : immagini)
        ok = ok && a.aggiungi(QStringLiteral("word/") + i.parte, i.png);
    const QByteArray zip = ok ? a.chiudi() : QByteArray();
    if (zip.isEmpty() && errore)
        *errore = a.errore;
    return zip;
}

} // namespace relazione::docx
