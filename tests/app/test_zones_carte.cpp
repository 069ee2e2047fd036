// The catalogue of offline zones over real files: the list file, imports, deletions, sharing,
// overlapping changes, and a full disk.

#include "outils/langue.h"
#include "outils/pmtiles_ecriture.h"
#include "outils/zones_carte.h"
#include "outils_test.h"
#include "pmtiles/format.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace kavelo {
namespace {

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrireFichier(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << chemin.toStdString();
    f.write(octets);
}

/// A small valid archive of zooms 11–14 named `nom` ("" for no "kavelo_nom"), max zoom patched.
QByteArray archive(const QString &nom, int zoomMax = 14)
{
    QList<TuileAEcrire> t{{static_cast<int64_t>(pmtiles::idDeTuile(11, 1058, 721)), 0, 20}};
    const PlanArchive plan(t);
    QJsonObject meta{{u"name"_qs, u"x"_qs}};
    if (!nom.isEmpty())
        meta.insert(u"kavelo_nom"_qs, nom);
    QByteArray octets = debutArchive(plan, meta, 6.0, 46.1, 6.3, 46.3) + pmtiles::gzip("tuile").leftJustified(20, '\0', true);
    octets[100] = static_cast<char>(std::min(zoomMax, 11));
    octets[101] = static_cast<char>(zoomMax);
    return octets;
}

class Zones : public ::testing::Test {
protected:
    Zones() { Langue::instance().reinitialiser(); }
    QString liste() const { return dossierZones() + u"/zones.json"_qs; }
    /// An archive file already in the zones folder.
    QString deposer(const QString &fichier, qsizetype taille = 1000)
    {
        ecrireFichier(dossierZones() + u'/' + fichier, QByteArray(taille, 'z'));
        return fichier;
    }
    test::ServicesFaux s;
};

TEST_F(Zones, AjouterRemplacerListerSupprimer)
{
    EXPECT_TRUE(test::attendre(listerZones()).isEmpty());
    EXPECT_FALSE(QFile::exists(liste())); // listing creates nothing
    EXPECT_TRUE(QDir(dossierZones()).exists());

    s.horloge.definir(QDateTime(QDate(2026, 6, 21), QTime(14, 3, 7, 250), QTimeZone::utc()));
    const ZoneCarte a = test::attendre(ajouterZone(u"Genève"_qs, deposer(u"zone_1.pmtiles"_qs, 1234), 6.0, 46.1, 6.3, 46.3));
    EXPECT_EQ(a.octets, 1234);
    test::attendre(ajouterZone(u"Lyon"_qs, deposer(u"zone_2.pmtiles"_qs), 4.7, 45.6, 5.0, 45.9));
    // The same file again: the old entry goes, the new one is last.
    test::attendre(ajouterZone(u"Genève 2"_qs, u"zone_1.pmtiles"_qs, 6.0, 46.1, 6.3, 46.3));
    QList<ZoneCarte> zones = test::attendre(listerZones());
    ASSERT_EQ(zones.size(), 2);
    EXPECT_EQ(zones[0].nom, u"Lyon");
    EXPECT_EQ(zones[1].nom, u"Genève 2");

    // Compact, keys in order, the date local with milliseconds.
    const QByteArray json = lire(liste());
    EXPECT_TRUE(json.startsWith(R"([{"nom":"Lyon","fichier":"zone_2.pmtiles","ouest":4.7,"sud":45.6,"est":5,"nord":45.9,"octets":1000,"date":")"))
        << json.toStdString();
    EXPECT_TRUE(json.contains(R"("date":"2026-06-21T14:03:07.250"})")) << json.toStdString();
    EXPECT_EQ(ZoneCarte::fromJson(zones[1].toJson()), zones[1]);

    // An entry whose archive went is hidden, and dropped at the next write.
    QFile::remove(dossierZones() + u"/zone_2.pmtiles"_qs);
    EXPECT_EQ(test::attendre(listerZones()).size(), 1);
    test::attendre(supprimerZone(zones[1]));
    EXPECT_FALSE(QFile::exists(dossierZones() + u"/zone_1.pmtiles"_qs));
    EXPECT_TRUE(test::attendre(listerZones()).isEmpty());
    EXPECT_EQ(lire(liste()), "[]");
}

TEST_F(Zones, UneListeAbimeeOuHostileSeLitVide)
{
    deposer(u"zone_1.pmtiles"_qs);
    const QString dehors = QDir(dossierZones()).absoluteFilePath(u"../secret.pmtiles"_qs);
    ecrireFichier(dehors, "secret");
    for (const QByteArray &contenu :
         {QByteArray("pas du json"), QByteArray("{}"), QByteArray(R"([{"nom":"x"}])"),
          QByteArray(R"([{"nom":"x","fichier":"../secret.pmtiles","ouest":0,"sud":0,"est":1,"nord":1,"octets":1,"date":"2026-01-01T00:00:00.000"}])")}) {
        ecrireFichier(liste(), contenu);
        EXPECT_TRUE(test::attendre(listerZones()).isEmpty()) << contenu.toStdString();
    }
    // Whole-number bounds and a date with microseconds are read.
    ecrireFichier(liste(), R"([{"nom":"x","fichier":"zone_1.pmtiles","ouest":6,"sud":46,"est":7,"nord":47,"octets":5,"date":"2026-01-01T10:20:30.123456"}])");
    const auto zones = test::attendre(listerZones());
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(zones[0].ouest, 6.0);
    EXPECT_EQ(zones[0].date.time(), QTime(10, 20, 30, 123));
    EXPECT_TRUE(QFile::exists(dehors));
}

TEST_F(Zones, ImporterRefuseEtNomme)
{
    QTemporaryDir recus;
    const auto recu = [&](const QString &nom, const QByteArray &octets) {
        const QString chemin = recus.filePath(nom);
        ecrireFichier(chemin, octets);
        return chemin;
    };
    EXPECT_EQ(test::attendre(importerZone(recu(u"monde.pmtiles"_qs, archive(u"Monde"_qs, 10)))),
              u"Ce fichier n'est pas une carte détaillée de zone.");
    EXPECT_EQ(test::attendre(importerZone(recu(u"photo.jpg"_qs, QByteArray(500, 'j')))),
              u"Fichier illisible : ce n'est pas une carte de l'application.");
    EXPECT_EQ(test::attendre(importerZone(recus.filePath(u"absent.pmtiles"_qs))),
              u"Fichier illisible : ce n'est pas une carte de l'application.");
    EXPECT_TRUE(test::attendre(listerZones()).isEmpty());
    EXPECT_EQ(QDir(dossierZones()).entryList(QDir::Files).size(), 0); // nothing copied

    s.horloge.definir(QDateTime::fromMSecsSinceEpoch(1718000000000, QTimeZone::utc()));
    const QByteArray octets = archive(u"Autour de Genève"_qs);
    const QString chemin = recu(u"recu.pmtiles"_qs, octets);
    EXPECT_EQ(test::attendre(importerZone(chemin)), std::nullopt);
    s.horloge.definir(QDateTime::fromMSecsSinceEpoch(1718000000001, QTimeZone::utc()));
    EXPECT_EQ(test::attendre(importerZone(recu(u"autre.pmtiles"_qs, archive(QString())))), std::nullopt);
    const auto zones = test::attendre(listerZones());
    ASSERT_EQ(zones.size(), 2);
    EXPECT_EQ(zones[0].nom, u"Autour de Genève");
    EXPECT_EQ(zones[0].fichier, u"zone_1718000000000.pmtiles");
    EXPECT_DOUBLE_EQ(zones[0].ouest, 6.0);
    EXPECT_DOUBLE_EQ(zones[0].nord, 46.3);
    EXPECT_EQ(zones[0].octets, octets.size());
    EXPECT_EQ(zones[1].nom, u"Zone importée"); // made elsewhere, no name inside
    EXPECT_EQ(lire(chemin), octets);            // the picked file is untouched
}

TEST_F(Zones, LesChangementsQuiSeChevauchentSontTousGardes)
{
    const ZoneCarte a = test::attendre(ajouterZone(u"A"_qs, deposer(u"a.pmtiles"_qs), 0, 0, 1, 1));
    deposer(u"b.pmtiles"_qs);
    deposer(u"c.pmtiles"_qs);
    // Started together: each waits for the disk on another thread while the others run.
    auto suppression = supprimerZone(a);
    auto ajoutB = ajouterZone(u"B"_qs, u"b.pmtiles"_qs, 0, 0, 1, 1);
    auto ajoutC = ajouterZone(u"C"_qs, u"c.pmtiles"_qs, 0, 0, 1, 1);
    test::attendre(std::move(suppression));
    test::attendre(std::move(ajoutB));
    test::attendre(std::move(ajoutC));
    QStringList noms;
    for (const ZoneCarte &z : test::attendre(listerZones()))
        noms.append(z.nom);
    EXPECT_EQ(noms, QStringList({u"B"_qs, u"C"_qs}));
}

TEST_F(Zones, UnDisquePleinLaisseLAncienneListe)
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString dossier = dossierZones();
    if (::mount("tmpfs", QFile::encodeName(dossier).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this machine refuses to mount a tmpfs";
    struct Demontage {
        QString d;
        ~Demontage() { ::umount2(QFile::encodeName(d).constData(), MNT_DETACH); }
    } demontage{dossier};
    test::attendre(ajouterZone(u"Première"_qs, deposer(u"a.pmtiles"_qs, 1000), 0, 0, 1, 1));
    const QByteArray avant = lire(liste());
    // Fill the disk to the last byte.
    QFile plein(dossier + u"/plein"_qs);
    ASSERT_TRUE(plein.open(QIODevice::WriteOnly));
    const QByteArray bloc(4096, 'p');
    while (plein.write(bloc) == bloc.size() && plein.flush()) {
    }
    plein.close();
    deposer(u"b.pmtiles"_qs, 0);
    EXPECT_ANY_THROW(test::attendre(ajouterZone(u"Seconde"_qs, u"b.pmtiles"_qs, 0, 0, 1, 1)));
    EXPECT_EQ(lire(liste()), avant);
    const auto zones = test::attendre(listerZones());
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(zones[0].nom, u"Première");
#else
    GTEST_SKIP() << "Linux only";
#endif
}

TEST_F(Zones, PartagerUneCopieNommee)
{
    const ZoneCarte zone = test::attendre(ajouterZone(u"Autour de Genève (2)"_qs, deposer(u"z.pmtiles"_qs, 77), 0, 0, 1, 1));
    auto &feuille = static_cast<faux::FeuillePartageFausse &>(*s.greffons.feuillePartage);
    EXPECT_EQ(test::attendre(partager(zone)), std::nullopt);
    ASSERT_EQ(feuille.partages.size(), 1);
    EXPECT_EQ(QFileInfo(feuille.partages[0]).fileName(), u"Kavelo-carte-Autour de Genève 2.pmtiles");
    EXPECT_EQ(QFileInfo(feuille.partages[0]).size(), 77);
    feuille.reponse = ResultatPartage::indisponible;
    EXPECT_EQ(test::attendre(partager(zone)), u"Le partage n'a pas pu démarrer.");
    QFile::remove(cheminZone(zone));
    feuille.reponse = ResultatPartage::partage;
    EXPECT_EQ(test::attendre(partager(zone)), u"Le partage n'a pas pu démarrer.");
}

TEST(FormaterOctets, EnFrancais)
{
    test::ServicesFaux s;
    Langue::instance().reinitialiser();
    const QList<std::pair<qint64, QString>> cas{{0, u"0 Ko"_qs},
                                                {1, u"1 Ko"_qs},
                                                {1'048'575, u"1024 Ko"_qs},
                                                {1'572'864, u"2 Mo"_qs},
                                                {1'048'576, u"1 Mo"_qs},
                                                {1'610'612'736, u"1,5 Go"_qs},
                                                {1'073'741'824, u"1,0 Go"_qs}};
    for (const auto &[octets, texte] : cas)
        EXPECT_EQ(formaterOctets(octets), texte) << octets;
}

} // namespace
} // namespace kavelo
