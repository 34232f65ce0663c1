#pragma once

#include <QAbstractListModel>
#include <QString>
#include <memory>

#include "components/Alert.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

class AsyncToken;
class ImageSync;

// The public photo gallery: every picture, or those matching a search, in the
// server's order. Anybody may browse it; a row opens its detail with the
// row's own record. A gallery over another picture service (a group's)
// overrides the protected calls and pushes.
class ImageView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QAbstractListModel *imageL READ imageModel CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(QString srcTxt READ srcTxt WRITE setSrcTxt NOTIFY srcTxtChanged)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)

public:
    // The calls, under the controls that start them.
    static inline const QString listCall = QStringLiteral("loadALL");
    static inline const QString searchCall = QStringLiteral("search");

    explicit ImageView(QObject *parent = nullptr);

    // Fetched when the screen is made, so a change of language shows on the next one.
    QString title() const override { return m_title; }
    const ServerRecordList &imageL() const { return m_list; }
    RemoteCalls *calls() { return &m_calls; }
    QString srcTxt() const { return m_srcTxt; }
    void setSrcTxt(const QString &text);
    Alert *alert() { return &m_alert; }

    void loadAll();
    // Enter in the search input or a tap on its picture; only "" sends nothing,
    // blanks are sent as typed.
    Q_INVOKABLE void search();
    // A row's tap: its record.
    Q_INVOKABLE void itemClick(QObject *record);
    Q_INVOKABLE void uploadButton();
    Q_INVOKABLE virtual void backButton();

signals:
    void srcTxtChanged();

protected:
    void shown() override { loadAll(); }

    // The picture service's list and search.
    virtual std::shared_ptr<AsyncToken> fetchAll();
    virtual std::shared_ptr<AsyncToken> fetchSearch(const QString &text);
    // Where a tapped row and the upload control lead.
    virtual void openDetail(const ServerRecordPtr &row);
    virtual void openUpload();

private:
    QAbstractListModel *imageModel() { return &m_list; }
    ImageSync &imageSync();
    void answer(const AmfValue &value);
    void fault();

    QString m_title;
    ImageSync *m_imageSync = nullptr; // made on first use, so a gallery over another service has none
    RemoteCalls m_calls{this};
    ServerRecordList m_list{{QStringLiteral("CAVATAR"), QStringLiteral("CNICK"), QStringLiteral("CDESC")}};
    QString m_srcTxt;
    Alert m_alert;
};
