#pragma once

#include "outils/plan_crise.h"
#include "outils/position.h"
#include "outils/situation.h"
#include "outils/soleil.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kavelo {

/// The minutes of usable daylight left at `maintenant`: none when the sunrise or the end of
/// dusk is missing, −1 before sunrise, else the whole minutes to the end of dusk (0 or less
/// once it has passed).
std::optional<int> minutesDeJour(const JourneeSolaire &soleil, const QDateTime &maintenant);

/// A local time as "07:05" (24-hour clock, seconds dropped).
QString heure(const QDateTime &moment);

/// The crisis plan screen: the time and daylight left at the user's position, and the plan
/// for the assistant's answers. Recomputed at each change of place; not by itself over time.
class EcranPlanCriseState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant situation READ situationVariant WRITE setSituation NOTIFY planChanged)
    Q_PROPERTY(bool pret READ pret NOTIFY planChanged)
    Q_PROPERTY(QVariantMap carte READ carte NOTIFY planChanged)
    Q_PROPERTY(bool prudence READ prudence NOTIFY planChanged)
    Q_PROPERTY(QVariantList etapes READ etapes NOTIFY planChanged)
    Q_PROPERTY(QStringList villes READ villes CONSTANT)
public:
    using QObject::QObject;

    const assistant::Situation &situation() const { return m_situation; }
    void setSituation(const assistant::Situation &situation);
    QVariant situationVariant() const { return QVariant::fromValue(m_situation); }
    void setSituation(const QVariant &situation);

    /// The position lookup has answered.
    bool pret() const { return m_position.has_value(); }
    /// The time card: {heure, message, couleur, ligneCoucher ("" when the sunset is unknown),
    /// ligneSource, positionInconnue, minutes (undefined when unknown)}.
    QVariantMap carte() const { return m_carte; }
    /// Some answer was "Je ne sais pas".
    bool prudence() const { return m_situation.dangerInconnu || m_situation.temperatureInconnue; }
    /// The plan's steps in order, each {numero, urgence, libelle, couleur, titre, texte, fiches};
    /// fiches holds the Fiche values the content has, in the step's order.
    QVariantList etapes() const { return m_etapes; }
    QStringList villes() const;
    const QList<EtapePlan> &plan() const { return m_plan; }

    /// Starts the position lookup (once); the screen calls it when first shown.
    Q_INVOKABLE void demarrer();
    /// Takes reference city `indice` as the position, remembers it and recomputes.
    Q_INVOKABLE void choisirVille(int indice);
    /// Recomputes the times and the plan for now.
    Q_INVOKABLE void recalculer();

signals:
    void planChanged();

private:
    QCoro::Task<> chercherPosition();
    QCoro::Task<> retenirVille(int indice);
    const PositionApprox *positionEnVigueur() const;

    assistant::Situation m_situation;
    bool m_demarre = false;
    std::optional<PositionApprox> m_position;
    std::optional<PositionApprox> m_positionChoisie;
    QVariantMap m_carte;
    QVariantList m_etapes;
    QList<EtapePlan> m_plan;
};

} // namespace kavelo
