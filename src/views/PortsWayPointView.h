#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "components/Alert.h"
#include "services/PortsWayPoints/PortsWayPoints.h"
#include "services/records/PortRecord.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The harbours the server knows, nearest first: those it picks around the
// current position, or those matching a search. A row opens its detail with
// the row's own record.
class PortsWayPointView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QAbstractListModel *portList READ portListModel CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY loadingChanged)
    Q_PROPERTY(QString srcTxt READ srcTxt WRITE setSrcTxt NOTIFY srcTxtChanged)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)

public:
    // The calls, under the controls that start them.
    static inline const QString distanceCall = QStringLiteral("loadDistance");
    static inline const QString searchCall = QStringLiteral("search");

    explicit PortsWayPointView(QObject *parent = nullptr);

    // Fetched when the screen is made, so a change of language shows on the next one.
    QString title() const override { return m_title; }
    const ServerRecordList &portList() const { return m_list; }
    RemoteCalls *calls() { return &m_calls; }
    // A request pending, or a row tapped and its detail on the way.
    bool loading() const { return m_calls.busy() || m_leaving; }
    // A search pending: its picture is disabled meanwhile.
    bool searching() const { return m_calls.pending(searchCall); }
    QString srcTxt() const { return m_srcTxt; }
    void setSrcTxt(const QString &text);
    Alert *alert() { return &m_alert; }

    // The harbours around the current position.
    void loadDistance();
    // Enter in the search input or a tap on its picture; an empty text sends nothing.
    Q_INVOKABLE void search();
    // A row's tap: its record.
    Q_INVOKABLE void itemClick(QObject *record);
    Q_INVOKABLE void backButton();

    // Ascending by `distanza`, equal distances in the order given; a
    // distance that is no number counts as 0, so no harbour is lost.
    static QList<PortRecordPtr> quickSort(const QList<PortRecordPtr> &rows);

signals:
    void loadingChanged();
    void srcTxtChanged();

protected:
    void shown() override { loadDistance(); }

private:
    QAbstractListModel *portListModel() { return &m_list; }
    using Call = std::function<std::shared_ptr<AsyncToken>()>;
    void request(const QString &key, const Call &call);
    void answer(const AmfValue &value);
    void fault();

    QString m_title;
    PortsWayPoints m_portsWayPoints{this};
    RemoteCalls m_calls{this};
    ServerRecordList m_list;
    QString m_srcTxt;
    Alert m_alert;
    bool m_leaving = false;
    // Only the answer to the latest request replaces the rows, so a slow
    // distance answer cannot overwrite a search the user made meanwhile.
    int m_requests = 0;
};
