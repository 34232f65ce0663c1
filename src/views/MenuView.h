#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

#include "components/Alert.h"
#include "views/Navigator.h"

// The main menu: sixteen tiles, a rate prompt and once-per-run reminders
// (GPS off, account not active) checked each time the menu becomes active.
class MenuView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(Alert *alert2 READ alert2 CONSTANT)
    Q_PROPERTY(bool resetScaleVisible READ resetScaleVisible NOTIFY resetScaleVisibleChanged)

public:
    // What the menu reads of the waypoint store and does to the process;
    // tests put fakes in their place.
    struct Dependencies {
        // Entries of the waypoint list, the "ADDPOINT" placeholder included.
        std::function<int()> waypointEntries;
        // True when an entry has not been uploaded yet.
        std::function<bool()> needSync;
        std::function<void()> saveSettings;
        std::function<void()> exitApplication;
    };
    static Dependencies defaultDependencies();

    explicit MenuView(QObject *parent = nullptr);
    MenuView(Dependencies dependencies, QObject *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator) { m_navigator = navigator; }
    // The menu is always opened without one; the Create tile hands it on.
    void setData(const QVariant &data) { m_data = data; }
    Alert *alert() { return &m_alert; }
    Alert *alert2() { return &m_alert2; }
    bool resetScaleVisible() const { return m_resetScaleVisible; }

    // Runs each time the menu becomes the active screen.
    Q_INVOKABLE void shown();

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

private:
    void runActivationSteps();
    void go(const QString &screen, const QVariant &data = QVariant());
    static QVariant fromMenu();

    Dependencies m_deps;
    QPointer<Navigator> m_navigator;
    QVariant m_data;
    Alert m_alert;
    Alert m_alert2;
    bool m_resetScaleVisible = false;
};
