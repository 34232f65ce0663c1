#pragma once

#include <QString>
#include <memory>

#include "components/Alert.h"
#include "components/PictureBitmap.h"
#include "services/records/ImageRecord.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

class AsyncToken;
class ImageSync;

// One picture of the public gallery with what its uploader typed; the
// uploader may delete it, and a tap shows it alone in the full view. The
// data is the gallery's row; a detail over another picture service (a
// group's) overrides the protected calls, rule and pushes.
class ImageDetailView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(QString nicknameData READ nicknameData NOTIFY detailChanged)
    Q_PROPERTY(QString descriptionData READ descriptionData NOTIFY detailChanged)
    Q_PROPERTY(QString cityData READ cityData NOTIFY detailChanged)
    Q_PROPERTY(QString stateData READ stateData NOTIFY detailChanged)
    Q_PROPERTY(PictureBitmap *imageLoaded READ imageLoadedItem NOTIFY detailChanged)
    Q_PROPERTY(bool isClickable READ isClickable NOTIFY detailChanged)
    Q_PROPERTY(bool botDelete READ botDelete NOTIFY detailChanged)

public:
    // The calls, under the controls that start them.
    static inline const QString loadCall = QStringLiteral("loadImage");
    static inline const QString deleteCall = QStringLiteral("botDelete");

    explicit ImageDetailView(QObject *parent = nullptr);

    QString title() const override { return m_title; }
    RemoteCalls *calls() { return &m_calls; }
    Alert *alert() { return &m_alert; }
    QString nicknameData() const { return m_nickname; }
    QString descriptionData() const { return m_description; }
    QString cityData() const { return m_city; }
    QString stateData() const { return m_state; }
    // Null until the answer; empty when its picture text did not decode.
    const std::shared_ptr<PictureBitmap> &imageLoaded() const { return m_imageLoaded; }
    bool isClickable() const { return m_clickable; }
    // Shown once the answer tells that the user may delete the picture.
    bool botDelete() const { return m_botDelete; }
    const std::shared_ptr<ImageRecord> &detail() const { return m_detail; }

    // Fetches the picture with the stored account.
    void load();
    // A tap on the picture: the full view, once the answer has been shown.
    Q_INVOKABLE void imageClick();
    Q_INVOKABLE void deleteClick();
    Q_INVOKABLE void uploadButton();
    Q_INVOKABLE virtual void backButton();

signals:
    void detailChanged();

protected:
    void shown() override { load(); }

    // The picture service's detail and delete.
    virtual std::shared_ptr<AsyncToken> fetchDetail(const AmfValue &id, const QString &email, const QString &password);
    virtual std::shared_ptr<AsyncToken> deletePicture(const QString &email, const QString &password,
                                                      const AmfValue &id);
    // The id of the picture shown, as the server sent it.
    virtual AmfValue pictureId() const;
    // Whether no stored account keeps the detail from being fetched.
    virtual bool needsAccount() const { return true; }
    virtual bool mayDelete(const ImageRecord &detail) const { return detail.isOwnPicture(); }
    virtual void openFull();
    virtual void openUpload();
    virtual void openList();

private:
    PictureBitmap *imageLoadedItem() const { return m_imageLoaded.get(); }
    ImageSync &imageSync();
    void answer(const AmfValue &value);
    void fault();
    void showLoginPanel();

    QString m_title;
    ImageSync *m_imageSync = nullptr; // made on first use, so a detail over another service has none
    RemoteCalls m_calls{this};
    Alert m_alert;
    std::shared_ptr<ImageRecord> m_detail;
    std::shared_ptr<PictureBitmap> m_imageLoaded;
    QString m_nickname;
    QString m_description;
    QString m_city;
    QString m_state;
    bool m_clickable = false;
    bool m_botDelete = false;
};
