#pragma once

#include "situation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavelo {

/// The time slot of a step, in the order they are shown.
enum class Urgence { maintenant, aujourdhui, ensuite };

struct EtapePlan {
    Urgence urgence = Urgence::ensuite;
    QString titre;      ///< translated
    QString texte;      ///< translated, placeholders filled
    QStringList fiches; ///< guide sheets, in order; the screen drops the ids the content lacks
    int ordre = 0;      ///< sort key, lower first
};

/// The action plan for `situation` with `minutes` of usable daylight left (to the end of civil
/// dusk; −1 before sunrise; none when unknown) in local month `mois` (1–12). Sorted by `ordre`,
/// ties in rule order; never empty. Safety first, then shelter and warmth before night, water,
/// food, then information; a "Je ne sais pas" takes the careful reading.
QList<EtapePlan> construirePlan(const assistant::Situation &situation, std::optional<int> minutes, int mois);

/// A positive duration as "45 min", "1 h", "2 h 05", in the interface language.
QString formaterMinutes(int minutes);

} // namespace kavelo
