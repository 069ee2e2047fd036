#include "zones_carte.h"

#include "dossiers.h"
#include "feuille_partage.h"
#include "greffons.h"
#include "horloge.h"
#include "langue.h"
#include "pmtiles/lecteur.h"
#include "services.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kavelo {

namespace {

/// One change of the list at a time: a change that waits (for the disk) must not let
/// another read the list it is about to replace.
class Serie : public QObject {
    Q_OBJECT
public:
    static Serie &instance()
    {
        static Serie s;
        return s;
    }
    QCoro::Task<> prendre()
    {
        while (m_occupee)
            co_await qCoro(this, &Serie::liberee);
        m_occupee = true;
    }
    void rendre()
    {
        m_occupee = false;
        emit liberee();
    }
signals:
    void liberee();

private:
    bool m_occupee = false;
};

struct Tour {
    Tour() = default;
    Tour(const Tour &) = delete;
    ~Tour() { Serie::instance().rendre(); }
};

QString cheminListe() { return dossierZones() + u"/zones.json"_qs; }

bool nomDeFichierSimple(const QString &nom)
{
    return !nom.isEmpty() && nom != u"." && nom != u".." && !nom.contains(u'/') && !nom.contains(u'\\')
           && !nom.contains(QChar(0));
}

double nombre(const QJsonObject &o, const char *cle)
{
    const QJsonValue v = o.value(QLatin1String(cle));
    if (!v.isDouble())
        throw std::runtime_error(std::string("zone without a number \"") + cle + '"');
    return v.toDouble();
}

QString texte(const QJsonObject &o, const char *cle)
{
    const QJsonValue v = o.value(QLatin1String(cle));
    if (!v.isString())
        throw std::runtime_error(std::string("zone without a text \"") + cle + '"');
    return v.toString();
}

/// The list as stored, without checking the archives.
QList<ZoneCarte> lireListe()
{
    QFile f(cheminListe());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(f.readAll());
    if (!document.isArray())
        return {};
    QList<ZoneCarte> zones;
    for (const QJsonValue &v : document.array()) {
        if (!v.isObject())
            return {};
        try {
            zones.append(ZoneCarte::fromJson(v.toObject()));
        } catch (const std::runtime_error &) {
            return {};
        }
    }
    return zones;
}

QList<ZoneCarte> zonesPresentes()
{
    QList<ZoneCarte> zones = lireListe();
    zones.removeIf([](const ZoneCarte &z) { return !QFileInfo::exists(cheminZone(z)); });
    return zones;
}

/// Writes the list off the interface thread (flushing to disk takes time). The worker gets
/// the bytes and the paths only: the platform layers belong to the interface thread.
QCoro::Task<> sauverEnArrierePlan(QList<ZoneCarte> zones)
{
    const QByteArray json = detail::encoderZones(zones);
    const QString dossier = dossierZones();
    const auto ecrire = [json, dossier] {
        try {
            detail::ecrireListe(dossier, json);
            return QString();
        } catch (const std::exception &e) {
            return QString::fromStdString(e.what());
        }
    };
    // Named, not a temporary of the co_await expression: GCC 12 mishandles those.
    QFuture<QString> ecriture = QtConcurrent::run(ecrire);
    const QString erreur = co_await ecriture;
    if (!erreur.isEmpty())
        throw std::runtime_error(erreur.toStdString());
}

ZoneCarte nouvelleZone(const QString &nom, const QString &fichier, double ouest, double sud, double est, double nord)
{
    ZoneCarte zone;
    zone.nom = nom;
    zone.fichier = QFileInfo(fichier).fileName();
    zone.ouest = ouest;
    zone.sud = sud;
    zone.est = est;
    zone.nord = nord;
    zone.octets = QFileInfo(cheminZone(zone)).size();
    zone.date = services().horloge().maintenant().toLocalTime();
    return zone;
}

QCoro::Task<ZoneCarte> ajouterSansTour(QString nom, QString fichier, double ouest, double sud, double est, double nord)
{
    const ZoneCarte zone = nouvelleZone(nom, fichier, ouest, sud, est, nord);
    QList<ZoneCarte> zones = zonesPresentes();
    zones.removeIf([&](const ZoneCarte &z) { return z.fichier == zone.fichier; });
    zones.append(zone);
    co_await sauverEnArrierePlan(std::move(zones));
    co_return zone;
}

/// The zone's name reduced to letters of Latin-1, digits, spaces and hyphens, for a file name.
QString nomDePartage(const QString &nom)
{
    static const QRegularExpression interdits(QString::fromUtf16(u"[^A-Za-z0-9\u00C0-\u00FF -]"));
    return QString(nom).remove(interdits).trimmed();
}

} // namespace

