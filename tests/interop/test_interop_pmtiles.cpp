// Our PMTiles archives against the npm reader (tests/interop/js), run by node on real files:
// what our writer produces must read the same there as here, and tile ids must agree.

#include "outils_test.h"
#include "pmtiles/format.h"
#include "pmtiles/lecteur.h"
#include "pmtiles_ecriture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using namespace kavelo;
namespace pm = kavelo::pmtiles;

const QString dossierJs = QStringLiteral(KAVELO_INTEROP_JS);

/// Standard output of one of the npm scripts; throws (failing the test) unless node exits cleanly.
QByteArray node(const QString &script, const QStringList &arguments, const QByteArray &entree = {})
{
    if (!QFileInfo::exists(dossierJs + u"/node_modules/pmtiles/package.json"_qs))
        throw std::runtime_error("the npm reader is missing: npm ci --prefix tests/interop/js");
    QProcess p;
    p.setWorkingDirectory(dossierJs);
    p.start(QStringLiteral("node"), QStringList{script} + arguments);
    if (!p.waitForStarted())
        throw std::runtime_error("node does not start: " + p.errorString().toStdString());
    p.write(entree);
    p.closeWriteChannel();
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(script.toStdString() + " failed: " + p.readAllStandardError().toStdString());
    return p.readAllStandardOutput();
}

QString sha256(const QByteArray &octets)
{
    return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex());
}

int32_t e7(double degres)
{
    return static_cast<int32_t>(std::lround(degres * 1e7));
}

struct Tuile {
    pm::Zxy zxy;
    uint64_t id = 0;
    int contenu = -1; ///< index in Archive::contenus; -1 for a tile the archive lacks
};

/// A block of zoom-11 tiles and every tile below it down to zoom 14, less a few.
struct Cas {
    const char *nom;
    uint32_t x11, y11, largeur, hauteur;
    bool feuilles; ///< the directory must spill into leaves
};

void PrintTo(const Cas &c, std::ostream *os)
{
    *os << c.nom;
}

const Cas casArchives[] = {
    {"RacineSeule", 1010, 700, 3, 2, false},
    {"AvecFeuilles", 1000, 690, 16, 14, true},
};

/// Metadata with what a JSON writer gets wrong: accents, ©, quotes, controls, characters
/// outside the BMP, nested values, numbers that are not integers or are beyond 2^53.
QJsonObject metadonneesZone()
{
    return QJsonObject{
        {u"name"_qs, u"kavelo-zone"_qs},
        {u"kavelo_nom"_qs, u"Forêt de Brocéliande — « Paimpont » © contributeurs OpenStreetMap"_qs},
        {u"description"_qs, u"ligne 1\nligne\t2 \"citée\" \\ \u0001 fin 🌲"_qs},
        {u"attribution"_qs, u"© OpenStreetMap"_qs},
        {u"version"_qs, u"3.1.0"_qs},
        {u"vector_layers"_qs,
         QJsonArray{QJsonObject{{u"id"_qs, u"routes"_qs},
                                {u"fields"_qs, QJsonObject{{u"nom"_qs, u"String"_qs}, {u"rang"_qs, u"Number"_qs}}},
                                {u"minzoom"_qs, 11},
                                {u"maxzoom"_qs, 14}},
                    QJsonObject{{u"id"_qs, u"eau"_qs}, {u"fields"_qs, QJsonObject{}}}}},
        {u"kavelo_emprise"_qs, QJsonArray{-2.3456789, 47.9, 0.1, -1e-7}},
        {u"kavelo_nombres"_qs, QJsonArray{0, -12, qint64(123456789012), 9007199254740991.0, 1e300, 2.5e-300}},
        {u"kavelo_drapeaux"_qs, QJsonObject{{u"vrai"_qs, true}, {u"faux"_qs, false}, {u"rien"_qs, QJsonValue::Null}}},
    };
}

/// A zone archive written by our writer to a real file, with everything needed to check it.
struct Archive {
    QTemporaryDir dossier;
    QString chemin = dossier.filePath(u"zone.pmtiles"_qs);
    std::vector<Tuile> tuiles;
    std::vector<Tuile> absentes;
    std::vector<QByteArray> contenus; ///< tile contents as the map draws them
    std::vector<QByteArray> gzips;    ///< the same as stored
    int64_t nombreEntrees = 0, nombreContenus = 0, longueurTuiles = 0, taille = 0;
    static constexpr double ouest = -2.3456789, sud = 47.9, est = -1.75, nord = 48.1234567;

