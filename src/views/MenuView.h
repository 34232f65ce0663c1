#pragma once

#include <QString>
#include <QUrl>

#include "components/Alert.h"
#include "views/Screen.h"

// The main menu: sixteen tiles, a rate prompt and once-per-run reminders
// (GPS off, account not active) checked each time the menu becomes active.
class MenuView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(Alert *alert2 READ alert2 CONSTANT)
    Q_PROPERTY(bool resetScaleVisible READ resetScaleVisible NOTIFY resetScaleVisibleChanged)

public:
    explicit MenuView(QObject *parent = nullptr);

    // Fetched when the menu is made, so a change of language shows on the next menu.
    QString title() const override { return m_title; }
    Alert *alert() { return &m_alert; }
    Alert *alert2() { return &m_alert2; }
    bool resetScaleVisible() const { return m_resetScaleVisible; }

    Q_INVOKABLE void addButton();
    Q_INVOKABLE void navigateButton();
    Q_INVOKABLE void syncButton();
    Q_INVOKABLE void mapsButton();
    Q_INVOKABLE void image1_clickHandler();
    Q_INVOKABLE void profileButton();
    Q_INVOKABLE void settingsButton();
    Q_INVOKABLE void groupButton();
    Q_INVOKABLE void preloadMap();
    Q_INVOKABLE void morseButton();
    Q_INVOKABLE void ports();
    Q_INVOKABLE void anchorAlert();
    Q_INVOKABLE void exitApplication();
    Q_INVOKABLE void mail();
    Q_INVOKABLE void moonClickHandler();
    Q_INVOKABLE void goToManual();

    Q_INVOKABLE void closeAlert();
    Q_INVOKABLE void rate();
    Q_INVOKABLE void notNow();
    Q_INVOKABLE void resetScale();

    static QUrl storeRatingPage(bool android);

signals:
    void resetScaleVisibleChanged();

protected:
    // Each time the menu becomes the active screen.
    void shown() override;

private:
    void runActivationSteps();
    void saveSettings();
    static ScreenData fromMenu();

    QString m_title;
    Alert m_alert;
    Alert m_alert2;
    bool m_resetScaleVisible = false;
};
