#pragma once
// The files of one report window: a fresh folder of its own under the
// system's temporary folder (never shared with another window or another
// running program), the three pictures and the document written into it,
// and on release only those files removed, the folder too once it is empty.

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

namespace relazione {

class CartellaRelazione {
public:
    // Makes the folder under base (the system's temporary folder when empty).
    explicit CartellaRelazione(const QString& base = {});
    ~CartellaRelazione();
    CartellaRelazione(const CartellaRelazione&) = delete;
    CartellaRelazione& operator=(const CartellaRelazione&) = delete;

    const QString& percorso() const { return percorso_; } // empty when it could not be made
    // What could not be made or written, naming it; empty while all went well.
    const QString& errore() const { return errore_; }

    // Writes the catalogue picture, the two maps (in the document's order)
    // and the document (UTF-8), all four or none. False, with errore()
    // naming the first file that could not be written and why.
    bool scrivi(const QString& html, const std::array<QImage, 3>& immagini);
    // The folder's file of a name.
    QString file(const QString& nome) const;

    // Removes the files written here, then the folder if nothing else is in it.
    void libera();

private:
    QString percorso_;
    QString errore_;
    QStringList scritti;
};

} // namespace relazione
