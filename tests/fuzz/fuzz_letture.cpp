// libFuzzer entry for the number reader (built with clang and VELTRANE_FUZZ).

#include "lettura.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QString testo = QString::fromUtf8(reinterpret_cast<const char*>(dati), qsizetype(n));
    if (lettura::violazione(testo)) std::abort();
    return 0;
}
