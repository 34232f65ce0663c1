#pragma once

#include <QPointF>
#include <QString>
#include <optional>

#include "views/Screen.h"

class MapFrame;
class WayPoint;

// The waypoint editor: one waypoint on a map of its own. Name and note are
// applied by Update; the position changes on the record at once, by typed
// coordinates (portrait only) or by moving the marker, and reaches the store
// with Update, back or navigate. The record is the caller's own object,
// normally the store's; one the store does not hold is stored at its first
// Update, back or navigate. Without a waypoint (data of another kind) the
// editor shows empty and its controls that need one do nothing.
class AddWaypointView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_MOC_INCLUDE("components/MapFrame.h")
    Q_MOC_INCLUDE("module/WayPoint.h")
    Q_PROPERTY(MapFrame *frame READ frame CONSTANT)
    Q_PROPERTY(WayPoint *waypoint READ waypoint CONSTANT)
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY nomeChanged)
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool latitudeRed READ latitudeRed NOTIFY latitudeRedChanged)
    Q_PROPERTY(bool longitudeRed READ longitudeRed NOTIFY longitudeRedChanged)
    Q_PROPERTY(bool isMove READ isMove NOTIFY isMoveChanged)

public:
    static constexpr int Level = 14;
    // Decimals of a position set by a tap on the map.
    static constexpr int TapDecimals = 8;
    // The marker's number: the editor draws one point.
    static constexpr int MarkerNumber = 1;

    explicit AddWaypointView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("WayPoint"); }

    MapFrame *frame() const { return m_frame; }
    // The edited record; null when the data is no waypoint.
    WayPoint *waypoint() const;
    // The waypoint's position on the map, computed once under the map type
    // of the editor's start; none without a waypoint or a readable position.
    std::optional<QPointF> startRoutePoint() const { return m_startRoutePoint; }
    int indexMarkerSelected() const { return m_indexMarkerSelected; }

    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString latitude() const { return m_latitude; }
    // A refused coordinate turns normal again with any change of its text.
    void setLatitude(const QString &text);
    QString longitude() const { return m_longitude; }
    void setLongitude(const QString &text);
    QString note() const { return m_note; }
    void setNote(const QString &text);
    bool latitudeRed() const { return m_latitudeRed; }
    bool longitudeRed() const { return m_longitudeRed; }
    bool isMove() const { return m_isMove; }

    // Applies name and note and stores the waypoint; a name another record holds is refused.
    Q_INVOKABLE void updateBtn();
    // Stores the waypoint as the record holds it and opens the list.
    Q_INVOKABLE void back();
    // Stores the waypoint as the record holds it and navigates to it.
    Q_INVOKABLE void navigate();
    // Removes the record itself from the store, without confirmation, and opens the list.
    Q_INVOKABLE void deleteWaypoint();
    // Focus left a coordinate field: both fields read, in any notation.
    Q_INVOKABLE void applyCoordinates();
    // The pop-up's move button: the next map tap places the waypoint.
    Q_INVOKABLE void moveButton();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // The control that Enter in the named input moves the focus to.
    Q_INVOKABLE QString nextFocus(const QString &input) const;

    // The map's load event: centre on the waypoint and draw its marker.
    void mapLoad();
    void markerTapped(int number);
    void mapTapped(const QPointF &mapPoint);

signals:
    void nomeChanged();
    void latitudeChanged();
    void longitudeChanged();
    void noteChanged();
    void latitudeRedChanged();
    void longitudeRedChanged();
    void isMoveChanged();
    // The marker's pop-up opened: the layout puts its move button in it.
    void popupOpened();

protected:
    void shown() override;

private:
    // Takes the data's waypoint once, with its start point and its texts.
    void begin();
    void drawMarker();
    // The coordinate fields from the record, in the user's notation.
    void fillCoordinates();
    // Stores the record as it stands; false (with the message shown) when
    // an unstored record's name is held by another.
    bool store(WayPoint &wp);
    bool storeHolds(const WayPoint &wp) const;
    void refuseName();
    void setIsMove(bool on);
    void mark(bool &flag, bool red, void (AddWaypointView::*notify)());
    bool assign(QString &field, const QString &text, void (AddWaypointView::*notify)());

    MapFrame *m_frame;
    bool m_begun = false;
    std::optional<QPointF> m_startRoutePoint;
    int m_indexMarkerSelected = 0;
    QString m_nome;
    QString m_latitude;
    QString m_longitude;
    QString m_note;
    // The field texts that stand for the record's position as it is (written
    // by a fill or read by an apply): a focus pass over them reads nothing,
    // so a position is not rounded to a notation's precision unasked.
    QString m_positionLatitude;
    QString m_positionLongitude;
    bool m_latitudeRed = false;
    bool m_longitudeRed = false;
    bool m_isMove = false;
};
