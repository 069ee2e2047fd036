import QtQuick
import QtQuick.Shapes
import Kavelo

// Rounds the corners of what lies below (a photo) by painting the four corners outside a
// rounded rectangle in the colour of the page behind.
Shape {
    id: coins
    property real rayon: 10
    property color couleur: Theme.couleurs.fondPage
    readonly property real r: Math.min(rayon, width / 2, height / 2)

    anchors.fill: parent
    ShapePath {
        strokeWidth: -1
        fillColor: coins.couleur
        fillRule: ShapePath.OddEvenFill
        startX: 0
        startY: 0
        PathLine { x: coins.width; y: 0 }
        PathLine { x: coins.width; y: coins.height }
        PathLine { x: 0; y: coins.height }
        PathLine { x: 0; y: 0 }
        PathMove { x: coins.r; y: 0 }
        PathLine { x: coins.width - coins.r; y: 0 }
        PathArc { x: coins.width; y: coins.r; radiusX: coins.r; radiusY: coins.r }
        PathLine { x: coins.width; y: coins.height - coins.r }
        PathArc { x: coins.width - coins.r; y: coins.height; radiusX: coins.r; radiusY: coins.r }
        PathLine { x: coins.r; y: coins.height }
        PathArc { x: 0; y: coins.height - coins.r; radiusX: coins.r; radiusY: coins.r }
        PathLine { x: 0; y: coins.r }
        PathArc { x: coins.r; y: 0; radiusX: coins.r; radiusY: coins.r }
    }
}