ZoneCarte ZoneCarte::fromJson(const QJsonObject &o)
{
    ZoneCarte z;
    z.nom = texte(o, "nom");
    z.fichier = texte(o, "fichier");
    if (!nomDeFichierSimple(z.fichier))
        throw std::runtime_error("zone file name is not a plain file name");
    z.ouest = nombre(o, "ouest");
    z.sud = nombre(o, "sud");
    z.est = nombre(o, "est");
    z.nord = nombre(o, "nord");
    const QJsonValue octets = o.value(u"octets"_qs);
    if (!octets.isDouble())
        throw std::runtime_error("zone without \"octets\"");
    z.octets = octets.toInteger();
    z.date = QDateTime::fromString(texte(o, "date"), Qt::ISODateWithMs);
    if (!z.date.isValid())
        throw std::runtime_error("zone date is not ISO 8601");
    return z;
}

QJsonObject ZoneCarte::toJson() const
{
    return {{u"nom"_qs, nom},   {u"fichier"_qs, fichier}, {u"ouest"_qs, ouest},
            {u"sud"_qs, sud},   {u"est"_qs, est},         {u"nord"_qs, nord},
            {u"octets"_qs, octets}, {u"date"_qs, formaterDateZone(date)}};
}

QString formaterDateZone(const QDateTime &date)
{
    // Qt keeps milliseconds only: the microseconds are always zero, so never written.
    return date.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs);
}

QString dossierZones()
{
    const QString dossier = services().dossiers().supportApplication() + u"/zones"_qs;
    QDir().mkpath(dossier);
    return dossier;
}

QString cheminZone(const ZoneCarte &zone) { return dossierZones() + u'/' + zone.fichier; }

QByteArray detail::encoderZones(const QList<ZoneCarte> &zones)
{
    // Compact, UTF-8, each object's keys in this order.
    QByteArray json("[");
    for (qsizetype i = 0; i < zones.size(); ++i) {
        if (i > 0)
            json.append(',');
        const QJsonObject o = zones[i].toJson();
        QByteArray objet("{");
        bool premier = true;
        for (const char *cle : {"nom", "fichier", "ouest", "sud", "est", "nord", "octets", "date"}) {
            if (!premier)
                objet.append(',');
            premier = false;
            // One-key documents give each value its JSON spelling, escapes included.
            const QByteArray paire = QJsonDocument(QJsonObject{{QLatin1String(cle), o.value(QLatin1String(cle))}})
                                         .toJson(QJsonDocument::Compact);
            objet.append(paire.mid(1, paire.size() - 2));
        }
        objet.append('}');
        json.append(objet);
    }
    json.append(']');
    return json;
}

