// Two-state switch: a groove with a knob at its right ("on") or left ("off") end. The widget that shows
// this scene is published to it as "wrapper", which gives the pictures and the labels.
import QtQuick 2.0

Item {
    id: moxSwitch
    objectName: "moxSwitch"
    width: background.width
    height: background.height

    property bool on: false
    signal toggled(bool on)

    function init() {
        moxSwitch.state = "on";
    }

    function toggle() {
        if (moxSwitch.state == "on")
            moxSwitch.state = "off";
        else
            moxSwitch.state = "on";
        moxSwitch.toggled(moxSwitch.state == "on");
    }

    function releaseSwitch() {
        if (knob.x == 0 && moxSwitch.state == "off")
            return;
        if (knob.x == background.width - knob.width && moxSwitch.state == "on")
            return;
        toggle();
    }

    Image {
        id: background
        objectName: "background"
        source: wrapper.background()

        MouseArea {
            anchors.fill: parent
            onClicked: toggle()
        }

        Text {
            id: l_label
            objectName: "l_label"
            color: "white"
            text: wrapper.leftLabel()
            font.pointSize: 24
            font.bold: true
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.topMargin: 10
            anchors.leftMargin: 15
            width: background.width / 2
        }

        Text {
            id: r_label
            objectName: "r_label"
            color: "white"
            text: wrapper.rightLabel()
            font.pointSize: 24
            font.bold: true
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.left: l_label.right
            width: background.width / 2
        }
    }

    Image {
        id: knob
        objectName: "knob"
        x: background.width - knob.width - 2
        y: (background.height - knob.height) / 2
        source: wrapper.foreground()

        MouseArea {
            anchors.fill: parent
            drag.target: knob
            drag.axis: Drag.XAxis
            drag.minimumX: 0
            drag.maximumX: background.width - knob.width
            onClicked: toggle()
            onReleased: releaseSwitch()
        }
    }

    states: [
        State {
            name: "on"
            PropertyChanges { target: knob; x: background.width - knob.width }
            PropertyChanges { target: moxSwitch; on: true }
        },
        State {
            name: "off"
            PropertyChanges { target: knob; x: 0 }
            PropertyChanges { target: moxSwitch; on: false }
        }
    ]

    transitions: Transition {
        NumberAnimation { properties: "x"; easing.type: Easing.InOutQuad; duration: 200 }
    }
}
