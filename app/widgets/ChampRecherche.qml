import QtQuick
import QtQuick.Controls
import Kavelo

// A compact outlined search field with its magnifier on the leading side.
TextField {
    id: champ
    implicitHeight: 44
    topPadding: 8
    bottomPadding: 8
    leftPadding: mirrored ? 12 : 40
    rightPadding: mirrored ? 40 : 12
    inputMethodHints: Qt.ImhNoPredictiveText
    background: Rectangle {
        radius: 8
        color: "transparent"
        border.width: champ.activeFocus ? 2 : 1
        border.color: champ.activeFocus ? Theme.couleurs.primary : Theme.couleurs.outline
    }
    Icone {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 10
        nom: "search"
        taille: 20
        couleur: Theme.couleurs.onSurfaceVariant
    }
}