void detail::ecrireListe(const QString &dossier, const QByteArray &json)
{
    QSaveFile fichier(dossier + u"/zones.json"_qs);
    fichier.setDirectWriteFallback(false);
    if (!fichier.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the zone list: " + fichier.errorString().toStdString());
    if (fichier.write(json) != json.size() || !fichier.flush())
        throw std::runtime_error("cannot write the zone list: " + fichier.errorString().toStdString());
#ifdef Q_OS_UNIX
    // On disk before the rename, so a crash leaves the old list or the new one, whole.
    if (::fsync(fichier.handle()) != 0)
        throw std::runtime_error("cannot flush the zone list to disk");
#endif
    if (!fichier.commit())
        throw std::runtime_error("cannot replace the zone list: " + fichier.errorString().toStdString());
#ifdef Q_OS_UNIX
    const int d = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
#endif
}

QCoro::Task<QList<ZoneCarte>> listerZones()
{
    try {
        co_return zonesPresentes();
    } catch (...) {
        co_return QList<ZoneCarte>();
    }
}

QCoro::Task<ZoneCarte> ajouterZone(QString nom, QString fichier, double ouest, double sud, double est, double nord)
{
    co_await Serie::instance().prendre();
    Tour tour;
    const ZoneCarte zone = co_await ajouterSansTour(std::move(nom), std::move(fichier), ouest, sud, est, nord);
    co_return zone;
}

QCoro::Task<> supprimerZone(ZoneCarte zone)
{
    co_await Serie::instance().prendre();
    Tour tour;
    QFile::remove(cheminZone(zone));
    QList<ZoneCarte> zones = zonesPresentes();
    zones.removeIf([&](const ZoneCarte &z) { return z.fichier == zone.fichier; });
    co_await sauverEnArrierePlan(std::move(zones));
}

QCoro::Task<std::optional<QString>> importerZone(QString chemin)
{
    const QString illisible = tr("Fichier illisible : ce n'est pas une carte de l'application.");
    try {
        auto lecteur = pmtiles::LecteurPmtiles::ouvrirFichier(chemin);
        const int zoomMax = lecteur->entete().zoomMaxi;
        const double ouest = lecteur->ouest(), sud = lecteur->sud(), est = lecteur->est(), nord = lecteur->nord();
        QString nom = tr("Zone importée");
        try {
            const QJsonObject meta = co_await lecteur->metadonnees();
            if (meta.value(u"kavelo_nom"_qs).isString())
                nom = meta.value(u"kavelo_nom"_qs).toString();
        } catch (const pmtiles::ErreurPmtiles &) {
        }
        lecteur->fermer();
        if (zoomMax < 11)
            co_return tr("Ce fichier n'est pas une carte détaillée de zone.");
        const QString fichier = u"zone_"_qs + QString::number(services().horloge().maintenant().toMSecsSinceEpoch())
                                + u".pmtiles"_qs;
        const QString copie = dossierZones() + u'/' + fichier;
        QFile::remove(copie);
        if (!QFile::copy(chemin, copie))
            co_return illisible;
        co_await Serie::instance().prendre();
        Tour tour;
        try {
            co_await ajouterSansTour(nom, fichier, ouest, sud, est, nord);
        } catch (...) {
            QFile::remove(copie);
            throw;
        }
        co_return std::nullopt;
    } catch (...) {
        co_return illisible;
    }
}

QCoro::Task<std::optional<QString>> partager(ZoneCarte zone)
{
    const QString echec = tr("Le partage n'a pas pu démarrer.");
    try {
        const QString nom = nomDePartage(zone.nom);
        const QString copie = services().dossiers().temporaire() + u"/Kavelo-carte-"_qs + nom + u".pmtiles"_qs;
        QFile::remove(copie);
        if (!QFile::copy(cheminZone(zone), copie))
            co_return echec;
        FeuillePartage *feuille = services().greffons().feuillePartage.get();
        if (!feuille)
            co_return echec;
        // Built before the wait: GCC 12 cannot keep an initializer list across a co_await.
        const QString titre = tr("Partager la carte « {nom} »", {{u"nom"_qs, zone.nom}});
        const ResultatPartage r = co_await feuille->partagerFichier(copie, titre);
        if (r != ResultatPartage::partage)
            co_return echec;
        co_return std::nullopt;
    } catch (...) {
        co_return echec;
    }
}

QString formaterOctets(qint64 octets)
{
    if (octets < 1'048'576)
        return tr("{n} Ko", {{u"n"_qs, static_cast<qint64>(std::ceil(static_cast<double>(octets) / 1024.0))}});
    const double x = static_cast<double>(octets) / 1'048'576.0;
    if (x >= 1024)
        return tr("{n} Go", {{u"n"_qs, QString::number(x / 1024.0, 'f', 1).replace(u'.', u',')}});
    return tr("{n} Mo", {{u"n"_qs, static_cast<qint64>(std::round(x))}});
}

} // namespace kavelo

#include "zones_carte.moc"
