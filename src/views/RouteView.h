#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <memory>
#include <optional>

#include "components/MapFrame.h"
#include "module/RoutePoint.h"
#include "module/WayPoint.h"
#include "views/Screen.h"

class WayPointList;

// The route editor: one route on the chart, built point by point with taps.
// The first tap on an empty route gives its first point; later changes start
// from a route mark's pop-up (add next, move, delete) and serve the next map
// tap. Every change of the points is stored at once; the form renames the
// route and edits its note.
//
// The route is the record handed over, never a copy. One the store does not
// hold yet (from the chart) is added at its first Update, back or navigate;
// no edit touches another stored route or takes a name another record holds.
class RouteView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_MOC_INCLUDE("module/WayPointList.h")
    Q_PROPERTY(MapFrame *frame READ frame CONSTANT)
    Q_PROPERTY(RoutePoint *route READ routeRecord NOTIFY routeChanged)
    Q_PROPERTY(WayPointList *routePoints READ routePoints NOTIFY routeChanged)
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY formChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY formChanged)
    Q_PROPERTY(bool isAddNext READ isAddNext NOTIFY pendingChanged)
    Q_PROPERTY(bool isMove READ isMove NOTIFY pendingChanged)
    Q_PROPERTY(int indexMarkerSelected READ indexMarkerSelected NOTIFY pendingChanged)
    // The pop-up's buttons, handed to the map's info window when it opens.
    Q_PROPERTY(QQuickItem *popupContent READ popupContent WRITE setPopupContent NOTIFY popupContentChanged)

public:
    static inline const QString listScreen = QStringLiteral("WayPointsView");
    static inline const QString navigateScreen = QStringLiteral("NavigateView");
    static inline const QString navigateTag = QStringLiteral("ROUTEVIEW");
    static constexpr int OpeningLevel = 14;

    explicit RouteView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Route"); }
    MapFrame *frame() const { return m_frame; }
    const std::shared_ptr<RoutePoint> &route() const { return m_route; }
    RoutePoint *routeRecord() const { return m_route.get(); }
    // The route's own point list, so points added during the visit show too.
    WayPointList *routePoints() const;
    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString note() const { return m_note; }
    void setNote(const QString &text);
    bool isAddNext() const { return m_isAddNext; }
    bool isMove() const { return m_isMove; }
    int indexMarkerSelected() const { return m_indexMarkerSelected; }
    std::optional<QPointF> startRoutePoint() const { return m_startRoutePoint; }
    QQuickItem *popupContent() const { return m_popupContent; }
    void setPopupContent(QQuickItem *content);

    // Map load: centre on the route (on the boat for a route empty at
    // opening) at the opening level, and draw it.
    void mapLoad();
    // Clears the route layers and draws the whole route again.
    void droawRoute();
    Q_INVOKABLE void handlesClickMarker(int number);
    Q_INVOKABLE void addNextButton();
    Q_INVOKABLE void moveButton();
    Q_INVOKABLE void deleteButton();
    Q_INVOKABLE void onMapClick(const QPointF &mapPoint);
    Q_INVOKABLE void updateBtn_clickHandler();
    Q_INVOKABLE void backButton();
    Q_INVOKABLE void navigateButton();
    Q_INVOKABLE void deleteRouteButton();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();

signals:
    void routeChanged();
    void formChanged();
    void pendingChanged();
    void popupContentChanged();

protected:
    void shown() override;

private:
    // Whether the store lists this very route.
    bool stored() const;
    // A point change reaches the store at once, for a route the store holds.
    void storePoints();
    // Update, back and navigate: a route the store does not hold is added.
    bool storeRoute(bool drawFreeName);
    void refuseName();
    void hidePopup();
    // The route's point at the selected mark, or -1 when it is gone.
    int selectedIndex() const;
    void setPending(bool addNext, bool move);

    MapFrame *m_frame;
    std::shared_ptr<RoutePoint> m_route;
    std::optional<QPointF> m_startRoutePoint;
    bool m_emptyAtOpening = true;
    bool m_loaded = false;
    QString m_nome;
    QString m_note;
    int m_indexMarkerSelected = 0;
    // The point whose mark was selected: a command serves it, or nothing once it is gone.
    std::weak_ptr<WayPoint> m_selected;
    bool m_isAddNext = false;
    bool m_isMove = false;
    QPointer<QQuickItem> m_popupContent;
};
