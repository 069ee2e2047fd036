// PMTiles on a synthetic zone archive of 1 000 000 entries (every tile of a block of zoom-11
// tiles down to zoom 14, each its own entry, so the directory spills into 245 leaves), by our
// reader and by the npm reader (tests/interop/js/chrono_recherches.mjs, spawned on the same
// file and ids, timing itself): 100 000 lookups of random tiles it holds, the same in id order
// (a map's neighbouring tiles: each leaf read once), 10 000 random tile reads; then the
// writer's plan and directories for the 1 000 000 tiles. A summary puts both readers side by
// side and fails the run when they did not find the same entries.
//   build/bench/bench_pmtiles            (a few minutes: the npm reader's random lookups)
// The npm reader needs `npm ci --prefix tests/interop/js`.

#include "pmtiles/format.h"
#include "pmtiles/lecteur.h"
#include "pmtiles_ecriture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using namespace kavelo;
namespace pm = kavelo::pmtiles;

constexpr qsizetype nombreTuiles = 1'000'000;
constexpr int nombreRecherches = 100'000;
constexpr int nombreLectures = 10'000;
const QString dossierJs = QStringLiteral(KAVELO_INTEROP_JS);

QJsonObject metadonnees()
{
    return {{u"name"_qs, u"banc"_qs}, {u"kavelo_nom"_qs, u"Banc d'essai — © OpenStreetMap"_qs}};
}

/// The archive on disk, its tiles, and the ids to look up; built once.
struct Banc {
    QTemporaryDir dossier;
    QString archive = dossier.filePath(u"banc.pmtiles"_qs);
    QString listeIds = dossier.filePath(u"ids.txt"_qs);
    QString listeIdsEnOrdre = dossier.filePath(u"ids_en_ordre.txt"_qs);
    QString listeLectures = dossier.filePath(u"lectures.txt"_qs);
    QList<TuileAEcrire> tuiles;       ///< ascending ids, as the writer gets them
    std::vector<uint64_t> ids;        ///< random tiles of the archive
    std::vector<uint64_t> idsEnOrdre; ///< the same, ascending: a map's neighbouring tiles
    qsizetype entrees = 0;
    qint64 taille = 0;

    Banc()
    {
        // 109 × 108 zoom-11 tiles and all below: 1 000 620 tiles, the first million kept.
        std::vector<uint64_t> tous;
        for (int z = 11; z <= 14; ++z) {
            const uint32_t k = 1u << (z - 11);
            for (uint32_t x = 1000 * k; x < 1109 * k; ++x) {
                for (uint32_t y = 650 * k; y < 758 * k; ++y)
                    tous.push_back(pm::idDeTuile(z, x, y));
            }
        }
        std::sort(tous.begin(), tous.end());
        tous.resize(nombreTuiles);

        // 20 000 distinct contents; two neighbours never share one, so no runs form.
        std::mt19937_64 alea(14);
        std::vector<QByteArray> contenus;
        std::vector<int64_t> decalages;
        int64_t fin = 0;
        for (int i = 0; i < 20000; ++i) {
            QByteArray c = "couche routes " + QByteArray::number(i) + ' ';
            const int n = 40 + static_cast<int>(alea() % 400);
            while (c.size() < n)
                c.append("abcdefghij"[alea() % 10]);
            contenus.push_back(pm::gzip(c));
            decalages.push_back(fin);
            fin += contenus.back().size();
        }
        size_t precedent = contenus.size();
        tuiles.reserve(nombreTuiles);
        for (const uint64_t id : tous) {
            size_t c = alea() % contenus.size();
            if (c == precedent)
                c = (c + 1) % contenus.size();
            precedent = c;
            tuiles.append({static_cast<int64_t>(id), decalages[c], contenus[c].size()});
        }

        QList<TuileAEcrire> copie = tuiles;
        const PlanArchive plan(copie);
        entrees = plan.entrees.size();
        QByteArray octets = debutArchive(plan, metadonnees(), -2.5, 47.0, -1.0, 48.5);
        for (const int64_t source : plan.contenus)
            octets.append(contenus[std::lower_bound(decalages.begin(), decalages.end(), source) - decalages.begin()]);
        taille = octets.size();
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            throw std::runtime_error("cannot write the archive");

        for (int i = 0; i < nombreRecherches; ++i)
            ids.push_back(tous[alea() % tous.size()]);
        idsEnOrdre = ids;
        std::sort(idsEnOrdre.begin(), idsEnOrdre.end());
        ecrireListe(listeIds, ids, ids.size());
        ecrireListe(listeIdsEnOrdre, idsEnOrdre, idsEnOrdre.size());
        ecrireListe(listeLectures, ids, nombreLectures);
    }

