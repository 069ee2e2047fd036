#pragma once

#include "outils/situation.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kavelo {

/// The situation assistant: at most ten questions, one per page, skipping those that do not
/// apply, the life-saving page first when there is danger. Nothing is stored.
class EcranAssistantState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dangerAffiche READ dangerAffiche NOTIFY pageChanged)
    Q_PROPERTY(int courante READ courante NOTIFY pageChanged)
    Q_PROPERTY(QString texte READ texte NOTIFY pageChanged)
    Q_PROPERTY(QString aide READ aide NOTIFY pageChanged)
    Q_PROPERTY(QVariantList choix READ choix NOTIFY pageChanged)
    Q_PROPERTY(int position READ position NOTIFY pageChanged)
    Q_PROPERTY(int total READ total NOTIFY pageChanged)
    Q_PROPERTY(bool peutRevenir READ peutRevenir NOTIFY pageChanged)
    Q_PROPERTY(QVariantList fichesDanger READ fichesDanger CONSTANT)
public:
    static constexpr int nombreQuestions = 10;
    using QObject::QObject;

    const assistant::Situation &situation() const { return m_situation; }
    const QList<int> &historique() const { return m_historique; }
    int courante() const { return m_courante; }
    bool dangerAffiche() const { return m_dangerAffiche; }

    QString texte() const;
    QString aide() const;
    /// The answers of the current question, each {emoji, libelle}.
    QVariantList choix() const;
    /// The page counter: the history's size plus one, of the questions asked now.
    int position() const { return static_cast<int>(m_historique.size()) + 1; }
    int total() const;
    /// The assistant's own back arrow applies (else back closes the assistant).
    bool peutRevenir() const { return m_dangerAffiche || !m_historique.isEmpty(); }
    /// The life-saving sheets the content holds, in order (Fiche values).
    QVariantList fichesDanger() const;

    /// Applies answer `indice` of the current question and moves on.
    Q_INVOKABLE void repondre(int indice);
    /// "Une fois en sécurité, continuer": leaves the danger page for the next question.
    Q_INVOKABLE void continuer();
    /// Steps back one page; false when there is nothing to go back to.
    Q_INVOKABLE bool retour();

    /// The next question asked after `indice`, or none.
    std::optional<int> suivante(int indice) const;

signals:
    void pageChanged();
    /// No question is left: the plan screen takes over with these answers.
    void termine(const QVariant &situation);

private:
    void avancer();

    assistant::Situation m_situation;
    QList<int> m_historique;
    int m_courante = 0;
    bool m_dangerAffiche = false;
};

} // namespace kavelo