    explicit Archive(const Cas &c)
    {
        std::mt19937 alea(20260621);
        // A few contents many tiles share (empty land, plain sea) before any unique one.
        for (int i = 0; i < 5; ++i)
            nouveauContenu(alea);
        for (int z = 11; z <= 14; ++z) {
            const uint32_t k = 1u << (z - 11);
            // One tile in eight is missing from the source: holes among the ids, inside runs too.
            for (uint32_t x = c.x11 * k; x < (c.x11 + c.largeur) * k; ++x) {
                for (uint32_t y = c.y11 * k; y < (c.y11 + c.hauteur) * k; ++y)
                    (alea() % 8 == 0 ? absentes : tuiles).push_back({{z, x, y}, pm::idDeTuile(z, x, y)});
            }
            // The ring of tiles around the block: absent, with ids among the present ones.
            const uint32_t x0 = c.x11 * k - 1, y0 = c.y11 * k - 1, x1 = (c.x11 + c.largeur) * k,
                           y1 = (c.y11 + c.hauteur) * k;
            for (uint32_t x = x0; x <= x1; ++x) {
                for (uint32_t y = y0; y <= y1; ++y) {
                    if (x == x0 || x == x1 || y == y0 || y == y1)
                        absentes.push_back({{z, x, y}, pm::idDeTuile(z, x, y)});
                }
            }
        }
        absentes.push_back({{10, c.x11 / 2, c.y11 / 2}, pm::idDeTuile(10, c.x11 / 2, c.y11 / 2)});
        absentes.push_back({{15, c.x11 * 16, c.y11 * 16}, pm::idDeTuile(15, c.x11 * 16, c.y11 * 16)});
        std::sort(tuiles.begin(), tuiles.end(), [](const Tuile &a, const Tuile &b) { return a.id < b.id; });

        // In id order: runs of one content (sea), shared contents, unique ones.
        int resteRun = 0;
        for (Tuile &t : tuiles) {
            const unsigned tirage = alea() % 20;
            if (resteRun > 0) {
                --resteRun;
                t.contenu = static_cast<int>(contenus.size()) - 1;
            } else if (tirage == 0) {
                nouveauContenu(alea);
                t.contenu = static_cast<int>(contenus.size()) - 1;
                resteRun = 1 + static_cast<int>(alea() % 16);
            } else if (tirage <= 4) {
                t.contenu = static_cast<int>(alea() % 5);
            } else {
                nouveauContenu(alea);
                t.contenu = static_cast<int>(contenus.size()) - 1;
            }
        }

        // The source lays contents out as they first appear in id order, as a clustered one does.
        std::vector<int64_t> decalageSource(contenus.size(), -1);
        std::map<int64_t, int> contenuEn;
        int64_t finSource = 0;
        QList<TuileAEcrire> aEcrire;
        for (const Tuile &t : tuiles) {
            int64_t &d = decalageSource[t.contenu];
            if (d < 0) {
                d = finSource;
                finSource += stocke(t.contenu).size();
                contenuEn[d] = t.contenu;
                longueurTuiles += stocke(t.contenu).size();
                ++nombreContenus;
            }
            aEcrire.append({static_cast<int64_t>(t.id), d, stocke(t.contenu).size()});
        }
        for (size_t i = 0; i < tuiles.size(); ++i) {
            if (i == 0 || tuiles[i].id != tuiles[i - 1].id + 1 || tuiles[i].contenu != tuiles[i - 1].contenu)
                ++nombreEntrees;
        }

        const PlanArchive plan(aEcrire);
        QByteArray octets = debutArchive(plan, metadonneesZone(), ouest, sud, est, nord);
        for (const int64_t source : plan.contenus)
            octets.append(stocke(contenuEn.at(source)));
        taille = octets.size();
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            throw std::runtime_error("cannot write the archive");
    }

    const QByteArray &stocke(int contenu) const { return gzips[contenu]; }

    /// Every tile of the archive, then the absent ones.
    std::vector<Tuile> demandes() const
    {
        std::vector<Tuile> toutes = tuiles;
        toutes.insert(toutes.end(), absentes.begin(), absentes.end());
        return toutes;
    }

