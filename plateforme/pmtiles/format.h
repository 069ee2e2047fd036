#pragma once
// The PMTiles version 3 format as both sides of the archive see it: tile ids, varints,
// directory entries, the 127-byte header, gzip.

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace kavelo::pmtiles {

/// An archive that cannot be read: truncated, inconsistent, hostile or unsupported.
class ErreurPmtiles : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int tailleEntete = 127;
inline constexpr int zoomMax = 31; // tile ids are 64-bit: zoom 31 is the last that fits

/// The tile id of (z, x, y): the tiles of every lower zoom, then the Hilbert index of (x, y).
uint64_t idDeTuile(int z, uint32_t x, uint32_t y);

struct Zxy {
    int z = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    friend bool operator==(const Zxy &, const Zxy &) = default;
};
/// The inverse of idDeTuile; throws ErreurPmtiles beyond zoom 31.
Zxy tuileDeId(uint64_t id);

/// One directory entry. `repetitions` 0 marks a pointer to a leaf directory.
struct Entree {
    uint64_t idTuile = 0;
    uint64_t decalage = 0;
    uint64_t longueur = 0;
    uint64_t repetitions = 0;
    friend bool operator==(const Entree &, const Entree &) = default;
};

enum class Compression : uint8_t { inconnue = 0, aucune = 1, gzip = 2, brotli = 3, zstd = 4 };
enum class TypeTuile : uint8_t { inconnu = 0, mvt = 1, png = 2, jpeg = 3, webp = 4, avif = 5 };

struct Entete {
    uint64_t decalageRacine = 0;
    uint64_t longueurRacine = 0;
    uint64_t decalageMetadonnees = 0;
    uint64_t longueurMetadonnees = 0;
    uint64_t decalageFeuilles = 0;
    uint64_t longueurFeuilles = 0;
    uint64_t decalageTuiles = 0;
    uint64_t longueurTuiles = 0;
    uint64_t nombreTuilesAdressees = 0;
    uint64_t nombreEntrees = 0;
    uint64_t nombreContenus = 0;
    bool groupe = false; ///< "clustered": tile contents in tile-id order
    Compression compressionInterne = Compression::inconnue;
    Compression compressionTuiles = Compression::inconnue;
    TypeTuile typeTuile = TypeTuile::inconnu;
    uint8_t zoomMin = 0;
    uint8_t zoomMaxi = 0;
    int32_t ouestE7 = 0; ///< degrees × 10 000 000
    int32_t sudE7 = 0;
    int32_t estE7 = 0;
    int32_t nordE7 = 0;
    uint8_t zoomCentre = 0;
    int32_t centreLonE7 = 0;
    int32_t centreLatE7 = 0;
};

/// The 127 bytes of the header.
QByteArray encoderEntete(const Entete &entete);
/// Reads a header; throws ErreurPmtiles unless the bytes start with "PMTiles" version 3.
Entete decoderEntete(const QByteArray &octets);

/// Appends one unsigned LEB128 varint.
void ajouterVarint(QByteArray &tampon, uint64_t valeur);

/// A directory before compression: the count, then the id deltas, run lengths, lengths and
/// offsets columns (0 for an offset that follows the previous entry's content).
QByteArray encoderRepertoire(const QList<Entree> &entrees);
/// The inverse, checking every count and value; throws ErreurPmtiles on anything malformed.
/// At most `maxEntrees` entries are accepted.
QList<Entree> decoderRepertoire(const QByteArray &octets, qsizetype maxEntrees);

/// gzip (RFC 1952) of deflate at level 6, window 15, memory level 8, default strategy.
QByteArray gzip(const QByteArray &octets);
/// The same, or none as soon as the output would pass `limite` bytes (no work wasted on a
/// result that is thrown away).
std::optional<QByteArray> gzipAuPlus(const QByteArray &octets, qsizetype limite);
/// Inflates a gzip or zlib stream; throws ErreurPmtiles when it is corrupt, truncated or
/// would inflate beyond `maxSortie` bytes.
QByteArray degzip(const QByteArray &octets, qsizetype maxSortie);

} // namespace kavelo::pmtiles
