#pragma once
// An MBTiles file (SQLite) rewritten as a clustered PMTiles v3 archive, over any zoom range.
// Tile data is streamed: the file is read twice in the same order and never held whole, so
// memory grows with the number of tiles (a few dozen bytes each), not with their bytes.

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace kavelo::donnees {

/// An input that cannot be read or converted; the message names the file and the cause.
class ErreurConversion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BilanConversion {
    uint64_t tuiles = 0;        ///< tiles addressed
    uint64_t contenus = 0;      ///< distinct contents written
    uint64_t entrees = 0;       ///< directory entries (runs)
    uint64_t ignorees = 0;      ///< empty tiles, left out
    bool feuilles = false;      ///< the directory needed leaves
    uint64_t tailleArchive = 0; ///< bytes written
};

/// Converts `mbtiles` into `pmtiles` (replaced only once complete). Throws ErreurConversion.
BilanConversion convertirMbtilesEnPmtiles(const QString &mbtiles, const QString &pmtiles);

} // namespace kavelo::donnees
