#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavelo {

/// The fixed lists of the emergency tab, translated when the tab is built: the gesture tiles
/// ({libelle, icone, couleur, fiche}) and the neighbouring countries' numbers ({code, nom,
/// numeros: [{numero, libelle}]}). Numbers are never translated.
class DonneesUrgence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList gestesVitaux READ gestesVitaux CONSTANT)
    Q_PROPERTY(QVariantList gestesCourants READ gestesCourants CONSTANT)
    Q_PROPERTY(QVariantList paysIntegres READ paysIntegres CONSTANT)
public:
    using QObject::QObject;
    static QVariantList gestesVitaux();
    static QVariantList gestesCourants();
    static QVariantList paysIntegres();
};

/// The card of the user's own country: found once when the card is created, changed through
/// the picker. States: the content has no country; no country known (the 112 card); a country.
class CarteMonPaysState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(bool choisi READ choisi NOTIFY changed)
    Q_PROPERTY(bool charge READ charge NOTIFY changed)
    Q_PROPERTY(bool contenuSansPays READ contenuSansPays NOTIFY changed)
    Q_PROPERTY(QVariantMap pays READ pays NOTIFY changed)
public:
    using QObject::QObject;

    QString code() const { return m_code; }
    bool choisi() const { return m_choisi; }
    bool charge() const { return m_charge; }
    bool contenuSansPays() const;
    /// The country shown, or an empty map when none is known: {code, nom, principal,
    /// libellePrincipal, autres: [{numero, libelle}], europe112}; principal is "" when the
    /// content lists no number for it.
    QVariantMap pays() const;

    /// Looks the country up (once).
    Q_INVOKABLE void demarrer();
    /// Shows and remembers the country the user picked.
    Q_INVOKABLE void appliquerChoix(const QString &code);

signals:
    void changed();

private:
    QCoro::Task<> chercher();
    QCoro::Task<> retenir(QString code);

    QString m_code;
    bool m_choisi = false;
    bool m_charge = false;
    bool m_demarre = false;
};

/// The country picker's list: every country of the content, filtered by the normalised query
/// (each {code, nom, principal}; principal is "" when no number is listed).
class ChoixPaysState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString requete READ requete WRITE setRequete NOTIFY paysChanged)
    Q_PROPERTY(QVariantList pays READ pays NOTIFY paysChanged)
public:
    explicit ChoixPaysState(QObject *parent = nullptr);

    QString requete() const { return m_requete; }
    void setRequete(const QString &requete);
    QVariantList pays() const { return m_pays; }

signals:
    void paysChanged();

private:
    QString m_requete;
    QVariantList m_pays;
};

} // namespace kavelo
