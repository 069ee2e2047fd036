#pragma once

#include "outils/regions.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavelo {

/// The Plantes tab: the plants of the chosen world region, filtered by edibility and by the
/// normalised search; when searching, those of other regions too, apart. Recomputed at every
/// change over all plants (no index: a hundred-odd plants).
class EcranPlantesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int filtre READ filtreEntier WRITE setFiltre NOTIFY listesChanged)
    Q_PROPERTY(QString recherche READ recherche WRITE setRecherche NOTIFY listesChanged)
    Q_PROPERTY(QString region READ region NOTIFY listesChanged)
    Q_PROPERTY(int source READ sourceEntier NOTIFY listesChanged)
    Q_PROPERTY(QVariantList principales READ principales NOTIFY listesChanged)
    Q_PROPERTY(QVariantList ailleurs READ ailleurs NOTIFY listesChanged)
    Q_PROPERTY(bool avecRegions READ avecRegions NOTIFY listesChanged)
    Q_PROPERTY(QString titreRegion READ titreRegion NOTIFY listesChanged)
    Q_PROPERTY(QString sousTitreRegion READ sousTitreRegion NOTIFY listesChanged)
    Q_PROPERTY(QVariantList choixRegions READ choixRegions NOTIFY listesChanged)
public:
    enum class Filtre { toutes, comestibles, dangereuses };
    Q_ENUM(Filtre)

    using QObject::QObject;

    Filtre filtre() const { return m_filtre; }
    int filtreEntier() const { return static_cast<int>(m_filtre); }
    void setFiltre(int filtre);
    QString recherche() const { return m_recherche; }
    void setRecherche(const QString &recherche);
    QString region() const { return m_region; }
    SourceRegion source() const { return m_source; }
    int sourceEntier() const { return static_cast<int>(m_source); }

    /// The plants of the region that pass the filter and the search (Plante values).
    QVariantList principales() const { return m_principales; }
    /// When searching, the plants found in other regions (Plante values); else empty.
    QVariantList ailleurs() const { return m_ailleurs; }
    /// The content has regions (else the region card is hidden).
    bool avecRegions() const;
    QString titreRegion() const;
    QString sousTitreRegion() const;
    /// The region dialog's options: "toutes" first, then every region in file order, each
    /// {id, nom, description, coche}.
    QVariantList choixRegions() const;

    /// Asks for the region to show first (once).
    Q_INVOKABLE void demarrer();
    /// The user picked a region in the dialog: stored, then shown.
    Q_INVOKABLE void choisirRegion(const QString &id);
    /// The Seek card: tells the screen to explain how to open Seek.
    Q_INVOKABLE void identifierAvecSeek();
    /// "Télécharger Seek": the store page; `echecTelechargement` when it cannot be opened.
    Q_INVOKABLE void telechargerSeek();

    /// Recomputes both lists from the store in force.
    void recalculer();

signals:
    void listesChanged();
    void seekImpossible();
    void echecTelechargement();

private:
    QCoro::Task<> chercherRegion();
    QCoro::Task<> retenirRegion(QString id);
    QCoro::Task<> ouvrirSeek();
    QCoro::Task<> ouvrirMagasin();

    Filtre m_filtre = Filtre::toutes;
    QString m_recherche;
    QString m_region = QString::fromUtf16(toutesRegions);
    SourceRegion m_source = SourceRegion::aucune;
    bool m_demarre = false;
    QVariantList m_principales;
    QVariantList m_ailleurs;
};

} // namespace kavelo