    void nouveauContenu(std::mt19937 &alea)
    {
        // Feature-like text, so that gzip has something to do, with random bytes in it.
        QByteArray c = "couche routes id " + QByteArray::number(contenus.size()) + ' ';
        const int n = 16 + static_cast<int>(alea() % 600);
        while (c.size() < n)
            c.append(alea() % 3 == 0 ? static_cast<char>(alea()) : "abcdefgh"[alea() % 8]);
        contenus.push_back(c);
        gzips.push_back(pm::gzip(c));
    }
};

/// What the npm reader makes of the archive: header, metadata, one answer per requested tile.
struct LectureNpm {
    QJsonObject entete;
    QJsonObject metadonnees;
    QJsonArray tuiles;
};

LectureNpm lireParNpm(const Archive &a, const std::vector<Tuile> &demandes)
{
    QByteArray liste;
    for (const Tuile &t : demandes)
        liste +=
            QByteArray::number(t.zxy.z) + ' ' + QByteArray::number(t.zxy.x) + ' ' + QByteArray::number(t.zxy.y) + '\n';
    const QJsonObject o = QJsonDocument::fromJson(node(u"lire_archive.mjs"_qs, {a.chemin, u"-"_qs}, liste)).object();
    return {o[u"entete"_qs].toObject(), o[u"metadonnees"_qs].toObject(), o[u"tuiles"_qs].toArray()};
}

class ArchiveEcrite : public testing::TestWithParam<Cas> {};

TEST_P(ArchiveEcrite, LeLecteurNpmLitToutCeQueNousEcrivons)
{
    const Archive a(GetParam());
    const std::vector<Tuile> demandes = a.demandes();
    const LectureNpm npm = lireParNpm(a, demandes);

    const QJsonObject &h = npm.entete;
    const auto n = [&h](const char *cle) { return h[QLatin1String(cle)].toDouble(-1); };
    const struct {
        const char *cle;
        double attendu;
    } attendus[] = {
        {"rootDirectoryOffset", 127},
        {"jsonMetadataOffset", n("rootDirectoryOffset") + n("rootDirectoryLength")},
        {"leafDirectoryOffset", n("jsonMetadataOffset") + n("jsonMetadataLength")},
        {"tileDataOffset", n("leafDirectoryOffset") + n("leafDirectoryLength")},
        {"tileDataLength", static_cast<double>(a.longueurTuiles)},
        {"numAddressedTiles", static_cast<double>(a.tuiles.size())},
        {"numTileEntries", static_cast<double>(a.nombreEntrees)},
        {"numTileContents", static_cast<double>(a.nombreContenus)},
        {"internalCompression", 2},
        {"tileCompression", 2},
        {"tileType", 1},
        {"minZoom", 11},
        {"maxZoom", 14},
        {"centerZoom", 11},
    };
    for (const auto &c : attendus)
        EXPECT_EQ(n(c.cle), c.attendu) << c.cle;
    EXPECT_TRUE(h[u"clustered"_qs].toBool());
    EXPECT_EQ(n("tileDataOffset") + n("tileDataLength"), static_cast<double>(a.taille)) << "tile data ends the file";
    EXPECT_LE(n("rootDirectoryOffset") + n("rootDirectoryLength"), 16384) << "root within the first read";
    EXPECT_EQ(n("leafDirectoryLength") > 0, GetParam().feuilles);
    const struct {
        const char *cle;
        double attendu;
    } bornes[] = {{"minLon", Archive::ouest},
                  {"minLat", Archive::sud},
                  {"maxLon", Archive::est},
                  {"maxLat", Archive::nord},
                  {"centerLon", (Archive::ouest + Archive::est) / 2},
                  {"centerLat", (Archive::sud + Archive::nord) / 2}};
    for (const auto &b : bornes)
        EXPECT_EQ(e7(n(b.cle)), e7(b.attendu)) << b.cle;

    EXPECT_EQ(npm.metadonnees, metadonneesZone()) << QJsonDocument(npm.metadonnees).toJson().toStdString();
    EXPECT_EQ(npm.metadonnees[u"kavelo_nom"_qs].toString(),
              u"Forêt de Brocéliande — « Paimpont » © contributeurs OpenStreetMap"_qs);

    ASSERT_EQ(npm.tuiles.size(), static_cast<qsizetype>(demandes.size()));
    int erreurs = 0;
    for (size_t i = 0; i < demandes.size() && erreurs < 10; ++i) {
        const Tuile &t = demandes[i];
        const QJsonValue r = npm.tuiles[static_cast<qsizetype>(i)];
        const bool ok = t.contenu < 0 ? r.isNull()
                                      : r[u"sha256"_qs].toString() == sha256(a.contenus[t.contenu]) &&
                                            r[u"taille"_qs].toInt() == a.contenus[t.contenu].size();
        if (!ok) {
            ++erreurs;
            ADD_FAILURE() << "tile " << t.zxy.z << '/' << t.zxy.x << '/' << t.zxy.y << " (id " << t.id
                          << (t.contenu < 0 ? ", absent" : "") << "): npm gives "
                          << QJsonDocument(QJsonArray{r}).toJson(QJsonDocument::Compact).toStdString();
        }
    }
}

