#pragma once
// Plain-text listing of the engine's state after a solve of a floor over an unheated space:
// node values, row heights and column widths with their sums, cell conductivities.

#include <filesystem>
#include <ostream>

class clsEF;

inline constexpr const char* nomeFileListing = "ris.txt";

void scriviListing(const clsEF& ef, std::ostream& out);
// Replaces the file; false (and no listing) when it cannot be written.
bool scriviListingFile(const clsEF& ef, const std::filesystem::path& file);