    static void ecrireListe(const QString &chemin, const std::vector<uint64_t> &liste, size_t n)
    {
        QByteArray texte;
        for (size_t i = 0; i < n; ++i)
            texte += QByteArray::number(static_cast<qulonglong>(liste[i])) + '\n';
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(texte) != texte.size())
            throw std::runtime_error("cannot write an id list");
    }

    static Banc &instance()
    {
        static Banc banc;
        return banc;
    }
};

/// One run of one reader, for the summary and to check both did the same work.
struct Mesure {
    double nsParOperation = 0;
    qint64 trouvees = 0;
    double somme = 0; ///< offsets of the entries found, or bytes of the tiles read
};
enum Ordre { auHasard = 0, enOrdre = 1 };
std::map<std::pair<std::string, int>, Mesure> mesures; // (row, order) → kavelo and npm

const std::vector<uint64_t> &idsDansLOrdre(const Banc &b, int ordre)
{
    return ordre == enOrdre ? b.idsEnOrdre : b.ids;
}
const QString &listeDansLOrdre(const Banc &b, int ordre)
{
    return ordre == enOrdre ? b.listeIdsEnOrdre : b.listeIds;
}

void RecherchesKavelo(benchmark::State &state)
{
    Banc &b = Banc::instance();
    const auto &ids = idsDansLOrdre(b, static_cast<int>(state.range(0)));
    const auto lecteur = pm::LecteurPmtiles::ouvrirFichier(b.archive);
    Mesure m;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        m = {};
        for (const uint64_t id : ids) {
            if (const auto e = lecteur->entreePourLocal(id)) {
                ++m.trouvees;
                m.somme += static_cast<double>(e->decalage);
            }
        }
        m.nsParOperation = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - debut).count() /
                           static_cast<double>(ids.size());
    }
    mesures[{"kavelo recherche", static_cast<int>(state.range(0))}] = m;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
    state.counters["ns_par_recherche"] = m.nsParOperation;
}
BENCHMARK(RecherchesKavelo)
    ->ArgName("en_ordre")
    ->Arg(auHasard)
    ->Arg(enOrdre)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

/// The npm reader's own timing (node's start and the archive's opening excluded).
void mesurerNpm(benchmark::State &state, const QString &liste, const QString &mode, const std::string &ligne)
{
    if (!QFileInfo::exists(dossierJs + u"/node_modules/pmtiles/package.json"_qs)) {
        state.SkipWithError("the npm reader is missing: npm ci --prefix tests/interop/js");
        return;
    }
    Mesure m;
    int64_t n = 0;
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(dossierJs);
        p.start(u"node"_qs, {u"chrono_recherches.mjs"_qs, Banc::instance().archive, liste, mode});
        if (!p.waitForFinished(1800000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError(("node failed: " + p.readAllStandardError().toStdString()).c_str());
            return;
        }
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        const double ns = o[u"ns"_qs].toDouble();
        state.SetIterationTime(ns / 1e9);
        n = o[u"n"_qs].toInteger();
        m.nsParOperation = ns / static_cast<double>(n);
        m.trouvees = o[u"trouvees"_qs].toInteger();
        m.somme = o[u"somme"_qs].toDouble();
    }
    state.SetItemsProcessed(state.iterations() * n);
    mesures[{ligne, static_cast<int>(state.range(0))}] = m;
    state.counters[mode == u"tuiles" ? "ns_par_tuile" : "ns_par_recherche"] = m.nsParOperation;
}

void RecherchesNpm(benchmark::State &state)
{
    const Banc &b = Banc::instance();
    mesurerNpm(state, listeDansLOrdre(b, static_cast<int>(state.range(0))), u"recherches"_qs, "npm recherche");
}
BENCHMARK(RecherchesNpm)
    ->ArgName("en_ordre")
    ->Arg(auHasard)
    ->Arg(enOrdre)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

