// The report window in the whole program: what a corner report says, that it
// is the calculation shown and nothing newer, its folder, printing and export.

#include "tests/programma.h"
#include "tests/report/discopieno.h"
#include "tests/report/pacchetto.h"
#include "tests/report/relazioneprova.h"

#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "app/mappa.h"
#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "bridges/window/frmw.h"
#include "bridges/window/frmwris.h"
#include "bridges/window/registrazione.h"
#include "core/disegnoponti.h"
#include "core/esiti.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>

using namespace modVeltrane;
using relazione::TipoEsportazione;

namespace {

using relazioneProva::riga;
using relazioneProva::valore;

QString verde(const QString& t) {
    return QStringLiteral("<font color='#008000'>") + t + QStringLiteral("</font>");
}

QString rosso(const QString& t) {
    return QStringLiteral("<font color='#FF0000'>") + t + QStringLiteral("</font>");
}

// The names of the pictures of a document, in order.
QStringList immagini(const QTextDocument& doc) {
    QStringList nomi;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                nomi << it.fragment().charFormat().toImageFormat().name();
    return nomi;
}

// The size of every file under a folder, the largest first.
QList<qint64> misure(const QString& cartella) {
    QList<qint64> m;
    for (const auto& [nome, dati] : contenuto(cartella))
        if (dati != "<cartella>") m << dati.size();
    std::sort(m.rbegin(), m.rend());
    return m;
}

QString leggiFile(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A Word document's body as read back: its paragraphs' texts (a line break
// as '\n') and every run's text with its colour; empty when not well-formed.
struct CorpoWord {
    QStringList paragrafi;
    QList<std::pair<QString, QString>> colori; // text, "RRGGBB" or empty
    QStringList immagini;                      // r:embed of each picture, in order
    QStringList estensioni;                    // "cx cy" of each picture, EMU
    bool valido = false;
};

CorpoWord leggiCorpo(const QByteArray& xml) {
    CorpoWord c;
    QXmlStreamReader r(xml);
    QString paragrafo, corsa, colore;
    while (!r.atEnd()) {
        r.readNext();
        const auto n = r.qualifiedName();
        if (r.isStartElement()) {
            if (n == u"w:p")
                paragrafo.clear();
            else if (n == u"w:r")
                corsa.clear(), colore.clear();
            else if (n == u"w:color")
                colore = r.attributes().value(QStringLiteral("w:val")).toString();
            else if (n == u"w:t")
                corsa += r.readElementText();
            else if (n == u"w:br")
                corsa += u'\n';
            else if (n == u"a:blip")
                c.immagini << r.attributes().value(QStringLiteral("r:embed")).toString();
            else if (n == u"wp:extent")
                c.estensioni << r.attributes().value(QStringLiteral("cx")).toString() + u' ' +
                                    r.attributes().value(QStringLiteral("cy")).toString();
        } else if (r.isEndElement()) {
            if (n == u"w:r") {
                paragrafo += corsa;
                if (!corsa.isEmpty()) c.colori.append({corsa, colore});
            } else if (n == u"w:p") {
                c.paragrafi << paragrafo;
            }
        }
    }
    c.valido = !r.hasError();
    return c;
}

// Every paragraph of a document, in order.
QStringList paragrafi(const QTextDocument& doc) {
    QStringList t;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        t << b.text();
    return t;
}

// The paragraphs of an OpenDocument text's content.xml, in order; empty when not well-formed.
QStringList paragrafiOdt(const QByteArray& xml) {
    QStringList t;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.qualifiedName() == u"text:p")
            t << r.readElementText(QXmlStreamReader::IncludeChildElements);
    return r.hasError() ? QStringList() : t;
}

// The shading of every paragraph of a Word body that has one: its text and its colour.
QList<std::pair<QString, QString>> sfondiWord(const QByteArray& xml) {
    QList<std::pair<QString, QString>> sfondi;
    QXmlStreamReader r(xml);
    QString testo, colore;
    bool inProprieta = false;
    while (!r.atEnd()) {
        r.readNext();
        const auto n = r.qualifiedName();
        if (r.isStartElement() && n == u"w:p")
            testo.clear(), colore.clear();
        else if (r.isStartElement() && n == u"w:pPr")
            inProprieta = true;
        else if (r.isEndElement() && n == u"w:pPr")
            inProprieta = false;
        else if (r.isStartElement() && n == u"w:shd" && inProprieta)
            colore = r.attributes().value(QStringLiteral("w:fill")).toString();
        else if (r.isStartElement() && n == u"w:t")
            testo += r.readElementText();
        else if (r.isEndElement() && n == u"w:p" && !colore.isEmpty())
            sfondi.append({testo, colore});
    }
    return sfondi;
}

// Whether the paragraphs hold these texts one after the other.
bool inSequenza(const QStringList& tutti, const QStringList& cercati) {
    for (qsizetype i = 0; i + cercati.size() <= tutti.size(); ++i)
        if (tutti.mid(i, cercati.size()) == cercati) return true;
    return false;
}

// Whether every part of a package that is XML is well-formed; the name of the first that is not.
QString partiMalformate(const std::map<QString, QByteArray>& voci) {
    for (const auto& [nome, dati] : voci)
        if (nome.endsWith(".xml") || nome.endsWith(".rels")) {
            QXmlStreamReader r(dati);
            while (!r.atEnd())
                r.readNext();
            if (r.hasError()) return nome + ": " + r.errorString();
        }
    return voci.empty() ? QStringLiteral("no package") : QString();
}

// The texts of a document's paragraphs that hold text, as a reader sees them.
QStringList paragrafiConTesto(const QStringList& paragrafi) {
    QStringList out;
    for (QString t : paragrafi) {
        t.remove(QChar::ObjectReplacementCharacter);
        t.replace(QChar::LineSeparator, u'\n');
        if (!t.trimmed().isEmpty()) out << t;
    }
    return out;
}

} // namespace

class TestRelazione : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base;   // the windows' folders
    QTemporaryDir uscita; // the exports
    frmC* dati = nullptr;
    frmCris* ris = nullptr;
    frmHTMReport::SceltaFile scelta;
    bool risposta = false;
    int domande = 0;

