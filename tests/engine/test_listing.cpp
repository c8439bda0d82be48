// The listing of a floor over an unheated space.

#include "bridges/elencocategorie.h"
#include "engine/clsef.h"
#include "engine/listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Renders the whole listing into a string through scriviListing, so each test can search the text
// for the lines it expects.
std::string listing(const clsEF& ef) {
    std::ostringstream out;
    scriviListing(ef, out);
    return out.str();
}

TEST(Listing, headWithAnUnderSlabBand) {
    clsEF ef;
    // variant 9: N = nx2, N1 = nx3, N2 = 0, N3 = nx4, M = my4, M1 = my1, M2 = my2 + my3
    ef.ridimensiona(categoria::GF, 9, 0, 1, 1, 2, 1, 1, 0, 1);
    ef.DeltaY(1) = 0.25;
    ef.DeltaY(2) = 0.5;
    ef.DeltaY(3) = 0.125;
    ef.separatoreDecimale = ',';
    const std::string s = listing(ef);
    // rfind with start position 0 matches only at offset 0, so this checks that the listing begins
    // with this text. The comma comes from separatoreDecimale. The three DeltaY rows are printed
    // with four decimals and followed by their sum: 0.25 + 0.5 + 0.125 = 0.875.
    EXPECT_EQ(s.rfind("Temperatura\r\n0,00 0,00 0,00 \r\n0,00 0,00 0,00 \r\n --- 0,00 0,00 \r\n"
                      "0,2500\r\n0,5000\r\n0,1250\r\n0,8750\r\n\r\n",
                      0),
              0u)
        << s;
    EXPECT_NE(s.find("Lambda\r\n"), std::string::npos);
    EXPECT_NE(s.find("\r\n  -- 0,00 \r\n"), std::string::npos);
}

TEST(Listing, withoutUnderSlabBandOrExternalInsulationNoIndentedLines) {
    clsEF ef;
    ef.ridimensiona(categoria::GF, 14, 3, 0, 0, 2, 0, 1, 1, 2); // N 0, M1 0
    const std::string s = listing(ef);
    // The call gives N and M1 no bands, so the test expects no "--" marker anywhere in the listing
    // and no run of two blank lines.
    EXPECT_EQ(s.find("--"), std::string::npos);
    EXPECT_EQ(s.find("\r\n\r\n\r\n"), std::string::npos);
}

TEST(Listing, aFolderThatCannotBeWrittenSkipsTheListing) {
    clsEF ef;
    ef.ridimensiona(categoria::GF, 9, 0, 1, 1, 2, 1, 1, 0, 1);
    const auto cartella = std::filesystem::temp_directory_path() / "veltrane-listing-test";
    std::filesystem::create_directories(cartella);
    EXPECT_TRUE(scriviListingFile(ef, cartella / nomeFileListing));
    EXPECT_TRUE(std::filesystem::exists(cartella / nomeFileListing));
    // The subfolder "manca" is never created, so the test expects the write to fail and return
    // false.
    EXPECT_FALSE(scriviListingFile(ef, cartella / "manca" / nomeFileListing));
    std::filesystem::remove_all(cartella);
}

} // namespace
