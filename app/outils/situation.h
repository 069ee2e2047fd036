#pragma once

#include <QMetaType>

namespace kavelo::assistant {

/// Where the user is. The assistant's own notion, not a saved place of the map.
enum class Lieu { maison, dehors, deplacement };
enum class Temperature { glacial, froid, doux, chaud, canicule };
enum class Reserve { assez, peu, aucune };
enum class Groupe { seul, adultes, fragiles };
enum class Reponse { oui, non, inconnu };

/// The answers of the situation assistant, read by the plan rules. "Je ne sais pas" never
/// leaves a field unset: the doubt is recorded beside a value the rules read carefully.
struct Situation {
    bool danger = false;
    bool dangerInconnu = false;
    Lieu lieu = Lieu::maison;
    bool enVille = false;
    bool perdu = false;
    bool sansCourant = false;
    Temperature temperature = Temperature::doux;
    bool temperatureInconnue = false;
    Reponse lieuSur = Reponse::inconnu;
    bool mouille = false;
    Reserve eau = Reserve::assez;
    Reserve nourriture = Reserve::assez;
    Groupe groupe = Groupe::seul;

    friend bool operator==(const Situation &, const Situation &) = default;
};

} // namespace kavelo::assistant

Q_DECLARE_METATYPE(kavelo::assistant::Situation)