TEST_P(ArchiveEcrite, NotreLecteurLitCommeLeLecteurNpm)
{
    const Archive a(GetParam());
    const std::vector<Tuile> demandes = a.demandes();
    const LectureNpm npm = lireParNpm(a, demandes);
    const auto lecteur = pm::LecteurPmtiles::ouvrirFichier(a.chemin);

    const pm::Entete &e = lecteur->entete();
    const QJsonObject &h = npm.entete;
    const struct {
        const char *cle;
        double notre;
    } champs[] = {
        {"rootDirectoryOffset", double(e.decalageRacine)},
        {"rootDirectoryLength", double(e.longueurRacine)},
        {"jsonMetadataOffset", double(e.decalageMetadonnees)},
        {"jsonMetadataLength", double(e.longueurMetadonnees)},
        {"leafDirectoryOffset", double(e.decalageFeuilles)},
        {"leafDirectoryLength", double(e.longueurFeuilles)},
        {"tileDataOffset", double(e.decalageTuiles)},
        {"tileDataLength", double(e.longueurTuiles)},
        {"numAddressedTiles", double(e.nombreTuilesAdressees)},
        {"numTileEntries", double(e.nombreEntrees)},
        {"numTileContents", double(e.nombreContenus)},
        {"clustered", e.groupe ? 1.0 : 0.0},
        {"internalCompression", double(e.compressionInterne)},
        {"tileCompression", double(e.compressionTuiles)},
        {"tileType", double(e.typeTuile)},
        {"minZoom", double(e.zoomMin)},
        {"maxZoom", double(e.zoomMaxi)},
        {"centerZoom", double(e.zoomCentre)},
        {"minLon", double(e.ouestE7)},
        {"minLat", double(e.sudE7)},
        {"maxLon", double(e.estE7)},
        {"maxLat", double(e.nordE7)},
        {"centerLon", double(e.centreLonE7)},
        {"centerLat", double(e.centreLatE7)},
    };
    for (const auto &c : champs) {
        const QJsonValue v = h[QLatin1String(c.cle)];
        const double npmValeur = v.isBool() ? (v.toBool() ? 1.0 : 0.0) : v.toDouble(-1);
        const bool degres = QByteArrayView(c.cle).endsWith("Lon") || QByteArrayView(c.cle).endsWith("Lat");
        EXPECT_EQ(degres ? double(e7(npmValeur)) : npmValeur, c.notre) << c.cle;
    }

    EXPECT_EQ(test::attendre(lecteur->metadonnees()), npm.metadonnees);

    ASSERT_EQ(npm.tuiles.size(), static_cast<qsizetype>(demandes.size()));
    int erreurs = 0;
    for (size_t i = 0; i < demandes.size() && erreurs < 10; ++i) {
        const Tuile &t = demandes[i];
        const auto brute = test::attendre(lecteur->tuileBrute(t.zxy.z, t.zxy.x, t.zxy.y));
        const auto tuile = test::attendre(lecteur->tuile(t.zxy.z, t.zxy.x, t.zxy.y));
        const QJsonValue r = npm.tuiles[static_cast<qsizetype>(i)];
        const bool ok = r.isNull() ? !brute && !tuile
                                   : brute && tuile && sha256(*tuile) == r[u"sha256"_qs].toString() &&
                                         (t.contenu < 0 || *brute == a.stocke(t.contenu));
        if (!ok) {
            ++erreurs;
            ADD_FAILURE() << "tile " << t.zxy.z << '/' << t.zxy.x << '/' << t.zxy.y << " (id " << t.id << "): npm "
                          << (r.isNull() ? "has none" : "has one") << ", we " << (tuile ? "have one" : "have none")
                          << (brute && t.contenu >= 0 && *brute != a.stocke(t.contenu) ? " (other stored bytes)" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, ArchiveEcrite, testing::ValuesIn(casArchives),
                         [](const testing::TestParamInfo<Cas> &i) { return std::string(i.param.nom); });

TEST(IdsDeTuiles, ValeursConnues)
{
    const struct {
        pm::Zxy zxy;
        uint64_t id;
    } connues[] = {
        {{0, 0, 0}, 0},
        {{1, 0, 0}, 1},
        {{1, 0, 1}, 2},
        {{1, 1, 1}, 3},
        {{1, 1, 0}, 4},
        {{2, 0, 0}, 5},
        {{2, 3, 0}, 20},
        {{12, 3423, 1763}, 19078479},
        {{20, 1048575, 1048575}, 1099511627775},
    };
    for (const auto &c : connues) {
        EXPECT_EQ(pm::idDeTuile(c.zxy.z, c.zxy.x, c.zxy.y), c.id) << c.zxy.z << '/' << c.zxy.x << '/' << c.zxy.y;
        EXPECT_EQ(pm::tuileDeId(c.id), c.zxy) << c.id;
    }
}

TEST(IdsDeTuiles, CommeLeLecteurNpm)
{
    std::vector<pm::Zxy> tuiles;
    // The corners of every zoom the npm reader takes, where the curve turns.
    for (int z = 0; z <= 26; ++z) {
        const uint32_t m = (1u << z) - 1;
        for (const pm::Zxy c : {pm::Zxy{z, 0, 0}, {z, m, 0}, {z, 0, m}, {z, m, m}})
            tuiles.push_back(c);
    }
    std::mt19937_64 alea(19078479);
    for (int i = 0; i < 100000; ++i) {
        const int z = static_cast<int>(alea() % 21);
        const uint64_t n = uint64_t(1) << z;
        tuiles.push_back({z, static_cast<uint32_t>(alea() % n), static_cast<uint32_t>(alea() % n)});
    }
    QByteArray entree;
    std::vector<uint64_t> nos;
    for (const pm::Zxy &t : tuiles) {
        nos.push_back(pm::idDeTuile(t.z, t.x, t.y));
        entree += QByteArray::number(t.z) + ' ' + QByteArray::number(t.x) + ' ' + QByteArray::number(t.y) + '\n';
    }
    for (const uint64_t id : nos)
        entree += QByteArray::number(id) + '\n';
    const QList<QByteArray> lignes = node(u"ids_tuiles.mjs"_qs, {}, entree).trimmed().split('\n');
    ASSERT_EQ(lignes.size(), static_cast<qsizetype>(2 * tuiles.size()));

    int erreurs = 0;
    for (size_t i = 0; i < tuiles.size() && erreurs < 10; ++i) {
        const pm::Zxy &t = tuiles[i];
        const QByteArray zxy = QByteArray::number(t.z) + ' ' + QByteArray::number(t.x) + ' ' + QByteArray::number(t.y);
        const QByteArray &idNpm = lignes[static_cast<qsizetype>(i)];
        const QByteArray &zxyNpm = lignes[static_cast<qsizetype>(tuiles.size() + i)];
        if (idNpm != QByteArray::number(nos[i]) || zxyNpm != zxy || !(pm::tuileDeId(nos[i]) == t)) {
            ++erreurs;
            ADD_FAILURE() << zxy.toStdString() << ": our id " << nos[i] << ", npm's " << idNpm.toStdString()
                          << "; npm reads our id as " << zxyNpm.toStdString();
        }
    }
}

// Ids are 64-bit so that zoom 31 fits: each zoom's last tile must come back, and the first id
// past zoom 31 must be refused.
TEST(IdsDeTuiles, AllerRetourJusquAuZoom31)
{
    for (int z = 21; z <= pm::zoomMax; ++z) {
        const uint32_t m = static_cast<uint32_t>((uint64_t(1) << z) - 1);
        for (const pm::Zxy c : {pm::Zxy{z, 0, 0}, {z, m, 0}, {z, m / 3, m / 2}, {z, m, m}}) {
            const uint64_t id = pm::idDeTuile(c.z, c.x, c.y);
            try {
                EXPECT_EQ(pm::tuileDeId(id), c) << id;
            } catch (const pm::ErreurPmtiles &e) {
                ADD_FAILURE() << c.z << '/' << c.x << '/' << c.y << " (id " << id << ") refused: " << e.what();
            }
        }
    }
    EXPECT_THROW(pm::tuileDeId(UINT64_MAX / 3), pm::ErreurPmtiles);
}

} // namespace
