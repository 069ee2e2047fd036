import QtQuick
import QtQuick.Controls
import Kavelo

// A filled button with rounded ends, an optional leading icon and its label in sentence case.
Button {
    id: bouton
    property color couleur: Theme.couleurs.primary
    property color encre: Theme.couleurs.onPrimary
    property string icone: ""

    implicitHeight: 52
    leftPadding: 20
    rightPadding: 20
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    background: Rectangle {
        radius: height / 2
        color: bouton.down ? Qt.darker(bouton.couleur, 1.15) : bouton.couleur
        border.width: bouton.visualFocus ? 3 : 0
        border.color: Theme.couleurs.onSurface
    }
    contentItem: Item {
        implicitWidth: ligne.implicitWidth
        implicitHeight: ligne.implicitHeight
        Row {
            id: ligne
            anchors.centerIn: parent
            spacing: 8
            Icone {
                anchors.verticalCenter: parent.verticalCenter
                visible: bouton.icone !== ""
                nom: bouton.icone || "check"
                taille: 20
                couleur: bouton.encre
                mirror: bouton.mirrored && bouton.icone === "arrow_forward"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, bouton.availableWidth - (bouton.icone !== "" ? 28 : 0))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: bouton.encre
                text: bouton.text
            }
        }
    }
}
