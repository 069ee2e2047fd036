import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavelo

// The country picker: a search over every country of the content, the current one checked.
// `choisi(code)` when a row is tapped; closing it any other way changes nothing.
Dialog {
    id: dialogue
    objectName: "dialoguePays"
    property string courant: ""
    signal choisi(string code)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min((parent ? parent.width : 408) - 48, 420)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Popups live in the window's overlay, outside the root that carries the theme.
    Material.theme: Theme.sombre ? Material.Dark : Material.Light
    Material.accent: Theme.couleurs.primary
    Material.primary: Theme.couleurs.primary
    Material.background: Theme.couleurs.fondCarte
    Material.foreground: Theme.couleurs.onSurface
    title: Langue.tr("Choisir mon pays")
    padding: 8
    onOpened: {
        recherche.text = ""
        recherche.forceActiveFocus()
    }

    ChoixPaysState {
        id: etat
        requete: recherche.text
    }

    footer: DialogButtonBox {
        Button {
            objectName: "fermerPays"
            flat: true
            text: Langue.tr("Fermer")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    contentItem: Item {
        implicitHeight: 420
        implicitWidth: 360
        ColumnLayout {
            anchors.fill: parent
            spacing: 4
            ChampRecherche {
                id: recherche
                objectName: "recherchePays"
                Layout.fillWidth: true
                placeholderText: Langue.tr("Chercher un pays…")
            }
            ListView {
                id: liste
                objectName: "listePays"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: etat.pays
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    required property var modelData
                    width: ListView.view.width
                    Accessible.name: modelData.nom
                    onClicked: {
                        dialogue.choisi(modelData.code)
                        dialogue.close()
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Item {
                            Layout.preferredWidth: 20
                            Layout.preferredHeight: 20
                            Icone {
                                anchors.centerIn: parent
                                visible: modelData.code === dialogue.courant
                                nom: "check"
                                taille: 20
                                couleur: Theme.couleurs.primary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: 16
                                color: Theme.couleurs.onSurface
                                text: modelData.nom
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignLeft
                                font.pixelSize: 13
                                color: Theme.couleurs.onSurfaceVariant
                                text: modelData.principal !== "" ? modelData.principal : Langue.tr("Numéro inconnu")
                            }
                        }
                    }
                }
            }
        }
    }
}
