#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavelo {

/// Where the proposed plant region comes from.
enum class SourceRegion { choix, position, langue, aucune };

/// The pseudo-region of every plant.
inline constexpr char16_t toutesRegions[] = u"toutes";

struct ResultatRegion {
    QString region;
    SourceRegion source = SourceRegion::aucune;
};

/// The region to show first: the stored choice, else the region of the last known position,
/// else the interface language's, else "toutes". Never fails.
QCoro::Task<ResultatRegion> regionPlantes();

/// The world region of a language's speakers, when it has one.
std::optional<QString> regionDeLangue(const QString &code);

/// The world region of a position (degrees, north and east positive): coarse boxes that put
/// each big country in the region whose plants it shares.
QString regionDePosition(double latitude, double longitude);

/// Remembers the user's choice ("toutes" included); a store failure is ignored.
QCoro::Task<> choisirRegionPlantes(QString id);

} // namespace kavelo
