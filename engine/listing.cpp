/*
 * Writes a fixed-layout text dump of a solved engine, with every line ending in CR LF. It lists
 * the node values of the main rectangle of M + 1 rows by N + N1 + N2 + 1 columns, then M1 rows of
 * N1 + 1 nodes that continue the numbering, then the row heights and the column widths each
 * followed by their sum, then the cell conductivities in the same two parts.
 */
#include "engine/listing.h"

#include "engine/clsef.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr const char* fineRiga = "\r\n";

class Listing {
public:
    Listing(const clsEF& ef, std::ostream& out) : ef_(ef), out_(out) {}

    void scrivi() const;

private:
    // Fixed decimals in the user's number format.
    std::string numero(double v, int decimali) const {
        char testo[64];
        std::snprintf(testo, sizeof testo, "%.*f", decimali, v);
        std::string s(testo);
        // An all-zero result such as "-0.00" loses its sign, so a tiny negative value prints as
        // "0.00".
        if (s.find_first_not_of("-0.") == std::string::npos && s.front() == '-') s.erase(0, 1);
        for (char& c : s)
            if (c == '.') c = ef_.separatoreDecimale;
        return s;
    }
    double nodo(long long p) const {
        // Node numbers outside the vector print as zero instead of failing.
        return p >= 0 && p < static_cast<long long>(ef_.vettoreNodi().size())
                   ? ef_.vettoreNodi()[static_cast<std::size_t>(p)]
                   : 0.0;
    }
    double lambda(long long k) const {
        try {
            // A cell number that makes clsEF::lambda throw std::out_of_range prints as zero.
            return ef_.lambda(static_cast<int>(k));
        } catch (const std::out_of_range&) {
            return 0.0;
        }
    }
    // The static_casts at the call sites select the int overloads of DeltaY and DeltaX for this
    // member pointer.
    void passi(double (clsEF::*passo)(int) const, int quanti) const {
        double somma = 0;
        for (int k = 1; k <= quanti; ++k) {
            const double v = (ef_.*passo)(k);
            somma += v;
            out_ << numero(v, 4) << fineRiga;
        }
        out_ << numero(somma, 4) << fineRiga << fineRiga;
    }
    // Writes the mark once for each of the N columns, before the nodes of a lower row.
    void rientro(const char* segno) const {
        for (int k = 0; k < ef_.N(); ++k)
            out_ << segno;
    }

    const clsEF& ef_;
    std::ostream& out_;
};

void Listing::scrivi() const {
    const int N = ef_.N(), N1 = ef_.N1(), M = ef_.M(), M1 = ef_.M1();
    const long long W = N + N1 + ef_.N2();
    out_ << "Temperatura" << fineRiga;
    for (long long r = 0; r <= M; ++r) {
        for (long long c = 0; c <= W; ++c)
            out_ << numero(nodo(r * (W + 1) + c), 2) << ' ';
        out_ << fineRiga;
    }
    for (long long r = 1; r <= M1; ++r) {
        rientro(" --- ");
        for (long long c = 0; c <= N1; ++c)
            out_ << numero(nodo((W + 1) * (M + 1) + (N1 + 1) * (r - 1) + c), 2) << ' ';
        out_ << fineRiga;
    }
    passi(static_cast<double (clsEF::*)(int) const>(&clsEF::DeltaY), M + M1 + ef_.M2());
    passi(static_cast<double (clsEF::*)(int) const>(&clsEF::DeltaX),
          static_cast<int>(W) + ef_.N3());
    out_ << "Lambda" << fineRiga;
    for (long long r = 1; r <= M; ++r) {
        for (long long c = 1; c <= W; ++c)
            out_ << numero(lambda((r - 1) * W + c), 2) << ' ';
        out_ << fineRiga;
    }
    for (long long r = 1; r <= M1; ++r) {
        rientro("  -- ");
        for (long long c = 1; c <= N1; ++c)
            out_ << numero(lambda(W * M + N1 * (r - 1) + c), 2) << ' ';
        out_ << fineRiga;
    }
}

} // namespace

void scriviListing(const clsEF& ef, std::ostream& out) {
    Listing(ef, out).scrivi();
}

bool scriviListingFile(const clsEF& ef, const std::filesystem::path& file) {
    // Binary mode keeps the CR LF endings unchanged, and trunc replaces any earlier content.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    scriviListing(ef, out);
    out.flush();
    // The result reflects the stream state after the flush, so a failed write also returns false.
    return static_cast<bool>(out);
}