    // Corner variant v from the catalogue, computed with the form's defaults at −5 °C outside.
    void calcola(int v) {
        p.scegli(categoria::C, v);
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
    }
    // Back to the results form as the user goes: the strip, then "Avanti".
    void tornaAiRisultati() {
        p.finestra()->lblCalcolo_Click();
        dati->cmdAvanti->click();
        QVERIFY(ris->isVisible());
    }
    QList<frmHTMReport*> relazioni() const {
        QList<frmHTMReport*> r;
        if (!p.finestra()) return r;
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            if (auto* f = qobject_cast<frmHTMReport*>(sw->widget())) r << f;
        return r;
    }
    // "Visualizza relazione" on the results form: the window it opened.
    frmHTMReport* apri() {
        const auto prima = relazioni();
        ris->cmdRel->click();
        const auto dopo = relazioni();
        for (frmHTMReport* f : dopo)
            if (!prima.contains(f)) return f;
        return nullptr;
    }
    // Two reports of one C1 calculation, the second asked from the results form again.
    void dueRelazioni(frmHTMReport*& a, frmHTMReport*& b) {
        calcola(1);
        a = apri();
        tornaAiRisultati();
        b = apri();
    }
    static QString html(const frmHTMReport* f) {
        return leggiFile(QDir(f->cartella()).filePath("rep.htm"));
    }
    void chiudiRelazioni() {
        for (frmHTMReport* f : relazioni())
            f->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString esporta(frmHTMReport* f, const QString& nome, TipoEsportazione tipo) {
        scelta = {QDir(uscita.path()).filePath(nome), tipo};
        f->cmdSalva->click();
        return scelta.nome;
    }
    // The folder of the case running, under the exports.
    QString cartellaDelCaso() const {
        const QString c = QDir(uscita.path()).filePath(QTest::currentDataTag());
        return QDir().mkpath(c) ? c : QString();
    }
    // A column of the results form's legend: its heading and its 25 steps.
    QStringList legenda(int colonna) const {
        QStringList t;
        for (int i = 0; i <= esiti::righeLegenda; ++i)
            t << ris->grdLeg->textMatrix(i, colonna);
        return t;
    }
    // The paragraphs of a report with a comment typed at its end, as each
    // export gives them back, and what is wrong with an export's files.
    struct Riletti {
        QStringList word, odt, html;
        QStringList errori;
    };
    Riletti esportaConCommento(const QString& commento) {
        Riletti r;
        calcola(1);
        frmHTMReport* f = apri();
        if (!f) return {{}, {}, {}, {"no report"}};
        f->HTMrep->moveCursor(QTextCursor::End);
        f->HTMrep->insertPlainText(commento);
        const auto word = pacchetto::voci(esporta(f, "commento", TipoEsportazione::docx) + ".docx");
        const auto odt = pacchetto::voci(esporta(f, "commento", TipoEsportazione::odt) + ".odt");
        const QString pagina = esporta(f, "commento", TipoEsportazione::html) + ".htm";
        r.errori << p.avvisi;
        for (const auto& voci : {word, odt})
            if (const QString e = partiMalformate(voci); !e.isEmpty()) r.errori << e;
        if (r.errori.isEmpty()) {
            r.word = paragrafiConTesto(leggiCorpo(word.at("word/document.xml")).paragrafi);
            r.odt = paragrafiConTesto(paragrafiOdt(odt.at("content.xml")));
        }
        QFile file(pagina);
        const QByteArray byte = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString testo = utf8.decode(byte);
        if (byte.isEmpty() || utf8.hasError()) r.errori << "the page is not UTF-8 text";
        for (QChar c : testo)
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                r.errori
                    << QStringLiteral("the page holds U+%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        QTextDocument letto;
        letto.setHtml(testo);
        r.html = paragrafiConTesto(paragrafi(letto));
        return r;
    }

    // The real save dialog once it shows: passo works its name box and type
    // box, then the dialog is accepted; its own question before it replaces a
    // file is answered Yes and counted in *sostituzioni (when given).
    void nelDialogoSalva(std::function<void(QFileDialog&, QLineEdit&, QComboBox&)> passo,
                         int* sostituzioni = nullptr) {
        QTimer::singleShot(0, this, [passo, sostituzioni] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            auto* nome = d->findChild<QLineEdit*>("fileNameEdit");
            auto* tipi = d->findChild<QComboBox*>("fileTypeCombo");
            if (!nome || !tipi) return d->reject();
            passo(*d, *nome, *tipi);
            QTimer::singleShot(0, d, [sostituzioni] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    if (sostituzioni) ++*sostituzioni;
                    box->button(QMessageBox::Yes)->click();
                }
            });
            QMetaObject::invokeMethod(d, "accept");
        });
    }
    static void scegliTipo(QComboBox& tipi, TipoEsportazione tipo) {
        tipi.setCurrentIndex(int(tipo) - 1);
        emit tipi.activated(int(tipo) - 1);
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
        frmHTMReport::dialogoSalva = [this](QWidget*, const QString&, const QStringList&,
                                            TipoEsportazione) { return scelta; };
        impostaGestoreDomande([this](const QString& testo, const QString&) {
            ++domande;
            [&] { QCOMPARE(testo, relazione::domandaTuttiIFile); }();
            return risposta;
        });
        dati = angolo::formDati();
        ris = angolo::formRisultati();
    }
    void init() { p.avvisi.clear(); }
    void cleanup() { chiudiRelazioni(); }

    // C1 in zone E with the form's defaults: every number of the calculation shown.
    void cornerReport() {
        calcola(1);
        const int numero = nReport + 1;
        frmHTMReport* f = apri();
        QVERIFY2(f, qPrintable(p.avvisi.join('\n')));
        QVERIFY(p.avvisi.isEmpty());
        QCOMPARE(f->numRelazione(), numero);
        QCOMPARE(nReport, numero);
        QCOMPARE(f->windowTitle(), QStringLiteral("Relazione %1").arg(numero));
        QVERIFY(f->isVisible());
        QVERIFY(!f->parentWidget()->isMaximized());
        QVERIFY(!ris->isVisible());
        // Shown at its own size, with no empty frame of a hidden form behind it.
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            QVERIFY2(!sw->isVisible() || !sw->widget()->isHidden(),
                     sw->widget()->metaObject()->className());
        const QString h = html(f);
        QVERIFY(h.contains("<h2>Tipo di ponte: <br /> Angolo</h2>"));
        QVERIFY(riga(h, "1 - Muratura").contains("<td></td><td>0,8</td><td>0,2</td>"));
        QVERIFY(riga(h, "2 - Isolante ").contains("<td></td><td>0,04</td><td>0,1</td>"));
        QVERIFY(riga(h, "Temperatura esterna ").contains(valore("-5")));
        QVERIFY(riga(h, "Temperatura interna ").contains(valore("20")));
        QVERIFY(riga(h, "Umidit&agrave; relativa interna ").contains(valore("65")));
        QVERIFY(riga(h, "Temperatura minima superficiale<br />per non avere condensa ")
                    .contains(valore("16,69")));
        const QString tsi = riga(h, "Temperatura minima della <br />superficie interna ");
        QVERIFY(tsi.contains(valore("17,49")));
        QVERIFY(tsi.contains(verde("Struttura regolamentare")));
        QVERIFY(riga(h, "Trasmittanza limite").contains(valore("0,370")));
        const QString sezione = riga(h, "Trasmittanza sezione corrente");
        QVERIFY(sezione.contains(valore("0,342")));
        QVERIFY(sezione.contains(verde("Limite verificato")));
        const QString media = riga(h, "Trasmittanza media");
        QVERIFY(media.contains(valore("0,311")));
        QVERIFY(media.contains(verde("Limite verificato")));
        QVERIFY(riga(h, "Flusso totale ").contains(valore("20,21")));
        QVERIFY(riga(h, "Trasmittanza lineare interna ").contains(valore("0,124")));
        QVERIFY(riga(h, "Trasmittanza lineare esterna ").contains(valore("-0,082")));
        // The view shows that document, its three pictures in order, each found.
        QTextDocument* doc = f->HTMrep->document();
        QVERIFY(doc->toPlainText().contains("Struttura regolamentare"));
        QCOMPARE(immagini(*doc), (QStringList{"ponte.png", "temper.png", "flusso.png"}));
        const QSize misure[] = {{disegnoPonti::latoImmagine, disegnoPonti::latoImmagine},
                                ris->picRis->immagine().size(),
                                ris->picQ->immagine().size()};
        // Printing lays out a copy of the document: the copy has the pictures too.
        const std::unique_ptr<QTextDocument> copia(doc->clone());
        for (QTextDocument* d : {doc, copia.get()})
            for (int k = 0; k < 3; ++k) {
                const QImage i = d->resource(QTextDocument::ImageResource, QUrl(immagini(*d)[k]))
                                     .value<QImage>();
                QCOMPARE(i.size(), misure[k]);
            }
        QVERIFY(!f->HTMrep->isReadOnly());
    }

    void lightStructureFailsBothChecks() {
        calcola(4);
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString h = html(f);
        QVERIFY(riga(h, "1 - Struttura leggera").contains("<td>0,12</td><td>0,3</td>"));
        const QString tsi = riga(h, "Temperatura minima della <br />superficie interna ");
        QVERIFY2(tsi.contains(valore("16,60")), qPrintable(tsi));
        QVERIFY(tsi.contains(rosso("Struttura non regolamentare")));
        const QString sezione = riga(h, "Trasmittanza sezione corrente");
        QVERIFY(sezione.contains(valore("0,375")));
        QVERIFY(sezione.contains(rosso("Limite non verificato")));
    }

    // After "Modifica dati" and edits without a new "Calcola", the report is
    // still the calculation shown; the catalogue's globals do not count either.
    void reportIsTheCalculationShown() {
        calcola(1);
        ris->cmdDati->click();
        QVERIFY(dati->isVisible());
        dati->strati[0].txtMat->setText("Mattone pieno");
        dati->strati[0].txtLambda->setText("0.5");
        dati->strati[1].txtSpess->setText("0.2");
        dati->txtTe->setText("-10");
        categoriaPonte = 0;
        variantePonte = 3;
        dati->cmdAvanti->click();
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString h = html(f);
        QVERIFY(h.contains("<br /> Angolo</h2>"));
        QVERIFY(riga(h, "1 - Muratura").contains("<td></td><td>0,8</td><td>0,2</td>"));
        QVERIFY(riga(h, "2 - Isolante ").contains("<td>0,04</td><td>0,1</td>"));
        QVERIFY(!h.contains("Mattone pieno"));
        QVERIFY(riga(h, "Temperatura esterna ").contains(valore("-5")));
        QVERIFY(riga(h, "Trasmittanza sezione corrente").contains(valore("0,342")));
        // The maps' legend of that calculation too: its usual scale, not one reaching -10.
        const QStringList mostrati = paragrafi(*f->HTMrep->document());
        QVERIFY(inSequenza(mostrati, legenda(0)));
        QCOMPARE(legenda(0).last(), QStringLiteral("-5"));
        categoriaPonte = categoria::C;
        dati->strati[0].txtLambda->setText("0.8");
        dati->strati[1].txtSpess->setText("0.1");
        dati->txtTe->setText("-5");
    }

    // Each map carries its legend, as the results form shows it, in the
    // window (and so in print) and in every export: at -15 °C outside the
    // temperature scale runs from 20 down to -15.
    void mapsCarryTheirLegend() {
        p.scegli(categoria::C, 1);
        dati->txtTe->setText("-15");
        dati->cmdCalc->click();
        QVERIFY(ris->isVisible());
        const QStringList temperature = legenda(0), flussi = legenda(1);
        QCOMPARE(temperature.first(), esiti::titoloLegendaTemperatura);
        QCOMPARE(temperature.at(1), QStringLiteral("20"));
        QCOMPARE(temperature.last(), QStringLiteral("-15"));
        QCOMPARE(flussi.first(), esiti::titoloLegendaFlusso);
        QCOMPARE(flussi.last(), QStringLiteral("0"));
        frmHTMReport* f = apri();
        QVERIFY(f);
        dati->txtTe->setText("-5");

        // The window: both legends, each step on its colour, the temperature one first.
        QTextDocument* doc = f->HTMrep->document();
        const QStringList mostrati = paragrafi(*doc);
        QVERIFY(inSequenza(mostrati, temperature));
        QVERIFY(inSequenza(mostrati, flussi));
        QVERIFY(mostrati.indexOf(temperature.first()) < mostrati.indexOf(flussi.first()));
        QTextBlock b = doc->findBlockByNumber(int(mostrati.indexOf(temperature.first())));
        for (int i = 1; i <= esiti::righeLegenda; ++i) {
            b = b.next();
            const QTextTableCell cella =
                qobject_cast<QTextTable*>(doc->frameAt(b.position()))->cellAt(b.position());
            QCOMPARE(cella.format().background().color(), esiti::coloreLegenda(i));
            QCOMPARE(b.begin().fragment().charFormat().foreground().color(),
                     esiti::coloreTestoLegenda(i));
        }

        // The Word document: the same steps, each paragraph shaded in its colour.
        const QString word = esporta(f, "legenda", TipoEsportazione::docx) + ".docx";
        const QByteArray corpo = pacchetto::voci(word).at("word/document.xml");
        const QStringList scritti = paragrafiConTesto(leggiCorpo(corpo).paragrafi);
        QVERIFY(inSequenza(scritti, temperature));
        QVERIFY(inSequenza(scritti, flussi));
        const auto sfondi = sfondiWord(corpo);
        for (int i = 1; i <= esiti::righeLegenda; ++i)
            for (const QStringList* colonna : {&temperature, &flussi})
                QVERIFY(sfondi.contains(
                    std::pair{colonna->at(i), esiti::coloreLegenda(i).name().mid(1).toUpper()}));

        // The OpenDocument text and the HTML page.
        const QString odt = esporta(f, "legenda", TipoEsportazione::odt) + ".odt";
        const QStringList aperti = paragrafiOdt(pacchetto::voci(odt).at("content.xml"));
        QVERIFY(inSequenza(aperti, temperature));
        QVERIFY(inSequenza(aperti, flussi));
        QTextDocument pagina;
        pagina.setHtml(leggiFile(esporta(f, "legenda", TipoEsportazione::html) + ".htm"));
        QVERIFY(inSequenza(paragrafi(pagina), temperature));
        QVERIFY(inSequenza(paragrafi(pagina), flussi));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // A comment reaches every export as typed, except for the characters XML
    // cannot carry (a paste can bring them), which every export leaves out:
    // every XML part of each package stays well-formed and the page UTF-8
    // text. A pair of surrogates is one character: the low half of U+22029
    // is no paragraph separator, nor that of U+2000A a line feed.
    void commentInEveryExport_data() {
        QTest::addColumn<QString>("commento");
        QTest::addColumn<QString>("atteso");
        QString commento = QStringLiteral("Incollato:"), resto = commento;
        QList<char16_t> esclusi{0xB, 0xC, 0xD800, 0xDFFF};
        for (char16_t c = 0x1; c <= 0x1F; ++c)
            if (c != 0x9 && c != 0xA && c != 0xB && c != 0xC && c != 0xD) esclusi << c;
        for (char16_t c : esclusi) {
            commento += QChar(c) + QStringLiteral("%1;").arg(int(c), 0, 16);
            resto += QStringLiteral("%1;").arg(int(c), 0, 16);
        }
        QTest::newRow("characters XML cannot carry") << commento << resto;
        const QString oltre =
            QString::fromUcs4(U"Ideogrammi \U0002000A e \U00022029, un sorriso \U0001F600, fine");
        QTest::newRow("characters beyond the first plane") << oltre << oltre;
    }
    void commentInEveryExport() {
        QFETCH(QString, commento);
        QFETCH(QString, atteso);
        const Riletti r = esportaConCommento(commento);
        QVERIFY2(r.errori.isEmpty(), qPrintable(r.errori.join('\n')));
        for (const QStringList* paragrafi : {&r.word, &r.odt, &r.html})
            QVERIFY2(!paragrafi->isEmpty() && paragrafi->last().endsWith(atteso),
                     qPrintable(paragrafi->value(paragrafi->size() - 1)));
    }

    void meanUNotComputedPrintsNd_data() {
        QTest::addColumn<QString>("lunghezza");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
        QTest::newRow("not a number") << "abc";
    }
    void meanUNotComputedPrintsNd() {
        QFETCH(QString, lunghezza);
        calcola(1);
        ris->txtLpar->setText(lunghezza);
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString media = riga(html(f), "Trasmittanza media");
        QVERIFY(media.contains(valore("n.d.")));
        QVERIFY(!media.contains("Limite"));
        ris->txtLpar->setText("2");
    }

    void humidityAsTheFormHoldsIt_data() {
        QTest::addColumn<QString>("umidita");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("verifica");
        QTest::newRow("57") << "57"
                            << "57" << true;
        QTest::newRow("zero") << "0"
                              << "n.d." << false;
        QTest::newRow("empty") << ""
                               << "n.d." << false;
    }
    void humidityAsTheFormHoldsIt() {
        QFETCH(QString, umidita);
        QFETCH(QString, testo);
        QFETCH(bool, verifica);
        calcola(1);
        ris->txtUR->setText(umidita);
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString h = html(f);
        QVERIFY(riga(h, "Umidit&agrave; relativa interna ").contains(valore(testo)));
        const QString tsi = riga(h, "Temperatura minima della <br />superficie interna ");
        QCOMPARE(tsi.contains("Struttura"), verifica);
        // The lowest surface temperature whenever it was computed.
        QVERIFY(tsi.contains(valore(relazione::testoFisso(ris->mostrato()->elFin.TsiProg(), 2))));
        if (!verifica) {
            QVERIFY(riga(h, "Temperatura minima superficiale<br />per non avere condensa ")
                        .contains(valore("n.d.")));
        }
        ris->txtUR->setText("65");
    }

    // Names as typed, whatever characters they hold, and nothing more.
    void materialNamesAsTyped() {
        p.scegli(categoria::C, 2);
        dati->txtTe->setText("-5");
        const QString nomi[] = {"Laterizio <forato> & malta", "Lana di roccia – λ dichiarata à",
                                "</td></table><b>x"};
        for (int k = 0; k < 3; ++k)
            dati->strati[std::size_t(k)].txtMat->setText(nomi[k]);
        dati->cmdCalc->click();
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString h = html(f);
        for (const QString& n : nomi)
            QVERIFY(h.contains(n.toHtmlEscaped()));
        QCOMPARE(h.count("<table"), h.count("</table>"));
        const QString testo = f->HTMrep->document()->toPlainText();
        for (const QString& n : nomi)
            QVERIFY(testo.contains(n));
        QCOMPARE(immagini(*f->HTMrep->document()).size(), 3);
    }

    // Each window has its own folder; closing one removes only what it wrote.
    void windowsHaveTheirOwnFolders() {
        frmHTMReport *a = nullptr, *b = nullptr;
        dueRelazioni(a, b);
        QVERIFY(a && b);
        QCOMPARE(b->numRelazione(), a->numRelazione() + 1);
        const QString ca = a->cartella(), cb = b->cartella();
        QVERIFY(ca != cb);
        QVERIFY(ca.startsWith(base.path()) && cb.startsWith(base.path()));
        const QStringList attesi{"flusso.png", "ponte.png", "rep.htm", "temper.png"};
        QCOMPARE(QDir(ca).entryList(QDir::Files, QDir::Name), attesi);
        QCOMPARE(QDir(cb).entryList(QDir::Files, QDir::Name), attesi);
        QFile estraneo(QDir(ca).filePath("nota.txt"));
        QVERIFY(estraneo.open(QIODevice::WriteOnly));
        estraneo.write("dell'utente");
        estraneo.close();
        // A report window brought to the front is shown at its own size.
        auto* sa = qobject_cast<QMdiSubWindow*>(a->parentWidget());
        auto* sb = qobject_cast<QMdiSubWindow*>(b->parentWidget());
        sb->showMaximized();
        p.finestra()->area()->setActiveSubWindow(sa);
        QVERIFY(!sa->isMaximized() && !sb->isMaximized());
        QVERIFY(sa->isVisible() && sb->isVisible());

        a->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QDir(ca).entryList(QDir::Files), QStringList{"nota.txt"});
        QCOMPARE(QDir(cb).entryList(QDir::Files, QDir::Name), attesi);
        b->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QDir(cb).exists());
        QVERIFY(QFile::remove(estraneo.fileName()));
    }

    // Closing the last report in view brings back the results it came from;
    // with another report still open, that one stays in front.
    void closingAReportBringsBackItsResults() {
        frmHTMReport *a = nullptr, *b = nullptr;
        dueRelazioni(a, b);
        QVERIFY(a && b && !ris->isVisible());
        a->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
        QVERIFY(!ris->isVisible());
        QVERIFY(b->isVisible());
        b->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(ris->isVisible());
        QCOMPARE(ris->mostrato()->variante(), 1);
    }

    // Neither the next bridge's forms nor a report in front bring back the
    // forms of another bridge that the navigation put out of view.
    void otherFormsStayOutOfView() {
        p.scegli(categoria::W, 1);
        FrmInput* finestra = serramento::formDati();
        finestra->cmdCalc->click();
        FrmRisultati* altri = serramento::formRisultati();
        QVERIFY(altri->isVisible());
        p.finestra()->lblCat_Click();
        QVERIFY(!altri->isVisible());
        calcola(1);
        QVERIFY(!altri->isVisible());
        QVERIFY(apri());
        QVERIFY(!altri->isVisible());
        QVERIFY(!finestra->isVisible());
        QVERIFY(!ris->isVisible());
    }

    // A folder that cannot be made: a message naming it, no window, no number used.
    void unwritableFolderOpensNoWindow() {
        calcola(1);
        QFile ostacolo(QDir(base.path()).filePath("ostacolo"));
        QVERIFY(ostacolo.open(QIODevice::WriteOnly));
        ostacolo.close();
        frmHTMReport::cartellaBase = ostacolo.fileName() + "/sotto";
        const int prima = nReport;
        QVERIFY(!apri());
        frmHTMReport::cartellaBase = base.path();
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY(p.avvisi[0].contains(QDir::toNativeSeparators(ostacolo.fileName() + "/sotto")));
        QCOMPARE(nReport, prima);
        QVERIFY(ris->isVisible());
    }

    // A disk that refuses writes after a few bytes: no window, a message
    // naming the file that failed and why, no number used, nothing left.
    void reportOnAFullDiskOpensNoWindow_data() {
        QTest::addColumn<qint64>("limite"); // bytes a file may hold; -1: one less than the largest
        QTest::newRow("nothing") << qint64(0);
        QTest::newRow("a few bytes") << qint64(16);
        QTest::newRow("all but the largest file") << qint64(-1);
    }
    void reportOnAFullDiskOpensNoWindow() {
        QFETCH(qint64, limite);
        calcola(1);
        // This calculation's report files, in the order written, and the first one over the limit.
        const QStringList nomi{"ponte.png", "temper.png", "flusso.png", "rep.htm"};
        frmHTMReport* prova = apri();
        QVERIFY(prova);
        if (limite < 0) limite = misure(prova->cartella()).constFirst() - 1;
        QString fallito;
        for (const QString& n : nomi)
            if (fallito.isEmpty() && QFileInfo(QDir(prova->cartella()).filePath(n)).size() > limite)
                fallito = n;
        chiudiRelazioni();
        tornaAiRisultati();
        const auto prima = contenuto(base.path());
        const int numero = nReport;
        {
            LimiteFile l{rlim_t(limite)};
            QVERIFY(l.attivo);
            QVERIFY(!apri());
        }
        QCOMPARE(p.avvisi.size(), 1);
        // Told of the document, a picture that failed named in the reason.
        const QRegularExpression atteso(
            QStringLiteral("/rep\\.htm\" della relazione: il file supera la dimensione massima "
                           "consentita%1\\. La relazione non è stata aperta\\.")
                .arg(fallito == nomi.back() ? QString()
                                            : QStringLiteral(" \\(nello scrivere \"[^\"]*/%1\"\\)")
                                                  .arg(QRegularExpression::escape(fallito))));
        QVERIFY2(atteso.match(p.avvisi[0]).hasMatch(), qPrintable(p.avvisi[0]));
        QCOMPARE(nReport, numero);
        QCOMPARE(contenuto(base.path()), prima);
        QVERIFY(ris->isVisible());
        frmHTMReport* f = apri();
        QVERIFY(f);
        QCOMPARE(f->numRelazione(), numero + 1);
    }

    // Every kind of export on a disk that refuses writes: a message naming
    // the file and why; no file or folder of its own is left, and the page,
    // pictures and note that were there are as they were.
    void exportOnAFullDiskKeepsWhatWasThere_data() {
        QTest::addColumn<TipoEsportazione>("tipo");
        QTest::addColumn<bool>("precedente");
        QTest::addColumn<qint64>("limite"); // bytes a file may hold; -1: one less than the largest
        const std::pair<const char*, TipoEsportazione> tipi[] = {
            {"docx", TipoEsportazione::docx},
            {"odt", TipoEsportazione::odt},
            {"html", TipoEsportazione::html},
            {"any name", TipoEsportazione::qualsiasi}};
        for (const auto& [nome, tipo] : tipi)
            for (const bool precedente : {false, true})
                for (const qint64 limite : {qint64(0), qint64(16), qint64(-1)})
                    QTest::addRow("%s, %s, %lld", nome, precedente ? "over old files" : "new",
                                  limite)
                        << tipo << precedente << limite;
    }
    void exportOnAFullDiskKeepsWhatWasThere() {
        QFETCH(TipoEsportazione, tipo);
        QFETCH(bool, precedente);
        QFETCH(qint64, limite);
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        risposta = true;
        const QString cartella = cartellaDelCaso();
        QVERIFY(!cartella.isEmpty());
        if (limite < 0) {
            QVERIFY(QDir().mkpath(QDir(cartella).filePath("misura")));
            esporta(f, QString(QTest::currentDataTag()) + "/misura/r", tipo);
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            limite = misure(QDir(cartella).filePath("misura")).value(0) - 1;
            QVERIFY(QDir(QDir(cartella).filePath("misura")).removeRecursively());
            f->setWindowTitle(QStringLiteral("Relazione %1").arg(f->numRelazione()));
        }
        if (precedente)
            for (const char* nome :
                 {"relazione", "relazione.docx", "relazione.odt", "relazione.htm",
                  "relazione.htm_IMG/ponte.png", "relazione.htm_IMG/nota.txt"})
                scriviFileProva(QDir(cartella).filePath(nome), QByteArray("precedente: ") + nome);
        const auto prima = contenuto(cartella);
        p.avvisi.clear();
        {
            LimiteFile l{rlim_t(limite)};
            QVERIFY(l.attivo);
            esporta(f, QString(QTest::currentDataTag()) + "/relazione", tipo);
        }
        QCOMPARE(p.avvisi.size(), 1);
        // The file the user saves is named, whichever of its files failed.
        const std::map<TipoEsportazione, QString> estensioni{{TipoEsportazione::docx, ".docx"},
                                                             {TipoEsportazione::odt, ".odt"},
                                                             {TipoEsportazione::html, ".htm"},
                                                             {TipoEsportazione::qualsiasi, ""}};
        QVERIFY2(
            p.avvisi[0].startsWith(
                QStringLiteral("Impossibile salvare il file \"%1\": il file supera la "
                               "dimensione massima consentita")
                    .arg(QDir::toNativeSeparators(cartella + "/relazione" + estensioni.at(tipo)))),
            qPrintable(p.avvisi[0]));
        QVERIFY2(p.avvisi[0].endsWith(". L'esportazione non è stata eseguita e nessun file "
                                      "esistente è stato modificato."),
                 qPrintable(p.avvisi[0]));
        QCOMPARE(contenuto(cartella), prima);
        QCOMPARE(f->windowTitle(), QStringLiteral("Relazione %1").arg(f->numRelazione()));
        // With room again, the same export goes through.
        p.avvisi.clear();
        esporta(f, QString(QTest::currentDataTag()) + "/relazione", tipo);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(contenuto(cartella) != prima);
    }

    void noReportWithoutACompletedCalculation() {
        frmCris nuovo;
        int aperte = 0;
        const auto apriRelazione = FrmRisultati::apriRelazione;
        FrmRisultati::apriRelazione = [&](FrmRisultati&, int) { return bool(++aperte); };
        nuovo.cmdRel->click();
        FrmRisultati::apriRelazione = apriRelazione;
        QCOMPARE(aperte, 0);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY(p.avvisi[0].contains("Calcola"));
    }

    void printsThroughTheDialog() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString pdf = QDir(uscita.path()).filePath("relazione.pdf");
        int richieste = 0;
        frmHTMReport::dialogoStampa = [&](QPrinter& stampante, QWidget* parent) {
            ++richieste;
            [&] { QCOMPARE(parent, static_cast<QWidget*>(f)); }();
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(pdf);
            return richieste == 1; // the second request is cancelled
        };
        f->cmdStampa->click();
        QVERIFY(QFileInfo(pdf).size() > 50000); // with its pictures: some 25 kB without them
        QVERIFY(QFile::remove(pdf));
        f->cmdStampa->click();
        frmHTMReport::dialogoStampa = nullptr;
        QCOMPARE(richieste, 2);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(p.avvisi.isEmpty());
    }

    // The Word document: the report as the window shows it, with the user's
    // comment, its three pictures embedded, on A4 pages.
    void exportsWordDocument() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString commento =
            QStringLiteral("Verifica: U < 0,37 & Ψ già controllata — perché sì");
        f->HTMrep->moveCursor(QTextCursor::End);
        f->HTMrep->insertPlainText(commento);
        QStringList filtri;
        frmHTMReport::dialogoSalva = [&](QWidget*, const QString&, const QStringList& l,
                                         TipoEsportazione) {
            filtri = l;
            return scelta;
        };
        const QString scelto = esporta(f, "angolo", TipoEsportazione::docx);
        frmHTMReport::dialogoSalva = [this](QWidget*, const QString&, const QStringList&,
                                            TipoEsportazione) { return scelta; };
        QCOMPARE(filtri, (QStringList{"File di Word (*.docx)", "Documento OpenDocument (*.odt)",
                                      "File HTML (*.htm *.html)", "Tutti i file (*.*)"}));
        for (int k = 0; k < filtri.size(); ++k)
            QCOMPARE(int(relazione::tipoDaFiltro(filtri[k])), k + 1);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(f->windowTitle(), scelto + ".docx");

        const auto voci = pacchetto::voci(scelto + ".docx");
        for (const char* parte : {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                  "word/_rels/document.xml.rels"})
            QVERIFY2(voci.count(parte), parte);
        const QString tipi = QString::fromUtf8(voci.at("[Content_Types].xml"));
        QVERIFY(tipi.contains("wordprocessingml.document.main+xml"));
        // Three pictures in word/media, each named by the document's relationships.
        const QString relazioni = QString::fromUtf8(voci.at("word/_rels/document.xml.rels"));
        std::map<QString, QString> perId;
        const QRegularExpression rel(
            QStringLiteral("Id=\"([^\"]+)\" Type=\"[^\"]+/image\" Target=\"([^\"]+)\""));
        for (const auto& m : rel.globalMatch(relazioni))
            perId[m.captured(1)] = "word/" + m.captured(2);
        QStringList media;
        for (const auto& [nome, dati] : voci)
            if (nome.startsWith("word/media/") && !QImage::fromData(dati).isNull()) media << nome;
        QCOMPARE(media.size(), 3);

        const CorpoWord corpo = leggiCorpo(voci.at("word/document.xml"));
        QVERIFY(corpo.valido);
        QCOMPARE(corpo.immagini.size(), 3);
        const QSize misure[] = {ris->picRis->immagine().size(), ris->picQ->immagine().size()};
        for (int k = 0; k < 3; ++k) {
            QVERIFY(perId.count(corpo.immagini[k]));
            QVERIFY(media.contains(perId.at(corpo.immagini[k])));
            // The catalogue picture 200 pt square, the maps at their own size.
            const QString attesa = k == 0 ? QStringLiteral("2540000 2540000")
                                          : QStringLiteral("%1 %2")
                                                .arg(misure[k - 1].width() * 9525)
                                                .arg(misure[k - 1].height() * 9525);
            QCOMPARE(corpo.estensioni[k], attesa);
        }
        // Every paragraph that the window shows, in order, the comment last.
        QStringList mostrati;
        for (QTextBlock b = f->HTMrep->document()->begin(); b.isValid(); b = b.next())
            mostrati << b.text();
        const QStringList scritti = paragrafiConTesto(corpo.paragrafi);
        QCOMPARE(scritti, paragrafiConTesto(mostrati));
        QVERIFY(scritti.last().endsWith(commento));
        QVERIFY(scritti.filter("Tipo di ponte:").value(0).endsWith("Angolo"));
        for (const QString& t :
             {QStringLiteral("1 - Muratura"), QStringLiteral("2 - Isolante "),
              QStringLiteral("0,124"), QStringLiteral("-0,082"),
              QStringLiteral("Trasmittanza lineare interna "), QStringLiteral("17,49")})
            QVERIFY2(scritti.contains(t), qPrintable(t));
        // The verdicts in their colour, the layer labels on grey.
        QCOMPARE(
            std::count(corpo.colori.begin(), corpo.colori.end(),
                       std::pair{QStringLiteral("Limite verificato"), QStringLiteral("008000")}),
            2);
        QVERIFY(corpo.colori.contains(
            std::pair{QStringLiteral("Struttura regolamentare"), QStringLiteral("008000")}));
        const QString xml = QString::fromUtf8(voci.at("word/document.xml"));
        QVERIFY(xml.contains("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"CCCCCC\"/>"));
        QVERIFY(xml.contains("<w:top w:val=\"single\""));
        QVERIFY(xml.contains("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"));
        QCOMPARE(relazione::nomeEsportazione("a.docx", TipoEsportazione::docx), QString("a.docx"));
        QCOMPARE(relazione::nomeEsportazione("a.DOCX", TipoEsportazione::docx), QString("a.DOCX"));
        // Light structure: the verdicts that fail, in red.
        chiudiRelazioni();
        calcola(4);
        frmHTMReport* g = apri();
        QVERIFY(g);
        const QString rosso = esporta(g, "struttura leggera", TipoEsportazione::docx);
        const CorpoWord c4 = leggiCorpo(pacchetto::voci(rosso + ".docx").at("word/document.xml"));
        QVERIFY(c4.colori.contains(
            std::pair{QStringLiteral("Struttura non regolamentare"), QStringLiteral("FF0000")}));
        QVERIFY(c4.colori.contains(
            std::pair{QStringLiteral("Limite non verificato"), QStringLiteral("FF0000")}));
        // A name the system cannot write: a message, the caption stays, nothing left behind.
        esporta(g, "manca/angolo", TipoEsportazione::docx);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY(p.avvisi[0].contains("manca"));
        QCOMPARE(g->windowTitle(), rosso + ".docx");
        QVERIFY(!QFileInfo::exists(QDir(uscita.path()).filePath("manca")));
    }

    // The program's own save dialog: switching the type keeps the name typed
    // and the export gets the type's extension.
    void standardSaveDialog_data() {
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("scritto");
        QTest::newRow("Word") << 0 << "dialogo.docx";
        QTest::newRow("HTML") << 2 << "dialogo.htm";
        QTest::newRow("any file") << 3 << "dialogo";
    }
    void standardSaveDialog() {
        QFETCH(int, filtro);
        QFETCH(QString, scritto);
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        const auto sostituto = frmHTMReport::dialogoSalva;
        frmHTMReport::dialogoSalva = nullptr;
        risposta = true;
        QString proposto;
        nelDialogoSalva([&](QFileDialog&, QLineEdit& nome, QComboBox& tipi) {
            proposto = tipi.currentText();
            nome.setText(QDir(uscita.path()).filePath("dialogo.docx"));
            // Through Word first: the name then carries the extension the type puts there.
            for (int k : {0, filtro})
                scegliTipo(tipi, TipoEsportazione(k + 1));
        });
        f->cmdSalva->click();
        frmHTMReport::dialogoSalva = sostituto;
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(!proposto.isEmpty());
        QVERIFY2(QFileInfo(QDir(uscita.path()).filePath(scritto)).isFile(),
                 qPrintable(f->windowTitle()));
        QVERIFY(!QFileInfo::exists(QDir(uscita.path()).filePath("dialogo.htm,")));
        QVERIFY(!QFileInfo::exists(QDir(uscita.path()).filePath("dialogo.*")));
        // What the dialog remembers is kept beside the databases.
        const QSettings ricordo(QDir(modVeltrane::cartellaProgramma()).filePath("QtProject.conf"),
                                QSettings::IniFormat);
        QVERIFY2(ricordo.contains("FileDialog/lastVisited"), qPrintable(ricordo.fileName()));
        for (const QString& n : QDir(uscita.path()).entryList({"dialogo*"}, QDir::Files))
            QFile::remove(QDir(uscita.path()).filePath(n));
    }

    // A typed name that ends in an export type's extension, in any case, is
    // written in that type whatever the dialog shows; any other name gets
    // the extension of the type chosen. The caption and the "Finestra" menu
    // name the file written, and only that file (with an HTML page's
    // picture folder) is there.
    void exportWritesTheTypeItsNameSays_data() {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<TipoEsportazione>("scelto");
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<TipoEsportazione>("tipo"); // what the file holds
        const struct {
            const char* sigla;
            TipoEsportazione tipo;
            const char* estensione;
        } tipi[] = {{"Word", TipoEsportazione::docx, ".docx"},
                    {"ODT", TipoEsportazione::odt, ".odt"},
                    {"HTML", TipoEsportazione::html, ".htm"},
                    {"any file", TipoEsportazione::qualsiasi, ""}};
        const std::pair<const char*, TipoEsportazione> nomi[] = {
            {"R6.docx", TipoEsportazione::docx}, {"R6.DOCX", TipoEsportazione::docx},
            {"R6.odt", TipoEsportazione::odt},   {"R6.Odt", TipoEsportazione::odt},
            {"R6.htm", TipoEsportazione::html},  {"R6.HTML", TipoEsportazione::html},
            {"R6", TipoEsportazione::nessuno},   {"R6.docx.txt", TipoEsportazione::nessuno}};
        for (const auto& [nome, suo] : nomi)
            for (const auto& t : tipi) {
                const bool proprio = suo != TipoEsportazione::nessuno;
                QTest::addRow("%s under %s", nome, t.sigla)
                    << QString(nome) << t.tipo << QString(nome) + (proprio ? "" : t.estensione)
                    << (proprio ? suo : t.tipo);
            }
    }
    void exportWritesTheTypeItsNameSays() {
        QFETCH(QString, digitato);
        QFETCH(TipoEsportazione, scelto);
        QFETCH(QString, scritto);
        QFETCH(TipoEsportazione, tipo);
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        risposta = true;
        domande = 0;
        const QString cartella = cartellaDelCaso();
        QVERIFY(!cartella.isEmpty());
        esporta(f, QString(QTest::currentDataTag()) + u'/' + digitato, scelto);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(domande, tipo == TipoEsportazione::qualsiasi ? 1 : 0);
        const QString file = QDir(cartella).filePath(scritto);
        QStringList attesi{scritto};
        if (tipo == TipoEsportazione::html) attesi << relazione::cartellaImmagini(scritto);
        QCOMPARE(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 attesi);
        const auto voci = pacchetto::voci(file);
        switch (tipo) {
        case TipoEsportazione::docx:
            QVERIFY(voci.count("word/document.xml"));
            QVERIFY(voci.at("[Content_Types].xml").contains("wordprocessingml.document"));
            break;
        case TipoEsportazione::odt:
            QCOMPARE(voci.at("mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
            QVERIFY(voci.at("content.xml").contains("Struttura regolamentare"));
            break;
        default: {
            QVERIFY(voci.empty());
            const QString pagina = leggiFile(file);
            QVERIFY(pagina.startsWith("<!DOCTYPE HTML"));
            QVERIFY(pagina.contains("Struttura regolamentare"));
            if (tipo == TipoEsportazione::html)
                QVERIFY(pagina.contains(
                    QString::fromLatin1(QUrl::toPercentEncoding(scritto + "_IMG/ponte.png", "/"))));
        }
        }
        QCOMPARE(f->windowTitle(), file);
        auto* menu = p.finestra()->findChild<QMenu*>("mnuFinestra");
        QVERIFY(menu);
        emit menu->aboutToShow();
        QStringList voceMenu;
        for (QAction* a : menu->actions())
            if (a->isCheckable() && a->isChecked()) voceMenu << a->text();
        QCOMPARE(voceMenu, QStringList{QStringLiteral("&1 ") + file});
    }

    // The save dialog itself, on the OpenDocument choice an earlier export
    // left: a name typed as ".docx" is a Word document of that name; a
    // failure names that name too.
    void typedWordNameUnderTheOpenDocumentChoice() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        esporta(f, "prima", TipoEsportazione::odt);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        const auto sostituto = frmHTMReport::dialogoSalva;
        frmHTMReport::dialogoSalva = nullptr;
        const auto digita = [this](const QString& nome, QString* filtro) {
            nelDialogoSalva([nome, filtro](QFileDialog& d, QLineEdit& casella, QComboBox&) {
                *filtro = d.selectedNameFilter();
                casella.setText(nome);
            });
        };
        QString filtro;
        const QString word = QDir(uscita.path()).filePath("R6.docx");
        digita(word, &filtro);
        f->cmdSalva->click();
        QCOMPARE(filtro, QStringLiteral("Documento OpenDocument (*.odt)"));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(pacchetto::voci(word).count("word/document.xml"));
        QVERIFY(!QFileInfo::exists(word + ".odt"));
        QCOMPARE(f->windowTitle(), word);
        frmHTMReport::dialogoSalva = sostituto;
        // A folder in the way of the name typed, the OpenDocument choice shown.
        QVERIFY(QDir(uscita.path()).mkpath("occupato/R6.docx"));
        esporta(f, "occupato/R6.docx", TipoEsportazione::odt);
        QCOMPARE(p.avvisi.size(), 1);
        const QString occupato = QDir(uscita.path()).filePath("occupato/R6.docx");
        QVERIFY2(p.avvisi[0].contains(u'"' + QDir::toNativeSeparators(occupato) + u'"'),
                 qPrintable(p.avvisi[0]));
        QCOMPARE(f->windowTitle(), word);
        QVERIFY(QFile::remove(word));
    }

    // After an export "Salva" proposes the file just written, under the type
    // written: accepting the proposal writes that file again, and nothing
    // appears beside it.
    void acceptedProposalRewritesTheFile_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<TipoEsportazione>("tipo");
        QTest::newRow("Word, upper case") << "R.DOCX" << TipoEsportazione::docx;
        QTest::newRow("OpenDocument") << "R" << TipoEsportazione::odt;
        QTest::newRow("HTML, .html") << "R.html" << TipoEsportazione::html;
        QTest::newRow("HTML, upper case") << "UP.HTML" << TipoEsportazione::html;
        QTest::newRow("HTML, .htm") << "R.htm" << TipoEsportazione::html;
        QTest::newRow("any file, .txt") << "R.txt" << TipoEsportazione::qualsiasi;
        QTest::newRow("any file, dotted") << "rel 3.finale v2" << TipoEsportazione::qualsiasi;
    }
    void acceptedProposalRewritesTheFile() {
        QFETCH(QString, nome);
        QFETCH(TipoEsportazione, tipo);
        const QString cartella = cartellaDelCaso();
        QVERIFY(!cartella.isEmpty());
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        risposta = true;
        const auto sostituto = frmHTMReport::dialogoSalva;
        frmHTMReport::dialogoSalva = nullptr;
        int sostituzioni = 0;
        // The user picks the type, then types the name.
        nelDialogoSalva(
            [&](QFileDialog&, QLineEdit& casella, QComboBox& tipi) {
                scegliTipo(tipi, tipo);
                casella.setText(QDir(cartella).filePath(nome));
            },
            &sostituzioni);
        f->cmdSalva->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        const QString scritto = relazione::nomeEsportazione(QDir(cartella).filePath(nome), tipo);
        QCOMPARE(f->windowTitle(), scritto);
        QFile primo(scritto);
        QVERIFY(primo.open(QIODevice::ReadOnly));
        const QByteArray prima = primo.readAll();
        primo.close();
        f->HTMrep->moveCursor(QTextCursor::End);
        f->HTMrep->insertPlainText("Seconda stesura.");
        // A refused export under another type, into a folder that is not
        // there, changes nothing of the proposal.
        const TipoEsportazione altro =
            tipo == TipoEsportazione::docx ? TipoEsportazione::odt : TipoEsportazione::docx;
        nelDialogoSalva(
            [&](QFileDialog&, QLineEdit& casella, QComboBox& tipi) {
                scegliTipo(tipi, altro);
                casella.setText(QDir(cartella).filePath("manca/R"));
            },
            &sostituzioni);
        f->cmdSalva->click();
        QCOMPARE(p.avvisi.size(), 1);
        p.avvisi.clear();
        // The proposal, accepted as it stands.
        QString proposto, filtro, mostrata;
        nelDialogoSalva(
            [&](QFileDialog& d, QLineEdit& casella, QComboBox& tipi) {
                proposto = casella.text();
                filtro = tipi.currentText();
                mostrata = d.directory().absolutePath();
            },
            &sostituzioni);
        f->cmdSalva->click();
        frmHTMReport::dialogoSalva = sostituto;
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(proposto, QFileInfo(scritto).fileName());
        QCOMPARE(filtro, relazione::filtriEsportazione().at(int(tipo) - 1));
        QCOMPARE(mostrata, QDir(cartella).absolutePath());
        QCOMPARE(sostituzioni, 1);
        QStringList attesi{QFileInfo(scritto).fileName()};
        if (tipo == TipoEsportazione::html) attesi << relazione::cartellaImmagini(attesi[0]);
        std::sort(attesi.begin(), attesi.end());
        QCOMPARE(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 attesi);
        QFile secondo(scritto);
        QVERIFY(secondo.open(QIODevice::ReadOnly));
        const QByteArray dopo = secondo.readAll();
        QVERIFY(dopo != prima);
        if (tipo == TipoEsportazione::docx || tipo == TipoEsportazione::odt) {
            const auto voci = pacchetto::voci(scritto);
            const QByteArray testo = voci.count("content.xml") ? voci.at("content.xml")
                                     : voci.count("word/document.xml")
                                         ? voci.at("word/document.xml")
                                         : QByteArray();
            QVERIFY(testo.contains("Seconda stesura."));
        } else {
            QVERIFY(dopo.contains("Seconda stesura."));
        }
        QCOMPARE(f->windowTitle(), scritto);
    }

    // The HTML type lists the pages of both extensions, and only pages.
    void htmlTypeListsBothExtensions() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString cartella = QDir(uscita.path()).filePath("elenco");
        QVERIFY(QDir().mkpath(cartella));
        for (const char* n : {"a.htm", "b.html", "c.docx", "d.odt", "e.txt"}) {
            QFile file(QDir(cartella).filePath(n));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto sostituto = frmHTMReport::dialogoSalva;
        frmHTMReport::dialogoSalva = nullptr;
        QStringList elencati;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            auto* tipi = d->findChild<QComboBox*>("fileTypeCombo");
            auto* vista = d->findChild<QListView*>("listView");
            if (tipi && vista) {
                // The files the list shows, usable.
                const auto elenco = [vista] {
                    QStringList nomi;
                    const QModelIndex radice = vista->rootIndex();
                    const QAbstractItemModel* m = vista->model();
                    for (int r = 0; r < m->rowCount(radice); ++r) {
                        const QModelIndex i = m->index(r, 0, radice);
                        if (!vista->isRowHidden(r) && (m->flags(i) & Qt::ItemIsEnabled))
                            nomi << i.data().toString();
                    }
                    return nomi;
                };
                scegliTipo(*tipi, TipoEsportazione::html);
                d->setDirectory(cartella);
                // The folder is read in the background: wait for the pages.
                QDeadlineTimer fine(5000);
                while (!fine.hasExpired() &&
                       !(elencati.contains("a.htm") && elencati.contains("b.html"))) {
                    QTest::qWait(20);
                    elencati = elenco();
                }
                QTest::qWait(100); // anything else the folder holds arrives with them
                elencati = elenco();
            }
            d->reject();
        });
        f->cmdSalva->click();
        frmHTMReport::dialogoSalva = sostituto;
        elencati.sort();
        QCOMPARE(elencati, (QStringList{"a.htm", "b.html"}));
    }

    // An export into a folder that is not there is refused alike for every
    // type, and makes no folder.
    void exportIntoAMissingFolderIsRefused() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        risposta = true;
        const QString manca = QDir(uscita.path()).filePath("nuova");
        const QString sotto = QDir::toNativeSeparators(QDir(manca).filePath("sotto"));
        // The message names the file, and the folder as a folder.
        const std::pair<TipoEsportazione, const char*> casi[] = {
            {TipoEsportazione::docx, "R.docx"},
            {TipoEsportazione::odt, "R.odt"},
            {TipoEsportazione::html, "R.htm"},
            {TipoEsportazione::qualsiasi, "R"}};
        for (const auto& [tipo, file] : casi) {
            p.avvisi.clear();
            esporta(f, "nuova/sotto/R", tipo);
            QCOMPARE(p.avvisi.size(), 1);
            QCOMPARE(p.avvisi[0],
                     QStringLiteral("Impossibile salvare il file \"%1\": la cartella \"%2\" non "
                                    "esiste. L'esportazione non è stata eseguita e nessun file "
                                    "esistente è stato modificato.")
                         .arg(QDir::toNativeSeparators(QDir(sotto).filePath(file)), sotto));
            QVERIFY(!QFileInfo::exists(manca));
            QCOMPARE(f->windowTitle(), QStringLiteral("Relazione %1").arg(f->numRelazione()));
        }
    }

    // Printing right after an export: the printer is given the report's
    // name, never the exported file's path, and a PDF file is written.
    void printsAfterAnExport() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        QStringList nomi;
        QString pdf;
        frmHTMReport::dialogoStampa = [&](QPrinter& stampante, QWidget*) {
            // As the print dialog does: the document's name as a PDF file's, in the folder it
            // shows.
            nomi << stampante.docName();
            pdf = uscita.path() + u'/' + stampante.docName() + QStringLiteral(".pdf");
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(pdf);
            return true;
        };
        f->cmdStampa->click();
        const QString scelto = esporta(f, "stampa dopo", TipoEsportazione::docx);
        QCOMPARE(f->windowTitle(), scelto + ".docx");
        f->cmdStampa->click();
        frmHTMReport::dialogoStampa = nullptr;
        QCOMPARE(nomi, (QStringList{QStringLiteral("Relazione %1").arg(f->numRelazione()),
                                    "stampa dopo"}));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(pdf, QDir(uscita.path()).filePath("stampa dopo.pdf"));
        QVERIFY(QFileInfo(pdf).size() > 50000);
    }

    // "Stampa" or "Salva" pressed with the space bar, its dialog accepted,
    // cancelled or its outcome refused: the keyboard is back in the text,
    // the cursor where it was, so the next keys land there.
    void keyboardBackInTheTextAfterADialog_data() {
        QTest::addColumn<bool>("stampa"); // else "Salva"
        QTest::addColumn<int>("esito");   // 0 done, 1 cancelled, 2 refused
        QTest::newRow("Stampa done") << true << 0;
        QTest::newRow("Stampa cancelled") << true << 1;
        QTest::newRow("Stampa refused") << true << 2;
        QTest::newRow("Salva done") << false << 0;
        QTest::newRow("Salva cancelled") << false << 1;
        QTest::newRow("Salva refused") << false << 2;
    }
    void keyboardBackInTheTextAfterADialog() {
        QFETCH(bool, stampa);
        QFETCH(int, esito);
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        p.finestra()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.finestra()));
        QTextCursor c = f->HTMrep->textCursor();
        c.setPosition(f->HTMrep->document()->firstBlock().next().position() + 2);
        f->HTMrep->setTextCursor(c);
        const int dove = c.position();
        // Into a folder that is not there: the print, or the export, fails.
        const QString manca = QDir(uscita.path()).filePath("manca/R");
        frmHTMReport::dialogoStampa = [&](QPrinter& stampante, QWidget*) {
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(esito == 2 ? manca + ".pdf"
                                                   : QDir(uscita.path()).filePath("R.pdf"));
            return esito != 1;
        };
        const QString nome = esito == 2 ? manca : QDir(uscita.path()).filePath("tastiera");
        scelta = {esito == 1 ? QString() : nome, TipoEsportazione::docx};
        QPushButton* pulsante = stampa ? f->cmdStampa : f->cmdSalva;
        pulsante->setFocus();
        QVERIFY(pulsante->hasFocus());
        QTest::keyClick(pulsante, Qt::Key_Space);
        frmHTMReport::dialogoStampa = nullptr;
        QCOMPARE(p.avvisi.size(), esito == 2 ? 1 : 0);
        QVERIFY(f->HTMrep->hasFocus());
        QCOMPARE(f->HTMrep->textCursor().position(), dove);
        QCOMPARE(f->HTMrep->textCursor().anchor(), dove);
        QTest::keyClicks(QApplication::focusWidget(), "Nota");
        QVERIFY(f->HTMrep->toPlainText().contains("Nota"));
        f->chiudiSenzaChiedere();
    }

    // Typing a note with a tab in it, as in a word processor: Tab types a
    // tab and the keyboard stays in the text; the buttons answer their keys
    // (Ctrl+P, Ctrl+Shift+S) from the text, and Tab still goes on from a button.
    void tabTypesATab() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        p.finestra()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.finestra()));
        f->HTMrep->setFocus();
        f->HTMrep->moveCursor(QTextCursor::End);
        QTest::keyClicks(QApplication::focusWidget(), "prima");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(f->HTMrep->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "dopo tab fine");
        QVERIFY(f->HTMrep->toPlainText().contains("prima\tdopo tab fine"));
        int stampe = 0;
        frmHTMReport::dialogoStampa = [&stampe](QPrinter&, QWidget*) {
            ++stampe;
            return false;
        };
        scelta = {};
        int salvataggi = 0;
        const auto primo = frmHTMReport::dialogoSalva;
        frmHTMReport::dialogoSalva = [&](QWidget* w, const QString& n, const QStringList& fl,
                                         TipoEsportazione t) {
            ++salvataggi;
            return primo(w, n, fl, t);
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S,
                        Qt::ControlModifier | Qt::ShiftModifier);
        frmHTMReport::dialogoStampa = nullptr;
        frmHTMReport::dialogoSalva = primo;
        QCOMPARE(stampe, 1);
        QCOMPARE(salvataggi, 1);
        QVERIFY(f->HTMrep->hasFocus());
        f->cmdStampa->setFocus();
        QTest::keyClick(f->cmdStampa, Qt::Key_Tab);
        QVERIFY(f->cmdSalva->hasFocus());
        f->chiudiSenzaChiedere();
    }

    // The OpenDocument text: the user's comment, three embedded pictures, the first 200 pt.
    void exportsOpenDocumentText() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        f->HTMrep->moveCursor(QTextCursor::End);
        f->HTMrep->insertPlainText("Nodo verificato dal progettista.");
        const QString scelto = esporta(f, "angolo", TipoEsportazione::odt);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(f->windowTitle(), scelto + ".odt");
        const auto voci = pacchetto::voci(scelto + ".odt");
        QVERIFY(voci.count("content.xml"));
        const QString contenuto = QString::fromUtf8(voci.at("content.xml"));
        QVERIFY(contenuto.contains("Nodo verificato dal progettista."));
        QVERIFY(contenuto.contains("Struttura regolamentare"));
        const QRegularExpression cornice(QStringLiteral(
            "<draw:frame draw:name=\"([^\"]*)\" svg:width=\"([^\"]*)\" svg:height=\"([^\"]*)\""));
        QStringList nomi, misure;
        for (const auto& m : cornice.globalMatch(contenuto)) {
            nomi << m.captured(1);
            misure << m.captured(2) + " " + m.captured(3);
        }
        QCOMPARE(nomi, (QStringList{"ponte.png", "temper.png", "flusso.png"}));
        QCOMPARE(misure[0], QStringLiteral("200pt 200pt"));
        // Each table stays on one page where it fits: its style says so.
        QXmlStreamReader r(voci.at("content.xml"));
        QStringList tabelle, intere;
        QString stile;
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement) continue;
            if (r.qualifiedName() == u"table:table")
                tabelle << r.attributes().value("table:style-name").toString();
            else if (r.qualifiedName() == u"style:style")
                stile = r.attributes().value("style:name").toString();
            else if (r.qualifiedName() == u"style:table-properties" &&
                     r.attributes().value("style:may-break-between-rows") == u"false")
                intere << stile;
        }
        QVERIFY(!r.hasError());
        QVERIFY(tabelle.size() >= 4);
        for (const QString& t : tabelle)
            QVERIFY2(intere.contains(t), qPrintable(t));
        int figure = 0;
        for (const auto& [nome, dati] : voci)
            if (nome.startsWith("Pictures/") && !QImage::fromData(dati).isNull()) ++figure;
        QCOMPARE(figure, 3);
        // The extension is added unless the name ends in it, in any case.
        QCOMPARE(relazione::nomeEsportazione("a.odt", TipoEsportazione::odt), QString("a.odt"));
        QCOMPARE(relazione::nomeEsportazione("a.ODT", TipoEsportazione::odt), QString("a.ODT"));
        // A name the system cannot write: a message, and the caption stays.
        esporta(f, "manca/angolo", TipoEsportazione::odt);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY(p.avvisi[0].contains("manca"));
        QCOMPARE(f->windowTitle(), scelto + ".odt");
    }

    // The HTML page: pictures in its _IMG folder, linked relatively, still
    // there when the window has closed and its folder is gone.
    void exportsHtmlPage() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        f->HTMrep->moveCursor(QTextCursor::End);
        f->HTMrep->insertPlainText("Commento del progettista");
        const QString cartella = f->cartella();
        const QString pagina = esporta(f, "pagina relazione", TipoEsportazione::html) + ".htm";
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        const QString testo = leggiFile(pagina);
        QVERIFY(testo.contains("Commento del progettista"));
        QVERIFY(testo.contains("charset=\"utf-8\""));
        for (const char* n : {"ponte.png", "temper.png", "flusso.png"})
            QVERIFY(testo.contains(QStringLiteral("src=\"pagina%20relazione.htm_IMG/") + n + "\""));
        QVERIFY(!testo.contains(cartella));
        chiudiRelazioni();
        QVERIFY(!QDir(cartella).exists());
        QTextDocument letto;
        letto.setBaseUrl(QUrl::fromLocalFile(pagina));
        letto.setHtml(testo);
        const QStringList nomi = immagini(letto);
        QCOMPARE(nomi.size(), 3);
        for (const QString& n : nomi)
            QVERIFY(
                !letto.resource(QTextDocument::ImageResource, QUrl(n)).value<QImage>().isNull());
        QCOMPARE(relazione::nomeEsportazione("a.html", TipoEsportazione::html), QString("a.html"));
        QCOMPARE(relazione::nomeEsportazione("a.HTM", TipoEsportazione::html), QString("a.HTM"));
    }

    // A file where the picture folder should go: a message, nothing written.
    void htmlExportBlockedByAFile() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        const QString pagina = QDir(uscita.path()).filePath("bloccata.htm");
        QFile vecchia(pagina), ostacolo(pagina + "_IMG");
        QVERIFY(vecchia.open(QIODevice::WriteOnly) && ostacolo.open(QIODevice::WriteOnly));
        vecchia.write("precedente");
        vecchia.close();
        ostacolo.close();
        esporta(f, "bloccata.htm", TipoEsportazione::html);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY(p.avvisi[0].contains("bloccata.htm_IMG"));
        QCOMPARE(leggiFile(pagina), QString("precedente"));
        QVERIFY(QFileInfo(pagina + "_IMG").isFile());
        QCOMPARE(f->windowTitle(), QStringLiteral("Relazione %1").arg(f->numRelazione()));
    }

    void anyFileAsksFirst() {
        calcola(1);
        frmHTMReport* f = apri();
        QVERIFY(f);
        domande = 0;
        risposta = false;
        const QString no = esporta(f, "testo", TipoEsportazione::qualsiasi);
        QCOMPARE(domande, 1);
        QVERIFY(!QFile::exists(no));
        QCOMPARE(f->windowTitle(), QStringLiteral("Relazione %1").arg(f->numRelazione()));
        risposta = true;
        const QString si = esporta(f, "testo.relazione", TipoEsportazione::qualsiasi);
        QCOMPARE(domande, 2);
        QVERIFY(leggiFile(si).contains("Struttura regolamentare"));
        QVERIFY(!QFile::exists(si + ".htm"));
        QCOMPARE(f->windowTitle(), si);
    }

    // A message that carries a name the user typed shows it as it is.
    void messagesArePlainText() {
        impostaGestoreAvvisi(nullptr);
        Qt::TextFormat formato = Qt::AutoText;
        QString mostrato;
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                formato = box->textFormat();
                mostrato = box->text();
                box->accept();
            }
        });
        avviso(nullptr, "Impossibile salvare il file \"<b>relazione</b>.odt\".",
               TipoAvviso::Errore);
        impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { p.avvisi << t; });
        QCOMPARE(formato, Qt::PlainText);
        QVERIFY(mostrato.contains("<b>relazione</b>"));
    }

    // The main window closes every report window, those behind a form included.
    void closingTheMainWindowClosesEveryReport() {
        frmHTMReport *a = nullptr, *b = nullptr;
        dueRelazioni(a, b);
        QVERIFY(a && b);
        const QString ca = a->cartella(), cb = b->cartella();
        p.finestra()->lblCat_Click(); // the site form in front, the reports behind it
        QVERIFY(a->isVisible());
        p.chiudi();
        QVERIFY(!QDir(ca).exists());
        QVERIFY(!QDir(cb).exists());
    }
};

QTEST_MAIN(TestRelazione)
#include "test_finestra.moc"
