#pragma once

#include <QAbstractListModel>
#include <QString>

#include "components/Alert.h"
#include "services/WayPointSync/WayPointSync.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

class AmfValue;

// The sets the account keeps on the server, headed by two rows that upload
// the whole waypoint list and the whole route list as new sets. A tap on a
// set opens it (SyncWpView) with the row itself as data.
class SyncView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QAbstractListModel *WayPointsSync READ listModel CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(QString srcTxt READ srcTxt WRITE setSrcTxt NOTIFY srcTxtChanged)

public:
    // The descriptions of the two upload rows, which tell them from sets.
    static inline const QString addSync = QStringLiteral("ADDSYNC");
    static inline const QString addSyncRoute = QStringLiteral("ADDSYNCROUTE");
    // The calls' keys, after the controls that start them.
    static inline const QString listKey = QStringLiteral("WayPointsSync");
    static inline const QString searchKey = QStringLiteral("srcTxt");

    explicit SyncView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Sync"); }
    const ServerRecordList &list() const { return m_list; }
    RemoteCalls *calls() { return &m_calls; }
    Alert *alert() { return &m_alert; }
    QString srcTxt() const { return m_srcTxt; }
    void setSrcTxt(const QString &text);

    Q_INVOKABLE void backButton();
    // Enter in srcTxt or a tap on the search icon.
    Q_INVOKABLE void search();
    // A tap on a row of the list; null when no row is selected.
    Q_INVOKABLE void itemClick(QObject *record);

    // The label of an upload: the caption and a drawn number with two
    // decimals (NewRecordName's draws, which tests set).
    static QString uploadLabel(const QString &caption);

signals:
    void srcTxtChanged();

protected:
    void shown() override;

private:
    QAbstractListModel *listModel() { return &m_list; }
    void loadAll(const QString &key);
    void listAnswer(const AmfValue &answer);
    void listFault();
    // False, with the account panel shown, when no upload may start.
    bool mayUpload();
    void uploadWaypoints();
    void uploadRoutes();
    void send(const QString &key, const QString &document, const QString &label, int count);

    WayPointSync m_sync;
    RemoteCalls m_calls;
    Alert m_alert;
    ServerRecordList m_list;
    QString m_srcTxt;
};
