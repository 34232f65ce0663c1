#pragma once

#include <QString>

#include "components/Alert.h"
#include "views/Screen.h"

// The map chooser: ten charts to pick the base map from. A pick sets the
// map type (and the layer address for an online map), saves the settings
// and opens a new chart screen; the offline chart needs downloaded tiles.
class MapSelectView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(Alert *alert READ alert CONSTANT)

public:
    static inline const QString chartScreen = QStringLiteral("MapView");

    explicit MapSelectView(QObject *parent = nullptr);

    QString title() const override { return m_title; }
    Alert *alert() { return &m_alert; }

    // An online map, by its map type code.
    Q_INVOKABLE void clickHandler(double code);
    Q_INVOKABLE void btnOffLineMap_clickHandler();
    // Back: a new chart screen, nothing changed.
    Q_INVOKABLE void goToMap();
    Q_INVOKABLE void showAlert2(const QString &title, const QString &message);

private:
    QString m_title;
    Alert m_alert;
};