/// Lookup, read and inflate of a tile, as a map draws it (npm: getZxy), for the first
/// 10 000 random ids.
void TuilesKavelo(benchmark::State &state)
{
    Banc &b = Banc::instance();
    const auto lecteur = pm::LecteurPmtiles::ouvrirFichier(b.archive);
    std::vector<pm::Zxy> zxy;
    for (int i = 0; i < nombreLectures; ++i)
        zxy.push_back(pm::tuileDeId(b.ids[i]));
    Mesure m;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        m = {};
        for (const pm::Zxy &t : zxy) {
            // A local source completes at once: the task holds its result without an event loop.
            if (const auto tuile = QCoro::waitFor(lecteur->tuile(t.z, t.x, t.y))) {
                ++m.trouvees;
                m.somme += static_cast<double>(tuile->size());
            }
        }
        m.nsParOperation =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - debut).count() / nombreLectures;
    }
    mesures[{"kavelo tuile", static_cast<int>(state.range(0))}] = m;
    state.SetItemsProcessed(state.iterations() * nombreLectures);
    state.counters["ns_par_tuile"] = m.nsParOperation;
}
BENCHMARK(TuilesKavelo)
    ->ArgName("en_ordre")
    ->Arg(auHasard)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void TuilesNpm(benchmark::State &state)
{
    mesurerNpm(state, Banc::instance().listeLectures, u"tuiles"_qs, "npm tuile");
}
BENCHMARK(TuilesNpm)->ArgName("en_ordre")->Arg(auHasard)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

/// The writer for a whole zone: plan (sort, distinct contents, runs), then the directories,
/// metadata and header (the tile contents themselves are copied, not computed).
void EcritureKavelo(benchmark::State &state)
{
    Banc &b = Banc::instance();
    for (auto _ : state) {
        state.PauseTiming();
        QList<TuileAEcrire> copie = b.tuiles;
        copie.detach(); // the copy is the caller's, not the writer's
        state.ResumeTiming();
        const PlanArchive plan(copie);
        benchmark::DoNotOptimize(debutArchive(plan, metadonnees(), -2.5, 47.0, -1.0, 48.5));
    }
    state.SetItemsProcessed(state.iterations() * nombreTuiles);
}
BENCHMARK(EcritureKavelo)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Both readers side by side; false when they did not find the same entries or tiles.
bool resumer()
{
    const Banc &b = Banc::instance();
    std::printf("\n%lld entries (%lld tiles, leaves), %lld bytes\n", static_cast<long long>(b.entrees),
                static_cast<long long>(nombreTuiles), static_cast<long long>(b.taille));
    std::printf("%-44s %12s %12s %8s\n", "ns per operation", "kavelo", "npm pmtiles", "npm/kav");
    bool pareil = true;
    const struct {
        const char *ligne, *kavelo, *npm;
        int ordre;
    } lignes[] = {
        {"lookup, 100 000 random tiles", "kavelo recherche", "npm recherche", auHasard},
        {"lookup, the same 100 000 in id order", "kavelo recherche", "npm recherche", enOrdre},
        {"tile read + inflate, 10 000 random tiles", "kavelo tuile", "npm tuile", auHasard},
    };
    for (const auto &l : lignes) {
        const auto k = mesures.find({l.kavelo, l.ordre});
        const auto n = mesures.find({l.npm, l.ordre});
        if (k == mesures.end() || n == mesures.end())
            continue;
        std::printf("%-44s %12.0f %12.0f %8.2f\n", l.ligne, k->second.nsParOperation, n->second.nsParOperation,
                    n->second.nsParOperation / k->second.nsParOperation);
        if (k->second.trouvees != n->second.trouvees || k->second.somme != n->second.somme) {
            std::printf("  the readers disagree: kavelo found %lld (sum %.0f), npm %lld (sum %.0f)\n",
                        static_cast<long long>(k->second.trouvees), k->second.somme,
                        static_cast<long long>(n->second.trouvees), n->second.somme);
            pareil = false;
        }
    }
    return pareil;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return resumer() ? 0 : 1;
}
